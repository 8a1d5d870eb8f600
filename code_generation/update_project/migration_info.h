#pragma once
// What a step sees of the project: the tree, its library dependencies and
// the nodes of its own pages and components.

#include <map>
#include <string>
#include <vector>

namespace vantrel {
class VtNode;
class VtProject;
}  // namespace vantrel

namespace vt::update_project {

using ProjectDependencies = std::map<std::string, const vantrel::VtProject*>;

class MigrationInfo {
 public:
  MigrationInfo(vantrel::VtProject& project, ProjectDependencies dependencies = {})
      : project_(project), dependencies_(std::move(dependencies)) {}

  vantrel::VtProject& project() const { return project_; }
  const ProjectDependencies& projectDependencies() const { return dependencies_; }
  // Every node of the project's own pages and components, pre-order, widget
  // classes in map order. Walked afresh on each call, so steps that add or
  // remove nodes are seen by later steps.
  std::vector<vantrel::VtNode*> allNodes() const;
  // The node with `key` in the project's own widget classes, or null.
  vantrel::VtNode* node(const std::string& key) const;

 private:
  vantrel::VtProject& project_;
  ProjectDependencies dependencies_;
};

// `root` and its descendants, pre-order.
std::vector<vantrel::VtNode*> nodesOf(vantrel::VtNode& root);

}  // namespace vt::update_project
