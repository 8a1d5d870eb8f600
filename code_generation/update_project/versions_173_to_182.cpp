#include "code_generation/update_project/versions_173_to_182.h"

#include <algorithm>
#include <array>
#include <optional>

#include "code_generation/update_project/import_rewrite.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "gen/helpers/random_key.h"
#include "gen/helpers/strings.h"
#include "gen/helpers/theme_widgets.h"
#include "gen/message/ordered_map.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

constexpr std::string_view kUsers = "users";

void keyIfUsers(vantrel::VtIdentifier& identifier, const std::string& key) {
  if (identifier.name() == kUsers) identifier.set_key(key);
}

// Points the references to the users collection in one message at `key`.
void rekeyUsersReferences(google::protobuf::Message& message, const std::string& key) {
  if (auto* search = dynamic_cast<vantrel::VtAlgoliaSearch*>(&message)) {
    if (search->has_collection_identifier()) keyIfUsers(*search->mutable_collection_identifier(), key);
  } else if (auto* create = dynamic_cast<vantrel::VtFirestoreCreate*>(&message)) {
    if (create->has_collection_identifier()) keyIfUsers(*create->mutable_collection_identifier(), key);
  } else if (auto* query = dynamic_cast<vantrel::VtFirestoreQuery*>(&message)) {
    if (query->has_collection_identifier()) keyIfUsers(*query->mutable_collection_identifier(), key);
  } else if (auto* subType = dynamic_cast<vantrel::VtSubType*>(&message)) {
    if (subType->has_collection_identifier()) keyIfUsers(*subType->mutable_collection_identifier(), key);
  } else if (auto* request = dynamic_cast<vantrel::VtDatabaseRequest*>(&message)) {
    if (request->has_algolia() && request->algolia().has_collection_identifier()) {
      keyIfUsers(*request->mutable_algolia()->mutable_collection_identifier(), key);
    }
    if (request->has_document() && request->document().has_collection_identifier()) {
      keyIfUsers(*request->mutable_document()->mutable_collection_identifier(), key);
    }
    if (request->has_firestore() && request->firestore().has_collection_identifier()) {
      keyIfUsers(*request->mutable_firestore()->mutable_collection_identifier(), key);
    }
  } else if (auto* simpleSearch = dynamic_cast<vantrel::VtSimpleSearchAction*>(&message)) {
    if (simpleSearch->has_collection() && simpleSearch->collection().has_collection_identifier()) {
      keyIfUsers(*simpleSearch->mutable_collection()->mutable_collection_identifier(), key);
    }
  }
  // Field updates name document fields, not collections: a field called
  // "users" is no reference to the collection and keeps its key.
}

vantrel::VtCustomFile mainFileFrom(const vantrel::VtCustomFiles::Main& main) {
  vantrel::VtCustomFile file;
  file.set_type(vantrel::VtCustomFile::MAIN);
  file.set_full_content("");
  for (const auto& identifier : main.initial_custom_actions()) {
    auto* action = file.add_actions();
    action->set_type(vantrel::VtCustomFile::Action::INITIAL_ACTION);
    *action->mutable_identifier() = identifier;
  }
  for (const auto& identifier : main.final_custom_actions()) {
    auto* action = file.add_actions();
    action->set_type(vantrel::VtCustomFile::Action::FINAL_ACTION);
    *action->mutable_identifier() = identifier;
  }
  *file.mutable_edit_metadata() = main.edit_metadata();
  file.set_is_unlocked(false);
  return file;
}

void appendMainFile(vantrel::VtProject& project) {
  auto* files = project.mutable_custom_code()->mutable_custom_files();
  *files->add_files() = mainFileFrom(files->main());
}

// A length as a value holding its decimal text.
vantrel::VtValue lengthValue(int length) {
  vantrel::VtValue value;
  value.mutable_input_value()->set_serialized_value(std::to_string(length));
  return value;
}

}  // namespace

void migrateUsersCollectionIdentifier(MigrationInfo& info) {
  auto& project = info.project();
  const auto* users = mapFind(project.backend().collections(), kUsers);
  if (!users) return;
  if (users->value().identifier().key() == kUsers) return;

  const auto& projectId = info.projectInfo().projectId();
  const std::string key = nullIfEmpty(users->value().identifier().key())
                              .value_or(generateSeededKey((projectId ? *projectId : "project-id") + "users", 8));

  auto* backend = project.mutable_backend();
  vantrel::VtCollection collection = users->value();
  collection.mutable_identifier()->set_key(key);
  mapPut(backend->mutable_collections(), key, std::move(collection));
  mapErase(backend->mutable_collections(), kUsers);

  for (auto& entry : *backend->mutable_collections()) {
    auto& value = *entry.mutable_value();
    if (!value.has_parent_collection_identifier() || !value.parent_collection_identifier().key().empty()) continue;
    keyIfUsers(*value.mutable_parent_collection_identifier(), key);
  }

  if (const auto* rules = mapFind(backend->firestore().rules().collection_rules(), kUsers)) {
    auto* ruleEntries = backend->mutable_firestore()->mutable_rules()->mutable_collection_rules();
    common::CollectionRules moved = rules->value();
    mapPut(ruleEntries, key, std::move(moved));
    mapErase(ruleEntries, kUsers);
  }

  if (backend->has_algolia_config()) {
    for (auto& identifier : *backend->mutable_algolia_config()->mutable_indexed_collections()) {
      keyIfUsers(identifier, key);
    }
  }

  if (const auto* hash = mapFind(backend->firestore().validation().last_validated_collection_hash(), kUsers)) {
    std::string value = hash->value();
    mapPut(backend->mutable_firestore()->mutable_validation()->mutable_last_validated_collection_hash(), key,
           std::move(value));
  }

  for (auto* message : allProtosOfType(nullptr, project)) rekeyUsersReferences(*message, key);
}

