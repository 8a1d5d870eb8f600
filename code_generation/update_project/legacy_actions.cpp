#include "code_generation/update_project/legacy_actions.h"

#include <algorithm>
#include <cctype>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/migration_services.h"
#include "code_generation/update_project/proto_walk.h"
#include "gen/message/equality.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

using vantrel::VtAction;
using vantrel::VtActionNode;

std::unique_ptr<VtActionNode> createActionNode(MigrationEnvironment& env) {
  auto node = std::make_unique<VtActionNode>();
  node->set_key(generateRandomAlphaNumericString(env.random));
  return node;
}

VtActionNode* lastOfChain(VtActionNode* node) {
  while (node->has_follow_up_action()) node = node->mutable_follow_up_action();
  return node;
}

void addFollowUpActionToEnd(VtActionNode& chain, std::unique_ptr<VtActionNode> next) {
  lastOfChain(&chain)->set_allocated_follow_up_action(next.release());
}

vantrel::VtActionTriggerType mapTrigger(vantrel::VtAction_LegacyTrigger trigger) {
  // Every legacy value has the same number in the current enum; page load became init state.
  return static_cast<vantrel::VtActionTriggerType>(static_cast<int>(trigger));
}

bool sameCondition(const vantrel::VtVariable* a, const vantrel::VtVariable* b) {
  return a == b || (a && b && messagesEqual(*a, *b));
}

void updateLegacyAction(VtActionNode& actionNode, const vantrel::VtNode& node, MigrationEnvironment& env);

