#include "code_generation/update_project/steps_v20_to_v35.h"

#include <functional>
#include <optional>
#include <set>

#include "code_generation/update_project/legacy_parameter_types.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "code_generation/update_project/update_project.h"
#include "gen/helpers/action_trees.h"
#include "gen/helpers/parameters.h"
#include "gen/helpers/project_queries.h"
#include "gen/helpers/random_key.h"
#include "gen/message/message.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

void updateTextFields(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::TextField || node->props().text_field().has_legacy_max_lines()) continue;
    node->mutable_props()->mutable_text_field()->set_legacy_max_lines(1);
  }
}

void updateWidgetAnimationActions(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (!action->has_animation()) continue;
    const auto& animation = action->animation();
    if (animation.animation_type() != vantrel::VtAnimationAction::WIDGET_ANIMATION_ACTION) continue;
    if (animation.widget_animation().has_action_type()) continue;
    action->mutable_animation()->mutable_widget_animation()->set_action_type(
        vantrel::VtAnimationAction::VtWidgetAnimationAction::START_ANIMATION);
  }
}

void updateDropdown(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::DropDown) continue;
    auto* dropDown = node->mutable_props()->mutable_drop_down();
    if (!dropDown->legacy_options_values().empty()) continue;
    for (int i = 0; i < dropDown->legacy_options_labels_size(); ++i) {
      dropDown->add_legacy_options_values()->set_serialized_value("");
    }
  }
}

vantrel::VtLocalStateFieldUpdate migratedFieldUpdate(const vantrel::VtLocalStateUpdate& update) {
  vantrel::VtLocalStateFieldUpdate out;
  *out.mutable_field_identifier() = update.local_state_field();
  switch (update.update_case()) {
    case vantrel::VtLocalStateUpdate::kSetValue: *out.mutable_set_value() = update.set_value(); break;
    case vantrel::VtLocalStateUpdate::kClearValue: *out.mutable_clear_value() = update.clear_value(); break;
    case vantrel::VtLocalStateUpdate::kAddToList: *out.mutable_add_to_list() = update.add_to_list(); break;
    case vantrel::VtLocalStateUpdate::kRemoveFromList: *out.mutable_remove_from_list() = update.remove_from_list(); break;
    case vantrel::VtLocalStateUpdate::kIncrement: *out.mutable_increment() = update.increment(); break;
    default: break;  // a legacy increment or no update: the field alone
  }
  return out;
}

bool isSingleUpdate(const vantrel::VtActionNode& node) {
  return node.has_action() && node.action().has_local_state_update() &&
         node.action().local_state_update().updates().empty();
}

// Merges the update directly after `before` into it; `next` leaves the tree.
void checkLocalStateUpdateActionChain(vantrel::VtActionNode* next, vantrel::VtActionNode& before,
                                      std::set<const vantrel::VtActionNode*>& seen) {
  seen.insert(next);
  if (!isSingleUpdate(*next)) return;
  *before.mutable_action()->mutable_local_state_update()->add_updates() =
      migratedFieldUpdate(next->action().local_state_update());
  if (next->has_follow_up_action()) {
    // Frees `next`; it is marked seen, so the caller never reads it again.
    before.set_allocated_follow_up_action(next->release_follow_up_action());
  } else {
    before.clear_follow_up_action();
  }
}

bool hasLocalStateUpdate(vantrel::VtNode& node) {
  for (auto& trigger : *node.mutable_trigger_actions()) {
    for (auto* actionNode : allActionNodes(*trigger.mutable_root_action())) {
      if (actionNode->has_action() && actionNode->action().has_local_state_update()) return true;
    }
  }
  return false;
}

void updateLocalStateUpdateActionNodes(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (!hasLocalStateUpdate(*node)) continue;
    for (auto& trigger : *node->mutable_trigger_actions()) {
      const auto actionNodes = allActionNodes(*trigger.mutable_root_action());
      std::set<const vantrel::VtActionNode*> seen;
      for (auto* actionNode : actionNodes) {
        if (!seen.insert(actionNode).second) continue;
        if (!isSingleUpdate(*actionNode)) continue;
        auto* update = actionNode->mutable_action()->mutable_local_state_update();
        *update->add_updates() = migratedFieldUpdate(*update);
        if (actionNode->has_follow_up_action()) {
          checkLocalStateUpdateActionChain(actionNode->mutable_follow_up_action(), *actionNode, seen);
        }
      }
    }
  }
}

void updateSingleLocalStateUpdateAction(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (!action->has_local_state_update() || !action->local_state_update().updates().empty()) continue;
    auto* update = action->mutable_local_state_update();
    *update->add_updates() = migratedFieldUpdate(*update);
  }
}

