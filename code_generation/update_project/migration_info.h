#pragma once
// What a step sees of the project: the tree, its library dependencies, the
// nodes of its own pages and components, and the project index.

#include <memory>
#include <string>
#include <vector>

#include "code_generation/utils/project_info.h"

namespace vt::update_project {

class MigrationInfo {
 public:
  explicit MigrationInfo(vantrel::VtProject& project, ProjectDependencies dependencies = {})
      : project_(project), dependencies_(std::make_shared<const ProjectDependencies>(std::move(dependencies))) {}

  vantrel::VtProject& project() const { return project_; }
  const ProjectDependencies& projectDependencies() const { return *dependencies_; }
  // Every node of the project's own pages and components, pre-order, widget
  // classes in map order. Walked afresh on each call, so nodes that earlier
  // steps added or removed are seen.
  std::vector<vantrel::VtNode*> allNodes() const;
  // allNodes followed by the root nodes of the theme widgets and templates.
  std::vector<vantrel::VtNode*> allNodesWithProjectLevel() const;
  // The node with `key` in the project's own widget classes, or null.
  vantrel::VtNode* node(const std::string& key) const;
  // The index over the tree being migrated, built on first use and not
  // rebuilt: it sees changes made in place, not nodes added or removed later.
  const ProjectInfo& projectInfo() const;
  // Drops the index after a step adds or removes nodes; the next use rebuilds it.
  void invalidateIndex() { index_.reset(); }

 private:
  vantrel::VtProject& project_;
  std::shared_ptr<const ProjectDependencies> dependencies_;
  mutable std::unique_ptr<ProjectInfo> index_;
};

// `root` and its descendants, pre-order.
std::vector<vantrel::VtNode*> nodesOf(vantrel::VtNode& root);

}  // namespace vt::update_project
