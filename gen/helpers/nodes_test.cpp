#include "gen/helpers/nodes.h"

#include <gtest/gtest.h>

#include "gen/schema.h"

namespace vt {
namespace {

using vantrel::VtNode;

TEST(Nodes, Classification) {
  VtNode page;
  page.set_key("p");
  page.set_type(vantrel::Scaffold);
  page.mutable_component_class_key_ref()->set_key("comp");
  EXPECT_TRUE(isPage(page));
  EXPECT_FALSE(isComponent(page));  // a scaffold is a page even with a class key
  EXPECT_EQ(widgetClassKeyRef(page).key(), "p");

  VtNode instance;
  instance.set_key("i");
  instance.mutable_component_class_key_ref()->set_key("comp");
  instance.mutable_component_class_key_ref()->set_dependency_project_id("lib");
  EXPECT_TRUE(isComponent(instance));
  EXPECT_EQ(widgetClassKeyRef(instance).dependency_project_id(), "lib");

  VtNode dummy;
  dummy.set_is_dummy_root(true);
  dummy.set_type(vantrel::Column);
  EXPECT_TRUE(isWidgetClass(dummy));
  EXPECT_FALSE(isPage(dummy));

  VtNode withEmptyTree;
  withEmptyTree.add_trigger_actions();
  EXPECT_FALSE(hasActions(withEmptyTree));
  withEmptyTree.mutable_trigger_actions(0)->mutable_root_action();
  EXPECT_TRUE(hasActions(withEmptyTree));
}

TEST(Nodes, DisplayName) {
  vantrel::VtProject project;
  auto* entry = project.add_widget_classes();
  entry->set_key("comp");
  entry->mutable_value()->set_name("Card");

  VtNode node;
  node.set_type(vantrel::Button);
  EXPECT_EQ(getDisplayName(node, project), "Button");
  node.mutable_widget_builder_identifier()->set_key("wb");
  EXPECT_EQ(getDisplayName(node, project), "WidgetBuilder");
  node.mutable_custom_widget_identifier()->set_name("MyWidget");
  EXPECT_EQ(getDisplayName(node, project), "MyWidget");
  node.mutable_component_class_key_ref()->set_key("missing");
  EXPECT_EQ(componentClassName(node, project), std::nullopt);
  EXPECT_EQ(getDisplayName(node, project), "MyWidget");
  node.mutable_component_class_key_ref()->set_key("comp");
  EXPECT_EQ(getDisplayName(node, project), "Card");
  node.set_name("Named");
  EXPECT_EQ(getDisplayName(node, project), "Named");
  EXPECT_EQ(getDisplayName(VtNode(), project), "");
}

TEST(Nodes, EventNames) {
  VtNode button;
  button.set_key("btnKey");
  button.set_type(vantrel::Button);
  EXPECT_EQ(eventName(button), "btnKey");  // no text value
  button.mutable_props()->mutable_button()->mutable_text()->mutable_text_value()->set_input_value("sign up");
  EXPECT_EQ(eventName(button), "SIGN_UP_BTN");
  button.set_name("Signup");
  EXPECT_EQ(eventName(button), "Signup");

  VtNode iconButton;
  iconButton.set_type(vantrel::IconButton);
  iconButton.mutable_props()->mutable_icon_button()->mutable_icon_value()->mutable_input_value()
      ->mutable_icon_data_value()->mutable_input_value()->set_name("home");
  EXPECT_EQ(eventName(iconButton), "home_ICN");
  iconButton.mutable_props()->mutable_icon_button()->clear_icon_value();
  EXPECT_EQ(eventName(iconButton), "_ICN");
}

TEST(Nodes, TranslationPaths) {
  VtNode node;
  auto* text = node.mutable_props()->mutable_text();  // props field 2
  text->mutable_text_value()->set_input_value("hi");  // VtText field 26
  const struct {
    std::vector<int> path;
    std::optional<std::vector<int>> translation;
    bool toStringValue;
  } cases[] = {
      {{2, 26, 1}, std::vector<int>{2, 15}, true},
      {{2, 26}, std::vector<int>{2, 15}, false},
      {{2}, std::nullopt, false},
      {{2, 26, 3}, std::nullopt, false},             // most recent value unset
      {{9, 1}, std::nullopt, false},                 // no button
  };
  for (const auto& c : cases) {
    EXPECT_EQ(getTranslationIdPathInVtText(node, c.path), c.translation);
    EXPECT_EQ(isPathToTextStringValue(node, c.path), c.toStringValue);
  }
}

TEST(Nodes, CopiesAndChildrenOrder) {
  VtNode node;
  node.set_type(vantrel::Scaffold);
  for (auto type : {vantrel::Column, vantrel::FloatingActionButton, vantrel::AppBar, vantrel::AppBar}) {
    node.add_children()->set_type(type);
  }
  node.add_trigger_actions();
  node.mutable_edit_metadata();
  const VtNode copy = copyWithout(node, true, false);
  EXPECT_EQ(copy.trigger_actions_size(), 0);
  EXPECT_EQ(copy.children_size(), 4);
  EXPECT_EQ(node.trigger_actions_size(), 1);
  EXPECT_FALSE(copyWithoutMetadata(node).has_edit_metadata());

  const auto order = getChildrenForAiSerialization(node);
  ASSERT_EQ(order.size(), 3u);  // the second app bar is left out
  EXPECT_EQ(order[0], &node.children(2));
  EXPECT_EQ(order[1], &node.children(1));
  EXPECT_EQ(order[2], &node.children(0));
}

TEST(Nodes, ReferencesAndVariables) {
  vantrel::VtNodeKeyReference ref;
  ref.set_key("k");
  ref.set_dependency_project_id("lib1");
  EXPECT_EQ(getDependenciesMapKey(ref, "other"), "lib1_k");
  EXPECT_EQ(getDependenciesMapKey(ref, "lib1"), "k");
  ref.clear_dependency_project_id();
  EXPECT_EQ(getDependenciesMapKey(ref, "other"), "k");

  NodeKeyRefs refs;
  addAllKeys(refs, {"a", "b", "a"});
  EXPECT_TRUE(containsNode(refs, "b"));
  removeNode(refs, "a");
  EXPECT_EQ(toNodeKeys(refs), std::vector<std::string>{"b"});

  vantrel::VtVariable variable;
  variable.mutable_node_key_ref()->set_dependency_project_id("lib");
  setVariableNodeKey(variable, "n");
  EXPECT_EQ(variableNodeKey(variable), "n");
  EXPECT_FALSE(variable.node_key_ref().has_dependency_project_id());
  EXPECT_FALSE(isVariableSet(variable));
  variable.set_source(vantrel::GLOBAL_PROPERTIES);
  variable.mutable_function_call();
  EXPECT_TRUE(isVariableSet(variable));
}

}  // namespace
}  // namespace vt
