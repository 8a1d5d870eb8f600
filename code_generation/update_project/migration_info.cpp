#include "code_generation/update_project/migration_info.h"

#include "gen/schema.h"

namespace vt::update_project {
namespace {

void collect(vantrel::VtNode& node, std::vector<vantrel::VtNode*>& out) {
  out.push_back(&node);
  for (auto& child : *node.mutable_children()) collect(child, out);
}

}  // namespace

std::vector<vantrel::VtNode*> nodesOf(vantrel::VtNode& root) {
  std::vector<vantrel::VtNode*> out;
  collect(root, out);
  return out;
}

std::vector<vantrel::VtNode*> MigrationInfo::allNodes() const {
  std::vector<vantrel::VtNode*> out;
  for (auto& entry : *project_.mutable_widget_classes()) {
    if (entry.value().has_node()) collect(*entry.mutable_value()->mutable_node(), out);
  }
  return out;
}

std::vector<vantrel::VtNode*> MigrationInfo::allNodesWithProjectLevel() const {
  auto out = allNodes();
  if (project_.has_theme()) {
    for (auto& themeWidget : *project_.mutable_theme()->mutable_theme_widgets()) {
      if (themeWidget.has_widget()) out.push_back(themeWidget.mutable_widget());
    }
  }
  if (project_.has_templates()) {
    for (auto& templateNode : *project_.mutable_templates()->mutable_nodes()) {
      if (templateNode.has_node()) out.push_back(templateNode.mutable_node());
    }
  }
  return out;
}

vantrel::VtNode* MigrationInfo::node(const std::string& key) const {
  for (auto* n : allNodes()) {
    if (n->key() == key) return n;
  }
  return nullptr;
}

const ProjectInfo& MigrationInfo::projectInfo() const {
  if (!index_) {
    // The index does not own the tree it is given here.
    std::shared_ptr<vantrel::VtProject> tree(&project_, [](vantrel::VtProject*) {});
    ProjectInfoOptions options;
    options.projectDependencies = dependencies_;
    index_ = std::make_unique<ProjectInfo>(std::move(tree), std::move(options));
  }
  return *index_;
}

}  // namespace vt::update_project
