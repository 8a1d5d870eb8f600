#include "code_generation/update_project/steps_v49_to_v58.h"

#include <map>
#include <string>
#include <utility>

#include "code_generation/update_project/load_fixups.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/migration_services.h"
#include "code_generation/update_project/step_function.h"
#include "code_generation/update_project/steps_v37_to_v48.h"
#include "code_generation/update_project/update_project.h"
#include "gen/helpers/action_trees.h"
#include "gen/helpers/parameters.h"
#include "gen/helpers/random_key.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

void addEndpointKey(vantrel::VtApiEndpoint& endpoint, std::map<std::string, std::string>& keysByName) {
  const auto& identifier = endpoint.identifier();
  if (identifier.name().empty() || !identifier.key().empty()) return;
  const std::string key = generateSeededKey(identifier.name(), 5);
  endpoint.mutable_identifier()->set_key(key);
  keysByName[identifier.name()] = key;
}

void pointCallToEndpointKey(vantrel::VtApiCall& call, const std::map<std::string, std::string>& keysByName) {
  const auto& identifier = call.endpoint_identifier();
  if (identifier.name().empty() || !identifier.key().empty()) return;
  if (auto it = keysByName.find(identifier.name()); it != keysByName.end()) {
    call.mutable_endpoint_identifier()->set_key(it->second);
  }
}

void updateApiEndpointsToAddKeys(MigrationInfo& info, std::vector<vantrel::VtAction*>& actions) {
  std::map<std::string, std::string> keysByName;
  auto& project = info.project();
  if (project.backend().has_api_config()) {
    // Ungrouped endpoints first, then each group's.
    auto* config = project.mutable_backend()->mutable_api_config();
    for (auto& endpoint : *config->mutable_endpoints()) addEndpointKey(endpoint, keysByName);
    for (auto& group : *config->mutable_api_groups()) {
      for (auto& endpoint : *group.mutable_endpoints()) addEndpointKey(endpoint, keysByName);
    }
  }
  for (auto* node : info.allNodes()) {
    if (node->database_request().has_api_call()) {
      pointCallToEndpointKey(*node->mutable_database_request()->mutable_api_call(), keysByName);
    }
  }
  for (auto* action : actions) {
    if (action->database().has_api_call()) {
      pointCallToEndpointKey(*action->mutable_database()->mutable_api_call(), keysByName);
    }
  }
}

void updateAlgoliaSearchCacheOption(vantrel::VtAlgoliaSearch& search) {
  if (!search.has_use_legacy_cache()) search.set_use_legacy_cache(true);
}

void updateProjectAlgoliaSearchCacheOptionInNodes(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->database_request().has_algolia()) {
      updateAlgoliaSearchCacheOption(*node->mutable_database_request()->mutable_algolia());
    }
  }
}

void updateProjectAlgoliaSearchCacheOptionInActions(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (action->has_algolia_search()) {
      updateAlgoliaSearchCacheOption(*action->mutable_algolia_search()->mutable_algolia());
    }
  }
}

void updateConditionalActions(MigrationInfo& info) {
  for (auto* node : info.allNodes()) updateNodeConditionalActions(*node);
}

void updateConditionalAction(vantrel::VtConditionActions& conditional) {
  if (!conditional.has_legacy_condition() && !conditional.has_legacy_true_action()) return;
  conditional.clear_true_actions();
  auto* branch = conditional.add_true_actions();
  // Moved, not copied: action nodes below keep their addresses.
  branch->set_allocated_condition(conditional.has_legacy_condition() ? conditional.release_legacy_condition()
                                                                     : new vantrel::VtActionCondition());
  branch->set_allocated_true_action(conditional.has_legacy_true_action() ? conditional.release_legacy_true_action()
                                                                         : new vantrel::VtActionNode());
}

bool isCallbackTrigger(const vantrel::VtTriggerActions& trigger) {
  return trigger.trigger().trigger_type() == vantrel::CALLBACK;
}

// One identifier per call for each action parameter of a custom action, and
// one callback trigger per call.
class CustomActionParamIdentifiers {
 public:
  CustomActionParamIdentifiers(MigrationInfo& info, MigrationEnvironment& environment)
      : info_(info), environment_(environment) {}

