#include "vantrel_app/route_configuration.h"

#include <gtest/gtest.h>

#include "vantrel_app/build_environment.h"
#include "vantrel_app/test_support.h"

namespace vt {
namespace {

TEST(RouteConfigurationTest, PathsMatchTheirEntries) {
  RouteConfiguration routes(BuildEnvironment(BuildEnv::PROD));
  struct Case {
    std::string path;
    std::optional<std::string> screen;  // none: no entry matches
    nlohmann::json params;
  };
  const Case cases[] = {
      {"/project/abc?x=1", "ProjectPage", {{"projectId", "abc"}}},
      {"/project/abc/def", std::nullopt, {}},
      {"/editor/p1/r9", "ProjectRefactorPage", {{"projectId", "p1"}, {"refactorId", "r9"}}},
      {"/commit/null/c1", "CommitPage",
       {{"projectId", ""}, {"commitId", "c1"}, {"loggedProjectId", "null"}, {"loggedCommitId", "c1"}}},
      {"/ai-gen?prompt=make%20a%20login%20page", "ProjectPage",
       {{"projectId", "a-i-gen-project-z833xl"}, {"aiGen", true}, {"prompt", "make a login page"}}},
      {"/ai-gen", "ProjectPage", {{"projectId", "a-i-gen-project-z833xl"}, {"aiGen", true}}},
      {"/share/xyz/anything", "SharePage", {{"id", "xyz"}}},
      {"/run/b1", "RunModePage", {{"id", "b1"}}},
      {"/create-account?", "CreateAccountNavPage", nlohmann::json::object()},
      {"/", "SplashPage", nlohmann::json::object()},
      {"dashboard", std::nullopt, {}},
  };
  for (const auto& c : cases) {
    auto m = routes.match(c.path);
    if (!c.screen) {
      EXPECT_FALSE(m) << c.path << " matched " << m->entry->pattern;
      continue;
    }
    ASSERT_TRUE(m) << c.path;
    EXPECT_EQ(m->entry->screen, *c.screen) << c.path;
    EXPECT_EQ(m->params, c.params) << c.path;
  }
}

TEST(RouteConfigurationTest, DashboardViewsFlagsAndOrder) {
  RouteConfiguration routes(BuildEnvironment(BuildEnv::PROD));
  auto code = routes.match("/team/code");
  ASSERT_TRUE(code);
  EXPECT_EQ(code->entry->view, "myOrgCodeLibrary");
  auto teamwork = routes.match("/teamwork");
  ASSERT_TRUE(teamwork);
  EXPECT_EQ(teamwork->entry->view, "myOrg");
  auto market = routes.match("/marketplace");
  ASSERT_TRUE(market);
  EXPECT_FALSE(market->entry->requiresAuth);
  EXPECT_TRUE(market->entry->waitForAuth);
  EXPECT_EQ(market->entry->title, "Marketplace - Vantrel");
  EXPECT_TRUE(routes.match("/account")->entry->requiresAuth);
  // "/url-access" is a dashboard view first.
  EXPECT_EQ(routes.match("/url-access")->entry->screen, "DashboardPageHolder");

  EXPECT_EQ(routes.paths().size(), 30u);
  EXPECT_FALSE(routes.match("/take-screenshot/x"));
  RouteConfiguration dev(BuildEnvironment(BuildEnv::DEV));
  EXPECT_EQ(dev.paths().size(), 31u);
  EXPECT_EQ(dev.match("/take-screenshot/x")->entry->screen, "ScreenshotPage");
}

TEST(RouteConfigurationTest, EveryNavigationIsLogged) {
  testing::RecordedEvents recorded;
  RouteConfiguration routes(BuildEnvironment(BuildEnv::PROD));
  EXPECT_TRUE(routes.onGenerateRoute("/editor/p1/r9"));
  EXPECT_FALSE(routes.onGenerateRoute("/project/abc/def"));
  EXPECT_TRUE(routes.onGenerateRoute("/commit/null/c1"));
  ASSERT_EQ(recorded.names(), (std::vector<std::string>{"navigate", "refactor-page-load", "navigate",
                                                         "navigate-missed-path", "navigate", "commit-page-load"}));
  EXPECT_EQ(recorded.events[0].second["path"], "/editor/p1/r9");
  EXPECT_EQ(recorded.events[1].second["project_id"], "p1");
  EXPECT_EQ(recorded.events[1].second["refactor_id"], "r9");
  EXPECT_EQ(recorded.events[3].second["path"], "/project/abc/def");
  EXPECT_EQ(recorded.events[5].second["project_id"], "null");
}

}  // namespace
}  // namespace vt
