#include "code_generation/update_project/versions_89_to_96.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "code_generation/update_project/legacy_overrides.h"
#include "code_generation/update_project/legacy_parameter_types.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/step_function.h"
#include "gen/helpers/nodes.h"
#include "gen/helpers/parameters.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

std::string hexColour(int64_t value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "0x%llX", static_cast<unsigned long long>(static_cast<uint64_t>(value)));
  return buffer;
}

template <typename Refs, typename Paths>
void resolveKeyPaths(const ProjectInfo& index, MigrationInfo& info, const vantrel::VtNodeKeyReference& classRef,
                     const Refs& refs, Paths* paths) {
  for (const auto& ref : refs) {
    const auto* found = info.node(ref.key());
    if (!found) continue;
    for (const auto& keys : index.widgetClassDescendentsNodeKeyPathOfType(classRef, found->type())) {
      if (keys.empty() || keys.back() != ref.key()) continue;
      auto* path = paths->Add();
      for (const auto& key : keys) path->add_key_path()->set_key(key);
      break;
    }
  }
}

}  // namespace

void separateCustomAndPredefinedJsonPathOperations(std::vector<vantrel::VtVariable*>& variables) {
  for (auto* variable : variables) {
    for (auto& operation : *variable->mutable_operations()) {
      if (!operation.has_json_path_operation()) continue;
      if (!operation.json_path_operation().has_legacy_defined_path_identifier()) continue;
      vantrel::VtIdentifier identifier = operation.json_path_operation().legacy_defined_path_identifier();
      operation.clear_json_path_operation();
      *operation.mutable_predefined_json_path_operation()->mutable_defined_path_identifier() = std::move(identifier);
    }
  }
}

void updateWidgetClassStateInitialValues(MigrationInfo& info) {
  for (auto& entry : *info.project().mutable_widget_classes()) {
    for (auto& field : *entry.mutable_value()->mutable_class_model()->mutable_state_fields()) {
      auto* parameter = field.mutable_parameter();
      if (!parameter->has_default_value()) continue;
      if (storedIsList(*parameter)) {
        parameter->clear_default_value();
        continue;
      }
      auto* value = parameter->mutable_default_value();
      if (value->has_serialized_value() && (!storedIsNumber(*parameter) || !value->serialized_value().empty())) {
        field.add_serialized_default_value(value->serialized_value());
        value->clear_serialized_value();
      }
      if (value->has_color()) {
        field.add_serialized_default_value(hexColour(value->color().value()));
        value->clear_color();
      }
    }
  }
}

void updateDropdownSearchTextStyle(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::DropDown) continue;
    auto* dropDown = node->mutable_props()->mutable_drop_down();
    if (dropDown->has_search_text_style()) continue;
    dropDown->mutable_search_text_style()->set_theme_style(vantrel::VtText::BODY_MEDIUM);
  }
}

void updateStopRecordActionWidgetStateVariables(std::vector<vantrel::VtVariable*>& variables,
                                                std::vector<vantrel::VtAction*>& actions) {
  for (auto* variable : variables) {
    if (!variable->has_base_variable() || !variable->base_variable().has_widget_state()) continue;
    auto* state = variable->mutable_base_variable()->mutable_widget_state();
    if (state->action_type() != vantrel::VtWidgetStateVariable::UPLOAD_DATA) continue;
    const std::string& key = state->action_key_ref().key();
    for (auto* action : actions) {
      if (action->key() != key) continue;
      if (action->has_stop_audio_record()) state->set_action_type(vantrel::VtWidgetStateVariable::STOP_RECORD_AUDIO);
      break;
    }
  }
}

void moveTestsToGroup(MigrationInfo& info) {
  auto* tests = info.project().mutable_tests();
  if (tests->has_root_group() || tests->tests().empty()) return;
  auto* group = tests->mutable_root_group();
  group->mutable_tests()->Swap(tests->mutable_tests());
}

