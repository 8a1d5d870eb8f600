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
      {"era_35.textproto", 35,
       {
           "VtAlgoliaSearch.legacy_search_radius_meters",  // kept by 42 beside the value it writes
           "VtButton.legacy_height",                       // kept by 74 beside the dimensions
           "VtButton.legacy_width",
           "VtIconButton.legacy_button_size",              // kept by 74 beside the button size
           "VtImage.legacy_hero_tag",                      // kept by 70 beside the hero
           "VtFirebaseAuth.legacy_config_file_info",       // kept by 62 as the source of its copy
           "VtNavBar.legacy_page_key_order",               // 184 copies without clearing; 186 skips
                                                           // projects whose auth pages have references
           "VtNode.legacy_component_class_key",            // theme-widget nodes: 86 walks page and component nodes only
           "VtWebSettings.legacy_canvas_kit_settings",     // 142 copies whole web settings per environment
           "FormFieldInfo.legacy_node_key_ref",            // 102 empties the reference but leaves it set
       }},
      {"era_84.textproto", 84,
       {"FormFieldInfo.legacy_node_key_ref",               // emptied in place, the message stays set
        "VtAdMobLoadInterstitialAd.legacy_show_test_ads",  // a load action with test ads on keeps its switch
        "VtSupabaseDatabase.legacy_keep_timezone"}},       // set on purpose: keeps the old date-time handling
      {"era_116.textproto", 116, {}},
      {"era_136.textproto", 136,
       // Web settings are copied per environment whole, canvas-kit part included.
       {"VtWebSettings.legacy_canvas_kit_settings"}},
      {"era_144.textproto", 144,
       // Maps keep their old marker fields next to the marker variables.
       {"VtGoogleMap.legacy_doc_markers", "VtGoogleMap.legacy_lat_lng_markers", "VtGoogleMap.legacy_single_doc_marker",
        "VtGoogleMap.legacy_single_lat_lng_marker"}},
      {"era_159.textproto", 159,
       // Version 184 writes the key references beside the bare page keys and
       // clears nothing; 186 and 188 then find the auth references set and
       // leave everything as it is.
       {"VtAuthPageInfo.legacy_home_page_node_key", "VtAuthPageInfo.legacy_sign_in_page_node_key",
        "VtNavBar.legacy_page_key_order", "EntryPage.legacy_page_key"}},
  };
  for (const auto& era : eras) {
    SCOPED_TRACE(era.fixture);
    auto project = readEraFixture(era.fixture);
    ASSERT_EQ(project.update_project_version(), era.version);
    ASSERT_FALSE(setLegacyFields(project).empty()) << "the fixture holds no legacy form";
    ASSERT_TRUE(testing::migrateProject(project, std::nullopt).ok);
    EXPECT_EQ(project.update_project_version(), versionContext().maxProtoVersion);
    EXPECT_EQ(setLegacyFields(project), era.kept);

    auto again = project;
    ASSERT_TRUE(testing::migrateProject(again, std::nullopt).ok);
    EXPECT_TRUE(messagesEqual(again, project)) << "a second load changed the project";
  }
}

}  // namespace
}  // namespace vt::update_project
