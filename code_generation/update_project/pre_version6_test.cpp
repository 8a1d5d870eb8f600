#include "code_generation/update_project/pre_version6.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_node.h"
#include "code_generation/update_project/update_project.h"

namespace vt::update_project {
namespace {

using testing::addClass;
using testing::ints;
using testing::makeNode;

// A project of the oldest schema holding each legacy form version 5 converts.
vantrel::VtProject legacyProject() {
  vantrel::VtProject project;
  // A page with a text field, a drop-down, chips, a checkbox tile, an icon
  // button and flat legacy actions.
  auto page = makeNode(vantrel::Scaffold, "page");
  auto* field = page.add_children();
  *field = makeNode(vantrel::TextField, "field");
  field->mutable_props()->mutable_text_field()->set_legacy_initial_text("Type here");
  field->mutable_props()->mutable_text_field()->mutable_input_decoration()->set_legacy_hint_text("Hint");
  auto* bound = field->mutable_props()->add_legacy_overrides();
  bound->add_tag_path(17);
  bound->add_tag_path(5);
  bound->mutable_variable()->set_legacy_display_name("bound");
  auto* dropDown = page.add_children();
  *dropDown = makeNode(vantrel::DropDown, "drop");
  dropDown->mutable_props()->mutable_drop_down()->add_legacy_options("A");
  dropDown->mutable_props()->mutable_drop_down()->add_legacy_options("B");
  auto* chips = page.add_children();
  *chips = makeNode(vantrel::ChoiceChips, "chips");
  chips->mutable_props()->mutable_choice_chips()->add_options()->set_legacy_label("One");
  chips->mutable_props()->mutable_choice_chips()->add_options();
  auto* tile = page.add_children();
  *tile = makeNode(vantrel::CheckboxListTile, "tile");
  tile->mutable_props()->mutable_checkbox_list_tile();
  auto* iconButton = page.add_children();
  *iconButton = makeNode(vantrel::IconButton, "ib");
  iconButton->mutable_props()->mutable_icon_button();
  // Flat legacy actions become trigger trees.
  auto* tap = iconButton->add_legacy_actions();
  tap->set_trigger(vantrel::VtAction::ON_TAP);
  tap->set_action_name("open");
  auto* press = iconButton->add_legacy_actions();
  press->set_trigger(vantrel::VtAction::ON_LONG_PRESS);
  press->set_action_name("hold");
  // Actions of an existing tree in their legacy forms: date picker, scanner text, Lottie animation.
  auto* triggers = page.add_trigger_actions();
  triggers->mutable_trigger()->set_trigger_type(vantrel::ON_TAP);  // unset triggers are dropped later
  auto* tree = triggers->mutable_root_action();
  tree->mutable_action()->mutable_date_picker();
  auto* scan = tree->mutable_follow_up_action();
  scan->mutable_action()->mutable_barcode_scanner()->set_legacy_cancel_button_text("Cancel");
  scan->mutable_follow_up_action()->mutable_action()->mutable_lottie_animation();
  addClass(project, "Home", page);

  // A component of the oldest form: its root is a real widget, referred to by key.
  auto row = makeNode(vantrel::Row, "k");
  row.set_name("Header");
  auto* child = row.add_children();
  *child = makeNode(vantrel::Button, "btn");
  auto* sheet = child->add_legacy_actions();
  sheet->set_trigger(vantrel::VtAction::ON_TAP);
  sheet->mutable_bottom_sheet()->set_legacy_component_class_node_key("k");
  auto* childProps = row.add_child_property_map();
  childProps->set_key("children");
  childProps->mutable_value()->add_legacy_keys("k");
  childProps->mutable_value()->add_legacy_keys("other");
  addClass(project, "Header", row);

  // A page elsewhere that refers to the component root keeps its reference.
  auto other = makeNode(vantrel::Scaffold, "other");
  auto* away = other.add_legacy_actions();
  away->set_trigger(vantrel::VtAction::ON_TAP);
  away->mutable_bottom_sheet()->set_legacy_component_class_node_key("k");
  addClass(project, "Other", other);

  project.mutable_app_settings()->mutable_permissions_settings()->add_permission_messages()->set_legacy_message(
      "We need it");
  auto* reducer = project.mutable_app_state()->add_fields()->mutable_parameter();
  (void)reducer;
  return project;
}

TEST(PreVersion6Test, ConvertsEveryLegacyForm) {
  testing::SeededEnvironment env;
  vantrel::VtProject project = legacyProject();
  UpdateProjectOptions options;
  options.environment = &env.environment;
  ASSERT_TRUE(updateProjectProto(project, options).ok);
  EXPECT_EQ(project.update_project_version(), 189);

  const auto& page = project.widget_classes(0).value().node();
  const auto& field = page.children(0).props();
  // The text moved to a translatable text, whose binding then moved into its
  // typed value; the display name left the binding on the way.
  EXPECT_TRUE(field.text_field().initial_text().text_value().has_variable());
  EXPECT_FALSE(field.text_field().initial_text().text_value().variable().has_legacy_display_name());
  EXPECT_FALSE(field.text_field().has_legacy_initial_text());
  EXPECT_FALSE(field.text_field().initial_text().has_legacy_text());
  EXPECT_EQ(field.text_field().input_decoration().hint_text().text_value().input_value(), "Hint");
  ASSERT_EQ(field.legacy_overrides_size(), 0);  // re-pointed, then consumed by the property migration

  const auto& dropDown = page.children(1).props().drop_down();
  EXPECT_TRUE(dropDown.legacy_options_labels().empty());
  ASSERT_EQ(dropDown.options_labels().values_size(), 2);
  EXPECT_EQ(dropDown.options_labels().values(0).translatable_text().text_value().input_value(), "A");
  EXPECT_TRUE(dropDown.legacy_options().empty());

  const auto& chips = page.children(2).props().choice_chips();
  EXPECT_EQ(chips.options(0).label().text_value().input_value(), "One");
  EXPECT_FALSE(chips.options(1).has_label());
  EXPECT_EQ(chips.child_alignment(), vantrel::wrap_start);

  EXPECT_EQ(page.children(3).props().checkbox_list_tile().checkbox_border_color_value().input_value().value(),
            0xFF707070);

  const auto& iconButton = page.children(4);
  EXPECT_EQ(iconButton.props().icon_button().border_radius_value().input_value(), 30);
  ASSERT_EQ(iconButton.trigger_actions_size(), 2);
  EXPECT_EQ(iconButton.trigger_actions(0).root_action().action().action_name(), "open");
  EXPECT_EQ(iconButton.trigger_actions(1).trigger().trigger_type(), vantrel::ON_LONG_PRESS);
  const auto& tree = page.trigger_actions(0).root_action();
  EXPECT_TRUE(tree.action().date_picker().allow_past());
  EXPECT_EQ(tree.follow_up_action().action().barcode_scanner().cancel_button_text().text_value().input_value(),
            "Cancel");
  EXPECT_EQ(tree.follow_up_action().follow_up_action().action().animation().animation_type(),
            vantrel::VtAnimationAction::LOTTIE_ANIMATION_ACTION);

  const auto& component = project.widget_classes(1);
  EXPECT_EQ(component.value().name(), "Header");
  const auto& wrapper = component.value().node();
  EXPECT_EQ(component.key(), wrapper.key());  // keyed by its root since version 36
  EXPECT_TRUE(wrapper.is_dummy_root());
  EXPECT_EQ(wrapper.type(), vantrel::Container);
  EXPECT_EQ(wrapper.name(), "Header");
  EXPECT_EQ(wrapper.key().rfind("Container_", 0), 0u);
  ASSERT_EQ(wrapper.children_size(), 1);
  const auto& row = wrapper.children(0);
  EXPECT_EQ(row.key(), "k");
  EXPECT_EQ(row.name(), "");
  std::vector<std::string> keys;
  for (const auto& ref : row.child_property_map(0).value().key_refs()) keys.push_back(ref.key());
  EXPECT_EQ(keys, (std::vector<std::string>{wrapper.key(), "other"}));
  EXPECT_EQ(row.children(0).trigger_actions(0).root_action().action().bottom_sheet().component_class_node_key_ref().key(),
            wrapper.key());
  EXPECT_EQ(project.widget_classes(2).value().node().trigger_actions(0).root_action().action().bottom_sheet()
                .component_class_node_key_ref().key(),
            "k");

  EXPECT_EQ(project.theme().loading_indicator_style().diameter(), 50.0);
  EXPECT_EQ(project.app_settings().splash_image().fit(), vantrel::VT_BOX_FIT_COVER);
  const auto& permission = project.app_settings().permissions_settings().permission_messages(0);
  EXPECT_FALSE(permission.has_legacy_message());
  EXPECT_EQ(permission.message().text_value().input_value(), "We need it");
  EXPECT_EQ(permission.message().translation_identifier().key().size(), 8u);
}

TEST(PreVersion6Test, SeededRunsAreRepeatable) {
  vantrel::VtProject a = legacyProject();
  vantrel::VtProject b = legacyProject();
  for (auto* project : {&a, &b}) {
    testing::SeededEnvironment env;
    UpdateProjectOptions options;
    options.environment = &env.environment;
    ASSERT_TRUE(updateProjectProto(*project, options).ok);
  }
  EXPECT_EQ(a.SerializeAsString(), b.SerializeAsString());
}

vantrel::VtNode validatedField(const std::string& key, bool automatic) {
  auto field = makeNode(vantrel::TextField, key);
  auto* validation = field.mutable_props()->mutable_text_field()->mutable_validation();
  validation->set_is_required(true);
  if (automatic) validation->set_automatic_validation(true);
  return field;
}

TEST(PreVersion6Test, ValidatedTextFieldsGetASurroundingForm) {
  struct Case {
    const char* name;
    bool bodyHasKeyRef;
  };
  for (const Case& c : {Case{"body found", true}, Case{"no key reference", false}}) {
    testing::SeededEnvironment env;
    vantrel::VtProject project;
    auto page = makeNode(vantrel::Scaffold, "page");
    *page.add_children() = makeNode(vantrel::AppBar, "bar");
    auto* body = page.add_children();
    *body = makeNode(vantrel::Column, "body");
    *body->add_children() = validatedField("f1", false);
    *body->add_children() = validatedField("f2", true);
    auto* entry = page.add_child_property_map();
    entry->set_key("body");
    entry->mutable_value()->add_legacy_keys("body");
    if (c.bodyHasKeyRef) entry->mutable_value()->add_key_refs()->set_key("body");
    addClass(project, "page", page);
    UpdateProjectOptions options;
    options.environment = &env.environment;
    ASSERT_TRUE(updateProjectProto(project, options).ok);

    const auto& root = project.widget_classes(0).value().node();
    ASSERT_EQ(root.children_size(), 2) << c.name;
    if (!c.bodyHasKeyRef) {
      EXPECT_EQ(root.children(1).key(), "body") << c.name;
      EXPECT_TRUE(root.children(1).children(0).props().text_field().has_validation()) << c.name;
      continue;
    }
    const auto& form = root.children(1);
    EXPECT_EQ(form.type(), vantrel::Form);
    EXPECT_EQ(form.key().rfind("Form_", 0), 0u);
    const auto& refs = root.child_property_map(0).value().key_refs();
    ASSERT_FALSE(refs.empty());
    EXPECT_EQ(refs[refs.size() - 1].key(), form.key());
    ASSERT_EQ(form.children_size(), 1);
    EXPECT_EQ(form.children(0).key(), "body");
    const auto& validations = form.props().form().validations();
    ASSERT_EQ(validations.size(), 2);
    EXPECT_EQ(validations[0].node_key_ref().key(), "f1");
    EXPECT_EQ(validations[1].node_key_ref().key(), "f2");
    EXPECT_EQ(form.props().form().autovalidate_mode(), vantrel::VtForm::ALWAYS);
    EXPECT_FALSE(form.children(0).children(0).props().text_field().has_validation());
    EXPECT_FALSE(form.children(0).children(1).props().text_field().has_validation());
  }
}

TEST(PreVersion6Test, PhoneAuthAndCustomCodeDefaults) {
  testing::SeededEnvironment env;
  vantrel::VtProject project;
  auto page = makeNode(vantrel::Scaffold, "page");
  auto* action = page.add_legacy_actions();
  action->set_trigger(vantrel::VtAction::ON_TAP);
  action->mutable_auth()->set_phone_field_key("phone");
  addClass(project, "page", page);
  auto* function = project.mutable_custom_code()->add_custom_functions();
  function->mutable_return_parameter();
  project.mutable_custom_code()->add_custom_actions()->mutable_return_parameter();
  UpdateProjectOptions options;
  options.environment = &env.environment;
  ASSERT_TRUE(updateProjectProto(project, options).ok);

  const auto& auth = project.widget_classes(0).value().node().trigger_actions(0).root_action().action().auth();
  EXPECT_EQ(auth.phone_variable().source(), vantrel::WIDGET_STATE);
  EXPECT_EQ(auth.phone_variable().node_key_ref().key(), "phone");
  EXPECT_EQ(auth.phone_variable().legacy_initial_parameter().allowed_destination_types_size(), 6);
  EXPECT_FALSE(auth.has_sms_code_variable());
  EXPECT_EQ(auth.phone_field_key(), "phone");
  EXPECT_TRUE(project.custom_code().custom_functions(0).return_parameter().data_type().non_nullable());
  EXPECT_FALSE(project.custom_code().custom_actions(0).return_parameter().data_type().has_non_nullable());
  EXPECT_FALSE(project.custom_code().has_legacy_migrated_to_null_safety());
}

TEST(PreVersion6Test, AnimationsApiVariablesAndOutputNames) {
  testing::SeededEnvironment env;
  vantrel::VtProject project;
  auto page = makeNode(vantrel::Scaffold, "page");
  auto* slide = page.add_animations();
  slide->set_dx(20);
  slide->set_fade_in(false);
  auto* kept = page.add_animations();
  kept->set_dx(5);
  kept->mutable_initial_state()->set_dx(1);
  auto* caller = page.add_children();
  *caller = makeNode(vantrel::Button, "caller");
  auto* call = caller->add_legacy_actions();
  call->set_trigger(vantrel::VtAction::ON_TAP);
  call->mutable_database()->mutable_api_call();
  call->mutable_legacy_output_parameter()->mutable_identifier()->set_name("result");
  call->mutable_legacy_output_parameter()->mutable_data_type()->set_scalar_type(vantrel::JSON);
  // Two action-output variables typed JSON: one names the call's output, one does not.
  auto* text = page.add_children();
  *text = makeNode(vantrel::Text, "t");
  auto jsonOutput = [](const std::string& name) {
    vantrel::VtVariable v;
    v.set_source(vantrel::ACTION_OUTPUTS);
    v.set_legacy_node_key("caller");
    v.mutable_legacy_initial_parameter()->mutable_identifier()->set_name(name);
    v.mutable_legacy_initial_parameter()->mutable_data_type()->set_scalar_type(vantrel::JSON);
    return v;
  };
  *text->mutable_props()->mutable_text()->mutable_variable_color()->mutable_variable() = jsonOutput("result");
  *text->mutable_props()->mutable_text()->mutable_text_value()->mutable_variable() = jsonOutput("other");
  addClass(project, "page", page);
  UpdateProjectOptions options;
  options.environment = &env.environment;
  ASSERT_TRUE(updateProjectProto(project, options).ok);

  const auto& root = project.widget_classes(0).value().node();
  EXPECT_EQ(root.animations(0).initial_state().dx(), -20);
  EXPECT_EQ(root.animations(0).final_state().dx(), 0);
  EXPECT_FALSE(root.animations(0).has_dx());
  EXPECT_EQ(root.animations(0).initial_state().opacity(), 0);
  EXPECT_EQ(root.animations(0).final_state().opacity(), 1);
  EXPECT_EQ(root.animations(1).dx(), 5);
  EXPECT_FALSE(root.animations(1).has_final_state());

  const auto& upgraded = root.children(1).props().text().variable_color().variable();
  EXPECT_EQ(upgraded.legacy_initial_parameter().data_type().scalar_type(), vantrel::ApiResponse);
  ASSERT_EQ(upgraded.legacy_reducers_size(), 1);
  EXPECT_EQ(upgraded.legacy_reducers(0).operation().api_response_field().response_field(),
            vantrel::VtApiResponseField::JSON_BODY);
  const auto& untouched = root.children(1).props().text().text_value().variable();
  EXPECT_EQ(untouched.legacy_initial_parameter().data_type().scalar_type(), vantrel::JSON);

  const auto& converted = root.children(0).trigger_actions(0).root_action().action();
  EXPECT_EQ(converted.output_variable_name(), "result");
  EXPECT_FALSE(converted.has_legacy_output_parameter());
}

TEST(PreVersion6Test, IncrementsVisibilityNegationAndDefaultAppBar) {
  testing::SeededEnvironment env;
  vantrel::VtProject project;
  auto addField = [&](const char* name, vantrel::VtBaseDataType type) {
    auto* parameter = project.mutable_app_state()->add_fields()->mutable_parameter();
    parameter->mutable_identifier()->set_name(name);
    parameter->mutable_data_type()->set_scalar_type(type);
  };
  addField("count", vantrel::Integer);
  addField("ratio", vantrel::Double);
  auto page = makeNode(vantrel::Scaffold, "page");
  auto addIncrement = [&](const char* field, double value) {
    auto* action = page.add_legacy_actions();
    action->set_trigger(vantrel::VtAction::ON_TAP);
    action->mutable_local_state_update()->mutable_local_state_field()->set_name(field);
    action->mutable_local_state_update()->set_legacy_increment(value);
  };
  addIncrement("count", 2.0);
  addIncrement("ratio", 2.0);
  auto* write = page.add_legacy_actions();
  write->set_trigger(vantrel::VtAction::ON_TAP);
  auto* entry = write->mutable_database()->mutable_update_document()->mutable_write()->add_updates();
  entry->set_key("f");
  entry->mutable_value()->mutable_field_identifier()->set_name("undefined");
  entry->mutable_value()->mutable_field_value()->set_legacy_increment(1.5);
  auto* hidden = page.add_children();
  *hidden = makeNode(vantrel::Text, "hidden");
  hidden->mutable_props()->mutable_text();
  hidden->mutable_props()->mutable_visibility()->set_negate(true);
  auto* visibility = hidden->mutable_props()->add_legacy_overrides();
  visibility->add_tag_path(50);
  visibility->add_tag_path(1);
  visibility->mutable_variable()->set_source(vantrel::WIDGET_STATE);
  addClass(project, "page", page);
  UpdateProjectOptions options;
  options.environment = &env.environment;
  ASSERT_TRUE(updateProjectProto(project, options).ok);

  const auto& root = project.widget_classes(0).value().node().trigger_actions(0).root_action();
  EXPECT_EQ(root.action().local_state_update().increment().input_value().serialized_value(), "2");
  // Version 23 merges the second increment into the first.
  const auto& merged = root.action().local_state_update();
  ASSERT_EQ(merged.updates_size(), 2);
  EXPECT_EQ(merged.updates(1).field_identifier().name(), "ratio");
  EXPECT_EQ(merged.updates(1).increment().input_value().serialized_value(), "2.0");
  const auto& update = root.follow_up_action().action().database().update_document().write().updates(0);
  EXPECT_EQ(update.value().field_value().increment().input_value().serialized_value(), "2");
  EXPECT_FALSE(update.value().field_value().has_legacy_increment());

  const auto& hiddenProps = project.widget_classes(0).value().node().children(0).props();
  EXPECT_FALSE(hiddenProps.visibility().has_negate());
  const auto& bound = hiddenProps.visibility().visible_value().variable();
  ASSERT_EQ(bound.operations_size(), 1);
  EXPECT_TRUE(bound.operations(0).has_negate());

  // Version 64 moves the theme's app bar to the project.
  EXPECT_FALSE(project.theme().has_legacy_default_app_bar());
  const auto& bar = project.default_app_bar();
  EXPECT_TRUE(bar.add_on_new_pages());
  // Version 18 marks it migrated; version 125 clears the mark.
  EXPECT_FALSE(bar.has_legacy_has_migrated());
  EXPECT_EQ(bar.elevation(), 2.0);
}

TEST(UpdateNodeTest, PastedTreeKeepsItsKeysAndIsMigrated) {
  testing::SeededEnvironment env;
  vantrel::VtProject project;
  MigrationInfo info(project);
  auto node = makeNode(vantrel::Column, "col");
  auto* text = node.add_children();
  *text = makeNode(vantrel::Text, "txt");
  text->mutable_props()->mutable_text()->set_legacy_text("Hi");
  auto* action = text->add_legacy_actions();
  action->set_trigger(vantrel::VtAction::ON_TAP);
  action->set_action_name("flat");
  node.add_trigger_actions()->mutable_root_action()->mutable_action()->mutable_date_picker();
  updateNode(node, info, env.environment);
  EXPECT_EQ(node.key(), "col");
  EXPECT_EQ(node.children(0).key(), "txt");
  EXPECT_EQ(node.children(0).props().text().text_value().input_value(), "Hi");
  EXPECT_FALSE(node.children(0).props().text().has_legacy_text());
  ASSERT_EQ(node.children(0).trigger_actions_size(), 1);
  EXPECT_EQ(node.children(0).trigger_actions(0).root_action().action().action_name(), "flat");
  EXPECT_TRUE(node.trigger_actions(0).root_action().action().date_picker().allow_past());
}

}  // namespace
}  // namespace vt::update_project