void updateResetFormFieldAction(MigrationInfo& info) {
  const ProjectInfo& index = info.projectInfo();
  for (auto& entry : *info.project().mutable_widget_classes()) {
    if (!entry.value().has_node()) continue;
    const auto& root = entry.value().node();
    const auto classRef = widgetClassKeyRef(root);
    for (const auto* constAction : index.allDescendentActions(root, true)) {
      // The index hands out read-only views of the tree being migrated.
      auto* action = const_cast<vantrel::VtAction*>(constAction);
      if (action->has_reset_form_field() && !action->reset_form_field().legacy_node_key_refs().empty()) {
        auto* reset = action->mutable_reset_form_field();
        resolveKeyPaths(index, info, classRef, reset->legacy_node_key_refs(), reset->mutable_node_key_paths());
        reset->clear_legacy_node_key_refs();
      }
      if (action->has_clear_text_field_action() &&
          !action->clear_text_field_action().legacy_text_field_node_key_refs().empty()) {
        auto* clear = action->mutable_clear_text_field_action();
        resolveKeyPaths(index, info, classRef, clear->legacy_text_field_node_key_refs(), clear->mutable_node_key_paths());
        clear->clear_legacy_text_field_node_key_refs();
      }
    }
  }
}

void updateMaterial3Settings(MigrationInfo& info) {
  auto* settings = info.project().mutable_app_settings();
  if (settings->has_material_theme_settings()) return;
  auto* material = settings->mutable_material_theme_settings();
  material->set_is_eligible_for_material_2(true);
  material->set_use_material_2(true);
}

void updateIconButtonIconSize(MigrationInfo& info) {
  static constexpr const char* kIconSizePath = "iconButton.iconValue.inputValue.legacySize";
  static constexpr const char* kLegacyPath = "iconButton.legacyIconSize";
  for (auto* node : info.allNodes()) {
    if (!node->props().has_icon_button()) continue;
    if (node->props().icon_button().legacy_icon().has_legacy_size()) continue;
    if (getLegacyOverride(*node, kIconSizePath)) continue;
    auto* iconButton = node->mutable_props()->mutable_icon_button();
    if (iconButton->has_legacy_icon_size()) {
      iconButton->mutable_legacy_icon()->set_legacy_size(iconButton->legacy_icon_size());
      iconButton->clear_legacy_icon_size();
    }
    if (auto* override = getLegacyOverride(*node, kLegacyPath)) {
      const vantrel::VtVariable variable = override->variable();
      setLegacyOverride(*node, kIconSizePath, variable);
      removeExistingLegacyOverrideByTagPath(*node->mutable_props(), propertyTagNumbers(kLegacyPath));
    }
  }
}

UpdateProjectFunctions version89Updates() {
  return singleStepEntry(89, [](StepArgs& a) { separateCustomAndPredefinedJsonPathOperations(a.variables); });
}
UpdateProjectFunctions version90Updates() {
  return singleStepEntry(90, [](StepArgs& a) { updateWidgetClassStateInitialValues(a.info); });
}
UpdateProjectFunctions version91Updates() {
  return singleStepEntry(91, [](StepArgs& a) { updateDropdownSearchTextStyle(a.info); });
}
UpdateProjectFunctions version92Updates() {
  return singleStepEntry(92, [](StepArgs& a) { updateStopRecordActionWidgetStateVariables(a.variables, a.actions); });
}
UpdateProjectFunctions version93Updates() {
  return singleStepEntry(93, [](StepArgs& a) { moveTestsToGroup(a.info); });
}
UpdateProjectFunctions version94Updates() {
  return singleStepEntry(94, [](StepArgs& a) { updateResetFormFieldAction(a.info); });
}
UpdateProjectFunctions version95Updates() {
  return singleStepEntry(95, [](StepArgs& a) { updateMaterial3Settings(a.info); });
}
UpdateProjectFunctions version96Updates() {
  return singleStepEntry(96, [](StepArgs& a) { updateIconButtonIconSize(a.info); });
}

}  // namespace vt::update_project
