#include "code_generation/update_project/steps_v37_to_v48.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

using testing::expectStepResult;

std::string page(const std::string& inner) {
  return R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold )" + inner + " } } }";
}

std::string onTap(const std::string& action) { return "trigger_actions { root_action { action { " + action + " } } }"; }

struct Case {
  const char* name;
  int version;
  std::string input;
  std::string expected;
};

void runCases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectStepResult(c.version, c.input, c.expected);
  }
}

TEST(Steps37To48, ActionSteps) {
  const std::string color = "input_value { color { value: 5 } }";
  runCases({
      {"a bottom sheet without legacy colours gets empty colour values", 37,
       page(onTap("bottom_sheet { barrier_color { variable { } } }")),
       page(onTap("bottom_sheet { barrier_color { input_value { color { } } } background_color { input_value { color { } } } }"))},
      {"a bottom sheet's legacy colours become values", 37,
       page(onTap("bottom_sheet { legacy_barrier_color { value: 5 } legacy_background_color { value: 6 } }")),
       page(onTap("bottom_sheet { barrier_color { " + color +
                  " } background_color { input_value { color { value: 6 } } } }"))},
      {"a snack bar's text and label colours move; its background always", 37,
       page(onTap("snack_bar { legacy_background_color { value: 5 } text_style { legacy_color { value: 5 } font_family: \"A\" } "
                  "sub_action { legacy_label_color { value: 5 } } }")),
       page(onTap("snack_bar { background_color { " + color + " } text_style { variable_color { " + color +
                  " } font_family: \"A\" } sub_action { label_color { " + color + " } } }"))},
      {"a snack bar without text colour or sub-action gets neither", 37,
       page(onTap("snack_bar { text_style { font_family: \"A\" } }")),
       page(onTap("snack_bar { background_color { input_value { color { } } } text_style { font_family: \"A\" } }"))},
      {"signatures are cropped whatever they held", 38,
       page(onTap("upload_signature { auto_crop: false }")), page(onTap("upload_signature { auto_crop: true }"))},
      {"search radii get a number text; the legacy value stays", 42,
       page(R"(database_request { algolia { legacy_search_radius_meters: 1500 } } )" +
            onTap("algolia_search { algolia { legacy_search_radius_meters: 2.5 } }")),
       page(R"(database_request { algolia { legacy_search_radius_meters: 1500 search_radius_meters { input_value { serialized_value: "1500.0" } } } } )" +
            onTap(R"(algolia_search { algolia { legacy_search_radius_meters: 2.5 search_radius_meters { input_value { serialized_value: "2.5" } } } })"))},
      {"a search without a legacy radius is untouched", 42, page(onTap("algolia_search { algolia { max_results: 3 } }")),
       page(onTap("algolia_search { algolia { max_results: 3 } }"))},
  });
}

