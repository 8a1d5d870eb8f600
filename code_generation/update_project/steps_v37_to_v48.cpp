#include "code_generation/update_project/steps_v37_to_v48.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/number_text.h"
#include "code_generation/update_project/proto_field_strings.h"
#include "code_generation/update_project/step_function.h"
#include "code_generation/update_project/update_project.h"
#include "gen/helpers/case_conversion.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

// Sets `value`'s input value to a new one holding a copy of `colour`.
void setColourValue(vantrel::VtValue& value, const vantrel::VtColor& colour) {
  vantrel::VtParameterValue input;
  *input.mutable_color() = colour;
  *value.mutable_input_value() = std::move(input);
}

void updateActionsToVariableColor(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (action->has_bottom_sheet()) {
      auto* sheet = action->mutable_bottom_sheet();
      setColourValue(*sheet->mutable_barrier_color(), sheet->legacy_barrier_color());
      sheet->clear_legacy_barrier_color();
      setColourValue(*sheet->mutable_background_color(), sheet->legacy_background_color());
      sheet->clear_legacy_background_color();
    }
    if (action->has_snack_bar()) {
      auto* snackBar = action->mutable_snack_bar();
      setColourValue(*snackBar->mutable_background_color(), snackBar->legacy_background_color());
      snackBar->clear_legacy_background_color();
      if (snackBar->text_style().has_legacy_color()) {
        auto* style = snackBar->mutable_text_style();
        setColourValue(*style->mutable_variable_color(), style->legacy_color());
        style->clear_legacy_color();
      }
      if (snackBar->has_sub_action()) {
        auto* subAction = snackBar->mutable_sub_action();
        setColourValue(*subAction->mutable_label_color(), subAction->legacy_label_color());
        subAction->clear_legacy_label_color();
      }
    }
  }
}

void updateUploadSignatureAutoCrop(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (action->has_upload_signature()) action->mutable_upload_signature()->set_auto_crop(true);
  }
}

void updateButtonElevationIfUnset(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::Button || node->props().button().has_legacy_elevation()) continue;
    node->mutable_props()->mutable_button()->set_legacy_elevation(2.0);
  }
}

struct Material3Style {
  vantrel::VtText* (vantrel::VtTypography::*mutableStyle)();
  bool (vantrel::VtTypography::*hasStyle)() const;
  vantrel::VtFontWeight weight;
  double size;
};

const std::array<Material3Style, 8> kMaterial3Styles = {{
    {&vantrel::VtTypography::mutable_display_large, &vantrel::VtTypography::has_display_large, vantrel::w400, 57.0},
    {&vantrel::VtTypography::mutable_display_medium, &vantrel::VtTypography::has_display_medium, vantrel::w400, 45.0},
    {&vantrel::VtTypography::mutable_headline_large, &vantrel::VtTypography::has_headline_large, vantrel::w400, 32.0},
    {&vantrel::VtTypography::mutable_title_large, &vantrel::VtTypography::has_title_large, vantrel::w500, 22.0},
    {&vantrel::VtTypography::mutable_label_large, &vantrel::VtTypography::has_label_large, vantrel::w500, 14.0},
    {&vantrel::VtTypography::mutable_label_medium, &vantrel::VtTypography::has_label_medium, vantrel::w500, 12.0},
    {&vantrel::VtTypography::mutable_label_small, &vantrel::VtTypography::has_label_small, vantrel::w500, 11.0},
    {&vantrel::VtTypography::mutable_body_large, &vantrel::VtTypography::has_body_large, vantrel::w400, 16.0},
}};

struct DefaultColour {
  vantrel::VtColor* (vantrel::VtColorScheme::*mutableColour)();
  bool (vantrel::VtColorScheme::*hasColour)() const;
  std::int64_t light;
  std::int64_t dark;
};

const std::array<DefaultColour, 8> kDefaultColours = {{
    {&vantrel::VtColorScheme::mutable_accent_1, &vantrel::VtColorScheme::has_accent_1, 0xFF616161, 0xFFEEEEEE},
    {&vantrel::VtColorScheme::mutable_accent_2, &vantrel::VtColorScheme::has_accent_2, 0xFF757575, 0xFFE0E0E0},
    {&vantrel::VtColorScheme::mutable_accent_3, &vantrel::VtColorScheme::has_accent_3, 0xFFE0E0E0, 0xFF757575},
    {&vantrel::VtColorScheme::mutable_accent_4, &vantrel::VtColorScheme::has_accent_4, 0xFFEEEEEE, 0xFF616161},
    {&vantrel::VtColorScheme::mutable_warning, &vantrel::VtColorScheme::has_warning, 0xFFFCDC0C, 0xFFFCDC0C},
    {&vantrel::VtColorScheme::mutable_success, &vantrel::VtColorScheme::has_success, 0xFF04A24C, 0xFF04A24C},
    {&vantrel::VtColorScheme::mutable_error, &vantrel::VtColorScheme::has_error, 0xFFE21C3D, 0xFFE21C3D},
    {&vantrel::VtColorScheme::mutable_info, &vantrel::VtColorScheme::has_info, 0xFF1C4494, 0xFF1C4494},
}};

