#include "code_generation/update_project/steps_v59_to_v65.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "code_generation/update_project/update_project.h"
#include "gen/helpers/action_trees.h"
#include "gen/helpers/parameters.h"
#include "gen/helpers/random_key.h"
#include "gen/message/ordered_map.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

bool isCallbackTrigger(const vantrel::VtTriggerActions& trigger) {
  return trigger.trigger().trigger_type() == vantrel::CALLBACK;
}

const std::string& callbackKey(const vantrel::VtTriggerActions& trigger) {
  return trigger.trigger().parameter_identifier().key();
}

// Parameters of this era still carry their type in `legacy_type`; the data
// type takes it over only at version 115.
bool isActionParameter(const vantrel::VtParameter& parameter) {
  return isAction(parameter) || (parameter.has_legacy_type() && parameter.legacy_type() == vantrel::Action);
}

void updateChoiceChipsRowSpacing(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::ChoiceChips) continue;
    auto* props = node->mutable_props();
    auto* chips = props->mutable_choice_chips();
    chips->set_legacy_row_spacing(chips->legacy_row_spacing() + 12.0);
    auto* padding = props->mutable_padding();
    padding->set_legacy_top(padding->legacy_top() + 8.0);
    padding->set_legacy_bottom(padding->legacy_bottom() + 8.0);
  }
}

void updateCenterLoadingIndicator(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    const auto& loading = node->props().query_loading_widget().loading_widget();
    if (!loading.has_image() && !loading.has_legacy_component_class_node_key()) continue;
    node->mutable_props()->mutable_query_loading_widget()->set_center(true);
  }
}

void addParameterKeys(google::protobuf::RepeatedPtrField<vantrel::VtParameter>& parameters, const std::string& seed) {
  for (auto& parameter : parameters) {
    const auto& id = parameter.identifier();
    if (id.name().empty() || !id.key().empty()) continue;
    parameter.mutable_identifier()->set_key(generateSeededKey(seed + "|" + id.name(), 6));
  }
}

// Gives a named entity a key of 5 and its named parameters keys of 6, seeded
// by the entity's kind and name.
template <typename Entity>
void addEntityKeys(Entity& entity, google::protobuf::RepeatedPtrField<vantrel::VtParameter>& parameters,
                   const std::string& prefix) {
  const std::string& name = entity.identifier().name();
  if (name.empty()) return;
  const std::string seed = prefix + name;
  if (entity.identifier().key().empty()) entity.mutable_identifier()->set_key(generateSeededKey(seed, 5));
  addParameterKeys(parameters, seed);
}

void updateCustomCodeKeys(MigrationInfo& info) {
  if (!info.project().has_custom_code()) return;
  auto* code = info.project().mutable_custom_code();
  for (auto& function : *code->mutable_custom_functions()) {
    addEntityKeys(function, *function.mutable_arguments(), "function|");
  }
  for (auto& widget : *code->mutable_custom_widgets()) addEntityKeys(widget, *widget.mutable_parameters(), "widget|");
  for (auto& action : *code->mutable_custom_actions()) addEntityKeys(action, *action.mutable_arguments(), "action|");
}

void updateWidgetClassParameterKeys(MigrationInfo& info) {
  for (auto& entry : *info.project().mutable_widget_classes()) {
    auto* widgetClass = entry.mutable_value();
    for (auto& param : *widgetClass->mutable_params()) {
      auto* parameter = param.mutable_value();
      maybeAddKey(*parameter, widgetClass->name() + "|" + parameter->identifier().name());
    }
  }
}

const vantrel::VtCustomAction* customActionOf(MigrationInfo& info, const vantrel::VtCustomActionCall& call) {
  return info.projectInfo().customCode().getCustomAction(call.custom_action_identifier());
}

void updateCustomActionCallValues(MigrationInfo& info, const std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (!action->has_custom_action()) continue;
    auto* call = action->mutable_custom_action();
    if (const auto* customAction = customActionOf(info, *call)) {
      for (int i = 0; i < customAction->arguments_size(); ++i) {
        vantrel::VtValue value = i < call->legacy_values_size() ? call->legacy_values(i) : vantrel::VtValue();
        mapPut(call->mutable_argument_values()->mutable_legacy_values(),
               customAction->arguments(i).identifier().key(), std::move(value));
      }
    }
    call->clear_legacy_values();
  }
}

