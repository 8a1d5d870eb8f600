#include "code_generation/update_project/versions_89_to_96.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/legacy_overrides.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/test_support.h"
#include "gen/helpers/parameters.h"

namespace vt::update_project {
namespace {

using testing::addClass;
using testing::expectSteps;
using testing::makeNode;
using testing::strings;

TEST(Versions89To96, JsonPathOperationsWithLegacyIdentifierBecomePredefined) {
  vantrel::VtVariable variable;
  variable.add_operations()->mutable_json_path_operation()->set_json_path("$.custom");
  variable.add_operations()->mutable_json_path_operation()->mutable_legacy_defined_path_identifier()->set_name("p");
  std::vector<vantrel::VtVariable*> variables{&variable};
  separateCustomAndPredefinedJsonPathOperations(variables);
  EXPECT_EQ(variable.operations(0).json_path_operation().json_path(), "$.custom");
  ASSERT_TRUE(variable.operations(1).has_predefined_json_path_operation());
  EXPECT_FALSE(variable.operations(1).has_json_path_operation());
  EXPECT_EQ(variable.operations(1).predefined_json_path_operation().defined_path_identifier().name(), "p");
}

TEST(Versions89To96, StateFieldDefaultsBecomeSerializedTexts) {
  struct Case {
    const char* name;
    vantrel::VtBaseDataType type;
    bool list;
    std::optional<std::string> text;
    std::optional<int64_t> colour;
    std::vector<std::string> serialized;
    bool defaultKept;  // the default still carries a value
  };
  const std::vector<Case> cases = {
      {"zero colour", vantrel::Color, false, std::nullopt, 0, {"0x0"}, false},
      {"colour", vantrel::Color, false, std::nullopt, 0xFF00FF00LL, {"0xFF00FF00"}, false},
      {"negative colour is unsigned", vantrel::Color, false, std::nullopt, -1, {"0xFFFFFFFFFFFFFFFF"}, false},
      {"text", vantrel::String, false, "hello", std::nullopt, {"hello"}, false},
      {"empty text of a string", vantrel::String, false, "", std::nullopt, {""}, false},
      {"empty text of an integer", vantrel::Integer, false, "", std::nullopt, {}, true},
      {"integer text", vantrel::Integer, false, "3", std::nullopt, {"3"}, false},
      {"list", vantrel::String, true, "a", std::nullopt, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vantrel::VtProject project;
    auto& widgetClass = addClass(project, "Home", makeNode(vantrel::Scaffold, "page"));
    auto* field = widgetClass.mutable_class_model()->add_state_fields();
    setParameterType(*field->mutable_parameter(), c.type);
    if (c.list) setIsList(*field->mutable_parameter(), true);
    auto* value = field->mutable_parameter()->mutable_default_value();
    if (c.text) value->set_serialized_value(*c.text);
    if (c.colour) value->mutable_color()->set_value(*c.colour);
    MigrationInfo info(project);
    updateWidgetClassStateInitialValues(info);
    const auto& migrated = project.widget_classes(0).value().class_model().state_fields(0);
    EXPECT_EQ(strings(migrated.serialized_default_value()), c.serialized);
    EXPECT_EQ(migrated.parameter().default_value().value_case() != vantrel::VtParameterValue::VALUE_NOT_SET,
              c.defaultKept);
    EXPECT_EQ(migrated.parameter().has_default_value(), !c.list);
  }
}

// Projects of this age hold the type in the legacy fields; the data type comes at version 115.
TEST(Versions89To96, StateFieldDefaultsReadTheLegacyType) {
  const auto stateField = [](const std::string& field) {
    return R"(widget_classes { key: "c" value { name: "c" class_model { state_fields { )" + field + " } } } }";
  };
  expectSteps({
      {"an integer with an empty text keeps it", 89,
       stateField(R"(parameter { legacy_type: Integer default_value { serialized_value: "" } })"),
       stateField(R"(parameter { legacy_type: Integer default_value { serialized_value: "" } })")},
      {"a string with an empty text moves it", 89,
       stateField(R"(parameter { legacy_type: String default_value { serialized_value: "" } })"),
       stateField(R"(parameter { legacy_type: String default_value { } } serialized_default_value: "")")},
      {"a legacy list drops its default", 89,
       stateField(R"(parameter { legacy_type: String legacy_is_list: true default_value { serialized_value: "a" } })"),
       stateField(R"(parameter { legacy_type: String legacy_is_list: true })")},
  });
}

TEST(Versions89To96, DropDownsGainSearchStyleOnlyWhenMissing) {
  vantrel::VtProject project;
  auto page = makeNode(vantrel::Scaffold, "page");
  *page.add_children() = makeNode(vantrel::DropDown, "bare");
  auto* styled = page.add_children();
  *styled = makeNode(vantrel::DropDown, "styled");
  styled->mutable_props()->mutable_drop_down()->mutable_search_text_style()->set_theme_style(vantrel::VtText::TITLE_LARGE);
  addClass(project, "Home", page);
  MigrationInfo info(project);
  updateDropdownSearchTextStyle(info);
  const auto& root = project.widget_classes(0).value().node();
  EXPECT_EQ(root.children(0).props().drop_down().search_text_style().theme_style(), vantrel::VtText::BODY_MEDIUM);
  EXPECT_EQ(root.children(1).props().drop_down().search_text_style().theme_style(), vantrel::VtText::TITLE_LARGE);
  EXPECT_FALSE(root.props().has_drop_down());
}

TEST(Versions89To96, UploadVariablesOfStopRecordActionsChangeType) {
  vantrel::VtAction stop;
  stop.set_key("stop");
  stop.mutable_stop_audio_record();
  vantrel::VtAction other;
  other.set_key("other");
  other.mutable_navigate();
  std::vector<vantrel::VtAction*> actions{&stop, &other};
  auto makeVariable = [](const std::string& key) {
    vantrel::VtVariable variable;
    auto* state = variable.mutable_base_variable()->mutable_widget_state();
    state->set_action_type(vantrel::VtWidgetStateVariable::UPLOAD_DATA);
    state->mutable_action_key_ref()->set_key(key);
    return variable;
  };
  auto toStop = makeVariable("stop"), toOther = makeVariable("other"), toNone = makeVariable("gone");
  std::vector<vantrel::VtVariable*> variables{&toStop, &toOther, &toNone};
  updateStopRecordActionWidgetStateVariables(variables, actions);
  EXPECT_EQ(toStop.base_variable().widget_state().action_type(), vantrel::VtWidgetStateVariable::STOP_RECORD_AUDIO);
  EXPECT_EQ(toOther.base_variable().widget_state().action_type(), vantrel::VtWidgetStateVariable::UPLOAD_DATA);
  EXPECT_EQ(toNone.base_variable().widget_state().action_type(), vantrel::VtWidgetStateVariable::UPLOAD_DATA);
}

TEST(Versions89To96, LooseTestsMoveIntoRootGroupOnce) {
  vantrel::VtProject loose;
  loose.mutable_tests()->add_tests()->set_description("a");
  loose.mutable_tests()->add_tests()->set_description("b");
  MigrationInfo looseInfo(loose);
  moveTestsToGroup(looseInfo);
  EXPECT_TRUE(loose.tests().tests().empty());
  ASSERT_EQ(loose.tests().root_group().tests_size(), 2);
  EXPECT_EQ(loose.tests().root_group().tests(1).description(), "b");

  vantrel::VtProject grouped;
  grouped.mutable_tests()->mutable_root_group()->add_tests()->set_description("in");
  grouped.mutable_tests()->add_tests()->set_description("beside");
  MigrationInfo groupedInfo(grouped);
  moveTestsToGroup(groupedInfo);
  EXPECT_EQ(grouped.tests().tests_size(), 1);
  EXPECT_EQ(grouped.tests().root_group().tests_size(), 1);

  vantrel::VtProject none;
  MigrationInfo noneInfo(none);
  moveTestsToGroup(noneInfo);
  EXPECT_FALSE(none.tests().has_root_group());
}

TEST(Versions89To96, FormFieldReferencesBecomeKeyPathsAndDeletedOnesDrop) {
  vantrel::VtProject project;
  auto page = makeNode(vantrel::Scaffold, "page");
  *page.add_children() = makeNode(vantrel::TextField, "field");
  auto* tree = page.add_trigger_actions()->mutable_root_action();
  auto* reset = tree->mutable_action()->mutable_reset_form_field();
  reset->add_legacy_node_key_refs()->set_key("field");
  reset->add_legacy_node_key_refs()->set_key("deleted");
  auto* clear = tree->mutable_follow_up_action()->mutable_action()->mutable_clear_text_field_action();
  clear->add_legacy_text_field_node_key_refs()->set_key("deleted");
  addClass(project, "page", page);
  MigrationInfo info(project);
  updateResetFormFieldAction(info);
  const auto& root = project.widget_classes(0).value().node().trigger_actions(0).root_action();
  const auto& migratedReset = root.action().reset_form_field();
  EXPECT_TRUE(migratedReset.legacy_node_key_refs().empty());
  ASSERT_EQ(migratedReset.node_key_paths_size(), 1);
  EXPECT_EQ(migratedReset.node_key_paths(0).key_path().rbegin()->key(), "field");
  const auto& migratedClear = root.follow_up_action().action().clear_text_field_action();
  EXPECT_TRUE(migratedClear.legacy_text_field_node_key_refs().empty());
  EXPECT_TRUE(migratedClear.node_key_paths().empty());
}

TEST(Versions89To96, Material3SettingsFilledOnlyWhenAbsent) {
  vantrel::VtProject fresh;
  MigrationInfo freshInfo(fresh);
  updateMaterial3Settings(freshInfo);
  EXPECT_TRUE(fresh.app_settings().material_theme_settings().use_material_2());
  EXPECT_TRUE(fresh.app_settings().material_theme_settings().is_eligible_for_material_2());

  vantrel::VtProject set;
  set.mutable_app_settings()->mutable_material_theme_settings()->set_use_material_2(false);
  MigrationInfo setInfo(set);
  updateMaterial3Settings(setInfo);
  EXPECT_FALSE(set.app_settings().material_theme_settings().use_material_2());
  EXPECT_FALSE(set.app_settings().material_theme_settings().has_is_eligible_for_material_2());
}

TEST(Versions89To96, IconButtonSizeAndItsOverrideMoveOntoTheIcon) {
  vantrel::VtVariable bound;
  bound.mutable_base_variable()->mutable_widget_state();
  vantrel::VtProject project;
  auto page = makeNode(vantrel::Scaffold, "page");
  auto* moved = page.add_children();
  *moved = makeNode(vantrel::IconButton, "moved");
  moved->mutable_props()->mutable_icon_button()->set_legacy_icon_size(30.0);
  auto* overrideOnly = page.add_children();
  *overrideOnly = makeNode(vantrel::IconButton, "overrideOnly");
  overrideOnly->mutable_props()->mutable_icon_button();
  setLegacyOverride(*overrideOnly, "iconButton.legacyIconSize", bound);
  auto* ownSize = page.add_children();
  *ownSize = makeNode(vantrel::IconButton, "ownSize");
  ownSize->mutable_props()->mutable_icon_button()->set_legacy_icon_size(30.0);
  ownSize->mutable_props()->mutable_icon_button()->mutable_legacy_icon()->set_legacy_size(12.0);
  setLegacyOverride(*ownSize, "iconButton.legacyIconSize", bound);
  addClass(project, "Home", page);
  MigrationInfo info(project);
  updateIconButtonIconSize(info);

  auto* root = project.mutable_widget_classes(0)->mutable_value()->mutable_node();
  const auto& first = root->children(0).props().icon_button();
  EXPECT_EQ(first.legacy_icon().legacy_size(), 30.0);
  EXPECT_FALSE(first.has_legacy_icon_size());

  auto* second = root->mutable_children(1);
  EXPECT_EQ(getLegacyOverride(*second, "iconButton.legacyIconSize"), nullptr);
  ASSERT_NE(getLegacyOverride(*second, "iconButton.iconValue.inputValue.legacySize"), nullptr);
  EXPECT_EQ(second->props().legacy_overrides_size(), 1);

  auto* third = root->mutable_children(2);
  EXPECT_EQ(third->props().icon_button().legacy_icon().legacy_size(), 12.0);
  EXPECT_EQ(third->props().icon_button().legacy_icon_size(), 30.0);
  EXPECT_NE(getLegacyOverride(*third, "iconButton.legacyIconSize"), nullptr);
}

}  // namespace
}  // namespace vt::update_project
