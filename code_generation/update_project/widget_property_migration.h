#pragma once
// Moves legacy plain property values into their typed-value fields, and
// re-points legacy and theme property overrides at the typed fields.

#include <set>
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace vantrel {
class VtWidgetProperties;
}  // namespace vantrel

namespace vt::update_project {

class MigrationInfo;
struct MigrationEnvironment;

using MessageTypeSet = std::set<std::string>;  // simple message names

const MessageTypeSet& migrationTargetMessages();
const MessageTypeSet& currentlyMigratedTypes();
bool isCurrentlyMigratedMessage(const google::protobuf::Message& message);

// Types with a legacy field that carries a migration tag but that are not
// migration targets. Empty for a consistent schema (checked by a test).
MessageTypeSet missingMigrationTargets();

bool isTagPathValid(const vantrel::VtWidgetProperties& properties, const std::vector<int>& path);

// The path with each legacy field replaced by its typed field (and the typed
// value's input field where the path goes on). Empty when there is none.
std::vector<int> migratedTagPath(const vantrel::VtWidgetProperties& properties, const std::vector<int>& path,
                                 const MessageTypeSet* typesToMigrate);

// `typesToMigrate` null: look at every target and clear or drop nothing.
// `info` null: every node under `root`; else the project's own nodes, theme
// widget roots and template roots.
void migrateWidgetPropertyValues(google::protobuf::Message& root, const MessageTypeSet* typesToMigrate,
                                 const MigrationInfo* info, MigrationEnvironment& environment);

}  // namespace vt::update_project
