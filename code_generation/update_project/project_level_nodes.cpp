#include "code_generation/update_project/project_level_nodes.h"

#include "code_generation/update_project/migration_info.h"
#include "gen/schema.h"

namespace vt::update_project {

std::vector<vantrel::VtNode*> allNodesWithProjectLevelNodes(const MigrationInfo& info) {
  auto out = info.allNodes();
  auto& project = info.project();
  // Reached only where present, so the walk adds no empty messages.
  if (project.has_theme()) {
    for (auto& widget : *project.mutable_theme()->mutable_theme_widgets()) {
      if (widget.has_widget()) out.push_back(widget.mutable_widget());
    }
  }
  if (project.has_templates()) {
    for (auto& templateNode : *project.mutable_templates()->mutable_nodes()) {
      if (templateNode.has_node()) out.push_back(templateNode.mutable_node());
    }
  }
  return out;
}

}  // namespace vt::update_project