  void run(const std::vector<vantrel::VtAction*>& actions) {
    collectCallbackTriggers();
    if (callbackNodes_.empty()) return;
    for (auto* action : actions) {
      if (action->has_custom_action()) identifyCall(*action->mutable_custom_action());
    }
    for (auto& [trigger, identifiers] : identifiersByTrigger_) pointTrigger(*trigger, identifiers);
  }

 private:
  void collectCallbackTriggers() {
    for (auto* node : info_.allNodes()) {
      for (auto& trigger : *node->mutable_trigger_actions()) {
        if (!isCallbackTrigger(trigger)) continue;
        callbackNodes_.emplace_back(&trigger, node);
        triggersByParamKey_[trigger.trigger().parameter_identifier().key()] = &trigger;
      }
    }
  }

  void identifyCall(vantrel::VtCustomActionCall& call) {
    const auto* customAction = info_.projectInfo().customCode().getCustomAction(call.custom_action_identifier());
    if (!customAction) return;
    for (const auto& parameter : customAction->arguments()) {
      if (!isAction(parameter)) continue;
      const std::string& paramKey = parameter.identifier().key();
      vantrel::VtIdentifier id = callIdentifier(call, parameter, paramKey);
      if (auto it = triggersByParamKey_.find(paramKey); it != triggersByParamKey_.end()) {
        identifiersOf(it->second).push_back(std::move(id));
      }
    }
  }

  vantrel::VtIdentifier callIdentifier(vantrel::VtCustomActionCall& call, const vantrel::VtParameter& parameter,
                                       const std::string& paramKey) {
    for (const auto& entry : call.legacy_action_param_identifiers()) {
      if (entry.param_identifier_key() == paramKey) return entry.call_param_identifier();
    }
    vantrel::VtIdentifier id = parameter.identifier();
    id.set_key(generateRandomAlphaNumericString(environment_.random, 6));
    auto* entry = call.add_legacy_action_param_identifiers();
    *entry->mutable_call_param_identifier() = id;
    entry->set_param_identifier_key(paramKey);
    return id;
  }

  std::vector<vantrel::VtIdentifier>& identifiersOf(vantrel::VtTriggerActions* trigger) {
    for (auto& [known, identifiers] : identifiersByTrigger_) {
      if (known == trigger) return identifiers;
    }
    return identifiersByTrigger_.emplace_back(trigger, std::vector<vantrel::VtIdentifier>{}).second;
  }

  vantrel::VtNode* nodeOf(const vantrel::VtTriggerActions* trigger) const {
    for (const auto& [known, node] : callbackNodes_) {
      if (known == trigger) return node;
    }
    return nullptr;
  }

  void pointTrigger(vantrel::VtTriggerActions& trigger, const std::vector<vantrel::VtIdentifier>& identifiers) {
    vantrel::VtNode* node = nodeOf(&trigger);
    for (std::size_t i = 0; i < identifiers.size(); ++i) {
      const auto& id = identifiers[i];
      if (i == 0) {
        *trigger.mutable_trigger()->mutable_parameter_identifier() = id;
        continue;
      }
      vantrel::VtTriggerActions copy = trigger;
      *copy.mutable_trigger()->mutable_parameter_identifier() = id;
      if (copy.has_root_action()) {
        KeyReplacementMap replacements;
        environment_.services.rekeyActionNode(*copy.mutable_root_action(), replacements, environment_.random);
      }
      if (!hasTriggerForKey(*node, id.key())) *node->add_trigger_actions() = std::move(copy);
    }
  }

  static bool hasTriggerForKey(const vantrel::VtNode& node, const std::string& key) {
    for (const auto& trigger : node.trigger_actions()) {
      if (trigger.trigger().parameter_identifier().key() == key) return true;
    }
    return false;
  }

  MigrationInfo& info_;
  MigrationEnvironment& environment_;
  // Trigger to its node, in walk order. Triggers are held by pointer: adding
  // triggers to a node does not move the existing ones.
  std::vector<std::pair<vantrel::VtTriggerActions*, vantrel::VtNode*>> callbackNodes_;
  std::map<std::string, vantrel::VtTriggerActions*> triggersByParamKey_;
  std::vector<std::pair<vantrel::VtTriggerActions*, std::vector<vantrel::VtIdentifier>>> identifiersByTrigger_;
};

