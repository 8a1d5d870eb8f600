#include "code_generation/update_project/version_97.h"

#include <map>
#include <string>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "gen/helpers/action_trees.h"
#include "gen/helpers/parameters.h"
#include "gen/helpers/random_key.h"
#include "gen/message/ordered_map.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

// Owner key -> callback parameter key -> nested parameter name -> new key.
using NestedKeyTable = std::map<std::string, std::map<std::string, std::map<std::string, std::string>>>;

bool hasNestedCallbackParams(const vantrel::VtParameter& parameter) {
  return isAction(parameter) && !nestedParams(parameter).empty();
}

// Gives keys to the unkeyed, named nested parameters of `parameters`; true when any was given.
bool keyNestedParameters(const std::string& ownerKey, google::protobuf::RepeatedPtrField<vantrel::VtParameter>& parameters,
                         NestedKeyTable& table) {
  bool changed = false;
  for (auto& parameter : parameters) {
    if (!hasNestedCallbackParams(parameter)) continue;
    const std::string& parameterKey = parameter.identifier().key();
    for (auto& nested : *parameter.mutable_data_type()->mutable_nested_params()) {
      const std::string& name = nested.identifier().name();
      if (name.empty() || !nested.identifier().key().empty()) continue;
      std::string key = generateSeededKey(ownerKey + "_" + parameterKey + "_" + name, 6);
      nested.mutable_identifier()->set_key(key);
      table[ownerKey][parameterKey][name] = std::move(key);
      changed = true;
    }
  }
  return changed;
}

const std::string* tableEntry(const NestedKeyTable& table, const std::string& owner, const std::string& parameter,
                              const std::string& name) {
  auto o = table.find(owner);
  if (o == table.end()) return nullptr;
  auto p = o->second.find(parameter);
  if (p == o->second.end()) return nullptr;
  auto n = p->second.find(name);
  return n == p->second.end() ? nullptr : &n->second;
}

void repointInputs(google::protobuf::Message& tree, const NestedKeyTable& table, const std::string& owner,
                   const std::string& parameter) {
  for (auto* input : allProtosOfType<vantrel::VtActionInputVariable>(tree)) {
    const auto* key = tableEntry(table, owner, parameter, input->legacy_action_parameter().identifier().name());
    if (!key) continue;
    input->mutable_parameter_identifier()->set_key(*key);
    input->clear_legacy_action_parameter();
  }
}

}  // namespace

void updateActionInputsAndVariables(MigrationInfo& info, std::vector<vantrel::VtVariable*>& variables,
                                    std::vector<vantrel::VtAction*>& actions) {
  NestedKeyTable table;
  auto* customCode = info.project().mutable_custom_code();
  bool widgetsChanged = false;
  for (auto& widget : *customCode->mutable_custom_widgets()) {
    widgetsChanged |= keyNestedParameters(widget.identifier().key(), *widget.mutable_parameters(), table);
  }
  bool actionsChanged = false;
  for (auto& action : *customCode->mutable_custom_actions()) {
    actionsChanged |= keyNestedParameters(action.identifier().key(), *action.mutable_arguments(), table);
  }

  if (widgetsChanged) {
    std::map<std::string, const vantrel::VtCustomWidget*> widgetsByName;
    for (const auto& widget : customCode->custom_widgets()) widgetsByName.emplace(widget.identifier().name(), &widget);
    for (auto* node : info.allNodes()) {
      if (!node->has_custom_widget_name()) continue;
      auto found = widgetsByName.find(node->custom_widget_name());
      if (found == widgetsByName.end()) continue;
      const auto& widget = *found->second;
      for (const auto& parameter : widget.parameters()) {
        if (!hasNestedCallbackParams(parameter)) continue;
        const auto* triggers = getActionsForTriggerType(*node, vantrel::CALLBACK, {}, &parameter.identifier());
        if (!triggers) continue;
        // The lookup hands out a read-only view of the node's own tree.
        auto* tree = const_cast<vantrel::VtTriggerActions*>(triggers);
        repointInputs(*tree, table, widget.identifier().key(), parameter.identifier().key());
      }
    }
  }

  if (actionsChanged) {
    std::map<std::string, const vantrel::VtCustomAction*> actionsByKey;
    for (const auto& action : customCode->custom_actions()) actionsByKey.emplace(action.identifier().key(), &action);
    for (auto* action : actions) {
      if (!action->has_custom_action()) continue;
      auto found = actionsByKey.find(action->custom_action().custom_action_identifier().key());
      if (found == actionsByKey.end()) continue;
      const auto& customAction = *found->second;
      for (const auto& argument : customAction.arguments()) {
        if (!isAction(argument)) continue;
        auto* entry = mapFindMutable(action->mutable_custom_action()->mutable_argument_values()->mutable_arguments(),
                                     argument.identifier().key());
        if (!entry || !entry->value().has_action()) continue;
        repointInputs(*entry->mutable_value()->mutable_action(), table, customAction.identifier().key(),
                      argument.identifier().key());
      }
    }
  }

  for (auto* variable : variables) {
    if (!variable->has_base_variable() || !variable->base_variable().has_action_input()) continue;
    auto* input = variable->mutable_base_variable()->mutable_action_input();
    const std::string& copyKey = input->legacy_action_parameter().identifier().key();
    if (copyKey.empty() || !input->parameter_identifier().key().empty()) continue;
    input->mutable_parameter_identifier()->set_key(copyKey);
    input->clear_legacy_action_parameter();
  }
}

UpdateProjectFunctions version97Updates() {
  return singleStepEntry(
      97, [](StepArgs& a) { updateActionInputsAndVariables(a.info, a.variables, a.actions); });
}

}  // namespace vt::update_project
