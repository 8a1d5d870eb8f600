#pragma once
// Brings a pasted or generated node tree to the current schema.

namespace vantrel {
class VtNode;
}  // namespace vantrel

namespace vt::update_project {

class MigrationInfo;
struct MigrationEnvironment;

// Keeps every node key; callers that insert a copy re-key it separately.
void updateNode(vantrel::VtNode& node, MigrationInfo& info, MigrationEnvironment& environment);

}  // namespace vt::update_project