void updateLegacyDatePicker(vantrel::VtProject& project, const std::vector<vantrel::VtAction*>& actions) {
  if (project.app_settings().date_picker_settings().has_is_eligible_for_legacy_date_picker()) return;
  bool uses = false;
  for (const auto* action : actions) uses = uses || action->has_date_picker();
  auto* settings = project.mutable_app_settings()->mutable_date_picker_settings();
  settings->set_use_legacy_date_picker(uses);
  settings->set_is_eligible_for_legacy_date_picker(uses);
}

void updateAllowSearchEngineIndexing(vantrel::VtProject& project) {
  if (!project.app_settings().has_legacy_web_settings()) return;
  if (project.app_settings().legacy_web_settings().has_allow_search_engine_indexing()) return;
  project.mutable_app_settings()->mutable_legacy_web_settings()->set_allow_search_engine_indexing(true);
}

void updateUsingLegacyFolders(vantrel::VtProject& project) {
  if (project.code_generation_settings().has_legacy_use_legacy_folders()) return;
  project.mutable_code_generation_settings()->set_legacy_use_legacy_folders(true);
}

void updateRoutingSettingsPageRoutes(vantrel::VtProject& project) {
  const auto& routing = project.routing_settings();
  if (!routing.enable_routing() || routing.has_pages_are_subroutes_of_root()) return;
  project.mutable_routing_settings()->set_pages_are_subroutes_of_root(true);
}

void updateUploadMedia(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (!action->has_legacy_upload_media()) continue;
    auto settings = std::unique_ptr<vantrel::VtUploadDataSettings>(action->release_legacy_upload_media());
    auto* upload = action->mutable_upload_data();
    upload->set_destination(vantrel::FIREBASE);
    upload->set_allocated_settings(settings.release());
  }
}

void updateDeleteMedia(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (action->has_delete_data() && !action->delete_data().has_destination()) {
      action->mutable_delete_data()->set_destination(vantrel::FIREBASE);
    }
  }
}

void updateBottomSheetActions(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (action->has_bottom_sheet()) action->mutable_bottom_sheet()->set_enable_drag(true);
  }
}

void updateComponentOrder(vantrel::VtProject& project) {
  if (!project.legacy_components().empty()) return;
  for (const auto& entry : project.widget_classes()) {
    if (isComponent(entry.value())) project.add_legacy_components(entry.value().name());
  }
}

void updateDatePickerAllowFutureDates(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (action->has_date_picker() && !action->date_picker().has_allow_future()) {
      action->mutable_date_picker()->set_allow_future(true);
    }
  }
}

void updateLocalStateVariables(std::vector<vantrel::VtVariable*>& variables) {
  for (auto* variable : variables) {
    if (!variable->base_variable().has_local_state()) continue;
    variable->mutable_base_variable()->mutable_local_state()->set_state_variable_type(vantrel::APP_STATE);
  }
}

void updateLocalStateActions(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (action->has_local_state_update()) {
      action->mutable_local_state_update()->set_state_variable_type(vantrel::APP_STATE);
    }
  }
}

void updateLocalFileUploadActionType(std::vector<vantrel::VtVariable*>& variables,
                                     const std::vector<vantrel::VtAction*>& actions) {
  std::set<std::string> localUploads;
  for (const auto* action : actions) {
    if (action->has_upload_data() && action->upload_data().destination() == vantrel::LOCAL_FILE) {
      localUploads.insert(action->key());
    }
  }
  for (auto* variable : variables) {
    const auto& state = variable->base_variable().widget_state();
    if (state.action_type() != vantrel::VtWidgetStateVariable::UPLOAD_DATA_URL) continue;
    if (!state.has_legacy_action_key() || !localUploads.count(state.legacy_action_key())) continue;
    variable->mutable_base_variable()->mutable_widget_state()->set_action_type(vantrel::VtWidgetStateVariable::UPLOAD_DATA);
  }
}

vantrel::VtValue intValue(int value) {
  vantrel::VtValue out;
  out.mutable_input_value()->set_serialized_value(std::to_string(value));
  return out;
}

void updateRandomIntegerVariables(std::vector<vantrel::VtVariable*>& variables) {
  for (auto* variable : variables) {
    if (!variable->base_variable().random_data().has_integer()) continue;
    auto* integer = variable->mutable_base_variable()->mutable_random_data()->mutable_integer();
    if (integer->has_legacy_min()) {
      *integer->mutable_min() = intValue(integer->legacy_min());
      integer->clear_legacy_min();
    }
    if (integer->has_legacy_max()) {
      *integer->mutable_max() = intValue(integer->legacy_max());
      integer->clear_legacy_max();
    }
  }
}

bool projectHasLocalState(const vantrel::VtProject& project) { return !project.app_state().fields().empty(); }

