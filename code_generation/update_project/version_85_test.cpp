#include "code_generation/update_project/version_85.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_generation/update_project/test_support.h"
#include "gen/helpers/random_key.h"

namespace vt::update_project {
namespace {

using testing::migrateText;

std::string seeded(const std::string& seed) { return generateSeededKey(seed, 6); }

std::vector<std::string> mapKeys(const vantrel::VtWidgetClass& widgetClass) {
  std::vector<std::string> out;
  for (const auto& entry : widgetClass.params()) out.push_back(entry.key());
  return out;
}

std::vector<std::pair<std::string, std::string>> passes(const vantrel::VtPassedParameters& passed) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& entry : passed.parameter_passes()) out.emplace_back(entry.key(), entry.value().param_identifier().key());
  return out;
}

std::string pass(const std::string& mapKey, const std::string& name, const std::string& key = "") {
  std::string id = "name: \"" + name + "\"";
  if (!key.empty()) id += " key: \"" + key + "\"";
  return "parameter_passes { key: \"" + mapKey + "\" value { param_identifier { " + id + " } } } ";
}

// A component "Card" keyed by names, a component keyed by keys already, a
// page using both, a custom widget, and references of every kind.
const std::string kProject = R"(
  widget_classes { key: "c" value { name: "Card"
    params { key: "title" value { identifier { name: "title" } } }
    params { key: "onTap" value { identifier { name: "onTap" } } }
    params { key: "a" value { identifier { name: "a" key: "dup" } } }
    params { key: "b" value { identifier { name: "b" key: "dup" } } }
    node { key: "c" type: Container
      trigger_actions { root_action { action { execute_callback_action { parameter_identifier { name: "onTap" } } }
        follow_up_action { action { execute_callback_action { parameter_identifier { } } } } } }
      props { legacy_overrides { variable { base_variable { widget_class { param_identifier { name: "title" } } } } }
              legacy_overrides { variable { base_variable { widget_class { param_identifier { } } } } }
              legacy_overrides { variable { base_variable { widget_class { param_identifier { name: "lost" } } } } } } } } }
  widget_classes { key: "k" value { name: "Keyed"
    params { key: "abc123" value { identifier { name: "x" key: "abc123" } } }
    node { key: "k" type: Container } } }
  widget_classes { key: "p" value { name: "Home" node { key: "p" type: Scaffold
    children { key: "i" type: Container legacy_component_class_key: "c" parameter_values { )" +
    pass("title", "title") + pass("gone", "gone") + R"( } }
    children { key: "j" type: Container legacy_component_class_key: "k" parameter_values { )" +
    pass("x", "x", "abc123") + R"( } }
    children { key: "e" type: Container legacy_component_class_key: "c" }
    children { key: "w" type: Container custom_widget_name: "MyWidget" parameter_values { )" + pass("size", "size") +
    R"( } }
    children { key: "u" type: Container custom_widget_name: "Unknown" parameter_values { )" + pass("size", "size") +
    R"( } }
    trigger_actions { root_action { action { navigate { legacy_page_node_key: "c" passed_parameters { )" +
    pass("title", "title") + R"( } } }
      follow_up_action { action { trigger_push_notification { notification_data { legacy_widget_class_node_key: "k" )" +
    pass("x", "x", "abc123") + R"( } } } } } } } } }
  custom_code { custom_widgets { identifier { name: "MyWidget" } parameters { identifier { name: "size" } } }
                custom_widgets { identifier { name: "Idle" } parameters { identifier { name: "size" } } } }
  theme { theme_widgets { widget { key: "tw" type: Text props { legacy_overrides { variable { legacy_node_key: "c"
    base_variable { widget_class { param_identifier { name: "title" } } } } } } } } }
)";

TEST(Version85, ParametersKeyedAndReferencesRewritten) {
  auto project = migrateText(kProject, 84, 85);
  const auto& card = project.widget_classes(0).value();
  const std::string title = seeded("Card_title"), onTap = seeded("Card_onTap");
  EXPECT_EQ(mapKeys(card), (std::vector<std::string>{title, onTap, "dup", seeded("Card_b")}));
  EXPECT_EQ(card.params(0).value().identifier().key(), title);
  EXPECT_EQ(mapKeys(project.widget_classes(1).value()), (std::vector<std::string>{"abc123"}));

  const auto& page = project.widget_classes(2).value().node();
  using Passes = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(passes(page.children(0).parameter_values()), (Passes{{title, title}, {"gone", "gone"}}));
  EXPECT_EQ(passes(page.children(1).parameter_values()), (Passes{{"abc123", "abc123"}}));
  EXPECT_FALSE(page.children(2).has_parameter_values());
  const std::string size = seeded("MyWidget_size");
  EXPECT_EQ(passes(page.children(3).parameter_values()), (Passes{{size, size}}));
  EXPECT_EQ(project.custom_code().custom_widgets(0).parameters(0).identifier().key(), size);
  EXPECT_FALSE(project.custom_code().custom_widgets(1).parameters(0).identifier().has_key());
  EXPECT_EQ(passes(page.children(4).parameter_values()), (Passes{{"size", ""}}));

  const auto& navigate = page.trigger_actions(0).root_action();
  EXPECT_EQ(passes(navigate.action().navigate().passed_parameters()), (Passes{{title, title}}));
  EXPECT_EQ(passes(navigate.follow_up_action().action().trigger_push_notification().notification_data()),
            (Passes{{"abc123", "abc123"}}));

  const auto& callbacks = card.node().trigger_actions(0).root_action();
  EXPECT_EQ(callbacks.action().execute_callback_action().parameter_identifier().key(), onTap);
  EXPECT_FALSE(callbacks.follow_up_action().action().execute_callback_action().parameter_identifier().has_key());

  const auto& overrides = card.node().props().legacy_overrides();
  auto variableKey = [](const vantrel::VtVariable& v) { return v.base_variable().widget_class().param_identifier(); };
  EXPECT_EQ(variableKey(overrides[0].variable()).key(), title);
  EXPECT_FALSE(variableKey(overrides[1].variable()).has_key());
  EXPECT_EQ(variableKey(overrides[2].variable()).key(), "lost");
  const auto& themeVariable = project.theme().theme_widgets(0).widget().props().legacy_overrides(0).variable();
  EXPECT_EQ(variableKey(themeVariable).key(), title);
}

TEST(Version85, KeysAreStableAcrossCopies) {
  for (int target : {85, 86}) {
    auto first = migrateText(kProject, 84, target, nullptr, 1);
    auto second = migrateText(kProject, 84, target, nullptr, 2);
    EXPECT_TRUE(messagesEqual(first, second)) << target;
  }
}

TEST(Version85, EqualKeysLeaveOneEntryHoldingTheLaterValue) {
  // Two passes naming the same parameter: one entry at the first place, the later pass in it.
  const std::string input = std::string(R"(widget_classes { key: "c" value { name: "Card"
      params { key: "t" value { identifier { name: "t" key: "tk" } } } node { key: "c" type: Container } } }
    widget_classes { key: "p" value { name: "Home" node { key: "p" type: Scaffold
      children { key: "i" type: Container legacy_component_class_key: "c" parameter_values { )") +
                            R"(parameter_passes { key: "first" value { param_identifier { name: "t" } variable { legacy_node_key: "earlier" } } })" +
                            pass("other", "zz") +
                            R"(parameter_passes { key: "second" value { param_identifier { name: "t" }
                                 variable { legacy_node_key: "later" } } } } } } } })";
  // Version 86 then reads the variable lists: the dropped pass's variable must be gone from them.
  auto project = migrateText(input, 84, 86);
  const auto& values = project.widget_classes(1).value().node().children(0).parameter_values();
  ASSERT_EQ(values.parameter_passes_size(), 2);
  EXPECT_EQ(values.parameter_passes(0).key(), "tk");
  EXPECT_EQ(values.parameter_passes(0).value().variable().node_key_ref().key(), "later");
  EXPECT_EQ(values.parameter_passes(1).key(), "zz");
  EXPECT_EQ(project.update_project_version(), 86);
}

}  // namespace
}  // namespace vt::update_project
