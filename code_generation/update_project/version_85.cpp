#include "code_generation/update_project/version_85.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "gen/helpers/action_trees.h"
#include "gen/helpers/parameters.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

// Keys of parameters whose map key already was their own key.
using KeyedList = std::set<std::string>;

// Gives entry i the key keys[i]. Of entries with equal keys one remains, at
// the first position, holding the last value.
template <typename Entry>
void rekeyEntries(google::protobuf::RepeatedPtrField<Entry>& entries, const std::vector<std::string>& keys) {
  for (int i = 0; i < entries.size(); ++i) entries.Mutable(i)->set_key(keys[i]);
  std::vector<bool> dropped(entries.size(), false);
  for (int i = 0; i < entries.size(); ++i) {
    if (dropped[i]) continue;
    for (int j = i + 1; j < entries.size(); ++j) {
      if (dropped[j] || entries.Get(j).key() != entries.Get(i).key()) continue;
      // Swapping keeps the values' sub-messages where they are.
      entries.Mutable(i)->mutable_value()->Swap(entries.Mutable(j)->mutable_value());
      dropped[j] = true;
    }
  }
  for (int i = entries.size() - 1; i >= 0; --i) {
    if (dropped[i]) entries.DeleteSubrange(i, 1);
  }
}

struct Phase {
  vantrel::VtProject& project;
  KeyedList keyed;
};

void mapWidgetClassParamsByKey(Phase& phase) {
  for (auto& classEntry : *phase.project.mutable_widget_classes()) {
    auto& widgetClass = *classEntry.mutable_value();
    if (widgetClass.params().empty()) continue;
    std::set<std::string> seen;
    std::vector<std::string> keys;
    for (auto& entry : *widgetClass.mutable_params()) {
      auto& parameter = *entry.mutable_value();
      if (seen.count(parameter.identifier().key())) parameter.mutable_identifier()->clear_key();
      maybeAddKey(parameter, widgetClass.name() + "_" + parameter.identifier().name());
      const std::string& key = parameter.identifier().key();
      seen.insert(key);
      if (entry.key() == key) phase.keyed.insert(key);
      keys.push_back(key);
    }
    rekeyEntries(*widgetClass.mutable_params(), keys);
  }
}

vantrel::VtWidgetClass* widgetClassWithKey(vantrel::VtProject& project, const std::string& key) {
  vantrel::VtWidgetClass* found = nullptr;
  for (auto& entry : *project.mutable_widget_classes()) {
    if (entry.key() == key) found = entry.mutable_value();  // a later entry wins, as in a map
  }
  return found;
}

vantrel::VtCustomWidget* customWidgetNamed(vantrel::VtProject& project, const std::string& name) {
  if (!project.has_custom_code()) return nullptr;
  for (auto& widget : *project.mutable_custom_code()->mutable_custom_widgets()) {
    if (widget.identifier().name() == name) return &widget;
  }
  return nullptr;
}

struct PassTarget {
  const std::string* classKey = nullptr;
  const std::string* customWidgetName = nullptr;
};

void rekeyPasses(vantrel::VtPassedParameters& passed, Phase& phase, PassTarget target) {
  if (passed.parameter_passes().empty()) return;
  vantrel::VtWidgetClass* widgetClass = target.classKey ? widgetClassWithKey(phase.project, *target.classKey) : nullptr;
  vantrel::VtCustomWidget* customWidget =
      target.customWidgetName ? customWidgetNamed(phase.project, *target.customWidgetName) : nullptr;
  if (!widgetClass && !customWidget) return;
  if (customWidget) {
    const std::string& seedName = widgetClass ? widgetClass->name() : *target.customWidgetName;
    for (auto& parameter : *customWidget->mutable_parameters()) {
      maybeAddKey(parameter, seedName + "_" + parameter.identifier().name());
    }
  }
  std::vector<const vantrel::VtParameter*> candidates;
  if (widgetClass) {
    for (const auto& entry : widgetClass->params()) candidates.push_back(&entry.value());
  } else {
    for (const auto& parameter : customWidget->parameters()) candidates.push_back(&parameter);
  }
  std::vector<std::string> keys;
  for (auto& entry : *passed.mutable_parameter_passes()) {
    auto& pass = *entry.mutable_value();
    const auto& id = pass.param_identifier();
    if (phase.keyed.count(id.key())) {
      keys.push_back(id.key());
      continue;
    }
    const vantrel::VtParameter* match = nullptr;
    for (const auto* candidate : candidates) {
      if (candidate->identifier().name() == id.name()) {
        match = candidate;
        break;
      }
    }
    const std::string key = match ? match->identifier().key() : id.name();
    pass.mutable_param_identifier()->set_key(key);
    keys.push_back(key);
  }
  rekeyEntries(*passed.mutable_parameter_passes(), keys);
}

void rekeyNodePasses(MigrationInfo& info, Phase& phase) {
  for (auto* node : info.allNodes()) {
    if (node->has_custom_widget_name() && node->has_parameter_values()) {
      const std::string name = node->custom_widget_name();
      rekeyPasses(*node->mutable_parameter_values(), phase, {.customWidgetName = &name});
    }
    if (!node->legacy_component_class_key().empty() && node->has_parameter_values()) {
      const std::string key = node->legacy_component_class_key();
      rekeyPasses(*node->mutable_parameter_values(), phase, {.classKey = &key});
    }
    if (!node->has_props()) continue;
    auto& props = *node->mutable_props();
    if (props.empty_list_widget().has_legacy_component_class_node_key()) {
      const std::string key = props.empty_list_widget().legacy_component_class_node_key();
      auto* widget = props.mutable_empty_list_widget();
      if (widget->has_component_parameters()) rekeyPasses(*widget->mutable_component_parameters(), phase, {.classKey = &key});
    }
    for (auto* loading : {props.refresh_indicator_widget().has_loading_widget()
                              ? props.mutable_refresh_indicator_widget()->mutable_loading_widget()
                              : nullptr,
                          props.query_loading_widget().has_loading_widget()
                              ? props.mutable_query_loading_widget()->mutable_loading_widget()
                              : nullptr}) {
      if (!loading || !loading->has_legacy_component_class_node_key() || !loading->has_component_parameters()) continue;
      const std::string key = loading->legacy_component_class_node_key();
      rekeyPasses(*loading->mutable_component_parameters(), phase, {.classKey = &key});
    }
  }
}

