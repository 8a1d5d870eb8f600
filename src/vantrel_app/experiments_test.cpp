#include "vantrel_app/experiments.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

const ExperimentInfo& experiment(const std::string& key) {
  for (const auto& [k, e] : experimentTable())
    if (k == key) return e;
  throw std::logic_error("no experiment " + key);
}

TEST(ExperimentsTest, SignedOutGivesTheAccessorsTheirDefaults) {
  auto values = getExperimentValues({}, 1'800'000'000'000);
  EXPECT_TRUE(values.empty());
  EXPECT_TRUE(experimentShowTutorial(values));
  EXPECT_TRUE(experimentShowProjectSetup(values));
  EXPECT_FALSE(experimentSearchDocs(values));
  EXPECT_EQ(experimentBuildSlowdownSeconds(values), 0);
}

TEST(ExperimentsTest, DefaultsDrawsAndEndValues) {
  const auto& slowdown = experiment("build_slowdown");
  const int64_t during = slowdown.startTimeMs + 1000;
  // Before the start: the default; unknown creation time too.
  auto before = getExperimentValues({"u1", slowdown.startTimeMs - 1}, during);
  EXPECT_EQ(before["build_slowdown"], "0");
  EXPECT_EQ(getExperimentValues({"u1", std::nullopt}, during)["vt6_features"], "enabled");
  // The draw is stable for a user and spreads users over the variants.
  std::map<std::string, int> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string uid = "user" + std::to_string(i);
    auto a = getExperimentValues({uid, slowdown.startTimeMs}, during);
    auto b = getExperimentValues({uid, slowdown.startTimeMs}, during + 5000);
    EXPECT_EQ(a["build_slowdown"], b["build_slowdown"]);
    ++seen[*a["build_slowdown"]];
  }
  EXPECT_GT(seen["0"], 120);
  EXPECT_GT(seen["30"] + seen["60"], 5);
  // A weight of 1.0 on the first variant makes it certain.
  EXPECT_EQ(getExperimentValues({"x", experiment("vt6_features").startTimeMs}, during)["vt6_features"], "enabled");
  // Ended: users created after the end get the end value (none here), earlier ones keep their draw.
  const auto& tutorial = experiment("show_tutorial_v0");
  const int64_t end = tutorial.experimentEndTimeMs();
  EXPECT_EQ(getExperimentValues({"u", end + 1}, end + 10)["show_tutorial_v0"], "false");
  EXPECT_FALSE(getExperimentValues({"u", end + 1}, end + 10)["search_docs"].has_value());
  EXPECT_EQ(experiment("use_debugger_v1").experimentEndTimeMs(), *experiment("use_debugger_v1").endTimeMs);
}

}  // namespace
}  // namespace vt
