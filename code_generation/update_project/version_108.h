#pragma once
// Chain entry 108: every parameter of an animation effect becomes a value.

#include "code_generation/update_project/update_project.h"

namespace vantrel {
class VtEffect;
}

namespace vt::update_project {

UpdateProjectFunctions version108Updates();

void migrateEffectVariablesToVtValue(MigrationInfo& info);
// Moves each `legacyX` field of the effect's kind into its value field `x`.
// A scale effect's absent legacy fields give the value 1.
void migrateEffect(vantrel::VtEffect& effect);

}  // namespace vt::update_project
