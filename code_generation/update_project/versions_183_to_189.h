#pragma once
// Chain entries 183 to 189: loop keys and loop-item bindings, page references
// as key references, library page route clashes and custom code files keyed
// instead of addressed by URI.

#include <set>
#include <string>

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version183Updates();
UpdateProjectFunctions version184Updates();
UpdateProjectFunctions version185Updates();
UpdateProjectFunctions version186Updates();
UpdateProjectFunctions version187Updates();
UpdateProjectFunctions version188Updates();
UpdateProjectFunctions version189Updates();

void migrateLoopKeys(MigrationInfo& info, UpdateRandom& random);
void migratePageKeyIdentifiers(MigrationInfo& info);
void migrateLibPageRouteConflicts(MigrationInfo& info);
void migratePageKeyIdentifiersV2(MigrationInfo& info);
void migrateCustomCodeFileUris(MigrationInfo& info, UpdateRandom& random);

// Library page routes already in `usedRoutes`, or taken by a library handled
// before, get "_" and the library's project id appended; every route read is
// added to the set.
void resolveLibPageRouteConflicts(vantrel::VtProject& project, std::set<std::string>& usedRoutes);

}  // namespace vt::update_project
