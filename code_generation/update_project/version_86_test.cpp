#include "code_generation/update_project/version_86.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_generation/update_project/test_support.h"

namespace vt::update_project {
namespace {

using testing::expectStepResult;
using testing::migrateText;

std::string page(const std::string& inner) {
  return R"(widget_classes { key: "p" value { name: "Home" node { key: "p" type: Scaffold )" + inner + " } } } ";
}

std::string overrideVariable(const std::string& variable) {
  return page("props { legacy_overrides { variable { " + variable + " } } }");
}

std::string action(const std::string& body) { return page("trigger_actions { root_action { action { " + body + " } } }"); }

struct Case {
  const char* name;
  std::string input;
  std::string expected;
};

const std::vector<Case>& conversionCases() {
  static const std::vector<Case> cases = {
      {"a variable's node, action and action component keys",
       overrideVariable(R"(legacy_node_key: "n" legacy_action_component_key: "ac"
           base_variable { widget_state { legacy_action_key: "a" action_key_ref { key: "old" } } })"),
       overrideVariable(R"(node_key_ref { key: "n" } action_component_key_ref { key: "ac" }
           base_variable { widget_state { action_key_ref { key: "a" } } })")},
      {"an empty legacy text leaves both fields", overrideVariable(R"(legacy_node_key: "" base_variable { action_output { } })"),
       overrideVariable(R"(legacy_node_key: "" base_variable { action_output { } })")},
      {"a key path appends after the references held, empty texts included",
       overrideVariable(R"(base_variable { action_output { legacy_action_key: "o" } }
           component_node_path { key_path { key: "x" } legacy_key_path: "a" legacy_key_path: "" })"),
       overrideVariable(R"(base_variable { action_output { action_key_ref { key: "o" } } }
           component_node_path { key_path { key: "x" } key_path { key: "a" } key_path { key: "" } })")},
      {"managers and action components of classes and app state",
       R"(widget_classes { key: "p" value { name: "Home" class_model {
            database_request_managers { legacy_original_node_key: "n1" }
            action_components_config { action_components { actions { root_action { action {
              navigate { passed_parameters { legacy_widget_class_node_key: "c1" } } } } } } } }
          node { key: "p" type: Scaffold } } }
          widget_classes { key: "q" value { name: "Bare" node { key: "q" type: Scaffold } } }
          app_state { database_request_managers { legacy_original_node_key: "n2" }
            action_components_config { action_components { actions { root_action { action {
              bottom_sheet { passed_parameters { legacy_widget_class_node_key: "c2" } } } } } } } })",
       R"(widget_classes { key: "p" value { name: "Home" class_model {
            database_request_managers { original_node_key_ref { key: "n1" } }
            action_components_config { action_components { actions { root_action { action {
              navigate { passed_parameters { widget_class_node_key_ref { key: "c1" } } } } } } } } }
          node { key: "p" type: Scaffold } } }
          widget_classes { key: "q" value { name: "Bare" node { key: "q" type: Scaffold } } }
          app_state { database_request_managers { original_node_key_ref { key: "n2" } }
            action_components_config { action_components { actions { root_action { action {
              bottom_sheet { passed_parameters { widget_class_node_key_ref { key: "c2" } } } } } } } } })"},
      {"node fields",
       page(R"(children { key: "f" type: Form props { form { validations { legacy_node_key: "t1" } validations { } } } }
           children { key: "l" type: ListView legacy_component_class_key: "c"
             props { empty_list_widget { legacy_component_class_node_key: "e" } }
             child_property_map { key: "a" value { legacy_keys: "k1" legacy_keys: "k2" } }
             child_property_map { key: "b" value { key_refs { key: "kept" } } }
             parameter_values { legacy_widget_class_node_key: "c" } }
           children { key: "r" type: Container props { refresh_indicator_widget { loading_widget {
             legacy_component_class_node_key: "lw" } } } })"),
       page(R"(children { key: "f" type: Form props { form { validations { node_key_ref { key: "t1" } } validations { } } } }
           children { key: "l" type: ListView component_class_key_ref { key: "c" }
             props { empty_list_widget { component_class_node_key_ref { key: "e" } } }
             child_property_map { key: "a" value { key_refs { key: "k1" } key_refs { key: "k2" } } }
             child_property_map { key: "b" value { key_refs { key: "kept" } } }
             parameter_values { widget_class_node_key_ref { key: "c" } } }
           children { key: "r" type: Container props { refresh_indicator_widget { loading_widget {
             component_class_node_key_ref { key: "lw" } } } } })")},
      {"actions, nested ones included",
       page(R"(trigger_actions { root_action { action { navigate { legacy_page_node_key: "pg" page_node_key_ref { key: "stale" } } }
           follow_up_action { action { stop_periodic { legacy_timer_action_key: "tm" } }
           follow_up_action { action { clear_signature { signature_node_key_refs { key: "s0" } legacy_signature_node_keys: "s1" } }
           follow_up_action { action { set_form_field { form_field_info { legacy_node_key: "ff" } } }
           follow_up_action { action { animation { lottie_animation { legacy_animation_key: "lt" } } }
           follow_up_action { action { auth { legacy_email_field_key: "em" phone_field_key: "ph" } }
           follow_up_action { action { alert_dialog { custom_dialog { legacy_component_class_node_key: "dlg" } } } } } } } } } } })"),
       page(R"(trigger_actions { root_action { action { navigate { page_node_key_ref { key: "pg" } } }
           follow_up_action { action { stop_periodic { timer_action_key_ref { key: "tm" } } }
           follow_up_action { action { clear_signature { signature_node_key_refs { key: "s0" } signature_node_key_refs { key: "s1" } } }
           follow_up_action { action { set_form_field { form_field_info { legacy_node_key_ref { key: "ff" } } } }
           follow_up_action { action { animation { lottie_animation { animation_node_key_ref { key: "lt" } } } }
           follow_up_action { action { auth { email_field_key_ref { key: "em" } phone_field_key: "ph" } }
           follow_up_action { action { alert_dialog { custom_dialog { component_class_node_key_ref { key: "dlg" } } } } } } } } } } } })")},
  };
  return cases;
}

