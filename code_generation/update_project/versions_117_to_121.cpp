#include "code_generation/update_project/versions_117_to_121.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/step_function.h"
#include "gen/helpers/environments.h"
#include "gen/helpers/hashes.h"
#include "gen/helpers/project_queries.h"
#include "gen/message/ordered_map.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

std::string folderName(const std::string& groupName, UpdateRandom& seeded) {
  std::string name;
  for (char c : groupName) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (word) name += c;
  }
  if (name.size() < 4) name += generateRandomAlphaNumericString(seeded, 6 - static_cast<int>(name.size()));
  return name;
}

void mapToFolder(vantrel::VtCodeGenerationSettings& settings, const std::string& classKey, const std::string& folder) {
  auto* map = settings.mutable_widget_class_key_to_folder_key();
  if (auto* entry = mapFindMutable(map, classKey)) {
    entry->set_value(folder);
    return;
  }
  auto* entry = map->Add();
  entry->set_key(classKey);
  entry->set_value(folder);
}

}  // namespace

void enableCodeGenerationFolders(vantrel::VtProject& project, UpdateRandom& random) {
  auto* settings = project.mutable_code_generation_settings();
  if (settings->has_legacy_use_legacy_folders() && !settings->legacy_use_legacy_folders()) return;
  UpdateRandom seeded(static_cast<std::uint64_t>(static_cast<std::uint32_t>(deterministicHash(project))));
  settings->set_legacy_use_legacy_folders(false);
  settings->clear_root_folders();
  settings->clear_widget_class_key_to_folder_key();

  auto* pages = settings->add_root_folders();
  pages->set_key(generateRandomAlphaNumericString(random));
  pages->set_name("pages");
  const std::string pagesKey = pages->key();
  for (const auto& group : project.legacy_page_groups()) {
    auto* folder = pages->add_children();
    folder->set_key(generateRandomAlphaNumericString(random));
    folder->set_name(folderName(group.name(), seeded));
    for (const auto& pageKey : group.page_keys()) mapToFolder(*settings, pageKey, folder->key());
  }
  for (const auto* page : getPages(project)) {
    const std::string& key = page->node().key();
    if (!mapFind(settings->widget_class_key_to_folder_key(), key)) mapToFolder(*settings, key, pagesKey);
  }
  const auto components = getComponentsMap(project);
  if (components.empty()) return;
  auto* folder = settings->add_root_folders();
  folder->set_key(generateRandomAlphaNumericString(random));
  folder->set_name("components");
  const std::string componentsKey = folder->key();
  for (const auto& [key, component] : components) mapToFolder(*settings, component->node().key(), componentsKey);
}

void migrateVtCloudFunctionSettings(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.authentication().firebase().has_legacy_cloud_function_settings()) return;
  auto* authentication = project.mutable_authentication();
  *authentication->mutable_cloud_function_settings() = authentication->firebase().legacy_cloud_function_settings();
  authentication->mutable_firebase()->clear_legacy_cloud_function_settings();
}

void migratePinCodeFillColors(MigrationInfo& info) {
  for (const auto* constNode : info.projectInfo().allNodes(false, true)) {
    if (constNode->type() != vantrel::PinCode || !constNode->props().pin_code().legacy_enable_active_fill()) continue;
    // The index holds read-only views of the tree being migrated.
    auto* pin = const_cast<vantrel::VtNode*>(constNode)->mutable_props()->mutable_pin_code();
    if (!pin->has_active_fill_color_value()) *pin->mutable_active_fill_color_value() = pin->active_color_value();
    if (!pin->has_selected_fill_color_value()) *pin->mutable_selected_fill_color_value() = pin->selected_color_value();
    if (!pin->has_inactive_fill_color_value()) *pin->mutable_inactive_fill_color_value() = pin->inactive_color_value();
  }
}

void migrateCustomCodePubspecDependencies(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.has_custom_code() || project.custom_code().has_pubspec_package_info()) return;
  auto* code = project.mutable_custom_code();
  std::vector<std::string> lines;
  std::set<std::string> seen;
  auto collect = [&](google::protobuf::RepeatedPtrField<std::string>* legacy) {
    for (const auto& line : *legacy) {
      if (seen.insert(line).second) lines.push_back(line);
    }
    legacy->Clear();
  };
  for (auto& widget : *code->mutable_custom_widgets()) collect(widget.mutable_legacy_pubspec_dependencies());
  for (auto& action : *code->mutable_custom_actions()) collect(action.mutable_legacy_pubspec_dependencies());
  for (auto& line : lines) {
    if (line.find(':') == std::string::npos) line += ':';
  }
  std::sort(lines.begin(), lines.end(), std::greater<>());
  std::set<std::string> names;
  auto* packageInfo = code->mutable_pubspec_package_info();
  for (const auto& line : lines) {
    vantrel::VtDependency dependency = getDependencyFromPubspecStr(line);
    if (!names.insert(dependency.name()).second) continue;
    *packageInfo->add_pubspec_dependencies() = std::move(dependency);
  }
}

void migrateProjectFlavor(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.app_settings().environment_settings().has_current_environment()) {
    *project.mutable_app_settings()->mutable_environment_settings()->mutable_current_environment() =
        defaultEnvironment();
  }
  if (!project.authentication().has_legacy_firebase_config_file_info()) return;
  auto* authentication = project.mutable_authentication();
  vantrel::VtFirebaseConfigFileInfo copy = authentication->legacy_firebase_config_file_info();
  *copy.mutable_environment() = currentEnvironment(project);
  *authentication->add_firebase_config_file_infos() = std::move(copy);
  authentication->clear_legacy_firebase_config_file_info();
}

UpdateProjectFunctions version117Updates() {
  return singleStepEntry(117, [](StepArgs& a) { enableCodeGenerationFolders(a.info.project(), a.environment.random); });
}
UpdateProjectFunctions version118Updates() {
  return singleStepEntry(118, [](StepArgs& a) { migrateVtCloudFunctionSettings(a.info); });
}
UpdateProjectFunctions version119Updates() {
  return singleStepEntry(119, [](StepArgs& a) { migratePinCodeFillColors(a.info); });
}
UpdateProjectFunctions version120Updates() {
  return singleStepEntry(120, [](StepArgs& a) { migrateCustomCodePubspecDependencies(a.info); });
}
UpdateProjectFunctions version121Updates() {
  return singleStepEntry(121, [](StepArgs& a) { migrateProjectFlavor(a.info); });
}

}  // namespace vt::update_project
