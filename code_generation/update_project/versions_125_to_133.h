#pragma once
// Chain entries 125 to 132: initial page reference, retired flags, unset
// triggers, widget builder references, API default values, grid axis, form
// validation paths, typed backend connection values, widget-state actions.

#include <vector>

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version125Updates();
UpdateProjectFunctions version126Updates();
UpdateProjectFunctions version127Updates();
UpdateProjectFunctions version128Updates();
UpdateProjectFunctions version129Updates();
UpdateProjectFunctions version130Updates();
UpdateProjectFunctions version131Updates();
UpdateProjectFunctions version132Updates();
UpdateProjectFunctions version133Updates();

void migrateInitialPageKeyRef(MigrationInfo& info);
void clearLegacyFields(MigrationInfo& info);
void removeUnsetActionTriggers(MigrationInfo& info);
void migrateWidgetBuilders(std::vector<vantrel::VtVariable*>& variables);
void migrateVtApiValue(MigrationInfo& info);
void migrateGridViewAxis(MigrationInfo& info);
void migrateValidateFormAction(std::vector<vantrel::VtAction*>& actions);
void migrateWidgetBuilderIdentifier(MigrationInfo& info);
// Connection values (which may hold keys and passwords) move into typed
// values; they are never logged.
void migrateSupabaseConfig(MigrationInfo& info);
void migratePostgresConfig(MigrationInfo& info);
// Points widget-state variables whose action is gone at the first action of
// their kind in the widget class that holds their node.
void reattachAllWidgetStateVariableActionKeyRef(MigrationInfo& info, std::vector<vantrel::VtVariable*>& variables);

}  // namespace vt::update_project
