#pragma once
// The first entry of the migration chain: conversions of projects stored by
// the oldest editors (versions 0 to 4).

#include <map>
#include <string>

namespace vantrel {
class VtNode;
class VtProject;
class VtVariable;
}  // namespace vantrel

namespace vt::update_project {

struct UpdateProjectFunctions;
struct MigrationEnvironment;

UpdateProjectFunctions preVersion6Updates();

using LegacyKeyMap = std::map<std::string, std::string>;

// Wraps every component root without a dummy root in one.
void fixV0Components(vantrel::VtProject& project, MigrationEnvironment& environment);
void legacyReplaceKeyReferences(vantrel::VtNode& node, const LegacyKeyMap& keys, bool replaceVariables);
void replaceChildPropertyReferences(vantrel::VtNode& node, const LegacyKeyMap& keys);
void replaceActionReferences(vantrel::VtNode& node, const LegacyKeyMap& keys);
void replaceWidgetClassKeyReferences(vantrel::VtNode& node, const LegacyKeyMap& keys);
void replaceVariableReferences(vantrel::VtNode& node, const LegacyKeyMap& keys);
void maybeUpdateLegacyVariableNodeKey(vantrel::VtVariable& variable, const LegacyKeyMap& keys);

}  // namespace vt::update_project
