#pragma once
// Chain entries 134 to 140: custom code and its packages, text and icon
// property values, the Supabase version flag, the notification prompt flag.

#include <string>
#include <string_view>

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version134Updates();
UpdateProjectFunctions version135Updates();
UpdateProjectFunctions version136Updates();
UpdateProjectFunctions version137Updates();
UpdateProjectFunctions version138Updates();
UpdateProjectFunctions version139Updates();
UpdateProjectFunctions version140Updates();

void updateCustomCodeToNewDependencyFolderNames(MigrationInfo& info);
// Rewrites each import of `oldName` as an import of `newName` and renames
// its alias uses; every other line is kept.
std::string renameLibraryImports(std::string_view code, std::string_view oldName, std::string_view newName);
std::string librarySnakeCase(std::string_view text);

void migratePubspecPackages(MigrationInfo& info, const MigrationServices& services);
void updateCustomCodePubspecDependencies(MigrationInfo& info);
void migrateUseSupabaseV1(MigrationInfo& info);
void backfillAutoPromptUsersForNotificationsPermission(MigrationInfo& info);

}  // namespace vt::update_project
