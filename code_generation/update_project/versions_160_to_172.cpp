#include "code_generation/update_project/versions_160_to_172.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "code_generation/update_project/legacy_options.h"
#include "code_generation/update_project/legacy_overrides.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/step_function.h"
#include "code_generation/update_project/widget_property_migration.h"
#include "gen/helpers/theme_widgets.h"
#include "gen/message/descriptor_index.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

void migrateTextFieldOptions(vantrel::VtNode& node) {
  auto* textField = node.mutable_props()->mutable_text_field();
  auto options = takeLegacyOptions<vantrel::VtTextOptionsValue>(node, *textField->mutable_legacy_options(),
                                                                "textField.legacyOptions", appendText);
  if (options) *textField->mutable_options() = std::move(*options);
  removeExistingLegacyOverride(*node.mutable_props(), "textField.legacyOptions");
}

void migrateRadioButtonOptions(vantrel::VtNode& node) {
  auto* radio = node.mutable_props()->mutable_radio_button();
  auto options = takeLegacyOptions<vantrel::VtTextOptionsValue>(node, *radio->mutable_legacy_option(),
                                                                "radioButton.legacyOption", appendText);
  if (options) *radio->mutable_options() = std::move(*options);
  removeExistingLegacyOverride(*node.mutable_props(), "radioButton.legacyOption");
}

void migrateChoiceChipsOptions(vantrel::VtNode& node) {
  auto* chips = node.mutable_props()->mutable_choice_chips();
  if (auto* override = getLegacyOverride(node, "choiceChips.options")) {
    chips->mutable_options_variable()->Swap(override->mutable_variable());
  }
  auto selected = takeLegacyOptions<vantrel::VtTextOptionsValue>(node, *chips->mutable_legacy_initially_selected(),
                                                                 "choiceChips.legacyInitiallySelected", appendText);
  if (selected) *chips->mutable_initially_selected() = std::move(*selected);
  removeExistingLegacyOverride(*node.mutable_props(), "choiceChips.options");
  removeExistingLegacyOverride(*node.mutable_props(), "choiceChips.legacyInitiallySelected");
}

bool hasTextVariable(const vantrel::VtFormOptionsValue& options) {
  return std::any_of(options.values().begin(), options.values().end(), [](const vantrel::VtParameterValue& value) {
    return value.translatable_text().text_value().has_variable();
  });
}

void collectTypedValuePaths(const Message& message, std::vector<int>& prefix, std::vector<std::vector<int>>& out) {
  if (!isCurrentlyMigratedMessage(message)) return;
  const auto* type = message.GetDescriptor();
  const auto* reflection = message.GetReflection();
  for (int i = 0; i < type->field_count(); ++i) {
    const FieldDescriptor* field = type->field(i);
    if (field->is_repeated() || field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (!reflection->HasField(message, field)) continue;
    const Message& value = reflection->GetMessage(message, field);
    prefix.push_back(field->number());
    if (isTypedVtValue(*field->message_type())) {
      const auto variableTag = getTypedValueVariableTag(*field->message_type());
      const FieldDescriptor* variable = variableTag ? field->message_type()->FindFieldByNumber(*variableTag) : nullptr;
      if (variable && value.GetReflection()->HasField(value, variable)) out.push_back(prefix);
    } else {
      collectTypedValuePaths(value, prefix, out);
    }
    prefix.pop_back();
  }
}

void addTypedValueThemeOverrides(vantrel::VtNode& node) {
  const auto& props = node.props();
  const FieldDescriptor* kind =
      props.GetReflection()->GetOneofFieldDescriptor(props, vantrel::VtWidgetProperties::descriptor()->oneof_decl(0));
  if (!kind || kind->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return;
  const Message& widget = props.GetReflection()->GetMessage(props, kind);
  for (const auto& path : getTypedValuesWithSetVariables(widget)) {
    std::vector<int> full{kind->number()};
    full.insert(full.end(), path.begin(), path.end());
    addThemeOverride(node, full);
  }
}

}  // namespace

std::vector<std::vector<int>> getTypedValuesWithSetVariables(const Message& message) {
  std::vector<std::vector<int>> paths;
  std::vector<int> prefix;
  collectTypedValuePaths(message, prefix, paths);
  return paths;
}

void migrateChoiceChipsRadioTextFieldOptionsVariables(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    switch (node->type()) {
      case vantrel::TextField: migrateTextFieldOptions(*node); break;
      case vantrel::RadioButton: migrateRadioButtonOptions(*node); break;
      case vantrel::ChoiceChips: migrateChoiceChipsOptions(*node); break;
      default: break;
    }
  }
}