void updateFirebaseConfigFileInfo(MigrationInfo& info) {
  const auto& authentication = info.project().authentication();
  if (authentication.has_legacy_firebase_config_file_info()) return;
  if (!authentication.firebase().has_legacy_config_file_info()) return;
  auto* target = info.project().mutable_authentication();
  *target->mutable_legacy_firebase_config_file_info() = target->firebase().legacy_config_file_info();
}

void linkComponentCallbacks(vantrel::VtNode& node, const vantrel::VtWidgetClass& component) {
  auto& triggers = *node.mutable_trigger_actions();
  for (const auto& param : component.params()) {
    if (!isActionParameter(param.value())) continue;
    const auto& id = param.value().identifier();
    const bool linked = std::any_of(triggers.begin(), triggers.end(), [&](const vantrel::VtTriggerActions& t) {
      return isCallbackTrigger(t) && callbackKey(t) == id.key();
    });
    if (linked) continue;
    auto unlinked = std::find_if(triggers.begin(), triggers.end(), [](const vantrel::VtTriggerActions& t) {
      return isCallbackTrigger(t) && !t.trigger().parameter_identifier().has_key();
    });
    if (unlinked == triggers.end()) continue;
    auto* target = unlinked->mutable_trigger()->mutable_parameter_identifier();
    target->set_key(id.key());
    target->set_name(id.name());
  }
}

void updateComponentActionParamIdentifier(MigrationInfo& info) {
  const auto& classes = info.project().widget_classes();
  for (auto* node : info.allNodes()) {
    if (node->legacy_component_class_key().empty()) continue;
    const auto* component = mapFind(classes, node->legacy_component_class_key());
    if (component == nullptr) continue;
    linkComponentCallbacks(*node, component->value());
  }
}

void moveDefaultAppBar(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.theme().has_legacy_default_app_bar()) return;
  *project.mutable_default_app_bar() = project.theme().legacy_default_app_bar();
  project.mutable_theme()->clear_legacy_default_app_bar();
}

void clearLegacyTriggerTypes(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    for (auto& trigger : *node->mutable_trigger_actions()) {
      if (trigger.has_legacy_trigger_type()) trigger.clear_legacy_trigger_type();
    }
  }
}

// The callback triggers of the project's nodes. Triggers taken off their
// nodes are held here until the step ends, so that the action list
// collected before the step stays valid while it runs.
class CallbackTriggers {
 public:
  explicit CallbackTriggers(MigrationInfo& info) {
    for (auto* node : info.allNodes()) {
      for (auto& trigger : *node->mutable_trigger_actions()) {
        if (isCallbackTrigger(trigger)) nodes_[&trigger] = node;
      }
    }
    for (auto* node : info.allNodes()) {
      for (auto& trigger : *node->mutable_trigger_actions()) {
        if (isCallbackTrigger(trigger)) byKey_[callbackKey(trigger)] = &trigger;
      }
    }
  }

  vantrel::VtTriggerActions* withKey(const std::string& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
  }

  // Takes every callback trigger with `key` off the node that held `trigger`.
  void removeFromNode(const vantrel::VtTriggerActions* trigger, const std::string& key) {
    auto it = nodes_.find(trigger);
    if (it == nodes_.end()) return;
    auto* list = it->second->mutable_trigger_actions();
    const bool any = std::any_of(list->begin(), list->end(), [&](const vantrel::VtTriggerActions& t) {
      return isCallbackTrigger(t) && callbackKey(t) == key;
    });
    if (!any) return;
    std::vector<vantrel::VtTriggerActions*> all;
    while (!list->empty()) all.push_back(list->ReleaseLast());
    std::reverse(all.begin(), all.end());
    for (auto* t : all) {
      if (isCallbackTrigger(*t) && callbackKey(*t) == key) {
        removed_.emplace_back(t);
      } else {
        list->AddAllocated(t);
      }
    }
  }

  // `trigger` itself when it was taken off its node and is free, else a copy.
  vantrel::VtTriggerActions* take(vantrel::VtTriggerActions* trigger) {
    for (auto& owned : removed_) {
      if (owned.get() == trigger) return owned.release();
    }
    return new vantrel::VtTriggerActions(*trigger);
  }