void rekeyActionPasses(std::vector<vantrel::VtAction*>& actions, Phase& phase) {
  for (auto* action : actions) {
    if (action->has_navigate() && action->navigate().has_passed_parameters()) {
      const std::string key = action->navigate().legacy_page_node_key();
      rekeyPasses(*action->mutable_navigate()->mutable_passed_parameters(), phase, {.classKey = &key});
    } else if (action->has_auth() && action->auth().has_verify_sms_code_passed_parameters()) {
      const std::string key = action->auth().legacy_sms_code_verify_page_node_key();
      rekeyPasses(*action->mutable_auth()->mutable_verify_sms_code_passed_parameters(), phase, {.classKey = &key});
    } else if (action->has_bottom_sheet() && action->bottom_sheet().has_passed_parameters()) {
      const std::string key = action->bottom_sheet().legacy_component_class_node_key();
      rekeyPasses(*action->mutable_bottom_sheet()->mutable_passed_parameters(), phase, {.classKey = &key});
    } else if (action->has_alert_dialog() && action->alert_dialog().custom_dialog().has_passed_parameters()) {
      const std::string key = action->alert_dialog().custom_dialog().legacy_component_class_node_key();
      rekeyPasses(*action->mutable_alert_dialog()->mutable_custom_dialog()->mutable_passed_parameters(), phase,
                  {.classKey = &key});
    } else if (action->has_trigger_push_notification() && action->trigger_push_notification().has_notification_data()) {
      auto& data = *action->mutable_trigger_push_notification()->mutable_notification_data();
      const std::string key = data.legacy_widget_class_node_key();
      rekeyPasses(data, phase, {.classKey = &key});
    }
  }
}

// Callback actions take the key of the parameter of their own class.
void rekeyCallbackActions(vantrel::VtProject& project, const KeyedList& keyed) {
  for (auto& classEntry : *project.mutable_widget_classes()) {
    auto& widgetClass = *classEntry.mutable_value();
    if (!widgetClass.has_node()) continue;
    for (auto* node : nodesOf(*widgetClass.mutable_node())) {
      for (const auto* found : allActions(*node)) {
        if (!found->execute_callback_action().has_parameter_identifier()) continue;
        // The walk reads the tree this step owns.
        auto& id = *const_cast<vantrel::VtAction*>(found)->mutable_execute_callback_action()->mutable_parameter_identifier();
        if (!id.has_name() || keyed.count(id.key())) continue;
        const vantrel::VtParameter* match = nullptr;
        for (const auto& entry : widgetClass.params()) {
          if (entry.value().identifier().name() == id.name()) {
            match = &entry.value();
            break;
          }
        }
        id.set_key(match ? match->identifier().key() : id.name());
      }
    }
  }
}

void updateVariableParameterKey(const vantrel::VtWidgetClass& widgetClass, vantrel::VtVariable& variable,
                                const KeyedList& keyed) {
  auto& id = *variable.mutable_base_variable()->mutable_widget_class()->mutable_param_identifier();
  if (keyed.count(id.key())) return;
  for (const auto& entry : widgetClass.params()) {
    if (entry.value().identifier().name() == id.name()) {
      id.set_key(entry.value().identifier().key());
      return;
    }
  }
  if (id.has_name()) id.set_key(id.name());
}

void updateWidgetClassVariableKeys(vantrel::VtProject& project, const KeyedList& keyed) {
  std::map<std::string, const vantrel::VtWidgetClass*> classOfNode;
  for (auto& classEntry : *project.mutable_widget_classes()) {
    auto& widgetClass = *classEntry.mutable_value();
    for (auto* variable : allProtosOfType<vantrel::VtVariable>(widgetClass)) {
      if (variable->base_variable().has_widget_class()) updateVariableParameterKey(widgetClass, *variable, keyed);
    }
    if (!widgetClass.has_node()) continue;
    for (auto* node : nodesOf(*widgetClass.mutable_node())) classOfNode.emplace(node->key(), &widgetClass);
  }
  // The variables outside the classes: walk the project with its classes set aside.
  google::protobuf::RepeatedPtrField<vantrel::VtProject_WidgetClassesEntry> setAside;
  setAside.Swap(project.mutable_widget_classes());
  for (auto* variable : allProtosOfType<vantrel::VtVariable>(project)) {
    if (!variable->base_variable().has_widget_class()) continue;
    auto it = classOfNode.find(variable->legacy_node_key());
    if (it != classOfNode.end()) updateVariableParameterKey(*it->second, *variable, keyed);
  }
  setAside.Swap(project.mutable_widget_classes());
}

void updateParameterKeys(StepArgs& args) {
  Phase phase{args.info.project(), {}};
  mapWidgetClassParamsByKey(phase);
  rekeyNodePasses(args.info, phase);
  rekeyActionPasses(args.actions, phase);
  rekeyCallbackActions(phase.project, phase.keyed);
  updateWidgetClassVariableKeys(phase.project, phase.keyed);
}

}  // namespace

UpdateProjectFunctions version85Updates() { return singleStepEntry(85, updateParameterKeys); }

}  // namespace vt::update_project
