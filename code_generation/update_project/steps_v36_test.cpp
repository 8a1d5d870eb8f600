#include "code_generation/update_project/steps_v36.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

using testing::migrateText;

struct Case {
  const char* name;
  std::string input;     // at version 35
  std::string expected;  // at version 36
};

const std::string kComponentByName = R"(widget_classes { key: "Comp" value { name: "Comp" node { key: "c1" type: Container } } } )";
const std::string kComponentByKey = R"(widget_classes { key: "c1" value { name: "Comp" node { key: "c1" type: Container } } } )";

std::string homeByName(const std::string& inner) {
  return R"(widget_classes { key: "Home" value { name: "Home" node { key: "h1" type: Scaffold )" + inner + " } } } ";
}
std::string homeByKey(const std::string& inner) {
  return R"(widget_classes { key: "h1" value { name: "Home" node { key: "h1" type: Scaffold )" + inner + " } } } ";
}

TEST(Steps36, ClassesAndPointersByRootNodeKey) {
  const Case cases[] = {
      {"classes keyed by root key; page and component lists by key, unknown names dropped; auth pages",
       homeByName("") + kComponentByName + R"(legacy_pages: "Home" legacy_pages: "Nope" legacy_components: "Comp"
          auth_page_info { legacy_home_page_name: "Home" legacy_sign_in_page_name: "Gone" })",
       homeByKey("") + kComponentByKey + R"(page_keys: "h1" component_keys: "c1"
          auth_page_info { home_page_node_key_ref { key: "h1" } sign_in_page_node_key_ref { key: "" } })"},
      {"nav bar order by key, unknown names dropped",
       homeByName("") + R"(nav_bar { legacy_page_order: "Nope" legacy_page_order: "Home" })",
       homeByKey("") + R"(page_keys: "h1" nav_bar { legacy_page_key_order: "h1" })"},
      {"two classes with one root key: the later one stays",
       R"(widget_classes { key: "A" value { name: "A" node { key: "r" type: Scaffold } } }
          widget_classes { key: "B" value { name: "B" description: "later" node { key: "r" type: Scaffold } } })",
       R"(widget_classes { key: "r" value { name: "B" description: "later" node { key: "r" type: Scaffold } } } page_keys: "r")"},
      {"node, empty-list widget, passed parameters and loading widget pointers",
       homeByName(R"(children { key: "i" type: Container legacy_vt_widget_class: "Comp" parameter_values { legacy_vt_widget_class: "Comp" } }
                    children { key: "l" type: ListView props { empty_list_widget { legacy_component_class_name: "Comp" }
                      query_loading_widget { loading_widget { legacy_component_class_name: "Nope" } } } })") +
           kComponentByName,
       homeByKey(R"(children { key: "i" type: Container legacy_component_class_key: "c1" parameter_values { legacy_widget_class_node_key: "c1" } }
                   children { key: "l" type: ListView props { empty_list_widget { legacy_component_class_node_key: "c1" }
                     query_loading_widget { loading_widget { legacy_component_class_node_key: "" } } } })") +
           kComponentByKey + R"(page_keys: "h1" component_keys: "c1")"},
      {"actions of legacy triggers, legacy condition branches and form validations",
       homeByName(R"(trigger_actions { legacy_trigger_type: ON_TAP root_action {
                      action { navigate { legacy_page_name: "Nope" } }
                      follow_up_action { condition_actions { legacy_true_action { action { bottom_sheet { legacy_component_class_name: "Comp" } } } } } } }
                    children { key: "f" type: Form props { form { validations { drop_down { on_validation_error {
                      action_on_error { auth { legacy_sms_code_verify_page_name: "Home" } } } } } } } })") +
           kComponentByName,
       homeByKey(R"(trigger_actions { legacy_trigger_type: ON_TAP root_action {
                     action { navigate { legacy_page_node_key: "" } }
                     follow_up_action { condition_actions { legacy_true_action { action { bottom_sheet { legacy_component_class_node_key: "c1" } } } } } } }
                   children { key: "f" type: Form props { form { validations { drop_down { on_validation_error {
                     action_on_error { auth { legacy_sms_code_verify_page_node_key: "h1" } } } } } } } })") +
           kComponentByKey + R"(page_keys: "h1" component_keys: "c1")"},
      {"theme widget and template roots",
       kComponentByName + R"(theme { theme_widgets { widget { key: "tw" legacy_vt_widget_class: "Comp" } } theme_widgets { } }
          templates { nodes { node { key: "tn" legacy_vt_widget_class: "Comp" } } nodes { } })",
       kComponentByKey + R"(component_keys: "c1" theme { theme_widgets { widget { key: "tw" legacy_component_class_key: "c1" } } theme_widgets { } }
          templates { nodes { node { key: "tn" legacy_component_class_key: "c1" } } nodes { } })"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto actual = migrateText(c.input, 35, 36);
    auto expected = migrateText(c.expected, 36, 36);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

TEST(Steps36, ALaterClassWithTheSameRootKeyTakesTheEarliersPlace) {
  auto project = migrateText(R"(widget_classes { key: "A" value { name: "A" node { key: "r" type: Scaffold } } }
                            widget_classes { key: "M" value { name: "M" node { key: "m" type: Scaffold } } }
                            widget_classes { key: "B" value { name: "B" node { key: "r" type: Scaffold } } })",
                         35, 36);
  ASSERT_EQ(project.widget_classes_size(), 2);
  EXPECT_EQ(project.widget_classes(0).key(), "r");
  EXPECT_EQ(project.widget_classes(0).value().name(), "B");
  EXPECT_EQ(project.widget_classes(1).key(), "m");
  EXPECT_EQ(testing::strings(project.page_keys()), (std::vector<std::string>{"r", "m"}));
}

}  // namespace
}  // namespace vt::update_project
