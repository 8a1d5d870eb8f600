#pragma once
// Chain entries 89 to 96: JSON path operations, state defaults, drop-down
// search style, audio-record variables, test groups, form-field key paths,
// Material 3 settings, icon button icon size.

#include <vector>

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version89Updates();
UpdateProjectFunctions version90Updates();
UpdateProjectFunctions version91Updates();
UpdateProjectFunctions version92Updates();
UpdateProjectFunctions version93Updates();
UpdateProjectFunctions version94Updates();
UpdateProjectFunctions version95Updates();
UpdateProjectFunctions version96Updates();

void separateCustomAndPredefinedJsonPathOperations(std::vector<vantrel::VtVariable*>& variables);
void updateWidgetClassStateInitialValues(MigrationInfo& info);
void updateDropdownSearchTextStyle(MigrationInfo& info);
void updateStopRecordActionWidgetStateVariables(std::vector<vantrel::VtVariable*>& variables,
                                                std::vector<vantrel::VtAction*>& actions);
void moveTestsToGroup(MigrationInfo& info);
void updateResetFormFieldAction(MigrationInfo& info);
void updateMaterial3Settings(MigrationInfo& info);
void updateIconButtonIconSize(MigrationInfo& info);

}  // namespace vt::update_project
