#pragma once
// Chain entries 98 to 107: query filter trees, Postgres time zones, barcode
// dimensions, app bar and spacer settings, form-field key paths, UI-builder
// values, rotations in degrees, animation timing values, test ads setting.

#include <vector>

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version98Updates();
UpdateProjectFunctions version99Updates();
UpdateProjectFunctions version100Updates();
UpdateProjectFunctions version101Updates();
UpdateProjectFunctions version102Updates();
UpdateProjectFunctions version103Updates();
UpdateProjectFunctions version104Updates();
UpdateProjectFunctions version105Updates();
UpdateProjectFunctions version106Updates();
UpdateProjectFunctions version107Updates();

void updateFirestoreWhere(MigrationInfo& info);
void updatePostgresSupabaseLegacyDateTimeHandling(MigrationInfo& info);
void updateBarcodeWidgetDimensions(MigrationInfo& info);
void clearAppBarOpacity(MigrationInfo& info);
void updateSetFormFieldAction(MigrationInfo& info);
void clearAppBarAndSpacerProperty(MigrationInfo& info);
void updateUiBuilderValues(std::vector<vantrel::VtVariable*>& variables);
void updateTransformRotate(MigrationInfo& info);
void migrateAnimationDelayAndDurationToVtValue(MigrationInfo& info);
void migrateAdmobShowTestAdsSetting(MigrationInfo& info, std::vector<vantrel::VtAction*>& actions);

// A number as a value: its decimal text as the serialized input value.
vantrel::VtValue numberValue(double number);

}  // namespace vt::update_project
