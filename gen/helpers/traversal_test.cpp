#include "gen/helpers/traversal.h"

#include <gtest/gtest.h>

#include "gen/helpers/trigger_actions.h"
#include "gen/schema.h"

namespace vt {
namespace {

using vantrel::VtAction;
using vantrel::VtNode;
using vantrel::VtVariable;

void addVariable(VtNode& node, const std::string& name) {
  node.mutable_props()->mutable_text()->mutable_text_value()->mutable_variable()->mutable_node_key_ref()->set_key(name);
}

VtAction* addAction(VtNode& node, const std::string& key) {
  auto* tree = node.add_trigger_actions();
  tree->mutable_trigger()->set_trigger_type(vantrel::ON_TAP);
  auto* action = tree->mutable_root_action()->mutable_action();
  action->set_key(key);
  return action;
}

std::vector<std::string> actionKeys(const std::vector<const VtAction*>& actions) {
  std::vector<std::string> keys;
  for (const auto* a : actions) keys.push_back(a->key());
  return keys;
}

TEST(Traversal, StartingMessageFirstUnlessIgnored) {
  VtNode node;
  node.set_key("a");
  node.add_children()->set_key("b");
  auto all = allProtosOfType<VtNode>(node);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], &node);
  ProtoWalkOptions options;
  options.ignoreFirst = true;
  all = allProtosOfType<VtNode>(node, options);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->key(), "b");
}

TEST(Traversal, StartOnlyOptionsDoNotCarryDown) {
  VtNode node;
  addVariable(node, "own");
  addAction(node, "ownAction");
  VtNode* child = node.add_children();
  addVariable(*child, "child");
  addAction(*child, "childAction");

  ProtoWalkOptions noNodes;
  noNodes.recurseOnNodes = false;
  EXPECT_EQ(allProtosOfType<VtVariable>(node, noNodes).size(), 1u);

  ProtoWalkOptions noActions;
  noActions.includeActions = false;
  EXPECT_EQ(actionKeys(allProtosOfType<VtAction>(static_cast<const VtNode&>(node), noActions)),
            (std::vector<std::string>{"childAction"}));
  EXPECT_EQ(actionKeys(allProtosOfType<VtAction>(static_cast<const VtNode&>(node))),
            (std::vector<std::string>{"childAction", "ownAction"}));  // children precede trigger actions
}

TEST(Traversal, ActionsNestedInHeldTreesAndShownSnackBars) {
  VtNode node;
  VtAction* custom = addAction(node, "custom");
  vantrel::VtTriggerActions callback;
  callback.mutable_root_action()->mutable_action()->set_key("inCallback");
  vantrel::VtIdentifier id;
  id.set_key("cb");
  EXPECT_EQ(addToTriggerActions(*custom, id, callback).error().message, "no trigger actions for notSet");
  custom->mutable_custom_action();
  ASSERT_TRUE(addToTriggerActions(*custom, id, callback).ok());
  VtAction* snack = addAction(node, "snack");
  snack->mutable_snack_bar()->mutable_sub_action()->set_show_sub_action(true);
  snack->mutable_snack_bar()->mutable_sub_action()->mutable_action()->set_key("sub");
  VtAction* hidden = addAction(node, "hiddenSnack");
  hidden->mutable_snack_bar()->mutable_sub_action()->mutable_action()->set_key("notShown");

  EXPECT_EQ(actionKeys(allProtosOfType<VtAction>(static_cast<const VtNode&>(node))),
            (std::vector<std::string>{"custom", "inCallback", "snack", "sub", "hiddenSnack"}));
}

TEST(Traversal, VariablesStopWhenAskedOnceResultsExist) {
  ProtoWalkOptions options;
  options.recurseOnVariables = false;
  VtVariable withInner;
  withInner.set_source(vantrel::GLOBAL_PROPERTIES);
  withInner.mutable_function_call()->add_values()->mutable_variable()->set_source(vantrel::GLOBAL_PROPERTIES);
  EXPECT_EQ(allProtosOfType<VtVariable>(withInner, options).size(), 1u);
  EXPECT_EQ(allProtosOfType<VtVariable>(withInner).size(), 2u);
  // Rejected by `where` while results are empty: entered.
  options.where = [&](const google::protobuf::Message& m) { return &m != &withInner; };
  EXPECT_EQ(allProtosOfType<VtVariable>(withInner, options).size(), 1u);
}

TEST(Traversal, MetadataOfTypes) {
  const ProtoTypeMetadata& empty = messageMetadata(vantrel::VtTextStyle::descriptor());
  EXPECT_TRUE(empty.messageFieldIndexes.empty());
  EXPECT_EQ(empty.oneofCount, 0);
  EXPECT_EQ(empty.tagToIndex, std::vector<int>{-1});

  const ProtoTypeMetadata& node = messageMetadata(VtNode::descriptor());
  const auto* children = VtNode::descriptor()->FindFieldByName("children");
  EXPECT_NE(std::find(node.messageFieldIndexes.begin(), node.messageFieldIndexes.end(), children->index()),
            node.messageFieldIndexes.end());
  EXPECT_EQ(node.tagToIndex[2], children->index());

  // A scalar oneof member is listed but contributes nothing.
  vantrel::VtParameterPass pass;
  pass.set_text_field_key_old("x");
  const auto indexes = protoMessageFieldIndexes(pass);
  EXPECT_EQ(indexes.back(), vantrel::VtParameterPass::descriptor()->FindFieldByNumber(5)->index());
  EXPECT_EQ(allProtosOfType(nullptr, pass).size(), 1u);
}

TEST(Traversal, MapsWithStringKeysAreSearchedInOrder) {
  vantrel::VtProject project;
  for (const char* key : {"b", "a"}) {
    auto* entry = project.add_widget_classes();
    entry->set_key(key);
    entry->mutable_value()->mutable_node()->set_key(key);
  }
  const auto nodes = allProtosOfType<VtNode>(static_cast<const vantrel::VtProject&>(project));
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0]->key(), "b");
  EXPECT_EQ(nodes[1]->key(), "a");
}

}  // namespace
}  // namespace vt
