#pragma once
// Chain entries 109 to 116: form-field key paths, gradient and pie chart
// values, the edit counter, parameter data types, custom widget identifiers.

#include <vector>

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version109Updates();
UpdateProjectFunctions version110Updates();
UpdateProjectFunctions version111Updates();
UpdateProjectFunctions version112Updates();
UpdateProjectFunctions version113Updates();
UpdateProjectFunctions version114Updates();
UpdateProjectFunctions version115Updates();
UpdateProjectFunctions version116Updates();

void fixSetFormFieldPaths(MigrationInfo& info, std::vector<vantrel::VtAction*>& actions);
void migrateGradientValues(MigrationInfo& info);
void migratePieChartColors(MigrationInfo& info);
void clearEditMetadataTotalNumUpdates(MigrationInfo& info);
void migrateVtParameterDataTypeV2(MigrationInfo& info);
void convertVtParameter(vantrel::VtParameter& parameter);
void migrateCustomWidgetName(MigrationInfo& info);

}  // namespace vt::update_project