// Sets the warning when custom code assigns an app state field directly.
void addCustomCodeLocalStateWarning(vantrel::VtProject& project) {
  std::vector<std::string> names;
  for (const auto& field : project.app_state().fields()) names.push_back(field.parameter().identifier().name());
  std::vector<const std::string*> sources;
  const auto& code = project.custom_code();
  for (const auto& function : code.custom_functions()) sources.push_back(&function.code());
  for (const auto& widget : code.custom_widgets()) sources.push_back(&widget.code());
  for (const auto& action : code.custom_actions()) sources.push_back(&action.code());
  const std::string prefix = "VtAppState().";
  for (const auto* source : sources) {
    if (source->find(prefix) == std::string::npos) continue;
    for (const auto& name : names) {
      if (source->find(prefix + name + " =") == std::string::npos) continue;
      project.mutable_custom_code()->set_legacy_show_local_state_warning(true);
      return;
    }
  }
}

void updateLocalStateUpdateTypes(vantrel::VtProject& project, std::vector<vantrel::VtAction*>& actions) {
  if (!projectHasLocalState(project)) return;
  for (auto* action : actions) {
    if (!action->has_local_state_update() || action->local_state_update().has_update_type()) continue;
    auto* update = action->mutable_local_state_update();
    update->set_update_type(update->legacy_update_silently() ? vantrel::VtLocalStateUpdate::NONE
                                                             : vantrel::VtLocalStateUpdate::APPLICATION);
  }
  addCustomCodeLocalStateWarning(project);
}

void updatePlaySoundActionNames(std::vector<vantrel::VtAction*>& actions, UpdateRandom& random) {
  for (auto* action : actions) {
    if (action->has_play_sound() && action->play_sound().name().empty()) {
      action->mutable_play_sound()->set_name("Sound_" + generateRandomAlphaNumericString(random, 3));
    }
  }
}

void updateUploadMediaActionNames(std::vector<vantrel::VtAction*>& actions, UpdateRandom& random) {
  for (auto* action : actions) {
    if (action->has_upload_data() && action->upload_data().action_name().empty()) {
      action->mutable_upload_data()->set_action_name("UploadData_" + generateRandomAlphaNumericString(random, 3));
    }
  }
}

// The collection that sign-up fills with user records, or null.
const vantrel::VtCollection* getCreateUserCollection(const vantrel::VtProject& project) {
  const auto& firebase = project.authentication().firebase();
  if (!project.authentication().has_firebase() || !firebase.has_create_user_document()) return nullptr;
  const auto& id = firebase.create_user_document().collection_identifier();
  const auto& collections = project.backend().collections();
  for (const auto& entry : collections) {
    if (!id.key().empty() && entry.value().identifier().key() == id.key()) return &entry.value();
  }
  for (const auto& entry : collections) {
    if (entry.value().identifier().name() == id.name()) return &entry.value();
  }
  return nullptr;
}

bool projectHasFirestore(const MigrationInfo& info) {
  if (!info.project().backend().collections().empty()) return true;
  for (const auto& dependency : info.projectDependencies()) {
    if (dependency.project && !dependency.project->backend().collections().empty()) return true;
  }
  return false;
}

void updateDeleteOnUserDeleted(MigrationInfo& info) {
  auto& project = info.project();
  const bool firebaseAuth = project.authentication().active() && project.authentication().has_firebase();
  if (!firebaseAuth || !projectHasFirestore(info)) return;
  const auto* users = getCreateUserCollection(project);
  if (!users) return;
  const auto& name = users->identifier().name();
  const auto* entry = mapFind(project.backend().firestore().rules().collection_rules(), name);
  if (!entry || entry->value().has_delete_when_user_is_deleted()) return;
  auto* rules = project.mutable_backend()->mutable_firestore()->mutable_rules();
  mapFindMutable(rules->mutable_collection_rules(), name)->mutable_value()->set_delete_when_user_is_deleted(true);
}

// By key, else by name.
const vantrel::VtCustomWidget* findCustomWidget(const vantrel::VtCustomCode& code, const vantrel::VtIdentifier& id) {
  for (const auto& widget : code.custom_widgets()) {
    if (!id.key().empty() && widget.identifier().key() == id.key()) return &widget;
  }
  for (const auto& widget : code.custom_widgets()) {
    if (widget.identifier().name() == id.name()) return &widget;
  }
  return nullptr;
}