 private:
  std::map<const vantrel::VtTriggerActions*, vantrel::VtNode*> nodes_;
  std::map<std::string, vantrel::VtTriggerActions*> byKey_;
  std::vector<std::unique_ptr<vantrel::VtTriggerActions>> removed_;
};

const vantrel::VtIdentifier* callParamIdentifier(const vantrel::VtCustomActionCall& call, const std::string& paramKey) {
  for (const auto& entry : call.legacy_action_param_identifiers()) {
    if (entry.param_identifier_key() == paramKey) return &entry.call_param_identifier();
  }
  return nullptr;
}

// True when `call` is part of `trigger`'s actions: the trigger cannot go into it.
bool isWithin(const vantrel::VtCustomActionCall& call, vantrel::VtTriggerActions& trigger) {
  const auto calls = allProtosOfType<vantrel::VtCustomActionCall>(trigger);
  return std::find(calls.begin(), calls.end(), &call) != calls.end();
}

bool holdsActions(const vantrel::VtFunctionCallValues_VtArgument& argument) {
  return !allActions(argument.action().root_action()).empty();
}

void moveLegacyValuesToArguments(vantrel::VtCustomActionCall& call) {
  if (!call.has_argument_values()) return;
  auto* values = call.mutable_argument_values();
  for (const auto& entry : values->legacy_values()) {
    vantrel::VtFunctionCallValues_VtArgument argument;
    *argument.mutable_value() = entry.value();
    mapPut(values->mutable_arguments(), entry.key(), std::move(argument));
  }
  values->clear_legacy_values();
}

void moveCallbackIntoCall(vantrel::VtCustomActionCall& call, const std::string& paramKey, CallbackTriggers& callbacks) {
  const auto* id = callParamIdentifier(call, paramKey);
  if (id == nullptr) return;
  auto* trigger = callbacks.withKey(id->key());
  if (trigger == nullptr || isWithin(call, *trigger)) return;
  const auto* existing = mapFind(call.argument_values().arguments(), paramKey);
  // An argument that already holds actions keeps them, and the trigger stays
  // on its node rather than being lost.
  if (existing != nullptr && holdsActions(existing->value())) return;
  const std::string callKey = id->key();  // `id` lives in the call, which is not changed below
  callbacks.removeFromNode(trigger, callKey);
  auto* moved = callbacks.take(trigger);
  moved->mutable_trigger()->mutable_parameter_identifier()->set_key(paramKey);
  auto& entry = mapEntry(call.mutable_argument_values()->mutable_arguments(), paramKey);
  entry.mutable_value()->Clear();
  entry.mutable_value()->set_allocated_action(moved);
}

void updateCustomActionParams(MigrationInfo& info, const std::vector<vantrel::VtAction*>& actions) {
  CallbackTriggers callbacks(info);
  for (auto* action : actions) {
    if (!action->has_custom_action()) continue;
    auto* call = action->mutable_custom_action();
    const auto* customAction = customActionOf(info, *call);
    moveLegacyValuesToArguments(*call);
    if (customAction == nullptr) continue;
    for (const auto& parameter : customAction->arguments()) {
      if (isActionParameter(parameter)) moveCallbackIntoCall(*call, parameter.identifier().key(), callbacks);
    }
  }
}

}  // namespace

void updateCustomActionParamsStep(StepArgs& args) { updateCustomActionParams(args.info, args.actions); }

std::vector<UpdateProjectFunctions> steps59To65() {
  return {
      singleStepEntry(59, [](StepArgs& a) { updateChoiceChipsRowSpacing(a.info); }),
      singleStepEntry(60, [](StepArgs& a) { updateCenterLoadingIndicator(a.info); }),
      singleStepEntry(61,
                      [](StepArgs& a) {
                        updateCustomCodeKeys(a.info);
                        updateWidgetClassParameterKeys(a.info);
                        updateCustomActionCallValues(a.info, a.actions);
                      }),
      singleStepEntry(62, [](StepArgs& a) { updateFirebaseConfigFileInfo(a.info); }),
      singleStepEntry(63, [](StepArgs& a) { updateComponentActionParamIdentifier(a.info); }),
      singleStepEntry(64, [](StepArgs& a) { moveDefaultAppBar(a.info); }),
      singleStepEntry(65,
                      [](StepArgs& a) {
                        clearLegacyTriggerTypes(a.info);
                        updateCustomActionParamsStep(a);
                      }),
  };
}

}  // namespace vt::update_project