void updateProjectDefaultColors(vantrel::VtProject& project) { updateThemeDefaultColors(*project.mutable_theme()); }

constexpr std::array<const char*, 16> kBuiltInColourNames = {
    "primary",     "secondary",     "tertiary",          "alternate",           "accent1", "accent2",
    "accent3",     "accent4",       "primaryText",       "secondaryText",       "primaryBackground",
    "secondaryBackground", "success", "warning",         "error",               "info",
};

void renamePaletteColour(vantrel::VtProject& project, vantrel::VtColor& paletteColour) {
  const std::string oldName = paletteColour.palette_color_name();
  const std::string newName = oldName + " old";
  replaceProtoFieldStrings(
      project,
      [&oldName](const google::protobuf::Message& message) {
        if (message.GetDescriptor() != vantrel::VtColor::descriptor()) return false;
        const auto& colour = static_cast<const vantrel::VtColor&>(message);
        return colour.has_palette_color_name() && colour.palette_color_name() == oldName;
      },
      [](google::protobuf::Message& message, const StringReplacements& replacements) {
        auto& colour = static_cast<vantrel::VtColor&>(message);
        colour.set_palette_color_name(replacements.at(colour.palette_color_name()));
      },
      {{oldName, newName}});
  paletteColour.set_palette_color_name(paletteColour.palette_color_name() + " old");
}

void updateExistingConflictingCustomColorNames(vantrel::VtProject& project) {
  if (!project.theme().color_scheme().custom_palette_colors_size()) return;
  auto* palette = project.mutable_theme()->mutable_color_scheme()->mutable_custom_palette_colors();
  for (const char* builtIn : kBuiltInColourNames) {
    for (auto& colour : *palette) {
      if (toCamelCase(colour.palette_color_name()) == builtIn) renamePaletteColour(project, colour);
    }
  }
}

void updateAlgoliaSearchRadius(vantrel::VtAlgoliaSearch& search) {
  if (!search.has_legacy_search_radius_meters()) return;
  vantrel::VtValue radius;
  radius.mutable_input_value()->set_serialized_value(doubleToDartText(search.legacy_search_radius_meters()));
  *search.mutable_search_radius_meters() = std::move(radius);
}

void updateProjectAlgoliaSearchRadiusInNodes(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->database_request().has_algolia()) {
      updateAlgoliaSearchRadius(*node->mutable_database_request()->mutable_algolia());
    }
  }
}

void updateProjectAlgoliaSearchRadiusInActions(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (action->has_algolia_search()) updateAlgoliaSearchRadius(*action->mutable_algolia_search()->mutable_algolia());
  }
}

void updateWebSettingsAllowPWA(vantrel::VtProject& project) {
  if (!project.app_settings().has_legacy_web_settings()) return;
  project.mutable_app_settings()->mutable_legacy_web_settings()->set_allow_pwa(true);
}

void updateExpandedType(MigrationInfo& info) {
  for (auto* node : info.allNodesWithProjectLevel()) {
    if (node->props().expanded().has_legacy_expanded()) updateNodeExpandedType(*node);
  }
}

void updatePinCodeWidget(MigrationInfo& info) {
  for (auto* node : info.allNodesWithProjectLevel()) {
    if (node->type() != vantrel::PinCode) continue;
    const auto& pinCode = node->props().pin_code();
    if (pinCode.has_error_text_space() && pinCode.has_auto_fill()) continue;
    auto* target = node->mutable_props()->mutable_pin_code();
    if (!target->has_error_text_space()) target->set_error_text_space(16.0);
    if (!target->has_auto_fill()) target->set_auto_fill(true);
  }
}

void updateDefaultChartLabelFormat(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::Chart) continue;
    auto* chart = node->mutable_props()->mutable_chart();
    auto* lineLabels = chart->mutable_line_chart()->mutable_axis_info()->mutable_axis_labels();
    lineLabels->mutable_left()->mutable_label_format()->Clear();
    lineLabels->mutable_bottom()->mutable_label_format()->Clear();
    auto* barLabels = chart->mutable_bar_chart()->mutable_axis_info()->mutable_axis_labels();
    barLabels->mutable_left()->mutable_label_format()->Clear();
    barLabels->mutable_bottom()->mutable_label_format()->Clear();
    chart->mutable_pie_chart()->mutable_label_format()->Clear();
  }
}

