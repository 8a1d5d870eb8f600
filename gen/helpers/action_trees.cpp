#include "gen/helpers/action_trees.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_set>

#include "gen/helpers/hashes.h"
#include "gen/helpers/random_key.h"
#include "gen/helpers/traversal.h"
#include "gen/helpers/trigger_actions.h"
#include "gen/schema.h"

namespace vt {

using vantrel::VtAction;
using vantrel::VtActionNode;

namespace {

void walk(const VtActionNode& node, bool includeLegacy, std::vector<const VtActionNode*>& out) {
  out.push_back(&node);
  for (const auto& branch : node.parallel_actions().actions()) walk(branch, includeLegacy, out);
  const auto& condition = node.condition_actions();
  for (const auto& element : condition.true_actions()) {
    if (element.has_true_action()) walk(element.true_action(), includeLegacy, out);
  }
  if (includeLegacy && condition.has_legacy_true_action()) walk(condition.legacy_true_action(), includeLegacy, out);
  if (condition.has_false_action()) walk(condition.false_action(), includeLegacy, out);
  if (node.loop_action().has_action()) walk(node.loop_action().action(), includeLegacy, out);
  if (node.has_follow_up_action()) walk(node.follow_up_action(), includeLegacy, out);
}

template <typename T>
std::vector<T*> mutableCopy(const std::vector<const T*>& items) {
  std::vector<T*> out;
  out.reserve(items.size());
  for (const T* item : items) out.push_back(const_cast<T*>(item));
  return out;
}

std::string derivedKey(std::string_view seed, std::string_view kind, std::size_t position,
                       const google::protobuf::Message& content) {
  return generateSeededKey(std::string(seed) + "-" + std::string(kind) + "-" + std::to_string(position) + "-" +
                           std::to_string(deterministicHash(content)));
}

}  // namespace

std::vector<const VtActionNode*> allActionNodes(const VtActionNode& root, bool includeLegacy) {
  std::vector<const VtActionNode*> out;
  walk(root, includeLegacy, out);
  return out;
}

std::vector<VtActionNode*> allActionNodes(VtActionNode& root, bool includeLegacy) {
  return mutableCopy(allActionNodes(static_cast<const VtActionNode&>(root), includeLegacy));
}

std::vector<const VtAction*> allActions(const VtActionNode& root, bool includeLegacy, bool includeNested) {
  std::vector<const VtAction*> out;
  for (const VtActionNode* node : allActionNodes(root, includeLegacy)) {
    if (!node->has_action()) continue;
    if (!includeNested) {
      out.push_back(&node->action());
      continue;
    }
    for (const VtAction* action : allProtosOfType<VtAction>(node->action())) out.push_back(action);
  }
  return out;
}

bool isGhost(const VtActionNode& node) { return node.action_type_case() == VtActionNode::ACTION_TYPE_NOT_SET; }
bool isDisabled(const VtActionNode& node) { return node.has_action() && node.action().has_disable_action(); }

std::vector<const vantrel::VtParallelActions*> allParallelActions(const VtActionNode& root) {
  std::vector<const vantrel::VtParallelActions*> out;
  for (const auto* node : allActionNodes(root)) {
    if (node->has_parallel_actions()) out.push_back(&node->parallel_actions());
  }
  return out;
}

std::vector<const vantrel::VtLoopAction*> allLoopActions(const VtActionNode& root) {
  std::vector<const vantrel::VtLoopAction*> out;
  for (const auto* node : allActionNodes(root)) {
    if (node->has_loop_action()) out.push_back(&node->loop_action());
  }
  return out;
}

std::vector<const vantrel::VtConditionActions*> allConditionalActions(const VtActionNode& root) {
  std::vector<const vantrel::VtConditionActions*> out;
  for (const auto* node : allActionNodes(root)) {
    if (node->has_condition_actions()) out.push_back(&node->condition_actions());
  }
  return out;
}

std::vector<const VtAction*> allActions(const vantrel::VtNode& node, const NodeActionsOptions& options) {
  std::vector<const VtAction*> out;
  for (const auto& tree : node.trigger_actions()) {
    if (options.triggerTypes && !options.triggerTypes->count(tree.trigger().trigger_type())) continue;
    if (!options.includeLegacy && tree.has_legacy_trigger_type()) continue;
    if (!tree.has_root_action()) continue;
    for (const VtAction* action : allActions(tree.root_action(), options.includeLegacy, options.includeNested)) {
      out.push_back(action);
    }
  }
  if (options.includeForms && node.type() == vantrel::Form) {
    for (const VtAction* action : allProtosOfType<VtAction>(node.props().form())) out.push_back(action);
  }
  return out;
}

std::vector<const VtActionNode*> allActionNodes(const vantrel::VtNode& node, bool includeLegacy) {
  std::vector<const VtActionNode*> out;
  for (const auto& tree : node.trigger_actions()) {
    if (tree.has_root_action()) walk(tree.root_action(), includeLegacy, out);
  }
  return out;
}

const vantrel::VtTriggerActions* getActionsForTriggerType(const vantrel::VtNode& node, int triggerType,
                                                          const std::optional<std::vector<std::int64_t>>& keyboardKeys,
                                                          const vantrel::VtIdentifier* parameterIdentifier) {
  for (const auto& tree : node.trigger_actions()) {
    const auto& trigger = tree.trigger();
    if (trigger.trigger_type() != triggerType) continue;
    if (keyboardKeys) {
      const auto& keys = trigger.shortcut_info().keyboard_keys();
      if (!std::equal(keys.begin(), keys.end(), keyboardKeys->begin(), keyboardKeys->end())) continue;
    }
    if (parameterIdentifier != nullptr && trigger.parameter_identifier().key() != parameterIdentifier->key()) {
      continue;
    }
    return &tree;
  }
  return nullptr;
}

std::vector<const VtAction*> allActionsOfAction(const VtAction& action, bool includeNested, bool includeSelf) {
  std::vector<const VtAction*> out;
  if (includeSelf) out.push_back(&action);
  for (const vantrel::VtTriggerActions* tree : getTriggerActions(action)) {
    if (!tree->has_root_action()) continue;  // a tree without a root holds no actions
    for (const VtAction* nested : allActions(tree->root_action(), false, includeNested)) out.push_back(nested);
  }
  return out;
}

std::vector<const VtActionNode*> allActionNodesOfAction(const VtAction& action) {
  std::vector<const VtActionNode*> out;
  std::unordered_set<const VtActionNode*> seen;
  auto addTrees = [&](const VtAction& holder) {
    for (const vantrel::VtTriggerActions* tree : getTriggerActions(holder)) {
      if (!tree->has_root_action()) continue;
      for (const VtActionNode* node : allActionNodes(tree->root_action())) {
        if (seen.insert(node).second) out.push_back(node);
      }
    }
  };
  addTrees(action);
  // Nested actions at every depth, each adding the trees it holds.
  for (const VtAction* nested : allActionsOfAction(action, true, false)) addTrees(*nested);
  return out;
}

const vantrel::VtTriggerActions* getActionsForTriggerType(const VtAction& action, int triggerType,
                                                          const vantrel::VtIdentifier* identifier) {
  for (const vantrel::VtTriggerActions* tree : getTriggerActions(action)) {
    if (tree->trigger().trigger_type() != triggerType) continue;
    if (identifier != nullptr && tree->trigger().parameter_identifier().key() != identifier->key()) continue;
    return tree;
  }
  return nullptr;
}

void ensureActionKeys(VtActionNode& root, std::string_view seed) {
  // Positions and contents are taken before any key is written.
  const auto actions = mutableCopy(allActions(static_cast<const VtActionNode&>(root), true, true));
  std::vector<std::pair<VtAction*, std::string>> actionKeys;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (!actions[i]->has_key()) actionKeys.emplace_back(actions[i], derivedKey(seed, "action", i, *actions[i]));
  }
  std::vector<std::pair<std::string*, std::string>> blockKeys;
  const auto nodes = allActionNodes(root);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    VtActionNode* node = nodes[i];
    if (node->has_parallel_actions() && !node->parallel_actions().has_key()) {
      blockKeys.emplace_back(node->mutable_parallel_actions()->mutable_key(), derivedKey(seed, "parallel", i, *node));
    }
    if (node->has_loop_action() && !node->loop_action().has_key()) {
      blockKeys.emplace_back(node->mutable_loop_action()->mutable_key(), derivedKey(seed, "loop", i, *node));
    }
    if (node->has_condition_actions() && !node->condition_actions().has_key()) {
      blockKeys.emplace_back(node->mutable_condition_actions()->mutable_key(),
                             derivedKey(seed, "condition", i, *node));
    }
  }
  for (auto& [action, key] : actionKeys) action->set_key(key);
  for (auto& [field, key] : blockKeys) *field = key;
}

