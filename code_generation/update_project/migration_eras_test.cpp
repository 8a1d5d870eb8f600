// End to end: one project per era of the schema, holding the legacy forms of
// its era, migrated to the newest version.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "code_generation/update_project/era_fixtures.h"
#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

using testing::readEraFixture;
using testing::setLegacyFields;

struct Era {
  const char* fixture;
  int version;
  // Legacy fields the newest schema still holds on purpose.
  std::set<std::string> kept;
};

UpdateProjectResult migrateToNewest(vantrel::VtProject& project) {
  testing::SeededEnvironment env;
  UpdateProjectOptions options;
  options.environment = &env.environment;
  return updateProjectProto(project, options);
}

TEST(MigrationErasTest, EachEraReachesTheNewestVersionAndStaysThere) {
  const std::vector<Era> eras = {
      {"era_5.textproto",
       5,
       {
           // The old endpoint map and its header lists: copied into the list, never cleared.
           "VtApiConfig.legacy_endpoints",
           "VtApiEndpoint.legacy_headers",
           // Chart series labels and the line chart's look: read when the chart is converted, never cleared.
           "VtChartData.legacy_label",
           "VtLineChart.legacy_axis_bounds",
           "VtLineChart.legacy_axis_labels",
           "VtLineChart.legacy_background_color",
           "VtLineChart.legacy_border_color",
           "VtLineChart.legacy_border_width",
           "VtLineChart.legacy_show_border",
           "VtLineChart.legacy_show_grid",
           "VtLineChart.legacy_tooltip_info",
           "VtLineChartLine.legacy_color",
           // Single updates keep their increment and silent flag beside the field updates.
           "VtLocalStateUpdate.legacy_increment",
           "VtLocalStateUpdate.legacy_update_silently",
           // Flags set on purpose: null safety on, the custom code warning.
           "VtProject.legacy_null_safety",
           "VtCustomCode.legacy_show_local_state_warning",
           // The variable's parameter form; its V1 conversion belongs to the variable modules.
           "VtVariable.legacy_initial_parameter",
       }},
  };
  for (const auto& era : eras) {
    SCOPED_TRACE(era.fixture);
    auto project = readEraFixture(era.fixture);
    ASSERT_EQ(project.update_project_version(), era.version);
    ASSERT_FALSE(setLegacyFields(project).empty()) << "the fixture holds no legacy form";
    auto result = migrateToNewest(project);
    ASSERT_TRUE(result.ok) << result.failedVersion << ": " << result.error;
    EXPECT_EQ(project.update_project_version(), versionContext().maxProtoVersion);
    EXPECT_EQ(setLegacyFields(project), era.kept);

    auto again = project;
    ASSERT_TRUE(migrateToNewest(again).ok);
    EXPECT_TRUE(messagesEqual(again, project)) << "a second load changed the project";
  }
}

}  // namespace
}  // namespace vt::update_project
