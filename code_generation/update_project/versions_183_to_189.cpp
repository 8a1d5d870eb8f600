#include "code_generation/update_project/versions_183_to_189.h"

#include <algorithm>
#include <map>
#include <vector>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "gen/helpers/action_trees.h"
#include "gen/helpers/custom_code_types.h"
#include "gen/helpers/project_queries.h"
#include "gen/helpers/random_key.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

vantrel::VtNodeKeyReference keyReference(const std::string& key) {
  vantrel::VtNodeKeyReference reference;
  reference.set_key(key);
  return reference;
}

// Trigger trees of the nodes, then of the project's action blocks, then of
// each widget class's action blocks.
std::vector<vantrel::VtTriggerActions*> allTriggerActions(MigrationInfo& info) {
  std::vector<vantrel::VtTriggerActions*> out;
  for (auto* node : info.allNodes()) {
    for (auto& trigger : *node->mutable_trigger_actions()) out.push_back(&trigger);
  }
  auto& project = info.project();
  if (project.app_state().action_components_config().action_components_size() > 0) {
    for (auto& block : *project.mutable_app_state()->mutable_action_components_config()->mutable_action_components()) {
      if (block.has_actions()) out.push_back(block.mutable_actions());
    }
  }
  for (auto& entry : *project.mutable_widget_classes()) {
    if (entry.value().class_model().action_components_config().action_components_size() == 0) continue;
    auto* blocks = entry.mutable_value()->mutable_class_model()->mutable_action_components_config();
    for (auto& block : *blocks->mutable_action_components()) {
      if (block.has_actions()) out.push_back(block.mutable_actions());
    }
  }
  return out;
}

// Loop-item variables in `body` without a loop reference get `loopKey` and
// the body's root node. A body that starts with a loop binds nothing: that
// loop binds its own variables.
void bindLoopVariables(vantrel::VtActionNode& body, const std::string& loopKey) {
  if (body.has_loop_action()) return;
  for (auto* node : allActionNodes(body)) {
    for (auto* variable : allProtosOfType<vantrel::VtVariable>(*node)) {
      if (!variable->has_base_variable() || !variable->base_variable().has_loop_over_list()) continue;
      auto* loop = variable->mutable_base_variable()->mutable_loop_over_list();
      if (loop->has_loop_over_list_key_ref()) continue;
      loop->mutable_loop_over_list_key_ref()->set_key(loopKey);
      loop->mutable_action_node_key_ref()->set_key(body.key());
    }
  }
}

}  // namespace

void migrateLoopKeys(MigrationInfo& info, UpdateRandom& random) {
  for (auto* trigger : allTriggerActions(info)) {
    if (!trigger->has_root_action()) continue;
    // Every loop is keyed, also one whose content equals an earlier loop's.
    for (auto* node : allActionNodes(*trigger->mutable_root_action())) {
      if (!node->has_loop_action() || !node->loop_action().has_loop_over_list()) continue;
      auto* loop = node->mutable_loop_action();
      auto* overList = loop->mutable_loop_over_list();
      if (!overList->has_key()) overList->set_key(generateRandomAlphaNumericString(random, 6));
      if (loop->has_action()) bindLoopVariables(*loop->mutable_action(), overList->key());
    }
  }
}

void migratePageKeyIdentifiers(MigrationInfo& info) {
  auto& project = info.project();
  const auto& authInfo = project.auth_page_info();
  if (project.initial_page_key_ref().key().empty()) {
    *project.mutable_initial_page_key_ref() = keyReference(authInfo.legacy_home_page_node_key());
  }
  if (!authInfo.legacy_sign_in_page_node_key().empty()) {
    auto* auth = project.mutable_auth_page_info();
    *auth->mutable_sign_in_page_node_key_ref() = keyReference(auth->legacy_sign_in_page_node_key());
  }
  if (!authInfo.legacy_home_page_node_key().empty()) {
    auto* auth = project.mutable_auth_page_info();
    *auth->mutable_home_page_node_key_ref() = keyReference(auth->legacy_home_page_node_key());
  }
  if (!project.nav_bar().legacy_page_key_order().empty()) {
    auto* navBar = project.mutable_nav_bar();
    for (const auto& key : navBar->legacy_page_key_order()) *navBar->add_page_key_ref_order() = keyReference(key);
  }
  for (auto* entryPage : allProtosOfType<vantrel::VtGivenTestStep_EntryPage>(project)) {
    if (!entryPage->legacy_page_key().empty()) {
      *entryPage->mutable_page_key_ref() = keyReference(entryPage->legacy_page_key());
    }
  }
}

void resolveLibPageRouteConflicts(vantrel::VtProject& project, std::set<std::string>& usedRoutes) {
  for (auto& library : *project.mutable_library_configurations()) {
    for (auto& override : *library.mutable_route_overrides()) {
      const std::string route = override.route_path().input_value().serialized_value();
      if (route.empty()) continue;
      if (usedRoutes.count(route)) {
        override.mutable_route_path()->mutable_input_value()->set_serialized_value(route + "_" + library.project_id());
      }
      usedRoutes.insert(route);
    }
  }
}

