#pragma once
// Chain entries 122 to 124: keys for API JSON paths, parameters and
// variables, and references to API variables bound by key.

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version122Updates();
UpdateProjectFunctions version123Updates();
UpdateProjectFunctions version124Updates();

void migrateApiJsonPathsToUseKeys(MigrationInfo& info);
void migrateApiParametersToUseKeys(MigrationInfo& info);
void migrateApiVariablesToUseKeys(MigrationInfo& info);
void migrateMisMatchedApiVariablesInParams(MigrationInfo& info);

}  // namespace vt::update_project
