#pragma once
// Chain entries 173 to 182: the users collection keyed by its identifier,
// commons imports in custom code, custom-file records for the main file and
// the cloud-functions package, random-data lengths as values, drop-down
// theme overrides and the AdMob enabled flag.

#include <string>
#include <string_view>
#include <vector>

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version173Updates();
UpdateProjectFunctions version174Updates();
UpdateProjectFunctions version175Updates();
UpdateProjectFunctions version176Updates();
UpdateProjectFunctions version177Updates();
UpdateProjectFunctions version178Updates();
UpdateProjectFunctions version179Updates();
UpdateProjectFunctions version180Updates();
UpdateProjectFunctions version181Updates();
UpdateProjectFunctions version182Updates();

void migrateUsersCollectionIdentifier(MigrationInfo& info);
void fixCommonFilesInCustomCode(MigrationInfo& info);
// Relative imports of the commons files become package imports; each import
// statement is rewritten on its own and all other text is kept.
std::string updateImports(std::string_view code);
void migrateMainFileToNewProto(MigrationInfo& info);
void migratePackageJsonConfigToNewProto(MigrationInfo& info);
void migrateRandomDataMinMaxLengthToVtValue(std::vector<vantrel::VtVariable*>& variables);
void migrateDropdownThemeOverridesForInitialOptions(MigrationInfo& info);
void migrateMainFileToNewProtoV2(MigrationInfo& info);
void migrateAdmobSettings(MigrationInfo& info);

}  // namespace vt::update_project