void migrateLibPageRouteConflicts(MigrationInfo& info) {
  auto& project = info.project();
  std::set<std::string> routes;
  for (const auto* page : getPages(project)) routes.insert(routePath(*page));
  resolveLibPageRouteConflicts(project, routes);
}

void migratePageKeyIdentifiersV2(MigrationInfo& info) {
  auto& project = info.project();
  const auto& authInfo = project.auth_page_info();
  if (authInfo.has_sign_in_page_node_key_ref() || authInfo.has_home_page_node_key_ref()) return;
  if (project.initial_page_key_ref().key().empty() && authInfo.has_legacy_home_page_node_key()) {
    *project.mutable_initial_page_key_ref() = keyReference(authInfo.legacy_home_page_node_key());
  }
  if (!authInfo.legacy_sign_in_page_node_key().empty()) {
    auto* auth = project.mutable_auth_page_info();
    *auth->mutable_sign_in_page_node_key_ref() = keyReference(auth->legacy_sign_in_page_node_key());
    auth->clear_legacy_sign_in_page_node_key();
  }
  if (!authInfo.legacy_home_page_node_key().empty()) {
    auto* auth = project.mutable_auth_page_info();
    *auth->mutable_home_page_node_key_ref() = keyReference(auth->legacy_home_page_node_key());
    auth->clear_legacy_home_page_node_key();
  }
  const auto& navBar = project.nav_bar();
  if (!navBar.legacy_page_key_order().empty() && navBar.page_key_ref_order().empty()) {
    auto* bar = project.mutable_nav_bar();
    for (const auto& key : bar->legacy_page_key_order()) *bar->add_page_key_ref_order() = keyReference(key);
    bar->clear_legacy_page_key_order();
  }
  for (auto* entryPage : allProtosOfType<vantrel::VtGivenTestStep_EntryPage>(project)) {
    if (entryPage->legacy_page_key().empty() || entryPage->has_page_key_ref()) continue;
    *entryPage->mutable_page_key_ref() = keyReference(entryPage->legacy_page_key());
    entryPage->clear_legacy_page_key();
  }
}

void migrateCustomCodeFileUris(MigrationInfo& info, UpdateRandom& random) {
  auto& project = info.project();
  auto lacksKey = [](const vantrel::VtCustomCodeFile& file) { return file.identifier().key().empty(); };
  const auto& files = project.custom_code().custom_code_files().custom_code_files();
  if (std::none_of(files.begin(), files.end(), lacksKey)) return;

  auto* mutableFiles = project.mutable_custom_code()->mutable_custom_code_files()->mutable_custom_code_files();
  for (auto& file : *mutableFiles) {
    if (!lacksKey(file)) continue;
    auto* identifier = file.mutable_identifier();
    identifier->set_key(generateRandomAlphaNumericString(random, 6));
    identifier->set_name(file.deprecated_file_path());
    file.clear_deprecated_file_path();
  }

  const std::string prefix = uriPrefix(project) + "/";
  std::map<std::string, std::string> keyByUri;
  for (const auto& file : *mutableFiles) keyByUri.emplace(prefix + file.identifier().name(), file.identifier().key());

  for (auto* identifier : allProtosOfType<vantrel::VtIdentifier>(project)) {
    if (!identifier->has_uri()) continue;
    if (auto found = keyByUri.find(identifier->uri()); found != keyByUri.end()) identifier->set_uri(found->second);
  }
}

UpdateProjectFunctions version183Updates() {
  return singleStepEntry(183, [](StepArgs& a) { migrateLoopKeys(a.info, a.environment.random); });
}
UpdateProjectFunctions version184Updates() {
  return singleStepEntry(184, [](StepArgs& a) { migratePageKeyIdentifiers(a.info); });
}
UpdateProjectFunctions version185Updates() {
  return singleStepEntry(185, [](StepArgs& a) { migrateLibPageRouteConflicts(a.info); });
}
UpdateProjectFunctions version186Updates() {
  return singleStepEntry(186, [](StepArgs& a) { migratePageKeyIdentifiersV2(a.info); });
}
UpdateProjectFunctions version187Updates() {
  return singleStepEntry(187, [](StepArgs& a) { migrateCustomCodeFileUris(a.info, a.environment.random); });
}
UpdateProjectFunctions version188Updates() {
  return singleStepEntry(188, [](StepArgs& a) { migratePageKeyIdentifiersV2(a.info); });
}
UpdateProjectFunctions version189Updates() {
  return singleStepEntry(189, [](StepArgs& a) { migrateCustomCodeFileUris(a.info, a.environment.random); });
}

}  // namespace vt::update_project