void updateApiCallAction(VtActionNode& actionNode, const vantrel::VtNode& node, MigrationEnvironment& env) {
  VtAction& action = *actionNode.mutable_action();
  auto* db = action.mutable_database();
  if (!action.has_output_variable_name()) {
    std::string suffix = generateRandomAlphaNumericString(env.random, 3);
    for (char& c : suffix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    action.set_output_variable_name("apiOutput" + suffix);
  }
  std::unique_ptr<VtActionNode> success;
  std::unique_ptr<VtActionNode> failure;
  if (db->has_on_success()) {
    success = createActionNode(env);
    success->mutable_action()->Swap(db->mutable_on_success());
  }
  if (db->has_on_failure()) {
    failure = createActionNode(env);
    failure->mutable_action()->Swap(db->mutable_on_failure());
  } else if (db->block_subsequent_actions_on_failure()) {
    failure = createActionNode(env);
    failure->mutable_terminate();
  }
  if (success) updateLegacyAction(*success, node, env);
  if (failure && !failure->has_terminate()) updateLegacyAction(*failure, node, env);

  auto condition = createActionNode(env);
  auto* conditions = condition->mutable_condition_actions();
  auto* branch = conditions->add_true_actions();
  auto* variable = branch->mutable_condition()->mutable_variable();
  variable->set_source(vantrel::ACTION_OUTPUTS);
  variable->set_legacy_node_key(node.key());
  *variable->mutable_legacy_initial_parameter() =
      env.services.outputParameterForAction(action, node, action.output_variable_name());
  variable->add_operations()->mutable_api_response_field()->set_response_field(vantrel::VtApiResponseField::SUCCEEDED);
  if (success) branch->set_allocated_true_action(success.release());
  conditions->set_has_multi_conditions(false);
  if (failure) conditions->set_allocated_false_action(failure.release());
  addFollowUpActionToEnd(actionNode, std::move(condition));
}

void updateConfirmationDialogAction(VtActionNode& actionNode, MigrationEnvironment& env) {
  auto condition = createActionNode(env);
  auto* conditions = condition->mutable_condition_actions();
  auto* branch = conditions->add_true_actions();
  branch->mutable_condition()->mutable_confirmation_dialog_response();
  auto confirm = createActionNode(env);
  confirm->mutable_action()->Swap(actionNode.mutable_action()->mutable_alert_dialog()->mutable_confirm_dialog()->mutable_confirm_action());
  branch->set_allocated_true_action(confirm.release());
  conditions->set_has_multi_conditions(false);
  addFollowUpActionToEnd(actionNode, std::move(condition));
}

void updateRevenueCatAction(VtActionNode& actionNode, MigrationEnvironment& env) {
  auto* paywall = actionNode.mutable_action()->mutable_revenue_cat()->mutable_paywall();
  auto condition = createActionNode(env);
  auto* conditions = condition->mutable_condition_actions();
  auto* branch = conditions->add_true_actions();
  branch->mutable_condition()->mutable_revenue_cat_entitlement_response();
  if (paywall->has_on_entitled()) {
    auto entitled = createActionNode(env);
    entitled->mutable_action()->Swap(paywall->mutable_on_entitled());
    branch->set_allocated_true_action(entitled.release());
  }
  conditions->set_has_multi_conditions(false);
  if (paywall->has_on_not_entitled()) {
    auto notEntitled = createActionNode(env);
    notEntitled->mutable_action()->Swap(paywall->mutable_on_not_entitled());
    conditions->set_allocated_false_action(notEntitled.release());
  }
  addFollowUpActionToEnd(actionNode, std::move(condition));
}

void updateLegacyAction(VtActionNode& actionNode, const vantrel::VtNode& node, MigrationEnvironment& env) {
  if (!actionNode.has_action()) return;
  const VtAction& action = actionNode.action();
  if (action.database().has_api_call() && (action.database().has_on_success() || action.database().has_on_failure())) {
    updateApiCallAction(actionNode, node, env);
    actionNode.mutable_action()->mutable_database()->clear_on_success();
    actionNode.mutable_action()->mutable_database()->clear_on_failure();
  } else if (action.alert_dialog().confirm_dialog().has_confirm_action()) {
    updateConfirmationDialogAction(actionNode, env);
    actionNode.mutable_action()->mutable_alert_dialog()->mutable_confirm_dialog()->clear_confirm_action();
  } else if (action.revenue_cat().paywall().has_on_entitled() || action.revenue_cat().paywall().has_on_not_entitled()) {
    updateRevenueCatAction(actionNode, env);
    actionNode.mutable_action()->mutable_revenue_cat()->mutable_paywall()->clear_on_entitled();
    actionNode.mutable_action()->mutable_revenue_cat()->mutable_paywall()->clear_on_not_entitled();
  }
}

void collectActionNodes(VtActionNode& root, std::vector<VtActionNode*>& out) {
  for (auto* node : allProtosOfType<VtActionNode>(root)) out.push_back(node);
}

std::unique_ptr<VtActionNode> generateActionNodeFromConditionActions(ConditionActions& group, const vantrel::VtNode& node,
                                                                     MigrationEnvironment& env) {
  if (!group.condition) {
    auto single = createActionNode(env);
    single->mutable_action()->Swap(group.actions.front());
    updateLegacyAction(*single, node, env);
    return single;
  }
  auto trueRoot = createActionNode(env);
  auto falseRoot = createActionNode(env);
  VtActionNode* currentTrue = trueRoot.get();
  VtActionNode* currentFalse = falseRoot.get();
  bool blockTrue = false;
  bool blockFalse = false;
  for (VtAction* action : group.actions) {
    const bool positive = sameCondition(&action->conditional_execution().should_execute(), group.condition.get());
    VtActionNode*& current = positive ? currentTrue : currentFalse;
    const bool blocks = action->conditional_execution().block_subsequent_actions();
    current->mutable_action()->Swap(action);
    updateLegacyAction(*current, node, env);
    auto next = std::make_unique<VtActionNode>();
    next->set_key(generateRandomAlphaNumericString(env.random));
    VtActionNode* nextPtr = next.get();
    lastOfChain(current)->set_allocated_follow_up_action(next.release());
    if (blocks) (positive ? blockTrue : blockFalse) = true;
    current = nextPtr;
  }
  if (blockTrue) currentFalse->mutable_terminate();
  if (blockFalse) currentTrue->mutable_terminate();
  std::vector<VtActionNode*> all;
  collectActionNodes(*trueRoot, all);
  collectActionNodes(*falseRoot, all);
  for (auto* n : all) {
    if (n->has_follow_up_action() && n->follow_up_action().action_type_case() == VtActionNode::ACTION_TYPE_NOT_SET) {
      n->clear_follow_up_action();
    }
  }
  vantrel::VtVariable condition;
  std::unique_ptr<VtActionNode> trueBranch;
  if (trueRoot->action_type_case() == VtActionNode::ACTION_TYPE_NOT_SET) {
    condition = falseRoot->action().conditional_execution().should_execute();
    trueBranch = std::make_unique<VtActionNode>(*falseRoot);
    falseRoot->clear_action();
  } else {
    condition = *group.condition;
    trueBranch = std::move(trueRoot);
  }
  auto result = createActionNode(env);
  auto* conditions = result->mutable_condition_actions();
  auto* branch = conditions->add_true_actions();
  branch->mutable_condition()->mutable_variable()->Swap(&condition);
  branch->set_allocated_true_action(trueBranch.release());
  conditions->set_has_multi_conditions(false);
  if (falseRoot->action_type_case() != VtActionNode::ACTION_TYPE_NOT_SET) {
    conditions->set_allocated_false_action(falseRoot.release());
  }
  return result;
}

vantrel::VtTriggerActions createTriggerActions(vantrel::VtActionTriggerType trigger, std::vector<VtAction*>& actions,
                                               const vantrel::VtNode& node, MigrationEnvironment& env) {
  auto groups = createConditionActions(actions);
  std::unique_ptr<VtActionNode> root;
  for (auto& group : groups) {
    auto converted = generateActionNodeFromConditionActions(group, node, env);
    if (!root) {
      root = std::move(converted);
    } else {
      addFollowUpActionToEnd(*root, std::move(converted));
    }
  }
  vantrel::VtTriggerActions result;
  result.mutable_trigger()->set_trigger_type(trigger);
  result.set_allocated_root_action(root.release());
  return result;
}

}  // namespace

