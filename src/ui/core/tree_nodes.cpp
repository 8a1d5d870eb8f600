#include "ui/core/tree_nodes.h"

namespace vt {

std::optional<TreeKey> KeyProvider::key(const std::optional<TreeKey>& given, QString* error) {
  if (!given) return TreeKey{QVariant(counter_++)};
  if (seen_.contains(*given)) {
    if (error)
      *error = QStringLiteral("There should not be nodes with the same kays. Duplicate value found: %1.").arg(given->toString());
    return std::nullopt;
  }
  seen_.insert(*given);
  return given;
}

namespace {
bool copyList(const std::vector<TreeNode>& in, std::vector<TreeNode>& out, KeyProvider& keys, QString* error) {
  out.reserve(in.size());
  for (const TreeNode& n : in) {
    TreeNode c = n;
    c.key = keys.key(n.key, error);
    if (!c.key) return false;
    if (n.childrenNodes) {
      std::vector<TreeNode> children;
      if (!copyList(*n.childrenNodes, children, keys, error)) return false;
      c.childrenNodes = std::move(children);
    }
    out.push_back(std::move(c));
  }
  return true;
}
}  // namespace

TreeCopyResult copyTreeNodes(const std::optional<std::vector<TreeNode>>& nodes) {
  TreeCopyResult r;
  if (!nodes) return r;
  KeyProvider keys;
  std::vector<TreeNode> out;
  if (!copyList(*nodes, out, keys, &r.error)) return r;
  r.nodes = std::move(out);
  return r;
}

TreeController::TreeController(bool defaultExpanded, QObject* parent) : QObject(parent), defaultExpanded_(defaultExpanded) {}

bool TreeController::isExpanded(const TreeKey& key) const { return expanded_.value(key, defaultExpanded_); }

void TreeController::toggleNodeExpanded(const TreeKey& key, const QString& nodeName) {
  expanded_.insert(key, !isExpanded(key));
  emit changed(nodeName, std::nullopt);
}

void TreeController::expandAll() {
  defaultExpanded_ = true;
  expanded_.clear();
  emit changed(QString(), true);
}

void TreeController::collapseAll() {
  defaultExpanded_ = false;
  expanded_.clear();
  emit changed(QString(), false);
}

namespace {
void visit(const TreeNode& n, int depth, const TreeController& c, std::vector<FlattenTreeNode>& out) {
  const TreeKey key = n.key.value_or(TreeKey{});
  out.push_back({key, &n, depth});
  if (n.childrenNodes && c.isExpanded(key))
    for (const TreeNode& child : *n.childrenNodes) visit(child, depth + 1, c, out);
}
}  // namespace

std::vector<FlattenTreeNode> getFlattenedTree(const std::vector<TreeNode>& roots, const TreeController& controller) {
  std::vector<FlattenTreeNode> out;
  for (const TreeNode& r : roots) visit(r, 0, controller, out);
  return out;
}

std::vector<TreeNode> searchNodesRecursively(const std::vector<TreeNode>& nodes,
                                             const std::function<bool(const QVariant&)>& predicate) {
  std::vector<TreeNode> out;
  for (const TreeNode& n : nodes) {
    const bool accepted = predicate(n.data);
    std::optional<std::vector<TreeNode>> children;
    if (n.childrenNodes) children = searchNodesRecursively(*n.childrenNodes, predicate);
    if (!accepted && (!children || children->empty())) continue;
    TreeNode copy = n;
    copy.childrenNodes = std::move(children);
    out.push_back(std::move(copy));
  }
  return out;
}

}  // namespace vt
