#include "code_generation/update_project/version_97.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/test_support.h"
#include "gen/helpers/parameters.h"

namespace vt::update_project {
namespace {

using testing::addClass;
using testing::makeNode;

vantrel::VtParameter callback(const std::string& key, const std::vector<std::pair<std::string, std::string>>& nested) {
  vantrel::VtParameter parameter;
  parameter.mutable_identifier()->set_key(key);
  setParameterType(parameter, vantrel::Action);
  for (const auto& [name, existingKey] : nested) {
    auto* n = parameter.mutable_data_type()->add_nested_params();
    n->mutable_identifier()->set_name(name);
    if (!existingKey.empty()) n->mutable_identifier()->set_key(existingKey);
  }
  return parameter;
}

// An action-input variable reading `name` whose legacy copy carries `copyKey`,
// held as an argument of a custom action call in `tree`.
vantrel::VtActionInputVariable& addInput(vantrel::VtActionNode& tree, const std::string& argument,
                                        const std::string& name, const std::string& copyKey = "") {
  auto* arguments = tree.mutable_action()->mutable_custom_action()->mutable_argument_values()->mutable_arguments();
  auto* entry = arguments->Add();
  entry->set_key(argument);
  auto* input = entry->mutable_value()->mutable_value()->mutable_variable()->mutable_base_variable()->mutable_action_input();
  input->set_action_input(vantrel::VtActionInputVariable::ACTION_PARAMETER);
  input->mutable_legacy_action_parameter()->mutable_identifier()->set_name(name);
  if (!copyKey.empty()) input->mutable_legacy_action_parameter()->mutable_identifier()->set_key(copyKey);
  return *input;
}

// A custom widget "Slider" whose callback hands over "value" (unkeyed), "done"
// (keyed) and an unnamed value, shown on a page with three inputs in its
// callback; a custom action whose callback argument hands over "result",
// called from the page's tap with one input in that callback.
vantrel::VtProject callbackProject() {
  vantrel::VtProject project;
  auto* widget = project.mutable_custom_code()->add_custom_widgets();
  widget->mutable_identifier()->set_name("Slider");
  widget->mutable_identifier()->set_key("w1");
  *widget->add_parameters() = callback("onChange", {{"value", ""}, {"done", "kept"}, {"", ""}});
  auto* customAction = project.mutable_custom_code()->add_custom_actions();
  customAction->mutable_identifier()->set_key("a1");
  *customAction->add_arguments() = callback("then", {{"result", ""}});

  auto page = makeNode(vantrel::Scaffold, "page");
  auto* slider = page.add_children();
  *slider = makeNode(vantrel::Container, "slider");
  slider->set_custom_widget_name("Slider");
  auto* triggers = slider->add_trigger_actions();
  triggers->mutable_trigger()->set_trigger_type(vantrel::CALLBACK);
  *triggers->mutable_trigger()->mutable_parameter_identifier() = widget->parameters(0).identifier();
  auto* tree = triggers->mutable_root_action();
  addInput(*tree, "x", "value");
  addInput(*tree, "y", "done", "copyKey");
  addInput(*tree, "z", "unknown");

  auto* tap = page.add_trigger_actions();
  tap->mutable_trigger()->set_trigger_type(vantrel::ON_TAP);
  auto* call = tap->mutable_root_action()->mutable_action()->mutable_custom_action();
  call->mutable_custom_action_identifier()->set_key("a1");
  auto* then = call->mutable_argument_values()->mutable_arguments()->Add();
  then->set_key("then");
  addInput(*then->mutable_value()->mutable_action()->mutable_root_action(), "r", "result");
  addClass(project, "page", page);
  return project;
}

void migrate(vantrel::VtProject& project) {
  auto variables = allProtosOfType<vantrel::VtVariable>(project);
  auto actions = allProtosOfType<vantrel::VtAction>(project);
  MigrationInfo info(project);
  updateActionInputsAndVariables(info, variables, actions);
}

// The slider callback's three inputs, then the custom action callback's one.
std::vector<vantrel::VtActionInputVariable*> inputs(vantrel::VtProject& project) {
  auto* page = project.mutable_widget_classes(0)->mutable_value()->mutable_node();
  auto out = allProtosOfType<vantrel::VtActionInputVariable>(*page->mutable_children(0));
  for (auto* input : allProtosOfType<vantrel::VtActionInputVariable>(*page->mutable_trigger_actions(0))) {
    out.push_back(input);
  }
  return out;
}

TEST(Version97, NestedParametersGetSeededKeysAndInputsFollowThem) {
  auto project = callbackProject();
  migrate(project);
  const auto& nested = project.custom_code().custom_widgets(0).parameters(0).data_type().nested_params();
  const std::string valueKey = nested.Get(0).identifier().key();
  EXPECT_EQ(valueKey.size(), 6u);
  EXPECT_EQ(nested.Get(1).identifier().key(), "kept");
  EXPECT_TRUE(nested.Get(2).identifier().key().empty());
  const std::string resultKey =
      project.custom_code().custom_actions(0).arguments(0).data_type().nested_params(0).identifier().key();
  EXPECT_EQ(resultKey.size(), 6u);

  auto found = inputs(project);
  ASSERT_EQ(found.size(), 4u);
  // Phase 3: by table entry.
  EXPECT_EQ(found[0]->parameter_identifier().key(), valueKey);
  EXPECT_FALSE(found[0]->has_legacy_action_parameter());
  // No table entry ("done" was keyed already): phase 5 uses the copy's key.
  EXPECT_EQ(found[1]->parameter_identifier().key(), "copyKey");
  EXPECT_FALSE(found[1]->has_legacy_action_parameter());
  // Neither a table entry nor a copy key: unchanged.
  EXPECT_TRUE(found[2]->has_legacy_action_parameter());
  EXPECT_FALSE(found[2]->has_parameter_identifier());
  // Phase 4: the custom action's callback argument.
  EXPECT_EQ(found[3]->parameter_identifier().key(), resultKey);

  auto again = callbackProject();
  migrate(again);
  EXPECT_EQ(again.custom_code().custom_widgets(0).parameters(0).data_type().nested_params(0).identifier().key(),
            valueKey);
}

TEST(Version97, ExistingParameterKeyIsKeptWithItsCopy) {
  auto project = callbackProject();
  project.mutable_custom_code()->clear_custom_widgets();
  auto found = inputs(project);
  found[1]->mutable_parameter_identifier()->set_key("mine");
  migrate(project);
  found = inputs(project);
  EXPECT_EQ(found[1]->parameter_identifier().key(), "mine");
  EXPECT_TRUE(found[1]->has_legacy_action_parameter());
  // Without the widget, its callback's inputs are only repointed by copy key.
  EXPECT_TRUE(found[0]->has_legacy_action_parameter());
}

}  // namespace
}  // namespace vt::update_project
