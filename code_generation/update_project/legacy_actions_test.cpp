#include "code_generation/update_project/legacy_actions.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"

namespace vt::update_project {
namespace {

using testing::makeNode;

vantrel::VtVariable condition(const std::string& name) {
  vantrel::VtVariable v;
  v.set_source(vantrel::WIDGET_STATE);
  v.set_legacy_node_key(name);
  return v;
}

vantrel::VtAction* addAction(vantrel::VtNode& node, const std::string& name, vantrel::VtAction::LegacyTrigger trigger) {
  auto* action = node.add_legacy_actions();
  action->set_trigger(trigger);
  action->set_action_name(name);
  return action;
}

struct LegacyActionsTest : ::testing::Test {
  testing::SeededEnvironment env;
};

TEST_F(LegacyActionsTest, OneTreePerTriggerInFirstSeenOrder) {
  auto node = makeNode(vantrel::Button, "b");
  addAction(node, "A", vantrel::VtAction::ON_TAP);
  addAction(node, "B", vantrel::VtAction::ON_TAP);
  addAction(node, "C", vantrel::VtAction::ON_PAGE_LOAD);
  recursiveUpdateNodeLegacyActions(node, env.environment);
  ASSERT_EQ(node.trigger_actions_size(), 2);
  EXPECT_TRUE(node.legacy_actions().empty());
  EXPECT_EQ(node.trigger_actions(0).trigger().trigger_type(), vantrel::ON_TAP);
  EXPECT_EQ(node.trigger_actions(1).trigger().trigger_type(), vantrel::ON_INIT_STATE);
  const auto& tap = node.trigger_actions(0).root_action();
  EXPECT_EQ(tap.action().action_name(), "A");
  EXPECT_EQ(tap.follow_up_action().action().action_name(), "B");
  EXPECT_FALSE(tap.follow_up_action().has_follow_up_action());
  EXPECT_TRUE(tap.action().legacy_has_been_updated());
  EXPECT_EQ(tap.key().size(), 8u);
  EXPECT_FALSE(tap.action().key().empty());
  // Running again changes nothing.
  const std::string once = node.SerializeAsString();
  recursiveUpdateNodeLegacyActions(node, env.environment);
  EXPECT_EQ(node.SerializeAsString(), once);
}

TEST_F(LegacyActionsTest, NegatedActionsGoToTheFalseBranch) {
  auto node = makeNode(vantrel::Button, "b");
  const auto c = condition("c");
  auto negated = c;
  negated.add_legacy_reducers()->mutable_operation()->mutable_negate();
  *addAction(node, "A", vantrel::VtAction::ON_TAP)->mutable_conditional_execution()->mutable_should_execute() = c;
  *addAction(node, "B", vantrel::VtAction::ON_TAP)->mutable_conditional_execution()->mutable_should_execute() = negated;
  *addAction(node, "C", vantrel::VtAction::ON_TAP)->mutable_conditional_execution()->mutable_should_execute() = c;
  updateNodeLegacyActions(node, env.environment);
  ASSERT_EQ(node.trigger_actions_size(), 1);
  const auto& root = node.trigger_actions(0).root_action();
  ASSERT_TRUE(root.has_condition_actions());
  EXPECT_FALSE(root.has_follow_up_action());
  const auto& conditions = root.condition_actions();
  ASSERT_EQ(conditions.true_actions_size(), 1);
  EXPECT_EQ(conditions.true_actions(0).condition().variable().legacy_node_key(), "c");
  EXPECT_TRUE(conditions.true_actions(0).condition().variable().legacy_reducers().empty());
  const auto& trueBranch = conditions.true_actions(0).true_action();
  EXPECT_EQ(trueBranch.action().action_name(), "A");
  EXPECT_EQ(trueBranch.follow_up_action().action().action_name(), "C");
  EXPECT_FALSE(trueBranch.follow_up_action().has_follow_up_action());
  EXPECT_EQ(conditions.false_action().action().action_name(), "B");
  EXPECT_FALSE(conditions.false_action().has_follow_up_action());
}

TEST_F(LegacyActionsTest, DifferentConditionsChainTwoConditionNodes) {
  auto node = makeNode(vantrel::Button, "b");
  *addAction(node, "A", vantrel::VtAction::ON_TAP)->mutable_conditional_execution()->mutable_should_execute() =
      condition("c");
  auto* blocking = addAction(node, "B", vantrel::VtAction::ON_TAP);
  *blocking->mutable_conditional_execution()->mutable_should_execute() = condition("d");
  blocking->mutable_conditional_execution()->set_block_subsequent_actions(true);
  updateNodeLegacyActions(node, env.environment);
  const auto& first = node.trigger_actions(0).root_action();
  ASSERT_TRUE(first.follow_up_action().has_condition_actions());
  const auto& second = first.follow_up_action().condition_actions();
  EXPECT_EQ(second.true_actions(0).true_action().action().action_name(), "B");
  EXPECT_TRUE(second.false_action().has_terminate());
}

TEST_F(LegacyActionsTest, ApiCallFailureMovesIntoAConditionNode) {
  auto node = makeNode(vantrel::Button, "b");
  auto* call = addAction(node, "call", vantrel::VtAction::ON_TAP);
  call->mutable_database()->mutable_api_call();
  call->mutable_database()->mutable_on_failure()->set_action_name("fail");
  auto* plain = addAction(node, "plain", vantrel::VtAction::ON_TAP);
  plain->mutable_database()->mutable_api_call();
  plain->mutable_database()->set_block_subsequent_actions_on_failure(true);
  updateNodeLegacyActions(node, env.environment);
  const auto& root = node.trigger_actions(0).root_action();
  EXPECT_FALSE(root.action().database().has_on_failure());
  const std::string name = root.action().output_variable_name();
  ASSERT_EQ(name.size(), 12u);
  EXPECT_EQ(name.rfind("apiOutput", 0), 0u);
  for (char ch : name.substr(9)) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(ch)) || std::isdigit(ch)) << name;
  const auto& check = root.follow_up_action().condition_actions();
  EXPECT_FALSE(check.true_actions(0).has_true_action());
  EXPECT_EQ(check.true_actions(0).condition().variable().operations(0).api_response_field().response_field(),
            vantrel::VtApiResponseField::SUCCEEDED);
  EXPECT_EQ(check.false_action().action().action_name(), "fail");
  // Without follow-up actions the call is left alone.
  const auto& second = root.follow_up_action().follow_up_action();
  EXPECT_EQ(second.action().action_name(), "plain");
  EXPECT_FALSE(second.has_follow_up_action());
  EXPECT_FALSE(second.action().has_output_variable_name());
}

TEST_F(LegacyActionsTest, NodeWithTreesKeepsThemAndLosesLegacyActions) {
  auto node = makeNode(vantrel::Button, "b");
  node.add_trigger_actions()->mutable_root_action()->set_key("kept");
  addAction(node, "A", vantrel::VtAction::ON_TAP);
  updateNodeLegacyActions(node, env.environment);
  ASSERT_EQ(node.trigger_actions_size(), 1);
  EXPECT_EQ(node.trigger_actions(0).root_action().key(), "kept");
  EXPECT_TRUE(node.legacy_actions().empty());
}

}  // namespace
}  // namespace vt::update_project
