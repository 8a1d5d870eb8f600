#include "gen/helpers/action_trees.h"

#include <gtest/gtest.h>

#include "gen/helpers/trigger_actions.h"
#include "gen/schema.h"

namespace vt {
namespace {

using vantrel::VtAction;
using vantrel::VtActionNode;

VtActionNode actionNode(const std::string& key) {
  VtActionNode node;
  node.set_key(key);
  node.mutable_action()->set_key(key + "A");
  node.mutable_action()->mutable_navigate();
  return node;
}

template <typename Node>
std::vector<std::string> nodeKeys(const std::vector<Node*>& nodes) {
  std::vector<std::string> keys;
  for (const auto* n : nodes) keys.push_back(n->key());
  return keys;
}

TEST(ActionTrees, WalkOrder) {
  VtActionNode condition;
  condition.set_key("cond");
  auto* c = condition.mutable_condition_actions();
  *c->add_true_actions()->mutable_true_action() = actionNode("t1");
  *c->add_true_actions()->mutable_true_action() = actionNode("t2");
  *c->mutable_false_action() = actionNode("f");
  *c->mutable_legacy_true_action() = actionNode("legacy");
  *condition.mutable_follow_up_action() = actionNode("next");
  EXPECT_EQ(nodeKeys(allActionNodes(condition)), (std::vector<std::string>{"cond", "t1", "t2", "f", "next"}));
  EXPECT_EQ(nodeKeys(allActionNodes(condition, true)),
            (std::vector<std::string>{"cond", "t1", "t2", "legacy", "f", "next"}));

  VtActionNode parallel;
  parallel.set_key("par");
  *parallel.mutable_parallel_actions()->add_actions() = actionNode("b1");
  *parallel.mutable_parallel_actions()->add_actions() = actionNode("b2");
  *parallel.mutable_follow_up_action() = actionNode("after");
  EXPECT_EQ(nodeKeys(allActionNodes(parallel)), (std::vector<std::string>{"par", "b1", "b2", "after"}));
}

TEST(ActionTrees, NodeTreesLegacyAndTriggers) {
  vantrel::VtNode node;
  auto* tap = node.add_trigger_actions();
  tap->mutable_trigger()->set_trigger_type(vantrel::ON_TAP);
  *tap->mutable_root_action() = actionNode("tap");
  auto* legacy = node.add_trigger_actions();
  legacy->set_legacy_trigger_type(vantrel::ON_TAP);
  *legacy->mutable_root_action() = actionNode("old");
  node.add_trigger_actions();  // a tree without a root

  EXPECT_EQ(allActions(node).size(), 1u);
  NodeActionsOptions withLegacy;
  withLegacy.includeLegacy = true;
  EXPECT_EQ(allActions(node, withLegacy).size(), 2u);
  EXPECT_EQ(allActionNodes(node).size(), 2u);  // legacy trees are always walked

  auto* shortcut = node.add_trigger_actions();
  shortcut->mutable_trigger()->set_trigger_type(vantrel::ON_SHORTCUT_PRESS);
  shortcut->mutable_trigger()->mutable_shortcut_info()->add_keyboard_keys(1);
  shortcut->mutable_trigger()->mutable_shortcut_info()->add_keyboard_keys(2);
  EXPECT_EQ(getActionsForTriggerType(node, vantrel::ON_SHORTCUT_PRESS, std::vector<std::int64_t>{1, 2}), shortcut);
  EXPECT_EQ(getActionsForTriggerType(node, vantrel::ON_SHORTCUT_PRESS, std::vector<std::int64_t>{2, 1}), nullptr);

  auto* callback = node.add_trigger_actions();
  callback->mutable_trigger()->set_trigger_type(vantrel::CALLBACK);
  callback->mutable_trigger()->mutable_parameter_identifier()->set_key("p");
  callback->mutable_trigger()->mutable_parameter_identifier()->set_name("one");
  vantrel::VtIdentifier other;
  other.set_key("p");
  other.set_name("two");
  EXPECT_EQ(getActionsForTriggerType(node, vantrel::CALLBACK, std::nullopt, &other), callback);
}

TEST(ActionTrees, NestedActionsOfHeldTrees) {
  VtActionNode root = actionNode("custom");
  root.mutable_action()->mutable_custom_action();
  vantrel::VtTriggerActions held;
  *held.mutable_root_action() = actionNode("inner");
  vantrel::VtIdentifier id;
  id.set_key("arg");
  ASSERT_TRUE(addToTriggerActions(*root.mutable_action(), id, held).ok());

  EXPECT_EQ(allActions(root, false, false).size(), 1u);
  const auto nested = allActions(root);
  ASSERT_EQ(nested.size(), 2u);
  EXPECT_EQ(nested[1]->key(), "innerA");
  EXPECT_EQ(allActionsOfAction(root.action(), true, false).size(), 1u);
  EXPECT_EQ(nodeKeys(allActionNodesOfAction(root.action())), std::vector<std::string>{"inner"});
}

TEST(ActionTrees, DeepHeldTreesAreListedOnce) {
  // custom -> (held) a1 -> (held) a2 -> (held) a3
  VtAction top;
  top.mutable_custom_action();
  VtAction* holder = &top;
  vantrel::VtIdentifier id;
  id.set_key("arg");
  for (const char* key : {"n1", "n2", "n3"}) {
    vantrel::VtTriggerActions tree;
    *tree.mutable_root_action() = actionNode(key);
    tree.mutable_root_action()->mutable_action()->mutable_custom_action();
    ASSERT_TRUE(addToTriggerActions(*holder, id, tree).ok());
    holder = holder->mutable_custom_action()->mutable_argument_values()->mutable_arguments(0)->mutable_value()
                 ->mutable_action()->mutable_root_action()->mutable_action();
  }
  EXPECT_EQ(nodeKeys(allActionNodesOfAction(top)), (std::vector<std::string>{"n1", "n2", "n3"}));
}

TEST(ActionTrees, KeysAreGivenByEditingDeterministically) {
  VtActionNode root = actionNode("r");
  root.mutable_action()->clear_key();
  *root.mutable_follow_up_action() = actionNode("n");
  root.mutable_follow_up_action()->mutable_action()->clear_key();
  root.mutable_follow_up_action()->mutable_follow_up_action()->mutable_loop_action();

  const VtActionNode before = root;
  (void)allActions(root);  // reading writes nothing
  EXPECT_EQ(root.SerializeAsString(), before.SerializeAsString());

  VtActionNode other = root;
  ensureActionKeys(root, "node1-0");
  ensureActionKeys(other, "node1-0");
  EXPECT_EQ(root.SerializeAsString(), other.SerializeAsString());  // same on every client
  EXPECT_EQ(root.action().key().size(), 8u);
  EXPECT_NE(root.action().key(), root.follow_up_action().action().key());
  EXPECT_EQ(allLoopActions(root)[0]->key().size(), 8u);
  const std::string first = root.action().key();
  ensureActionKeys(root, "node1-0");
  EXPECT_EQ(root.action().key(), first);  // existing keys stay
}

TEST(ActionTrees, Sanitize) {
  {
    VtActionNode root = actionNode("r");
    *root.mutable_follow_up_action() = actionNode("r");  // same key as the root
    sanitize(root);
    EXPECT_FALSE(root.has_follow_up_action());
  }
  {
    VtActionNode root = actionNode("r");
    root.mutable_condition_actions()->mutable_false_action();  // makes r a condition with a ghost branch
    VtActionNode keep = root;
    sanitize(root, true);
    EXPECT_FALSE(root.condition_actions().has_false_action());
    sanitize(keep, false);
    EXPECT_TRUE(keep.condition_actions().has_false_action());
  }
  {
    VtActionNode ghost;
    *ghost.mutable_follow_up_action() = actionNode("x");
    const std::string before = ghost.SerializeAsString();
    sanitize(ghost);
    EXPECT_EQ(ghost.SerializeAsString(), before);
  }
  {
    VtActionNode parallel;
    parallel.set_key("p");
    *parallel.mutable_parallel_actions()->add_actions() = actionNode("p");
    VtActionNode keyless = actionNode("");
    *parallel.mutable_parallel_actions()->add_actions() = keyless;
    VtActionNode copy = parallel;
    sanitize(parallel);
    ASSERT_EQ(parallel.parallel_actions().actions_size(), 2);
    EXPECT_TRUE(isGhost(parallel.parallel_actions().actions(0)));  // emptied in place
    EXPECT_EQ(parallel.parallel_actions().actions(1).key().size(), 8u);
    sanitize(copy);
    EXPECT_EQ(copy.SerializeAsString(), parallel.SerializeAsString());
  }
}

}  // namespace
}  // namespace vt
