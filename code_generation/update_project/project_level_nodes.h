#pragma once
// The project's own nodes followed by the root node of each theme widget and
// of each template, walked afresh from the tree.

#include <vector>

namespace vantrel {
class VtNode;
}  // namespace vantrel

namespace vt::update_project {

class MigrationInfo;

std::vector<vantrel::VtNode*> allNodesWithProjectLevelNodes(const MigrationInfo& info);

}  // namespace vt::update_project
