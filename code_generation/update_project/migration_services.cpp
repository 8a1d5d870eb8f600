#include "code_generation/update_project/migration_services.h"

#include "code_generation/update_project/proto_walk.h"
#include "gen/helpers/edit_metadata_keys.h"
#include "gen/schema.h"

namespace vt::update_project {

void MigrationServices::addEditMetadataKeys(vantrel::VtProject& project, UpdateRandom& random) {
  vt::addEditMetadataKeys(project, random);
}
void MigrationServices::ensureCustomWidgetParametersHaveKeys(vantrel::VtProject&) {}
void MigrationServices::updateAndReturnTranslations(vantrel::VtProject&) {}
void MigrationServices::updateTranslationsOutsideWidgetClasses(vantrel::VtProject&) {}

void MigrationServices::updateWidgetClassTranslations(vantrel::VtProject&, vantrel::VtWidgetClass& widgetClass) {
  auto* metadata = widgetClass.mutable_edit_metadata();
  metadata->set_last_translations_update_time(metadata->update_time());
}

void MigrationServices::generateNewTranslationKey(vantrel::VtProject&, vantrel::VtText& text, UpdateRandom& random) {
  text.mutable_translation_identifier()->set_key(generateRandomAlphaNumericString(random));
}

std::optional<std::string> MigrationServices::legacyMaterialIconName(int) const { return std::nullopt; }

std::map<std::string, std::string> MigrationServices::allPubDependenciesVersions() const { return {}; }

int MigrationServices::codegenBuildEnv() const { return 0; }

vantrel::VtParameter MigrationServices::outputParameterForAction(const vantrel::VtAction&, const vantrel::VtNode&,
                                                                const std::string& name) {
  vantrel::VtParameter parameter;
  parameter.mutable_identifier()->set_name(name);
  return parameter;
}

void MigrationServices::setVariableNegation(const vantrel::VtNode&, vantrel::VtVariable& variable,
                                            const vantrel::VtParameter& expected, bool negate) {
  auto* operations = variable.mutable_operations();
  for (int i = operations->size() - 1; i >= 0; --i) {
    if (operations->Get(i).has_negate()) operations->DeleteSubrange(i, 1);
  }
  if (!negate || variable.function_call().has_condition()) return;
  const auto& type = expected.data_type();
  if (type.has_list_type() || type.scalar_type() != vantrel::Boolean) return;
  variable.add_operations()->mutable_negate();
}

const vantrel::VtCollection* MigrationServices::collectionForAction(const vantrel::VtProject&, const vantrel::VtNode&,
                                                                   const vantrel::VtAction&) {
  return nullptr;
}

void MigrationServices::rekeyActionNode(vantrel::VtActionNode& root, KeyReplacementMap& replacements,
                                        UpdateRandom& random) {
  for (auto* node : allProtosOfType<vantrel::VtActionNode>(root)) {
    const std::string fresh = generateRandomAlphaNumericString(random);
    if (!node->key().empty()) replacements[node->key()] = fresh;
    node->set_key(fresh);
  }
  for (auto* action : allProtosOfType<vantrel::VtAction>(root)) {
    const std::string fresh = generateRandomAlphaNumericString(random);
    if (!action->key().empty()) replacements[action->key()] = fresh;
    action->set_key(fresh);
  }
}

MigrationEnvironment& defaultMigrationEnvironment() {
  // One per thread: the background checker migrates its own copy on its own thread.
  thread_local MigrationServices services;
  thread_local UpdateRandom random = UpdateRandom::unseeded();
  thread_local MigrationEnvironment environment{services, random};
  return environment;
}

}  // namespace vt::update_project
