#include "code_generation/collaboration/tree_project_index.h"

#include <vector>

#include "gen/services/service_messages.h"

namespace vt {

namespace {

vantrel::VtNode* findIn(vantrel::VtNode* root, const std::string& key) {
  // Iterative: node trees can be deep.
  std::vector<vantrel::VtNode*> stack{root};
  while (!stack.empty()) {
    vantrel::VtNode* n = stack.back();
    stack.pop_back();
    if (n->key() == key) return n;
    for (int i = n->children_size() - 1; i >= 0; --i) stack.push_back(n->mutable_children(i));
  }
  return nullptr;
}

}  // namespace

vantrel::VtNode* TreeProjectIndex::findNode(const std::string& key) {
  if (key.empty()) return nullptr;
  for (auto& entry : *project_.mutable_widget_classes()) {
    if (!entry.value().has_node()) continue;
    if (auto* n = findIn(entry.mutable_value()->mutable_node(), key)) return n;
  }
  return nullptr;
}

vantrel::VtWidgetClass* TreeProjectIndex::containingWidgetClass(const std::string& nodeKey) {
  if (nodeKey.empty()) return nullptr;
  for (auto& entry : *project_.mutable_widget_classes()) {
    if (entry.value().has_node() && findIn(entry.mutable_value()->mutable_node(), nodeKey)) return entry.mutable_value();
  }
  return nullptr;
}

vantrel::VtWidgetClass* TreeProjectIndex::findWidgetClass(const std::string& rootNodeKey) {
  // The last entry wins when a key is held twice.
  for (int i = project_.widget_classes_size() - 1; i >= 0; --i) {
    if (project_.widget_classes(i).key() == rootNodeKey) return project_.mutable_widget_classes(i)->mutable_value();
  }
  return nullptr;
}

}  // namespace vt
