#pragma once
// Chain entries 134 to 140 (custom code folder names so far).

#include <string>
#include <string_view>

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version134Updates();

void updateCustomCodeToNewDependencyFolderNames(MigrationInfo& info);
// Rewrites each import of `oldName` as an import of `newName` and renames
// its alias uses; every other line is kept.
std::string renameLibraryImports(std::string_view code, std::string_view oldName, std::string_view newName);
std::string librarySnakeCase(std::string_view text);

}  // namespace vt::update_project