std::string updateImports(std::string_view code) {
  static constexpr std::array<std::string_view, 3> kNames = {"uploaded_file", "lat_lng", "place"};
  return rewriteImports(code, [](std::string_view text, size_t start) -> std::optional<ImportReplacement> {
    const auto quoted = readQuotedImport(text, start);
    if (!quoted || quoted->afterQuote >= text.size() || text[quoted->afterQuote] != ';') return std::nullopt;
    std::string_view uri = quoted->uri;
    if (uri.starts_with('/')) uri.remove_prefix(1);
    for (std::string_view name : kNames) {
      if (uri == "van_trel/" + std::string(name) + ".dart") {
        return ImportReplacement{quoted->afterQuote + 1,
                                 "import \"package:vt_commons/van_trel/" + std::string(name) + ".dart\";"};
      }
    }
    return std::nullopt;
  });
}

void fixCommonFilesInCustomCode(MigrationInfo& info) {
  auto& project = info.project();
  if (project.dependencies().empty()) return;
  auto* code = project.mutable_custom_code();
  for (auto& widget : *code->mutable_custom_widgets()) widget.set_code(updateImports(widget.code()));
  for (auto& action : *code->mutable_custom_actions()) action.set_code(updateImports(action.code()));
}

void migrateMainFileToNewProto(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.custom_code().custom_files().files().empty()) return;
  appendMainFile(project);
}

void migratePackageJsonConfigToNewProto(MigrationInfo& info) {
  auto& project = info.project();
  const auto& config = project.backend().custom_cloud_functions_config();
  if (!config.has_package_json()) return;
  vantrel::VtCustomFile file;
  file.set_type(vantrel::VtCustomFile::PACKAGE_JSON);
  file.set_full_content(config.package_json().code());
  *file.mutable_edit_metadata() = config.package_json().edit_metadata();
  file.set_is_unlocked(false);
  *project.mutable_backend()->mutable_custom_cloud_functions_config()->mutable_package_json_config() = std::move(file);
}

void migrateRandomDataMinMaxLengthToVtValue(std::vector<vantrel::VtVariable*>& variables) {
  for (auto* variable : variables) {
    if (!variable->has_base_variable() || !variable->base_variable().has_random_data()) continue;
    auto& data = *variable->mutable_base_variable()->mutable_random_data();
    if (data.has_legacy_min_length()) {
      *data.mutable_min_length() = lengthValue(data.legacy_min_length());
      data.clear_legacy_min_length();
    }
    if (data.has_legacy_max_length()) {
      *data.mutable_max_length() = lengthValue(data.legacy_max_length());
      data.clear_legacy_max_length();
    }
  }
}

void migrateDropdownThemeOverridesForInitialOptions(MigrationInfo& info) {
  static constexpr std::array<int, 2> kRetiredPath = {37, 20};
  static constexpr std::array<int, 2> kPath = {37, 39};
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::DropDown || !node->has_theme_widget_info()) continue;
    bool overridden = false;
    for (const auto& override : node->props().theme_overrides()) {
      overridden |= std::equal(override.tag_path().begin(), override.tag_path().end(), kRetiredPath.begin(),
                               kRetiredPath.end());
    }
    if (node->props().drop_down().initial_option_key_value().has_variable() || overridden) {
      addThemeOverride(*node, kPath);
    }
  }
}

void migrateMainFileToNewProtoV2(MigrationInfo& info) {
  auto& project = info.project();
  for (const auto& file : project.custom_code().custom_files().files()) {
    if (file.type() == vantrel::VtCustomFile::MAIN) return;
  }
  appendMainFile(project);
}

void migrateAdmobSettings(MigrationInfo& info) {
  auto* settings = info.project().mutable_app_settings()->mutable_admob_settings();
  settings->set_enabled(!settings->android_app_key().empty() || !settings->ios_app_key().empty());
}

UpdateProjectFunctions version173Updates() {
  return singleStepEntry(173, [](StepArgs& a) { migrateUsersCollectionIdentifier(a.info); });
}
UpdateProjectFunctions version174Updates() {
  return singleStepEntry(174, [](StepArgs& a) { fixCommonFilesInCustomCode(a.info); });
}
UpdateProjectFunctions version175Updates() { return stepsEntry(175, {}); }
UpdateProjectFunctions version176Updates() {
  return stepsEntry(176, {alwaysSucceeds([](StepArgs& a) { migrateMainFileToNewProto(a.info); }),
                          alwaysSucceeds([](StepArgs& a) { migratePackageJsonConfigToNewProto(a.info); })});
}
UpdateProjectFunctions version177Updates() {
  return singleStepEntry(177, [](StepArgs& a) { migrateRandomDataMinMaxLengthToVtValue(a.variables); });
}
UpdateProjectFunctions version178Updates() {
  return singleStepEntry(178, [](StepArgs& a) { migrateDropdownThemeOverridesForInitialOptions(a.info); });
}
UpdateProjectFunctions version179Updates() { return stepsEntry(179, {}); }
UpdateProjectFunctions version180Updates() {
  return singleStepEntry(180, [](StepArgs& a) { migrateMainFileToNewProtoV2(a.info); });
}
UpdateProjectFunctions version181Updates() { return stepsEntry(181, {}); }
UpdateProjectFunctions version182Updates() {
  return singleStepEntry(182, [](StepArgs& a) { migrateAdmobSettings(a.info); });
}

}  // namespace vt::update_project
