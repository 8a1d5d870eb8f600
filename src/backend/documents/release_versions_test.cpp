// Release versions, deployments and the update check.

#include <gtest/gtest.h>

#include "backend/documents/document_messages.h"
#include "backend/documents/editor_location.h"
#include "backend/documents/release_versions.h"
#include "backend/local/test_support.h"

namespace {

using namespace vt;
using namespace vt::documents;

TEST(ReleaseVersions, UpdateCheckTable) {
  struct Case {
    const char* running;
    const char* latest;
    const char* minimum;
    bool critical;
    bool staging;
    UpdateOffer offer;
  } cases[] = {
      {"5.2.0", "5.2.0", "5.0.0", true, false, UpdateOffer::None},
      {"5.3.0", "5.2.0", "5.0.0", false, false, UpdateOffer::None},
      {"5.1.0", "5.2.0", "5.0.0", false, false, UpdateOffer::Dismissible},
      {"5.1.0", "5.2.0", "5.0.0", false, true, UpdateOffer::Important},
      {"5.1.0", "5.2.0", "5.0.0", true, false, UpdateOffer::Important},
      {"4.9.9", "5.2.0", "5.0.0", false, false, UpdateOffer::Important},
      {"5.2.0-beta", "5.2.0", "5.0.0", false, false, UpdateOffer::Dismissible},
      {"five", "5.2.0", "5.0.0", false, false, UpdateOffer::ParseFailed},
  };
  for (const auto& c : cases) {
    vantrel::VtReleaseVersion release;
    release.set_release_version(c.latest);
    release.set_min_release_version(c.minimum);
    release.set_critical(c.critical);
    EXPECT_EQ(checkForUpdate(c.running, release, c.staging).offer, c.offer) << c.running << " " << c.staging;
  }
}

TEST(ReleaseVersions, DeploymentQueriesCompareVersionsAsText) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  const auto deploy = [&](const std::string& id, const char* version, int schema) {
    store.setNow("vt_version_deployments/" + id, {{"vt_target_version", version}, {"vt_project_version", schema}},
                 false);
  };
  deploy("a", "9.0.0", 40);
  deploy("b", "10.0.0", 41);
  deploy("c", "8.0.0", 39);
  deploy("d", "9.0.0", 42);
  const auto next = store.queryNow(nextDeploymentQuery(40));
  ASSERT_EQ(next->documents.size(), 1u);
  EXPECT_EQ(next->documents[0].fields.at("vt_target_version"), Value("10.0.0"));

  const auto pinnable = store.queryNow(pinnableDeploymentsQuery("1", 40));
  std::vector<std::string> versions;
  for (const auto& d : pinnable->documents) versions.push_back(d.fields.at("vt_target_version").asString());
  EXPECT_EQ(distinctVersionsDescending(versions), (std::vector<std::string>{"9.0.0", "10.0.0"}));

  store.setNow("vt_release_versions/web", {{"release_environment", "PROD"}, {"release_platform", "WEB"},
                                           {"release_time", Timestamp{2}}}, false);
  store.setNow("vt_release_versions/mac", {{"release_environment", "PROD"}, {"release_platform", "MAC_DESKTOP"},
                                           {"release_time", Timestamp{1}}}, false);
  const auto newest = store.queryNow(newestReleaseQuery("PROD", "MAC_DESKTOP"));
  ASSERT_EQ(newest->documents.size(), 1u);
  EXPECT_EQ(newest->documents[0].id(), "mac");
}

TEST(EditorLocation, DisplayNamesAndThemeLocations) {
  EXPECT_EQ(workspaceTabDisplayName(common::UI_BUILDER), "UI Builder");
  EXPECT_EQ(settingsTabDisplayName(common::REVENUE_CAT), "RevenueCat");
  EXPECT_EQ(settingsTabDisplayName(kThemeSettingsTab), "theme");
  EXPECT_EQ(workspaceTabDisplayName(common::WORKSPACE_TAB_UNDEFINED), "workspaceTabUndefined");
  common::ProjectLocation location;
  location.set_workspace_tab(common::APP_SETTINGS);
  location.set_settings_tab(static_cast<common::VtSettingsTab>(kThemeSettingsTab));
  EXPECT_TRUE(isThemeSettingsLocation(location));
  location.set_settings_tab(common::FIREBASE);
  EXPECT_FALSE(isThemeSettingsLocation(location));
}

}  // namespace
