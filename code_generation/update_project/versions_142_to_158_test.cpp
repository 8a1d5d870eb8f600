#include "code_generation/update_project/versions_142_to_158.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

using testing::migrateText;

const std::string kEnvironments =
    R"(environment_settings { environments { name: "Dev" key: "DEV" } environments { name: "Stage" key: "STAGE" } })";

TEST(Versions142To158, SettingsPerEnvironment) {
  struct Case {
    const char* name;
    int from;
    std::string input;
    std::string expected;
  };
  const std::string web = R"(seo_title: "Shop" legacy_canvas_kit_settings { use_canvas_kit: true })";
  const std::string build = R"(branch_name: "main")";
  const Case cases[] = {
      {"web settings copied to every environment, canvas kit to the advanced settings", 141,
       "app_settings { " + kEnvironments + " legacy_web_settings { " + web + " } }",
       "app_settings { " + kEnvironments + " advanced_settings { canvas_kit_settings { use_canvas_kit: true } }" +
           " all_web_settings { web_settings { key: \"PROD\" value { " + web + " } } web_settings { key: \"DEV\" value { " +
           web + " } } web_settings { key: \"STAGE\" value { " + web + " } } } }"},
      {"web settings without canvas kit give empty canvas kit settings", 141,
       R"(app_settings { legacy_web_settings { seo_title: "a" } })",
       R"(app_settings { advanced_settings { canvas_kit_settings { } } all_web_settings { web_settings { key: "PROD" value { seo_title: "a" } } } })"},
      {"no legacy web settings, nothing", 141, R"(app_settings { gemini_settings { api_key: "k" } })",
       R"(app_settings { gemini_settings { api_key: "k" } })"},
      {"Gemini switched on where configured", 142, R"(app_settings { gemini_settings { api_key: "k" } })",
       R"(app_settings { gemini_settings { api_key: "k" enable_gemini: true } })"},
      {"no Gemini settings, nothing", 142, "app_settings { }", "app_settings { }"},
      {"build settings copied to every environment, replacing what was there", 143,
       "app_settings { " + kEnvironments + " legacy_codemagic_settings { " + build + " }" +
           R"( all_codemagic_settings { codemagic_settings_map { key: "DEV" value { branch_name: "old" } } } })",
       "app_settings { " + kEnvironments + R"( all_codemagic_settings { codemagic_settings_map { key: "DEV" value { )" +
           build + R"( } } codemagic_settings_map { key: "PROD" value { )" + build +
           R"( } } codemagic_settings_map { key: "STAGE" value { )" + build + " } } } }"},
      {"only a display name: empty package names for every environment", 146,
       "app_settings { " + kEnvironments + R"( } legacy_display_name: "My App")",
       "app_settings { " + kEnvironments + R"( } all_app_names {
           app_names { key: "PROD" value { package_name: "" display_name: "My App" } }
           app_names { key: "DEV" value { package_name: "" display_name: "My App" } }
           app_names { key: "STAGE" value { package_name: "" display_name: "My App" } } })"},
      {"no legacy names, nothing", 146, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto actual = migrateText(c.input, c.from, c.from + 1);
    const auto expected = migrateText(c.expected, c.from + 1, c.from + 1);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

// Overrides on googleMap (44): legacy doc markers (2), legacy lat-lng markers (18).
std::string mapNode(const std::string& key, const std::string& props) {
  return "children { key: \"" + key + "\" type: GoogleMap props { " + props + " } } ";
}
std::string page(const std::string& children) {
  return R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold )" + children + "} } }";
}
const std::string kMarkersOverride =
    R"(legacy_overrides { tag_path: 44 tag_path: 2 variable { base_variable { local_state { field_identifier { name: "markers" } } } } })";

TEST(Versions142To158, GoogleMapMarkerOverridesBecomeVariables) {
  const auto project = migrateText(
      page(mapNode("withOverride", "google_map { legacy_doc_markers { } } " + kMarkersOverride) +
           mapNode("withoutOverride", "google_map { legacy_doc_markers { } }") +
           mapNode("invalidOverride", "google_map { legacy_lat_lng_markers { } } legacy_overrides { tag_path: 44 tag_path: 18 }") +
           mapNode("noLegacyField", "google_map { } " + kMarkersOverride) +
           mapNode("noMapProps", kMarkersOverride)),
      155, 156);
  const auto& children = project.widget_classes(0).value().node().children();
  const auto& withOverride = children.Get(0).props();
  EXPECT_EQ(withOverride.google_map().doc_markers().base_variable().local_state().field_identifier().name(), "markers");
  EXPECT_TRUE(withOverride.google_map().has_legacy_doc_markers());
  EXPECT_TRUE(withOverride.legacy_overrides().empty());

  const auto& withoutOverride = children.Get(1).props().google_map();
  EXPECT_TRUE(withoutOverride.has_doc_markers());
  EXPECT_EQ(withoutOverride.doc_markers().ByteSizeLong(), 0u);

  const auto& invalid = children.Get(2).props();
  EXPECT_TRUE(invalid.google_map().has_lat_lng_markers());
  EXPECT_EQ(invalid.google_map().lat_lng_markers().ByteSizeLong(), 0u);
  EXPECT_TRUE(invalid.legacy_overrides().empty());

  const auto& noLegacy = children.Get(3).props();
  EXPECT_FALSE(noLegacy.google_map().has_doc_markers());
  EXPECT_TRUE(noLegacy.legacy_overrides().empty());

  const auto& noMap = children.Get(4).props();
  EXPECT_FALSE(noMap.has_google_map());
  EXPECT_TRUE(noMap.legacy_overrides().empty());
}

TEST(Versions142To158, FromVersion150OnlyTheMarkerStepAndOnePropertyMigrationRun) {
  const std::string input = R"(app_settings { legacy_web_settings { seo_title: "a" } gemini_settings { } } )" +
                            page(mapNode("map", "google_map { legacy_doc_markers { } } " + kMarkersOverride) +
                                 R"(children { key: "t" type: Text props { text { legacy_text: "Hi" } } })");
  const auto project = migrateText(input, 150, 158);
  EXPECT_EQ(project.update_project_version(), 158);
  EXPECT_TRUE(project.app_settings().has_legacy_web_settings());
  EXPECT_FALSE(project.app_settings().gemini_settings().has_enable_gemini());
  const auto& children = project.widget_classes(0).value().node().children();
  EXPECT_EQ(children.Get(0).props().google_map().doc_markers().base_variable().local_state().field_identifier().name(), "markers");
  EXPECT_EQ(children.Get(1).props().text().text_value().input_value(), "Hi");
  EXPECT_FALSE(children.Get(1).props().text().has_legacy_text());
}

TEST(Versions142To158, EntriesMarkThePropertyMigration) {
  for (int version = 142; version <= 158; ++version) {
    SCOPED_TRACE(version);
    const auto& entry = allProjectUpdateFunctions()[version - 5];
    ASSERT_EQ(entry.version, version);
    const bool plain = version <= 144 || version == 147;
    EXPECT_EQ(entry.migratesWidgetProperties, !plain);
    EXPECT_EQ(entry.functions.size(), plain || version == 156 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace vt::update_project
