#include "code_generation/update_project/versions_125_to_133.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/test_support.h"

namespace vt::update_project {
namespace {

using testing::addClass;
using testing::makeNode;

TEST(Versions125To132, InitialPageAndRetiredFlags) {
  vantrel::VtProject project;
  for (const char* key : {"a", "b", "c"}) project.add_page_keys(key);
  project.set_legacy_initial_page_index(7);
  project.add_legacy_page_groups()->set_name("g");
  MigrationInfo info(project);
  migrateInitialPageKeyRef(info);
  clearLegacyFields(info);
  EXPECT_EQ(project.initial_page_key_ref().key(), "c");
  EXPECT_FALSE(project.has_legacy_initial_page_index());
  EXPECT_TRUE(project.legacy_page_groups().empty());
  EXPECT_FALSE(project.has_default_app_bar());

  vantrel::VtProject kept;
  kept.add_page_keys("a");
  kept.mutable_initial_page_key_ref()->set_key("x");
  kept.set_legacy_initial_page_index(0);
  MigrationInfo keptInfo(kept);
  migrateInitialPageKeyRef(keptInfo);
  EXPECT_EQ(kept.initial_page_key_ref().key(), "x");
  EXPECT_TRUE(kept.has_legacy_initial_page_index());
}

TEST(Versions125To132, NodeFieldMoves) {
  vantrel::VtProject project;
  auto page = makeNode(vantrel::Scaffold, "page");
  page.add_trigger_actions();  // unset trigger
  page.add_trigger_actions()->mutable_trigger()->set_trigger_type(vantrel::ON_TAP);
  auto* grid = page.add_children();
  *grid = makeNode(vantrel::GridView, "grid");
  grid->mutable_props()->mutable_grid_view()->set_legacy_axis(vantrel::VT_AXIS_VERTICAL);
  grid->mutable_legacy_widget_builder_key_ref()->set_key("builder");
  addClass(project, "Home", page);
  MigrationInfo info(project);
  removeUnsetActionTriggers(info);
  migrateGridViewAxis(info);
  migrateWidgetBuilderIdentifier(info);
  const auto& root = project.widget_classes(0).value().node();
  ASSERT_EQ(root.trigger_actions_size(), 1);
  EXPECT_EQ(root.trigger_actions(0).trigger().trigger_type(), vantrel::ON_TAP);
  const auto& gridView = root.children(0).props().grid_view();
  EXPECT_TRUE(gridView.has_legacy_is_horizontal());
  EXPECT_FALSE(gridView.legacy_is_horizontal());
  EXPECT_FALSE(gridView.has_legacy_axis());
  EXPECT_EQ(root.children(0).widget_builder_identifier().key(), "builder");
  EXPECT_FALSE(root.children(0).has_legacy_widget_builder_key_ref());
}

// Later steps must not reach what 126 removed, and go on with the rest.
TEST(Versions125To132, RemovedTriggersLeaveTheStepListsAndLaterStepsGoOn) {
  const std::string page = R"(
    page_keys: "p"
    widget_classes { key: "p" value { name: "p" node { key: "p" type: Scaffold name: "p" props { }
      trigger_actions { root_action {
        action { key: "gone" snack_bar { text_message { variable { base_variable { widget_state { } } } } } }
        follow_up_action { action { key: "gone2" validate_form_action { legacy_form_key_ref { key: "f" } } } } } }
      trigger_actions { trigger { trigger_type: ON_TAP }
        root_action { action { key: "kept" validate_form_action { legacy_form_key_ref { key: "f" } } } } } } } })";
  auto migrated = testing::migrateText(page, 125, 130);
  const auto& triggers = migrated.widget_classes(0).value().node().trigger_actions();
  ASSERT_EQ(triggers.size(), 1);
  EXPECT_EQ(triggers[0].root_action().action().validate_form_action().form_node_key_path().key_path(0).key(), "f");
}

TEST(Versions125To132, ReferencesAndValues) {
  vantrel::VtVariable builder;
  builder.mutable_base_variable()->mutable_widget_builder()->mutable_legacy_widget_class_node_key_ref()->set_key("card");
  std::vector<vantrel::VtVariable*> variables{&builder};
  migrateWidgetBuilders(variables);
  EXPECT_EQ(builder.base_variable().widget_builder().widget_builder_source().widget_class_node_key_ref().key(), "card");

  vantrel::VtAction validate, plain;
  validate.mutable_validate_form_action()->mutable_legacy_form_key_ref()->set_key("form");
  plain.mutable_validate_form_action();
  std::vector<vantrel::VtAction*> actions{&validate, &plain};
  migrateValidateFormAction(actions);
  ASSERT_EQ(validate.validate_form_action().form_node_key_path().key_path_size(), 1);
  EXPECT_EQ(validate.validate_form_action().form_node_key_path().key_path(0).key(), "form");
  EXPECT_FALSE(plain.validate_form_action().has_form_node_key_path());

  vantrel::VtProject project;
  auto* config = project.mutable_backend()->mutable_api_config();
  config->add_endpoints()->add_variables()->set_legacy_default_value("10");
  config->add_api_groups()->add_shared_variables()->set_legacy_default_value("x");
  auto* supabase = project.mutable_backend()->mutable_supabase_config()->mutable_project_config();
  supabase->set_legacy_supabase_url("https://example.test");
  auto* postgres = project.mutable_backend()->mutable_postgres_config()->mutable_project_config();
  postgres->set_legacy_postgres_url("postgres://user:secret@host/db");
  postgres->set_legacy_anon_key("anon");
  MigrationInfo info(project);
  migrateVtApiValue(info);
  migrateSupabaseConfig(info);
  migratePostgresConfig(info);
  EXPECT_EQ(config->endpoints(0).variables(0).value().input_value().serialized_value(), "10");
  EXPECT_EQ(config->api_groups(0).shared_variables(0).value().input_value().serialized_value(), "x");
  EXPECT_EQ(supabase->supabase_url().input_value().serialized_value(), "https://example.test");
  EXPECT_FALSE(supabase->has_anon_key());
  EXPECT_FALSE(supabase->has_legacy_supabase_url());
  EXPECT_EQ(postgres->postgres_url().input_value().serialized_value(), "postgres://user:secret@host/db");
  EXPECT_EQ(postgres->anon_key().input_value().serialized_value(), "anon");
  EXPECT_FALSE(postgres->has_legacy_anon_key());
  EXPECT_FALSE(project.backend().supabase_config().has_google_auth_config());
}

TEST(Versions125To133, DanglingStateVariablesReattachToFirstActionOfTheirKind) {
  vantrel::VtProject project;
  auto page = makeNode(vantrel::Scaffold, "page");
  auto* first = page.add_children();
  *first = makeNode(vantrel::Button, "first");
  auto* tap = first->add_trigger_actions();
  tap->mutable_trigger()->set_trigger_type(vantrel::ON_TAP);
  tap->mutable_root_action()->mutable_action()->set_key("timer");
  tap->mutable_root_action()->mutable_action()->mutable_start_periodic();
  tap->mutable_root_action()->mutable_follow_up_action()->mutable_action()->set_key("pick1");
  tap->mutable_root_action()->mutable_follow_up_action()->mutable_action()->mutable_date_picker();
  auto* second = page.add_children();
  *second = makeNode(vantrel::Button, "second");
  auto* tap2 = second->add_trigger_actions();
  tap2->mutable_trigger()->set_trigger_type(vantrel::ON_TAP);
  tap2->mutable_root_action()->mutable_action()->set_key("pick2");
  tap2->mutable_root_action()->mutable_action()->mutable_date_picker();
  addClass(project, "page", page);

  auto stateVariable = [](vantrel::VtWidgetStateVariable::ActionVariableType type, const std::string& key) {
    vantrel::VtVariable variable;
    variable.mutable_node_key_ref()->set_key("second");
    auto* state = variable.mutable_base_variable()->mutable_widget_state();
    state->set_action_type(type);
    state->mutable_action_key_ref()->set_key(key);
    return variable;
  };
  auto dangling = stateVariable(vantrel::VtWidgetStateVariable::DATE_PICKER, "gone");
  auto intact = stateVariable(vantrel::VtWidgetStateVariable::TIMER_TICK_COUNT, "timer");
  auto noneOfKind = stateVariable(vantrel::VtWidgetStateVariable::COLOR_PICKER, "gone");
  std::vector<vantrel::VtVariable*> variables{&dangling, &intact, &noneOfKind};
  MigrationInfo info(project);
  reattachAllWidgetStateVariableActionKeyRef(info, variables);
  EXPECT_EQ(dangling.base_variable().widget_state().action_key_ref().key(), "pick1");
  EXPECT_EQ(intact.base_variable().widget_state().action_key_ref().key(), "timer");
  EXPECT_EQ(noneOfKind.base_variable().widget_state().action_key_ref().key(), "gone");
}

}  // namespace
}  // namespace vt::update_project
