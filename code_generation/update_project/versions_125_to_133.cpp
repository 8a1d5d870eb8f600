#include "code_generation/update_project/versions_125_to_133.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "gen/helpers/action_trees.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

// Moves a set legacy text into the typed value's serialized input.
template <typename Holder, typename Has, typename Get, typename Clear, typename Target>
void moveText(Holder& holder, Has has, Get get, Clear clear, Target target) {
  if (!(holder.*has)()) return;
  (holder.*target)()->mutable_input_value()->set_serialized_value((holder.*get)());
  (holder.*clear)();
}

std::optional<vantrel::VtAction::ActionCase> actionKindOf(vantrel::VtWidgetStateVariable::ActionVariableType type) {
  using T = vantrel::VtWidgetStateVariable;
  switch (type) {
    case T::UPLOAD_SIGNATURE: return vantrel::VtAction::kUploadSignature;
    case T::TIMER_IS_ACTIVE:
    case T::TIMER_TICK_COUNT: return vantrel::VtAction::kStartPeriodic;
    case T::COLOR_PICKER: return vantrel::VtAction::kColorPicker;
    case T::DATE_PICKER: return vantrel::VtAction::kDatePicker;
    case T::GENERATE_CURRENT_PAGE_LINK: return vantrel::VtAction::kGenerateCurrentPageLink;
    case T::STOP_RECORD_AUDIO: return vantrel::VtAction::kStopAudioRecord;
    case T::UPLOADING_DATA_STATE:
    case T::UPLOAD_DATA:
    case T::UPLOAD_DATA_URL: return vantrel::VtAction::kUploadData;
    default: return std::nullopt;
  }
}

// The last of the reference's key and the keys of the component path.
std::string stateVariableNodeKey(const vantrel::VtVariable& variable) {
  std::string key = variable.node_key_ref().key();
  for (const auto& ref : variable.component_node_path().key_path()) key = ref.key();
  return key;
}

}  // namespace

void reattachAllWidgetStateVariableActionKeyRef(MigrationInfo& info, std::vector<vantrel::VtVariable*>& variables) {
  const ProjectInfo& index = info.projectInfo();
  for (auto* variable : variables) {
    if (!variable->has_node_key_ref()) continue;
    const std::string nodeKey = stateVariableNodeKey(*variable);
    if (!variable->base_variable().has_widget_state()) continue;
    auto* state = variable->mutable_base_variable()->mutable_widget_state();
    if (!state->has_action_key_ref() || index.getAction(state->action_key_ref().key())) continue;
    const auto kind = actionKindOf(state->action_type());
    if (!kind) continue;
    const auto* root = index.containingClass(nodeKey);
    if (!root) continue;
    std::string first;
    for (const auto* node : index.getContainingClassNodesWithAction(root, *kind)) {
      for (const auto* action : allActions(*node)) {
        if (action->action_case() == *kind) {
          first = action->key();
          break;
        }
      }
      if (!first.empty()) break;
    }
    if (!first.empty()) state->mutable_action_key_ref()->set_key(first);
  }
}

void migrateInitialPageKeyRef(MigrationInfo& info) {
  auto& project = info.project();
  if (project.has_initial_page_key_ref() || project.page_keys().empty()) return;
  const int index = std::min(project.legacy_initial_page_index(), project.page_keys_size() - 1);
  project.mutable_initial_page_key_ref()->set_key(project.page_keys(std::max(index, 0)));
  project.clear_legacy_initial_page_index();
}

void clearLegacyFields(MigrationInfo& info) {
  auto& project = info.project();
  project.clear_legacy_page_groups();
  if (project.has_code_generation_settings()) project.mutable_code_generation_settings()->clear_legacy_use_legacy_folders();
  if (project.has_default_app_bar()) {
    project.mutable_default_app_bar()->clear_legacy_has_migrated();
    project.mutable_default_app_bar()->clear_legacy_has_migrated_old();
  }
}

void removeUnsetActionTriggers(MigrationInfo& info) {
  bool removed = false;
  for (auto* node : info.allNodes()) {
    auto* triggers = node->mutable_trigger_actions();
    for (int i = triggers->size() - 1; i >= 0; --i) {
      if (triggers->Get(i).trigger().trigger_type() != vantrel::TRIGGER_UNDEFINED) continue;
      triggers->DeleteSubrange(i, 1);
      removed = true;
    }
  }
  // The index may point into the removed triggers.
  if (removed) info.invalidateIndex();
}

void migrateWidgetBuilders(std::vector<vantrel::VtVariable*>& variables) {
  for (auto* variable : variables) {
    if (!variable->base_variable().has_widget_builder()) continue;
    auto* builder = variable->mutable_base_variable()->mutable_widget_builder();
    if (!builder->has_legacy_widget_class_node_key_ref()) continue;
    auto* source = builder->mutable_widget_builder_source();
    source->Clear();
    *source->mutable_widget_class_node_key_ref() = builder->legacy_widget_class_node_key_ref();
    builder->clear_legacy_widget_class_node_key_ref();
  }
}

