#include "code_generation/update_project/version_159.h"

#include "code_generation/update_project/legacy_options.h"
#include "code_generation/update_project/legacy_overrides.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/step_function.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

constexpr std::string_view kInitialOptionPath = "dropDown.legacyInitialOptionKeyValue";
constexpr std::string_view kLabelsPath = "dropDown.legacyOptionsLabels";
constexpr std::string_view kValuesPath = "dropDown.legacyOptionsValues";
constexpr std::string_view kOptionsPath = "checkboxGroup.legacyOptions";
constexpr std::string_view kInitiallySelectedPath = "checkboxGroup.legacyInitiallySelected";

}  // namespace

void migrateDropDownWidget(vantrel::VtNode& node) {
  auto* props = node.mutable_props();
  auto* dropDown = props->mutable_drop_down();

  vantrel::VtFormOptionsValue initial;
  if (dropDown->has_legacy_initial_option_key_value()) {
    *initial.add_values() = dropDown->legacy_initial_option_key_value();
    dropDown->clear_legacy_initial_option_key_value();
  }
  if (auto* override = getLegacyOverride(node, kInitialOptionPath)) {
    initial.mutable_variable()->Swap(override->mutable_variable());
  }
  *dropDown->mutable_initial_option_key_value() = std::move(initial);

  auto labels = takeLegacyOptions<vantrel::VtFormOptionsValue>(
      node, *dropDown->mutable_legacy_options_labels(), kLabelsPath,
      [](vantrel::VtFormOptionsValue& value, const vantrel::VtText& text) {
        *value.add_values()->mutable_translatable_text() = text;
      });
  if (labels) *dropDown->mutable_options_labels() = std::move(*labels);

  auto values = takeLegacyOptions<vantrel::VtFormOptionsValue>(
      node, *dropDown->mutable_legacy_options_values(), kValuesPath,
      [](vantrel::VtFormOptionsValue& value, const vantrel::VtParameterValue& item) { *value.add_values() = item; });
  if (values) *dropDown->mutable_options_values() = std::move(*values);

  for (auto path : {kInitialOptionPath, kLabelsPath, kValuesPath}) removeExistingLegacyOverride(*props, path);
}

void migrateCheckboxGroupWidget(vantrel::VtNode& node) {
  auto* props = node.mutable_props();
  auto* group = props->mutable_checkbox_group();

  auto options =
      takeLegacyOptions<vantrel::VtTextOptionsValue>(node, *group->mutable_legacy_options(), kOptionsPath, appendText);
  *group->mutable_options() = options.value_or(vantrel::VtTextOptionsValue{});

  auto selected = takeLegacyOptions<vantrel::VtTextOptionsValue>(node, *group->mutable_legacy_initially_selected(),
                                                                 kInitiallySelectedPath, appendText);
  *group->mutable_initially_selected() = selected.value_or(vantrel::VtTextOptionsValue{});

  for (auto path : {kOptionsPath, kInitiallySelectedPath}) removeExistingLegacyOverride(*props, path);
}

void migrateDropDownAndCheckboxGroupOptionsVariables(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() == vantrel::DropDown) migrateDropDownWidget(*node);
    if (node->type() == vantrel::CheckboxGroup) migrateCheckboxGroupWidget(*node);
  }
}

UpdateProjectFunctions version159Updates() {
  return singleStepEntry(159, [](StepArgs& a) { migrateDropDownAndCheckboxGroupOptionsVariables(a.info); });
}

}  // namespace vt::update_project
