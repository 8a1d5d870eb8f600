#pragma once
// Chain entries 160 to 172: the last typed-value entries (options of text
// fields, radio buttons and choice chips; a variable bound to an icon), the
// scroll-primary flag, and theme overrides for variable-bound properties.

#include <vector>

#include "code_generation/update_project/update_project.h"

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace vt::update_project {

// The chain marks 160 to 168 as property-migration entries.
UpdateProjectFunctions version160Updates();
UpdateProjectFunctions version161Updates();
UpdateProjectFunctions version162Updates();
UpdateProjectFunctions version163Updates();
UpdateProjectFunctions version164Updates();
UpdateProjectFunctions version165Updates();
UpdateProjectFunctions version166Updates();
UpdateProjectFunctions version167Updates();
UpdateProjectFunctions version168Updates();
UpdateProjectFunctions version169Updates();
UpdateProjectFunctions version170Updates();
UpdateProjectFunctions version171Updates();
UpdateProjectFunctions version172Updates();

void migrateChoiceChipsRadioTextFieldOptionsVariables(MigrationInfo& info);
void migrateIconDirectOverride(MigrationInfo& info);
void backfillPrimaryScroll(MigrationInfo& info);
void migrateDropdownThemeOverrides(MigrationInfo& info);
void addVariablePropertyThemeOverrides(MigrationInfo& info);

// The tag paths, relative to `message`, of its typed values whose variable
// is set; empty unless `message` is of a currently migrated type, and the
// walk descends only into such types.
std::vector<std::vector<int>> getTypedValuesWithSetVariables(const google::protobuf::Message& message);

}  // namespace vt::update_project