void ensureActionKeys(vantrel::VtNode& node) {
  for (int i = 0; i < node.trigger_actions_size(); ++i) {
    auto* tree = node.mutable_trigger_actions(i);
    if (tree->has_root_action()) ensureActionKeys(*tree->mutable_root_action(), node.key() + "-" + std::to_string(i));
  }
}

void sanitize(VtActionNode& root, bool clearEmpty) {
  std::unordered_set<std::string> seen;
  std::deque<VtActionNode*> queue{&root};
  std::size_t position = 0;
  while (!queue.empty()) {
    VtActionNode* node = queue.front();
    queue.pop_front();
    if (isGhost(*node)) continue;
    if (node->key().empty()) {
      node->set_key(generateSeededKey("action-node-" + std::to_string(position) + "-" +
                                      std::to_string(deterministicHash(*node))));
    }
    ++position;
    seen.insert(node->key());

    // Keeps the child in `slot` (queued) or reports that the slot must be cleared.
    auto keep = [&](VtActionNode& child) {
      if (isGhost(child)) return !clearEmpty;
      if (seen.count(child.key())) return false;
      queue.push_back(&child);
      return true;
    };
    if (node->has_condition_actions()) {
      auto* condition = node->mutable_condition_actions();
      for (auto& element : *condition->mutable_true_actions()) {
        if (element.has_true_action() && !keep(*element.mutable_true_action())) element.clear_true_action();
      }
      if (condition->has_false_action() && !keep(*condition->mutable_false_action())) condition->clear_false_action();
    }
    if (node->has_loop_action() && node->loop_action().has_action() &&
        !keep(*node->mutable_loop_action()->mutable_action())) {
      node->mutable_loop_action()->clear_action();
    }
    if (node->has_parallel_actions()) {
      for (auto& branch : *node->mutable_parallel_actions()->mutable_actions()) {
        if (!keep(branch)) branch.Clear();
      }
    }
    if (node->has_follow_up_action() && !keep(*node->mutable_follow_up_action())) node->clear_follow_up_action();
  }
}

}  // namespace vt
