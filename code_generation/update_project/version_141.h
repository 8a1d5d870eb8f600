#pragma once
// Chain entry 141: database collections are identified by key, not by name.

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version141Updates();

// Gives each collection without a key one seeded from the project id and its
// map key, re-keys the collection maps and points the references that name a
// re-keyed collection at its new key.
void migrateCollectionIdentifiers(MigrationInfo& info);

}  // namespace vt::update_project
