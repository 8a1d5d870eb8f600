#pragma once
// Chain entries 117 to 121: code folders, cloud function settings, pin code
// fill colours, project-wide custom code dependencies, environments.

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version117Updates();
UpdateProjectFunctions version118Updates();
UpdateProjectFunctions version119Updates();
UpdateProjectFunctions version120Updates();
UpdateProjectFunctions version121Updates();

// Folder keys come from `random`; short folder-name suffixes from a
// generator seeded by the project's content.
void enableCodeGenerationFolders(vantrel::VtProject& project, UpdateRandom& random);
void migrateVtCloudFunctionSettings(MigrationInfo& info);
void migratePinCodeFillColors(MigrationInfo& info);
void migrateCustomCodePubspecDependencies(MigrationInfo& info);
void migrateProjectFlavor(MigrationInfo& info);

}  // namespace vt::update_project
