// Tree queries: look-ups, parents, containing classes, descendants.
#include "code_generation/utils/project_info.h"

namespace vt {
namespace {

const std::string kEmpty;

}  // namespace

const vantrel::VtNode* ProjectInfo::node(std::optional<std::string_view> key) const {
  if (!key) return nullptr;
  auto it = nodes_.find(*key);
  return it == nodes_.end() ? nullptr : it->second.node;
}

std::optional<std::string> ProjectInfo::parentKey(std::optional<std::string_view> key) const {
  if (!key) return std::nullopt;
  auto it = nodes_.find(*key);
  if (it == nodes_.end()) return std::nullopt;
  return it->second.parent ? it->second.parent->key() : std::string();
}

const vantrel::VtNode* ProjectInfo::parent(std::string_view key) const {
  const auto parentKeyOf = parentKey(key);
  if (!parentKeyOf || parentKeyOf->empty()) return nullptr;
  return node(*parentKeyOf);
}

NodeList ProjectInfo::ancestors(std::string_view key) const {
  NodeList out;
  std::optional<std::string> current = parentKey(key);
  // A chain longer than the index means a cycle of keys across projects: stop.
  for (std::size_t guard = 0; current && !current->empty() && guard <= nodes_.size(); ++guard) {
    const vantrel::VtNode* found = node(*current);
    if (!found) break;
    out.push_back(found);
    current = parentKey(*current);
  }
  return out;
}

std::vector<std::string> ProjectInfo::ancestorKeys(std::string_view key) const {
  std::vector<std::string> keys;
  for (const vantrel::VtNode* ancestor : ancestors(key)) keys.push_back(ancestor->key());
  return keys;
}

NodeList ProjectInfo::allParentKeys(std::string_view key) const { return ancestors(key); }

const vantrel::VtNode* ProjectInfo::firstAncestorWhereOrNull(
    std::string_view key, const std::function<bool(const vantrel::VtNode&)>& test) const {
  for (const vantrel::VtNode* ancestor : ancestors(key))
    if (test(*ancestor)) return ancestor;
  return nullptr;
}

const vantrel::VtNode* ProjectInfo::containingClass(std::optional<std::string_view> key,
                                                    const std::function<bool(const vantrel::VtNode&)>& test) const {
  const vantrel::VtNode* current = node(key);
  if (!current) return nullptr;
  for (std::size_t guard = 0; guard <= nodes_.size(); ++guard) {
    const vantrel::VtNode* up = parent(current->key());
    if (!up) break;
    current = up;
  }
  if (test && !test(*current)) return nullptr;
  return current;
}

const vantrel::VtNode* ProjectInfo::containingComponent(std::string_view key) const {
  return containingClass(key, [](const vantrel::VtNode& root) { return isComponentInstance(root) || root.is_dummy_root(); });
}

const vantrel::VtNode* ProjectInfo::containingPage(std::string_view key) const {
  return containingClass(key, [](const vantrel::VtNode& root) { return isPageRoot(root); });
}

const vantrel::VtWidgetClass* ProjectInfo::ownWidgetClass(std::string_view key) const {
  auto it = ownClasses_.find(key);
  return it == ownClasses_.end() ? nullptr : it->second;
}

const std::string& ProjectInfo::nodeLibraryId(std::string_view key) const {
  auto it = nodes_.find(key);
  if (it == nodes_.end() || it->second.projectIndex == 0) return kEmpty;
  return libraryIds_[it->second.projectIndex - 1];
}

const vantrel::VtWidgetClass* ProjectInfo::containingWidgetClass(std::string_view key) const {
  const vantrel::VtNode* root = containingClass(key);
  if (!root) return nullptr;
  const std::string& libraryId = nodeLibraryId(root->key());
  if (libraryId.empty()) {
    if (const vantrel::VtWidgetClass* own = ownWidgetClass(root->key())) return own;
    for (const auto& entry : project_->widget_classes())
      if (entry.value().node().key() == root->key()) return &entry.value();
    return nullptr;
  }
  return getWidgetClassFromDependencyProject(libraryId, root->key());
}

NodeList ProjectInfo::classNodes(const vantrel::VtNode& node, bool includeComponent, bool includeDynamic) const {
  return descendents(containingClass(node.key()), includeComponent, includeDynamic);
}

bool ProjectInfo::isDynamicNode(std::string_view key) const {
  for (const vantrel::VtNode* ancestor : ancestors(key))
    if (generatesChildren(*ancestor)) return true;
  return false;
}

void ProjectInfo::collectDescendents(const vantrel::VtNode& node, bool includeComponent, bool includeDynamic,
                                     bool underDynamic, std::set<std::string>& path, NodeList& out) const {
  const bool skipSelf = (!includeDynamic && underDynamic) || path.count(node.key()) > 0;
  const bool added = path.insert(node.key()).second;
  if (!skipSelf) {
    out.push_back(&node);
    if (includeComponent && isComponentInstance(node)) {
      if (const vantrel::VtWidgetClass* component = getWidgetClass(&node.component_class_key_ref()))
        if (component->has_node()) collectDescendents(component->node(), true, includeDynamic, false, path, out);
    }
  }
  const bool childrenDynamic = underDynamic || generatesChildren(node);
  for (const auto& child : node.children())
    collectDescendents(child, includeComponent, includeDynamic, childrenDynamic, path, out);
  if (added) path.erase(node.key());
}

NodeList ProjectInfo::descendents(const vantrel::VtNode* node, bool includeComponent, bool includeDynamic,
                                  const std::set<std::string>& visited) const {
  NodeList out;
  if (!node) return out;
  std::set<std::string> path = visited;
  const bool underDynamic = !includeDynamic && isDynamicNode(node->key());
  collectDescendents(*node, includeComponent, includeDynamic, underDynamic, path, out);
  return out;
}

void ProjectInfo::collectTypedKeys(const vantrel::VtNode& node, vantrel::VtWidgetType type, bool includeComponent,
                                   std::set<std::string>& crossing, std::vector<std::string>& out) const {
  if (node.type() == type) out.push_back(node.key());
  if (includeComponent && isComponentInstance(node)) {
    const std::string& classKey = node.component_class_key_ref().key();
    // A component met again inside itself is not crossed a second time.
    if (crossing.insert(classKey).second) {
      if (const vantrel::VtWidgetClass* component = ownWidgetClass(classKey))
        collectTypedKeys(component->node(), type, true, crossing, out);
      crossing.erase(classKey);
    }
  }
  for (const auto& child : node.children()) collectTypedKeys(child, type, includeComponent, crossing, out);
}

std::vector<std::string> ProjectInfo::descendentsWithType(const vantrel::VtNode* node, vantrel::VtWidgetType type,
                                                          bool includeComponent) const {
  std::vector<std::string> out;
  if (!node) return out;
  std::set<std::string> crossing;
  if (const vantrel::VtNode* root = containingClass(node->key())) crossing.insert(root->key());
  collectTypedKeys(*node, type, includeComponent, crossing, out);
  return out;
}

NodeList ProjectInfo::descendentNodesWithType(const vantrel::VtNode& node, vantrel::VtWidgetType type,
                                              bool includeComponent) const {
  NodeList out;
  for (const std::string& key : descendentsWithType(&node, type, includeComponent)) out.push_back(this->node(key));
  return out;
}

NodeList ProjectInfo::widgetClassDescendentsOfType(std::string_view classKey, vantrel::VtWidgetType type,
                                                   bool includeComponent) const {
  const vantrel::VtWidgetClass* widgetClass = ownWidgetClass(classKey);
  if (!widgetClass) return {};
  auto compute = [&] {
    NodeList nodes;
    for (const vantrel::VtNode* found : descendentNodesWithType(widgetClass->node(), type, includeComponent))
      if (found) nodes.push_back(found);
    return nodes;
  };
  if (includeComponent) return compute();
  auto& perType = descendentsOfTypeCache_[std::string(classKey)];
  auto it = perType.find(type);
  if (it == perType.end()) it = perType.emplace(type, compute()).first;
  return it->second;
}

std::vector<std::vector<std::string>> ProjectInfo::descendentsNodeKeyPathWithType(
    const vantrel::VtNode& node, vantrel::VtWidgetType type, const std::set<std::string>& visited) const {
  std::vector<std::vector<std::string>> out;
  const bool skip = visited.count(node.key()) > 0 || isDynamicNode(node.key());
  std::set<std::string> extended = visited;
  extended.insert(node.key());
  if (!skip) {
    if (node.type() == type) out.push_back({node.key()});
    if (isComponentInstance(node)) {
      for (auto& path : widgetClassDescendentsNodeKeyPathOfType(node.component_class_key_ref(), type, extended)) {
        path.insert(path.begin(), node.key());
        out.push_back(std::move(path));
      }
    }
  }
  for (const auto& child : node.children()) {
    // Children of a node that generates them are dynamic and contribute only their own children.
    auto childPaths = descendentsNodeKeyPathWithType(child, type, extended);
    out.insert(out.end(), std::make_move_iterator(childPaths.begin()), std::make_move_iterator(childPaths.end()));
  }
  return out;
}

std::vector<vantrel::VtNodeKeyPath> ProjectInfo::descendentNodeKeyPathWithType(
    const vantrel::VtNode& node, vantrel::VtWidgetType type, const std::set<std::string>& visited) const {
  std::vector<vantrel::VtNodeKeyPath> out;
  for (const auto& keys : descendentsNodeKeyPathWithType(node, type, visited)) {
    vantrel::VtNodeKeyPath path;
    for (const std::string& key : keys) path.add_key_path()->set_key(key);
    out.push_back(std::move(path));
  }
  return out;
}

std::vector<std::vector<std::string>> ProjectInfo::widgetClassDescendentsNodeKeyPathOfType(
    const vantrel::VtNodeKeyReference& classRef, vantrel::VtWidgetType type,
    const std::set<std::string>& visited) const {
  const vantrel::VtWidgetClass* widgetClass = getWidgetClass(&classRef);
  if (!widgetClass || !widgetClass->has_node()) return {};
  return descendentsNodeKeyPathWithType(widgetClass->node(), type, visited);
}

const vantrel::VtNode* ProjectInfo::firstDescendentWhereOrNull(
    const vantrel::VtNode* start, const std::function<bool(const vantrel::VtNode&)>& test, bool includeComponent,
    bool includeDynamic) const {
  if (!start) return nullptr;
  std::set<std::string> crossing;
  std::function<const vantrel::VtNode*(const vantrel::VtNode&, bool)> search =
      [&](const vantrel::VtNode& node, bool dynamic) -> const vantrel::VtNode* {
    if (!includeDynamic && dynamic) return nullptr;
    if (test(node)) return &node;
    if (includeComponent && isComponentInstance(node)) {
      const std::string& classKey = node.component_class_key_ref().key();
      const vantrel::VtWidgetClass* component = ownWidgetClass(classKey);
      if (!component || !crossing.insert(classKey).second) return nullptr;
      const vantrel::VtNode* found = search(component->node(), false);
      crossing.erase(classKey);
      return found;
    }
    const bool childrenDynamic = dynamic || generatesChildren(node);
    for (const auto& child : node.children())
      if (const vantrel::VtNode* found = search(child, childrenDynamic)) return found;
    return nullptr;
  };
  if (const vantrel::VtNode* root = containingClass(start->key())) crossing.insert(root->key());
  return search(*start, !includeDynamic && isDynamicNode(start->key()));
}

NodeList ProjectInfo::allNodes(bool includeDependencies, bool includeProjectLevelNodes) const {
  NodeList out;
  out.reserve(nodes_.size());
  std::unordered_set<std::string_view> seen;
  const int projects = includeDependencies ? static_cast<int>(classNodes_.size()) : 1;
  for (int p = 0; p < projects; ++p) {
    const vantrel::VtProject* tree = p == 0 ? project_.get() : (*options_.projectDependencies)[p - 1].project.get();
    if (!tree) continue;
    const OrderedStringMap<ClassNodes>& classes = classNodes_[p];
    auto addClass = [&](const ClassNodes& classNodes) {
      for (const std::string& key : classNodes.keys) {
        if (anyDuplicateKeys_ && !seen.insert(key).second) continue;
        if (p > 0) {
          auto it = nodes_.find(key);
          if (it != nodes_.end()) out.push_back(it->second.node);
        } else if (const NodeEntry* entry = projectEntry(key)) {
          out.push_back(entry->node);
        }
      }
    };
    if (p == 0) {
      // The project's classes in their current map order.
      for (const auto& entry : tree->widget_classes())
        if (const ClassNodes* classNodes = classes.find(entry.key())) addClass(*classNodes);
    } else {
      for (const auto& [key, classNodes] : classes) addClass(classNodes);
    }
  }
  if (includeProjectLevelNodes) {
    for (const auto& widget : project_->theme().theme_widgets()) out.push_back(&widget.widget());
    for (const auto& templateNode : project_->templates().nodes()) out.push_back(&templateNode.node());
  }
  return out;
}

std::set<vantrel::VtWidgetType> ProjectInfo::nodeAllTypes(const vantrel::VtNode& node) const {
  std::set<vantrel::VtWidgetType> types;
  std::vector<const vantrel::VtNode*> stack{&node};
  while (!stack.empty()) {
    const vantrel::VtNode* current = stack.back();
    stack.pop_back();
    types.insert(current->type());
    for (const auto& child : current->children()) stack.push_back(&child);
  }
  return types;
}

const std::set<vantrel::VtWidgetType>& ProjectInfo::allWidgetTypes() const {
  if (!allWidgetTypes_) {
    allWidgetTypes_.emplace();
    for (const auto& entry : project_->widget_classes()) {
      auto types = nodeAllTypes(entry.value().node());
      allWidgetTypes_->insert(types.begin(), types.end());
    }
  }
  return *allWidgetTypes_;
}

bool ProjectInfo::hasWidgetType(vantrel::VtWidgetType type) const {
  const auto& present = nodeRequestAndActionInfos().widgetTypesPresent;
  auto it = present.find(type);
  return it != present.end() && it->second;
}

}  // namespace vt