TEST(Steps37To48, NodeSteps) {
  const std::string themeWidget = R"( theme { theme_widgets { widget { key: "tw" type: PinCode } } })";
  const std::string filledPin = "pin_code { auto_fill: true error_text_space: 16 }";
  runCases({
      {"an unset elevation becomes 2; a zero one stays; a bare button gets props", 39,
       page(R"(children { key: "a" type: Button props { button { } } }
               children { key: "b" type: Button props { button { legacy_elevation: 0 } } }
               children { key: "c" type: Button })"),
       page(R"(children { key: "a" type: Button props { button { legacy_elevation: 2 } } }
               children { key: "b" type: Button props { button { legacy_elevation: 0 } } }
               children { key: "c" type: Button props { button { legacy_elevation: 2 } } })")},
      {"legacy expanded becomes the expanded type, in theme widgets too", 44,
       page(R"(children { key: "a" type: Container props { expanded { legacy_expanded: true } } }
               children { key: "b" type: Container props { expanded { legacy_expanded: false } } }
               children { key: "c" type: Container props { expanded { expanded_type: FLEXIBLE } } })") +
           R"( theme { theme_widgets { widget { key: "tw" type: Container props { expanded { legacy_expanded: true } } } } })",
       page(R"(children { key: "a" type: Container props { expanded { expanded_type: EXPANDED } } }
               children { key: "b" type: Container props { expanded { expanded_type: UNEXPANDED } } }
               children { key: "c" type: Container props { expanded { expanded_type: FLEXIBLE } } })") +
           R"( theme { theme_widgets { widget { key: "tw" type: Container props { expanded { expanded_type: EXPANDED } } } } })"},
      {"pin codes get their defaults, a false auto-fill stays, theme widgets and templates too", 45,
       page(R"(children { key: "a" type: PinCode props { pin_code { auto_fill: false } } })") + themeWidget +
           R"( templates { nodes { node { key: "tp" type: PinCode props { pin_code { error_text_space: 4 } } } } })",
       page(R"(children { key: "a" type: PinCode props { pin_code { auto_fill: false error_text_space: 16 } } })") +
           R"( theme { theme_widgets { widget { key: "tw" type: PinCode props { )" + filledPin + R"( } } } })" +
           R"( templates { nodes { node { key: "tp" type: PinCode props { pin_code { error_text_space: 4 auto_fill: true } } } } })"},
      {"every chart gets empty label formats in all three chart parts", 46,
       page(R"(children { key: "a" type: Chart props { chart { chart_type: LINE
                 line_chart { axis_info { axis_labels { left { show_labels: true label_format { label_format_type: NUMBER } } } } }
                 pie_chart { label_format { number_format { } } } } } })"),
       page(R"(children { key: "a" type: Chart props { chart { chart_type: LINE
                 line_chart { axis_info { axis_labels { left { show_labels: true label_format { } } bottom { label_format { } } } } }
                 bar_chart { axis_info { axis_labels { left { label_format { } } bottom { label_format { } } } } }
                 pie_chart { label_format { } } } } })")},
      {"tab bars without a style get the indicator style, templates too", 47,
       page(R"(children { key: "a" type: TabBar props { tab_bar { } } }
               children { key: "b" type: TabBar props { tab_bar { tab_bar_style: BUTTON } } })") +
           R"( templates { nodes { node { key: "t" type: TabBar } } })",
       page(R"(children { key: "a" type: TabBar props { tab_bar { tab_bar_style: INDICATOR } } }
               children { key: "b" type: TabBar props { tab_bar { tab_bar_style: BUTTON } } })") +
           R"( templates { nodes { node { key: "t" type: TabBar props { tab_bar { tab_bar_style: INDICATOR } } } } })"},
      {"scale and blur effects without vertical values copy the horizontal ones", 48,
       page(R"(animations { effects { scale { begin_dx { input_value { serialized_value: "0.5" } } } }
                            effects { scale { begin_dy { input_value { serialized_value: "2" } } } }
                            effects { blur { end_dx { input_value { serialized_value: "3" } } } }
                            effects { fade { } } })"),
       page(R"(animations { effects { scale { begin_dx { input_value { serialized_value: "0.5" } }
                                              begin_dy { input_value { serialized_value: "0.5" } } end_dy { } } }
                            effects { scale { begin_dy { input_value { serialized_value: "2" } } } }
                            effects { blur { end_dx { input_value { serialized_value: "3" } }
                                             begin_dy { } end_dy { input_value { serialized_value: "3" } } } }
                            effects { fade { } } })")},
  });
}

std::string material3Text(const std::string& field, const char* weight, int size, const std::string& font) {
  return " " + field + " { legacy_font_weight: " + weight + " legacy_font_size: " + std::to_string(size) +
         " legacy_color { theme_color: PRIMARY_TEXT } font_family: \"" + font + "\" }";
}

// The Material 3 styles a typography gains, `titleLarge` left out.
std::string material3WithoutTitle(const std::string& font) {
  return material3Text("display_large", "w400", 57, font) + material3Text("display_medium", "w400", 45, font) +
         material3Text("headline_large", "w400", 32, font) + material3Text("label_large", "w500", 14, font) +
         material3Text("label_medium", "w500", 12, font) + material3Text("label_small", "w500", 11, font) +
         material3Text("body_large", "w400", 16, font);
}