TEST(Version86, KeyTextsBecomeReferences) {
  for (const auto& c : conversionCases()) {
    SCOPED_TRACE(c.name);
    expectStepResult(86, c.input, c.expected);
  }
}

// Navigations in a page tree, inside another action and in a theme widget.
const std::string kNavigations =
    page(R"(trigger_actions { root_action { action { navigate { legacy_page_node_key: "a" } } } }
            trigger_actions { root_action { action { snack_bar { sub_action { show_sub_action: true action { navigate { legacy_page_node_key: "b" } } } } } } })") +
    R"(theme { theme_widgets { widget { key: "tw" type: Button legacy_component_class_key: "kept"
         trigger_actions { root_action { action { navigate { legacy_page_node_key: "c" } } } } } } })";

TEST(Version86, EveryNavigationLosesItsLegacyKey) {
  auto project = migrateText(kNavigations, 85, 86);
  const auto& root = project.widget_classes(0).value().node();
  const auto& first = root.trigger_actions(0).root_action().action().navigate();
  EXPECT_FALSE(first.has_legacy_page_node_key());
  EXPECT_EQ(first.page_node_key_ref().key(), "a");
  const auto& nested = root.trigger_actions(1).root_action().action().snack_bar().sub_action().action().navigate();
  EXPECT_FALSE(nested.has_legacy_page_node_key());
  EXPECT_EQ(nested.page_node_key_ref().key(), "b");
  const auto& themeNode = project.theme().theme_widgets(0).widget();
  EXPECT_EQ(themeNode.trigger_actions(0).root_action().action().navigate().page_node_key_ref().key(), "c");
  // The node walk leaves theme widgets' own node fields.
  EXPECT_EQ(themeNode.legacy_component_class_key(), "kept");
}

TEST(Version86, NavigationsMadeFromFlatLegacyActionsAreConverted) {
  const std::string input = page(R"(children { key: "b" type: Button
      legacy_actions { trigger: ON_TAP navigate { legacy_page_node_key: "target" } } })");
  auto project = migrateText(input, 0, 86);
  const auto& button = project.widget_classes(0).value().node().children(0);
  ASSERT_EQ(button.trigger_actions_size(), 1) << button.DebugString();
  const auto& navigate = button.trigger_actions(0).root_action().action().navigate();
  EXPECT_FALSE(navigate.has_legacy_page_node_key());
  EXPECT_EQ(navigate.page_node_key_ref().key(), "target");
}

TEST(Version86, SecondRunChangesNothing) {
  std::vector<std::string> inputs = {kNavigations};
  for (const auto& c : conversionCases()) inputs.push_back(c.input);
  for (const auto& input : inputs) {
    auto once = migrateText(input, 85, 86);
    std::string text;
    ASSERT_TRUE(google::protobuf::TextFormat::PrintToString(once, &text));
    auto twice = migrateText(text, 85, 86);
    EXPECT_TRUE(messagesEqual(once, twice)) << twice.DebugString();
  }
}

}  // namespace
}  // namespace vt::update_project
