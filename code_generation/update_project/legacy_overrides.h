#pragma once
// Lookup and replacement of a node's legacy property overrides by dotted
// property path.

#include <string_view>
#include <vector>

namespace vantrel {
class VtNode;
class VtPropertyOverride;
class VtVariable;
class VtWidgetProperties;
}  // namespace vantrel

namespace vt::update_project {

// The tag numbers of `dottedPath` on widget properties; empty when the path
// does not resolve.
std::vector<int> propertyTagNumbers(std::string_view dottedPath);

// The first override of the node's props for `dottedPath` whose variable has
// a base variable or a function call; null otherwise.
vantrel::VtPropertyOverride* getLegacyOverride(vantrel::VtNode& node, std::string_view dottedPath);

// Removes every legacy override whose tag path equals `tags`.
void removeExistingLegacyOverrideByTagPath(vantrel::VtWidgetProperties& props, const std::vector<int>& tags);

// Removes the first legacy override of `dottedPath`, if any.
void removeExistingLegacyOverride(vantrel::VtWidgetProperties& props, std::string_view dottedPath);

// Replaces the override of `dottedPath` with one bound to `variable`.
void setLegacyOverride(vantrel::VtNode& node, std::string_view dottedPath, const vantrel::VtVariable& variable);

}  // namespace vt::update_project