void updateCustomFunctionDynamicListArguments(vantrel::VtProject& project) {
  if (!project.custom_code().custom_functions_size()) return;
  for (auto& function : *project.mutable_custom_code()->mutable_custom_functions()) {
    for (auto& parameter : *function.mutable_arguments()) {
      const auto& dataType = parameter.data_type();
      if (!dataType.has_list_type() || baseType(dataType) != vantrel::JSON || dataType.non_nullable()) continue;
      parameter.mutable_data_type()->set_non_nullable(true);
    }
  }
}

void updateMuxBroadcastWidgetLatency(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::MuxBroadcast || node->props().mux_broadcast().has_latency_mode()) continue;
    node->mutable_props()->mutable_mux_broadcast()->set_latency_mode(
        vantrel::VtMuxBroadcast::LATENCY_MODE_STANDARD);
  }
}

template <typename Player>
void pauseOnNavigateIfUnset(Player& player) {
  if (!player.has_legacy_pause_on_navigate()) player.set_legacy_pause_on_navigate(true);
}

void updatePauseOnNavigate(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    switch (node->type()) {
      case vantrel::VideoPlayer: pauseOnNavigateIfUnset(*node->mutable_props()->mutable_video_player()); break;
      case vantrel::YoutubePlayer: pauseOnNavigateIfUnset(*node->mutable_props()->mutable_youtube_player()); break;
      case vantrel::MediaDisplay:
        pauseOnNavigateIfUnset(*node->mutable_props()->mutable_media_display()->mutable_video_player());
        break;
      default: break;
    }
  }
}

void updateCustomDialogAction(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (action->alert_dialog().has_custom_dialog()) {
      action->mutable_alert_dialog()->mutable_custom_dialog()->set_is_global(true);
    }
  }
}

}  // namespace

void updateNodeConditionalActions(vantrel::VtNode& node) {
  std::vector<vantrel::VtActionNode*> actionNodes;
  for (auto& trigger : *node.mutable_trigger_actions()) {
    if (!trigger.has_root_action()) continue;
    for (auto* actionNode : allActionNodes(*trigger.mutable_root_action(), true)) actionNodes.push_back(actionNode);
  }
  // Last first: a conversion discards only branches below its own node, which
  // are handled by then, and moves the legacy branch without copying it.
  for (auto it = actionNodes.rbegin(); it != actionNodes.rend(); ++it) {
    if ((*it)->has_condition_actions()) updateConditionalAction(*(*it)->mutable_condition_actions());
  }
}

void recursivelyUpdateNodeConditionalActions(vantrel::VtNode& node) {
  for (auto* each : nodesOf(node)) updateNodeConditionalActions(*each);
}

std::vector<UpdateProjectFunctions> steps49To58() {
  return {
      singleStepEntry(49,
                      [](StepArgs& a) {
                        updateApiEndpointsToAddKeys(a.info, a.actions);
                        updateProjectAlgoliaSearchCacheOptionInNodes(a.info);
                        updateProjectAlgoliaSearchCacheOptionInActions(a.actions);
                      }),
      stepsEntry(50, {}),
      singleStepEntry(51, [](StepArgs& a) { updateConditionalActions(a.info); }),
      stepsEntry(52, {alwaysSucceeds([](StepArgs& a) {
                        CustomActionParamIdentifiers(a.info, a.environment).run(a.actions);
                      }),
                      alwaysSucceeds([](StepArgs& a) { updateEmptyBreakpoints(a.info.project()); })}),
      singleStepEntry(53, [](StepArgs& a) { updateCustomFunctionDynamicListArguments(a.info.project()); }),
      singleStepEntry(54, [](StepArgs& a) { updateEmptyBreakpoints(a.info.project()); }),
      singleStepEntry(55, [](StepArgs& a) { updateMuxBroadcastWidgetLatency(a.info); }),
      singleStepEntry(56, [](StepArgs& a) { updateProjectTypographyToMaterial3(a.info.project()); }),
      singleStepEntry(57, [](StepArgs& a) { updatePauseOnNavigate(a.info); }),
      singleStepEntry(58, [](StepArgs& a) { updateCustomDialogAction(a.actions); }),
  };
}

}  // namespace vt::update_project
