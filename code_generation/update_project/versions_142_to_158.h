#pragma once
// Chain entries 142 to 158: per-environment web, build and app-name settings,
// the Gemini switch, Google Map marker variables, and the entries that run the
// widget property value migration.

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version142Updates();
UpdateProjectFunctions version143Updates();
UpdateProjectFunctions version144Updates();
UpdateProjectFunctions version145Updates();
UpdateProjectFunctions version146Updates();
UpdateProjectFunctions version147Updates();
UpdateProjectFunctions version148Updates();
UpdateProjectFunctions version149Updates();
UpdateProjectFunctions version150Updates();
UpdateProjectFunctions version151Updates();
UpdateProjectFunctions version152Updates();
UpdateProjectFunctions version153Updates();
UpdateProjectFunctions version154Updates();
UpdateProjectFunctions version155Updates();
UpdateProjectFunctions version156Updates();
UpdateProjectFunctions version157Updates();
UpdateProjectFunctions version158Updates();

void migrateVtWebSettings(MigrationInfo& info);
void updateGeminiSettings(MigrationInfo& info);
void migrateCodemagicSettings(MigrationInfo& info);
void migrateAppNames(MigrationInfo& info);
void migrateGoogleMapMarkerVariables(MigrationInfo& info);

}  // namespace vt::update_project