void updateTabbarStyle(MigrationInfo& info) {
  for (auto* node : info.allNodesWithProjectLevel()) {
    if (node->type() != vantrel::TabBar || node->props().tab_bar().has_tab_bar_style()) continue;
    node->mutable_props()->mutable_tab_bar()->set_tab_bar_style(vantrel::VtTabBar::INDICATOR);
  }
}

// Scale and blur effects: a missing vertical pair copies the horizontal one.
template <typename Effect>
void copyHorizontalToVertical(Effect& effect) {
  if (effect.has_begin_dy() || effect.has_end_dy()) return;
  *effect.mutable_begin_dy() = effect.begin_dx();
  *effect.mutable_end_dy() = effect.end_dx();
}

void updateAnimationEffectProps(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    for (auto& animation : *node->mutable_animations()) {
      for (auto& effect : *animation.mutable_effects()) {
        if (effect.has_scale()) copyHorizontalToVertical(*effect.mutable_scale());
        if (effect.has_blur()) copyHorizontalToVertical(*effect.mutable_blur());
      }
    }
  }
}

}  // namespace

void updateTypographyToMaterial3(vantrel::VtTypography& typography) {
  for (const auto& style : kMaterial3Styles) {
    if ((typography.*style.hasStyle)()) continue;
    auto* text = (typography.*style.mutableStyle)();
    text->set_legacy_font_weight(style.weight);
    text->set_legacy_font_size(style.size);
    text->mutable_legacy_color()->set_theme_color(vantrel::VtColor::PRIMARY_TEXT);
    text->set_font_family(typography.primary_font_family());
  }
}

void updateProjectTypographyToMaterial3(vantrel::VtProject& project) {
  auto* theme = project.mutable_theme();
  if (theme->has_responsive_typography()) {
    auto* responsive = theme->mutable_responsive_typography();
    updateTypographyToMaterial3(*responsive->mutable_mobile());
    updateTypographyToMaterial3(*responsive->mutable_tablet());
    updateTypographyToMaterial3(*responsive->mutable_desktop());
  } else {
    updateTypographyToMaterial3(*theme->mutable_default_typography());
  }
}

void updateThemeDefaultColors(vantrel::VtTheme& theme) {
  auto* scheme = theme.mutable_color_scheme();
  for (const auto& colour : kDefaultColours) {
    if ((scheme->*colour.hasColour)()) continue;
    auto* value = (scheme->*colour.mutableColour)();
    value->set_value(colour.light);
    value->mutable_dark_mode_color()->set_value(colour.dark);
  }
}

void updateNodeExpandedType(vantrel::VtNode& node) {
  if (!node.props().expanded().has_legacy_expanded()) return;
  auto* expanded = node.mutable_props()->mutable_expanded();
  expanded->set_expanded_type(expanded->legacy_expanded() ? vantrel::VtExpanded::EXPANDED
                                                          : vantrel::VtExpanded::UNEXPANDED);
  expanded->clear_legacy_expanded();
}

void recursivelyUpdateNodeExpanded(vantrel::VtNode& node) {
  for (auto* each : nodesOf(node)) updateNodeExpandedType(*each);
}

std::vector<UpdateProjectFunctions> steps37To48() {
  return {
      singleStepEntry(37, [](StepArgs& a) { updateActionsToVariableColor(a.actions); }),
      singleStepEntry(38, [](StepArgs& a) { updateUploadSignatureAutoCrop(a.actions); }),
      singleStepEntry(39, [](StepArgs& a) { updateButtonElevationIfUnset(a.info); }),
      singleStepEntry(40, [](StepArgs& a) { updateProjectTypographyToMaterial3(a.info.project()); }),
      singleStepEntry(41, [](StepArgs& a) { updateProjectDefaultColors(a.info.project()); }),
      singleStepEntry(42,
                      [](StepArgs& a) {
                        updateExistingConflictingCustomColorNames(a.info.project());
                        updateProjectAlgoliaSearchRadiusInNodes(a.info);
                        updateProjectAlgoliaSearchRadiusInActions(a.actions);
                      }),
      singleStepEntry(43, [](StepArgs& a) { updateWebSettingsAllowPWA(a.info.project()); }),
      singleStepEntry(44, [](StepArgs& a) { updateExpandedType(a.info); }),
      singleStepEntry(45, [](StepArgs& a) { updatePinCodeWidget(a.info); }),
      singleStepEntry(46, [](StepArgs& a) { updateDefaultChartLabelFormat(a.info); }),
      singleStepEntry(47, [](StepArgs& a) { updateTabbarStyle(a.info); }),
      singleStepEntry(48, [](StepArgs& a) { updateAnimationEffectProps(a.info); }),
  };
}

}  // namespace vt::update_project