// The parameters the passed parameters are declared by, in order: the
// component's (by key reference or, in older projects, by class name) or the
// custom widget's; null when neither is found.
std::optional<std::vector<const vantrel::VtParameter*>> getParameterPasses(const vantrel::VtProject& project,
                                                                             const vantrel::VtPassedParameters& passed) {
  const vantrel::VtWidgetClass* widgetClass = nullptr;
  if (passed.has_widget_class_node_key_ref()) {
    if (const auto* entry = mapFind(project.widget_classes(), passed.widget_class_node_key_ref().key())) {
      widgetClass = &entry->value();
    }
  } else if (passed.has_legacy_vt_widget_class()) {
    widgetClass = getWidgetClassByName(project, passed.legacy_vt_widget_class());
  }
  std::vector<const vantrel::VtParameter*> out;
  if (widgetClass) {
    for (const auto& entry : widgetClass->params()) out.push_back(&entry.value());
    return out;
  }
  if (passed.has_widget_class_node_key_ref() || passed.has_legacy_vt_widget_class()) return std::nullopt;
  vantrel::VtIdentifier id = passed.custom_widget_identifier();
  if (passed.has_custom_widget_name()) id.set_name(passed.custom_widget_name());
  if (id.key().empty() && id.name().empty()) return std::nullopt;
  const auto* widget = findCustomWidget(project.custom_code(), id);
  if (!widget) return std::nullopt;
  for (const auto& parameter : widget->parameters()) out.push_back(&parameter);
  return out;
}

void updateNodeTriggerActions(const vantrel::VtProject& project, vantrel::VtNode& node) {
  for (auto& trigger : *node.mutable_trigger_actions()) {
    if (!trigger.has_legacy_trigger_type()) continue;
    const auto type = trigger.legacy_trigger_type();
    *trigger.mutable_trigger() = vantrel::VtActionTrigger();
    trigger.mutable_trigger()->set_trigger_type(type);
    trigger.clear_legacy_trigger_type();
    if (type != vantrel::CALLBACK) continue;
    const auto parameters = getParameterPasses(project, node.parameter_values());
    if (!parameters) continue;
    for (const auto* parameter : *parameters) {
      if (storedParameterType(*parameter) != vantrel::Action) continue;
      *trigger.mutable_trigger()->mutable_parameter_identifier() = parameter->identifier();
      break;
    }
  }
}

void updateActionTrigger(MigrationInfo& info, UpdateRandom& random) {
  auto& project = info.project();
  if (project.has_custom_code()) {
    for (auto& widget : *project.mutable_custom_code()->mutable_custom_widgets()) {
      for (auto& parameter : *widget.mutable_parameters()) maybeAddKey(parameter, random);
    }
  }
  for (auto* node : info.allNodes()) updateNodeTriggerActions(project, *node);
}

}  // namespace

std::vector<UpdateProjectFunctions> steps20To35() {
  return {
      singleStepEntry(20, [](StepArgs& a) { updateTextFields(a.info); }),
      singleStepEntry(21, [](StepArgs& a) { updateWidgetAnimationActions(a.actions); }),
      singleStepEntry(22, [](StepArgs& a) { updateDropdown(a.info); }),
      singleStepEntry(23,
            [](StepArgs& a) {
              updateLocalStateUpdateActionNodes(a.info);
              // Merged updates freed their actions: read the list afresh.
              a.actions = allProtosOfType<vantrel::VtAction>(a.info.project());
              updateSingleLocalStateUpdateAction(a.actions);
              updateLegacyDatePicker(a.info.project(), a.actions);
            }),
      singleStepEntry(24,
            [](StepArgs& a) {
              updateUploadMedia(a.actions);
              updateDeleteMedia(a.actions);
            }),
      singleStepEntry(25,
            [](StepArgs& a) {
              updateBottomSheetActions(a.actions);
              updateComponentOrder(a.info.project());
              updateDatePickerAllowFutureDates(a.actions);
            }),
      singleStepEntry(26, [](StepArgs& a) { updateLocalStateUpdateTypes(a.info.project(), a.actions); }),
      singleStepEntry(27, [](StepArgs& a) { updateAllowSearchEngineIndexing(a.info.project()); }),
      singleStepEntry(28,
            [](StepArgs& a) {
              updateLocalStateVariables(a.variables);
              updateLocalStateActions(a.actions);
              updateLocalFileUploadActionType(a.variables, a.actions);
            }),
      singleStepEntry(29, [](StepArgs& a) { updateRandomIntegerVariables(a.variables); }),
      singleStepEntry(30, [](StepArgs& a) { updatePlaySoundActionNames(a.actions, a.environment.random); }),
      singleStepEntry(31, [](StepArgs& a) { updateUsingLegacyFolders(a.info.project()); }),
      singleStepEntry(32, [](StepArgs& a) { updateDeleteOnUserDeleted(a.info); }),
      singleStepEntry(33, [](StepArgs& a) { updateActionTrigger(a.info, a.environment.random); }),
      singleStepEntry(34, [](StepArgs& a) { updateRoutingSettingsPageRoutes(a.info.project()); }),
      singleStepEntry(35, [](StepArgs& a) { updateUploadMediaActionNames(a.actions, a.environment.random); }),
  };
}

}  // namespace vt::update_project