void migrateIconDirectOverride(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::Icon) continue;
    if (auto* override = getLegacyOverride(*node, "icon")) {
      vantrel::VtVariable variable;
      variable.Swap(override->mutable_variable());
      vantrel::VtIcon snapshot = node->props().icon();
      snapshot.clear_variable();
      *variable.mutable_ui_builder_value()->mutable_icon() = std::move(snapshot);
      *node->mutable_props()->mutable_icon()->mutable_variable() = std::move(variable);
    }
    if (node->has_props()) removeExistingLegacyOverride(*node->mutable_props(), "icon");
  }
}

void backfillPrimaryScroll(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() == vantrel::Column && !node->props().column().has_primary()) {
      node->mutable_props()->mutable_column()->set_primary(true);
    } else if (node->type() == vantrel::ListView && !node->props().list_view().has_primary()) {
      node->mutable_props()->mutable_list_view()->set_primary(true);
    }
  }
}

void migrateDropdownThemeOverrides(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::DropDown || !node->has_theme_widget_info()) continue;
    const auto& dropDown = node->props().drop_down();
    if (dropDown.options_labels().has_variable()) addThemeOverride(*node, std::vector<int>{37, 40, 2});
    if (dropDown.options_values().has_variable()) addThemeOverride(*node, std::vector<int>{37, 41, 2});
    if (hasTextVariable(dropDown.options_values())) addThemeOverride(*node, std::vector<int>{37, 41, 1});
    if (hasTextVariable(dropDown.options_labels())) addThemeOverride(*node, std::vector<int>{37, 40, 1});
  }
}

void addVariablePropertyThemeOverrides(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (!node->has_theme_widget_info()) continue;
    try {
      addTypedValueThemeOverrides(*node);
    } catch (const std::exception& error) {
      std::cerr << "Error adding theme overrides for node " << node->name() << ": " << error.what() << "\n";
    }
  }
}

UpdateProjectFunctions version160Updates() {
  return singleStepEntry(160, [](StepArgs& a) { migrateChoiceChipsRadioTextFieldOptionsVariables(a.info); });
}
UpdateProjectFunctions version161Updates() { return stepsEntry(161, {}); }
UpdateProjectFunctions version162Updates() { return stepsEntry(162, {}); }
UpdateProjectFunctions version163Updates() { return stepsEntry(163, {}); }
UpdateProjectFunctions version164Updates() { return stepsEntry(164, {}); }
UpdateProjectFunctions version165Updates() { return stepsEntry(165, {}); }
UpdateProjectFunctions version166Updates() { return stepsEntry(166, {}); }
UpdateProjectFunctions version167Updates() { return stepsEntry(167, {}); }
UpdateProjectFunctions version168Updates() {
  return singleStepEntry(168, [](StepArgs& a) { migrateIconDirectOverride(a.info); });
}
UpdateProjectFunctions version169Updates() {
  return singleStepEntry(169, [](StepArgs& a) { backfillPrimaryScroll(a.info); });
}
UpdateProjectFunctions version170Updates() {
  return singleStepEntry(170, [](StepArgs& a) { migrateDropdownThemeOverrides(a.info); });
}
UpdateProjectFunctions version171Updates() { return stepsEntry(171, {}); }
UpdateProjectFunctions version172Updates() {
  return singleStepEntry(172, [](StepArgs& a) { addVariablePropertyThemeOverrides(a.info); });
}

}  // namespace vt::update_project
