#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace vt {

// Identity of a tree node: an explicit key given by the owner, or a generated number.
struct TreeKey {
  QVariant value;
  bool operator==(const TreeKey& o) const { return value == o.value; }
  QString toString() const { return value.toString(); }
};
inline size_t qHash(const TreeKey& k, size_t seed = 0) { return qHash(k.value.toString(), seed); }

struct TreeNode {
  QString text;
  std::optional<std::vector<TreeNode>> childrenNodes;
  std::optional<TreeKey> key;
  QVariant data;  // the owner's value (a file's path and status, a variable...)
  bool highlighted = false;
  bool isSubLevel = false;
};

// Hands out keys for a copied forest and refuses explicit keys given twice.
class KeyProvider {
 public:
  // A generated key (0, 1, 2... in call order) for none; the key itself otherwise.
  // An explicit key already handed out is an error (returned as text).
  std::optional<TreeKey> key(const std::optional<TreeKey>& given, QString* error);

 private:
  int counter_ = 0;
  QSet<TreeKey> seen_;
};

struct TreeCopyResult {
  std::optional<std::vector<TreeNode>> nodes;
  QString error;  // "There should not be nodes with the same kays. Duplicate value found: <key>."
};
// A copy of the forest in which every node has a key unique within it (keys handed out in
// pre-order). A duplicate explicit key fails the whole copy.
TreeCopyResult copyTreeNodes(const std::optional<std::vector<TreeNode>>& nodes);

// Which nodes are expanded; reports every change.
class TreeController : public QObject {
  Q_OBJECT
 public:
  explicit TreeController(bool defaultExpanded = true, QObject* parent = nullptr);
  bool isExpanded(const TreeKey& key) const;
  void toggleNodeExpanded(const TreeKey& key, const QString& nodeName);
  void expandAll();
  void collapseAll();

 signals:
  // A node name for a toggle, or the expand-all value for expandAll/collapseAll.
  void changed(const QString& nodeName, std::optional<bool> expandAll);

 private:
  bool defaultExpanded_;
  QHash<TreeKey, bool> expanded_;
};

struct FlattenTreeNode {
  TreeKey key;
  const TreeNode* node;
  int depth;
};
// Visible rows, depth first in pre-order; children of collapsed nodes are skipped.
std::vector<FlattenTreeNode> getFlattenedTree(const std::vector<TreeNode>& roots, const TreeController& controller);
// Nodes the predicate accepts, with their ancestors and only the branches that lead to them.
std::vector<TreeNode> searchNodesRecursively(const std::vector<TreeNode>& nodes,
                                             const std::function<bool(const QVariant& data)>& predicate);

}  // namespace vt