TEST(Steps37To48, ThemeSteps) {
  const std::string all = material3WithoutTitle("") + material3Text("title_large", "w500", 22, "");
  const std::string light = R"(dark_mode_color { value: )";
  runCases({
      {"the default typography gains the missing styles; a set one stays", 40,
       R"(theme { default_typography { primary_font_family: "Inter" title_large { legacy_font_size: 30 } } })",
       R"(theme { default_typography { primary_font_family: "Inter" title_large { legacy_font_size: 30 } )" +
           material3WithoutTitle("Inter") + " } }"},
      {"responsive typography: all three filled and created, no default added", 40,
       R"(theme { responsive_typography { tablet { primary_font_family: "T" } } })",
       R"(theme { responsive_typography { mobile { )" + all + R"( } tablet { primary_font_family: "T" )" +
           material3WithoutTitle("T") + material3Text("title_large", "w500", 22, "T") + " } desktop { " + all +
           R"( } } })"},
      {"a set warning stays; the unset colours are filled", 41,
       R"(theme { color_scheme { warning { value: 1 } } })",
       R"(theme { color_scheme { warning { value: 1 }
            accent_1 { value: 0xFF616161 dark_mode_color { value: 0xFFEEEEEE } }
            accent_2 { value: 0xFF757575 dark_mode_color { value: 0xFFE0E0E0 } }
            accent_3 { value: 0xFFE0E0E0 dark_mode_color { value: 0xFF757575 } }
            accent_4 { value: 0xFFEEEEEE dark_mode_color { value: 0xFF616161 } }
            success { value: 0xFF04A24C dark_mode_color { value: 0xFF04A24C } }
            error { value: 0xFFE21C3D dark_mode_color { value: 0xFFE21C3D } }
            info { value: 0xFF1C4494 dark_mode_color { value: 0xFF1C4494 } } } })"},
      {"web settings allow installing as an app", 43, "app_settings { legacy_web_settings { allow_pwa: false } }",
       "app_settings { legacy_web_settings { allow_pwa: true } }"},
      {"no web settings, none added", 43, "app_settings { }", "app_settings { }"},
  });
}

TEST(Steps37To48, PaletteColoursNamedLikeBuiltInsAreRenamedWithTheirSingularReferences) {
  const std::string palette = R"(theme { color_scheme {
      custom_palette_colors { palette_color_name: "%1" value: 1 }
      custom_palette_colors { palette_color_name: "Primary Color" value: 2 }
      custom_palette_colors { palette_color_name: "primary_text" value: 3 } } })";
  auto withNames = [&](const std::string& first, const std::string& third) {
    std::string out = palette;
    out.replace(out.find("%1"), 2, first);
    out.replace(out.find("primary_text"), 12, third);
    return out;
  };
  const std::string refs = R"(children { key: "b" type: Button props { button { legacy_fill_color { palette_color_name: "%1" } } } }
      children { key: "c" type: Chart props { chart { pie_chart { legacy_list_pie_chart_colors { palette_color_name: "Primary" } } } } }
      children { key: "t" type: Text props { text { legacy_color { palette_color_name: "%3" } } } })";
  auto withRefs = [&](const std::string& first, const std::string& third) {
    std::string out = refs;
    out.replace(out.find("%1"), 2, first);
    out.replace(out.find("%3"), 2, third);
    return out;
  };
  expectStepResult(42, page(withRefs("Primary", "primary_text")) + withNames("Primary", "primary_text"),
                   page(withRefs("Primary old", "primary_text old")) + withNames("Primary old", "primary_text old"));
}

TEST(Steps37To48, RecursiveExpandedUpdateReachesEveryDescendantOnce) {
  vantrel::VtNode root;
  root.mutable_props()->mutable_expanded()->set_legacy_expanded(true);
  auto* child = root.add_children();
  child->mutable_props()->mutable_expanded()->set_legacy_expanded(false);
  auto* grandchild = child->add_children();
  grandchild->mutable_props()->mutable_expanded()->set_legacy_expanded(true);
  auto* untouched = child->add_children();
  untouched->mutable_props()->mutable_expanded()->set_expanded_type(vantrel::VtExpanded::FLEXIBLE);
  recursivelyUpdateNodeExpanded(root);
  EXPECT_EQ(root.props().expanded().expanded_type(), vantrel::VtExpanded::EXPANDED);
  EXPECT_EQ(child->props().expanded().expanded_type(), vantrel::VtExpanded::UNEXPANDED);
  EXPECT_EQ(grandchild->props().expanded().expanded_type(), vantrel::VtExpanded::EXPANDED);
  EXPECT_FALSE(grandchild->props().expanded().has_legacy_expanded());
  EXPECT_EQ(untouched->props().expanded().expanded_type(), vantrel::VtExpanded::FLEXIBLE);
}

}  // namespace
}  // namespace vt::update_project
