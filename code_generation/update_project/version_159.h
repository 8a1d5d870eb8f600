#pragma once
// Chain entry 159: drop-down and checkbox-group options become options
// values holding either the literal items or the bound variable.

#include "code_generation/update_project/update_project.h"

namespace vantrel {
class VtNode;
}  // namespace vantrel

namespace vt::update_project {

// The chain marks it as a property-migration entry.
UpdateProjectFunctions version159Updates();

void migrateDropDownAndCheckboxGroupOptionsVariables(MigrationInfo& info);
void migrateDropDownWidget(vantrel::VtNode& node);
void migrateCheckboxGroupWidget(vantrel::VtNode& node);

}  // namespace vt::update_project