void migrateVtApiValue(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.backend().has_api_config()) return;
  for (auto* value : allProtosOfType<vantrel::VtApiValue>(*project.mutable_backend()->mutable_api_config())) {
    if (!value->has_legacy_default_value()) continue;
    value->mutable_value()->mutable_input_value()->set_serialized_value(value->legacy_default_value());
    value->clear_legacy_default_value();
  }
}

void migrateGridViewAxis(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::GridView || !node->props().grid_view().has_legacy_axis()) continue;
    auto* grid = node->mutable_props()->mutable_grid_view();
    grid->set_legacy_is_horizontal(grid->legacy_axis() == vantrel::VT_AXIS_HORIZONTAL);
    grid->clear_legacy_axis();
  }
}

void migrateValidateFormAction(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (!action->has_validate_form_action() || !action->validate_form_action().has_legacy_form_key_ref()) continue;
    auto* validate = action->mutable_validate_form_action();
    auto* path = validate->mutable_form_node_key_path();
    path->Clear();
    *path->add_key_path() = validate->legacy_form_key_ref();
    validate->clear_legacy_form_key_ref();
  }
}

void migrateWidgetBuilderIdentifier(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (!node->has_legacy_widget_builder_key_ref()) continue;
    auto* identifier = node->mutable_widget_builder_identifier();
    identifier->Clear();
    identifier->set_key(node->legacy_widget_builder_key_ref().key());
    node->clear_legacy_widget_builder_key_ref();
  }
}

void migrateSupabaseConfig(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.backend().supabase_config().has_project_config() &&
      !project.backend().supabase_config().has_google_auth_config()) {
    return;
  }
  auto* supabase = project.mutable_backend()->mutable_supabase_config();
  if (supabase->has_project_config()) {
    using C = vantrel::VtSupabaseProjectConfig;
    auto& config = *supabase->mutable_project_config();
    moveText(config, &C::has_legacy_supabase_url, &C::legacy_supabase_url, &C::clear_legacy_supabase_url,
             &C::mutable_supabase_url);
    moveText(config, &C::has_legacy_anon_key, &C::legacy_anon_key, &C::clear_legacy_anon_key, &C::mutable_anon_key);
  }
  if (supabase->has_google_auth_config()) {
    using G = vantrel::VtSupabaseGoogleAuthConfig;
    auto& google = *supabase->mutable_google_auth_config();
    moveText(google, &G::has_legacy_ios_client_id, &G::legacy_ios_client_id, &G::clear_legacy_ios_client_id,
             &G::mutable_ios_client_id);
    moveText(google, &G::has_legacy_web_client_id, &G::legacy_web_client_id, &G::clear_legacy_web_client_id,
             &G::mutable_web_client_id);
  }
}

void migratePostgresConfig(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.backend().postgres_config().has_project_config()) return;
  using P = vantrel::VtPostgresProjectConfig;
  auto& config = *project.mutable_backend()->mutable_postgres_config()->mutable_project_config();
  moveText(config, &P::has_legacy_postgres_url, &P::legacy_postgres_url, &P::clear_legacy_postgres_url,
           &P::mutable_postgres_url);
  moveText(config, &P::has_legacy_anon_key, &P::legacy_anon_key, &P::clear_legacy_anon_key, &P::mutable_anon_key);
}

UpdateProjectFunctions version125Updates() {
  UpdateProjectFunctions entry;
  entry.version = 125;
  entry.functions = {alwaysSucceeds([](StepArgs& a) { migrateInitialPageKeyRef(a.info); }),
                     alwaysSucceeds([](StepArgs& a) { clearLegacyFields(a.info); })};
  return entry;
}
UpdateProjectFunctions version126Updates() {
  return singleStepEntry(126, [](StepArgs& a) { removeUnsetActionTriggers(a.info); });
}
UpdateProjectFunctions version127Updates() {
  return singleStepEntry(127, [](StepArgs& a) { migrateWidgetBuilders(a.variables); });
}
UpdateProjectFunctions version128Updates() {
  return singleStepEntry(128, [](StepArgs& a) { migrateVtApiValue(a.info); });
}
UpdateProjectFunctions version129Updates() {
  return singleStepEntry(129, [](StepArgs& a) { migrateGridViewAxis(a.info); });
}
UpdateProjectFunctions version130Updates() {
  return singleStepEntry(130, [](StepArgs& a) { migrateValidateFormAction(a.actions); });
}
UpdateProjectFunctions version131Updates() {
  return singleStepEntry(131, [](StepArgs& a) { migrateWidgetBuilderIdentifier(a.info); });
}
UpdateProjectFunctions version132Updates() {
  return singleStepEntry(132, [](StepArgs& a) {
    migrateSupabaseConfig(a.info);
    migratePostgresConfig(a.info);
  });
}

UpdateProjectFunctions version133Updates() {
  return singleStepEntry(133, [](StepArgs& a) { reattachAllWidgetStateVariableActionKeyRef(a.info, a.variables); });
}

}  // namespace vt::update_project