vantrel::VtVariable withoutNegation(const vantrel::VtVariable& variable) {
  vantrel::VtVariable copy(variable);
  auto* reducers = copy.mutable_legacy_reducers();
  for (int i = reducers->size() - 1; i >= 0; --i) {
    if (reducers->Get(i).operation().has_negate()) reducers->DeleteSubrange(i, 1);
  }
  if (copy.function_call().has_condition() &&
      copy.function_call().condition().relation() == vantrel::VtCondition::NOT_EQUAL_TO) {
    copy.mutable_function_call()->mutable_condition()->set_relation(vantrel::VtCondition::EQUAL_TO);
  }
  return copy;
}

std::vector<ConditionActions> createConditionActions(const std::vector<VtAction*>& actions) {
  std::vector<ConditionActions> groups;
  std::shared_ptr<vantrel::VtVariable> previous;
  for (VtAction* action : actions) {
    std::shared_ptr<vantrel::VtVariable> condition;
    if (action->conditional_execution().has_should_execute()) {
      condition = std::make_shared<vantrel::VtVariable>(withoutNegation(action->conditional_execution().should_execute()));
    }
    if (!condition || !previous || !sameCondition(condition.get(), previous.get())) {
      groups.push_back(ConditionActions{condition, {action}});
      previous = condition;
    } else {
      groups.back().actions.push_back(action);
    }
  }
  return groups;
}

void addNodeActionKeys(vantrel::VtNode& node, MigrationEnvironment& env) {
  auto keyAction = [&](VtAction& action) {
    if (action.key().empty()) action.set_key(generateRandomAlphaNumericString(env.random));
  };
  for (auto& action : *node.mutable_legacy_actions()) keyAction(action);
  for (auto& trigger : *node.mutable_trigger_actions()) {
    for (auto* actionNode : allProtosOfType<VtActionNode>(*trigger.mutable_root_action())) {
      if (actionNode->key().empty()) actionNode->set_key(generateRandomAlphaNumericString(env.random));
    }
    for (auto* action : allProtosOfType<VtAction>(*trigger.mutable_root_action())) keyAction(*action);
  }
}

void updateNodeLegacyActions(vantrel::VtNode& node, MigrationEnvironment& env) {
  if (node.trigger_actions().empty()) {
    std::vector<std::pair<vantrel::VtActionTriggerType, std::vector<VtAction*>>> byTrigger;
    // Owned copies; the trees take the actions from them by swapping.
    std::vector<std::unique_ptr<VtAction>> copies;
    for (auto& action : *node.mutable_legacy_actions()) {
      if (action.legacy_has_been_updated()) continue;
      action.set_legacy_has_been_updated(true);
      const auto trigger = mapTrigger(action.trigger());
      copies.push_back(std::make_unique<VtAction>(action));
      auto it = std::find_if(byTrigger.begin(), byTrigger.end(), [&](const auto& e) { return e.first == trigger; });
      if (it == byTrigger.end()) {
        byTrigger.emplace_back(trigger, std::vector<VtAction*>{});
        it = byTrigger.end() - 1;
      }
      it->second.push_back(copies.back().get());
    }
    for (auto& [trigger, actions] : byTrigger) {
      auto tree = createTriggerActions(trigger, actions, node, env);
      node.add_trigger_actions()->Swap(&tree);
    }
  }
  node.clear_legacy_actions();
}

void updateActionKeys(MigrationInfo& info, MigrationEnvironment& env) {
  for (auto* node : info.allNodes()) addNodeActionKeys(*node, env);
}

void updateLegacyActions(MigrationInfo& info, MigrationEnvironment& env) {
  for (auto* node : info.allNodes()) updateNodeLegacyActions(*node, env);
}

void recursiveUpdateNodeLegacyActions(vantrel::VtNode& node, MigrationEnvironment& env) {
  addNodeActionKeys(node, env);
  updateNodeLegacyActions(node, env);
  for (auto& child : *node.mutable_children()) recursiveUpdateNodeLegacyActions(child, env);
}

}  // namespace vt::update_project
