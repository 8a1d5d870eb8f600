#include <gtest/gtest.h>

#include "ui/core/hovered_widgets.h"
#include "ui/core/tree_nodes.h"
#include "ui/core/ui_utils.h"

namespace vt {
namespace {

TreeNode node(const QString& text, std::optional<std::vector<TreeNode>> children = std::nullopt,
              std::optional<TreeKey> key = std::nullopt) {
  TreeNode n;
  n.text = text;
  n.childrenNodes = std::move(children);
  n.key = std::move(key);
  n.data = text;
  return n;
}

TEST(TreeCopy, KeysInPreOrderAndDuplicatesFail) {
  std::vector<TreeNode> forest = {node("a", std::vector<TreeNode>{node("a1"), node("a2")}), node("b")};
  const TreeCopyResult r = copyTreeNodes(forest);
  ASSERT_TRUE(r.nodes);
  EXPECT_EQ((*r.nodes)[0].key->value, QVariant(0));
  EXPECT_EQ((*(*r.nodes)[0].childrenNodes)[1].key->value, QVariant(2));
  EXPECT_EQ((*r.nodes)[1].key->value, QVariant(3));

  std::vector<TreeNode> dup = {node("a", std::vector<TreeNode>{node("x", std::nullopt, TreeKey{"k"})}),
                               node("b", std::nullopt, TreeKey{"k"})};
  const TreeCopyResult bad = copyTreeNodes(dup);
  EXPECT_FALSE(bad.nodes);
  EXPECT_EQ(bad.error, "There should not be nodes with the same kays. Duplicate value found: k.");
  // An explicit key equal to a generated one is not a duplicate.
  EXPECT_TRUE(copyTreeNodes(std::vector<TreeNode>{node("a"), node("b", std::nullopt, TreeKey{QVariant(0)})}).nodes);
  EXPECT_FALSE(copyTreeNodes(std::nullopt).nodes);
}

TEST(TreeController, FlattenToggleExpandAllAndFilter) {
  const TreeCopyResult r = copyTreeNodes(std::vector<TreeNode>{
      node("root", std::vector<TreeNode>{node("child", std::vector<TreeNode>{node("leaf")})}), node("other")});
  const auto& forest = *r.nodes;
  TreeController c;
  auto rows = getFlattenedTree(forest, c);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2].depth, 2);
  c.toggleNodeExpanded(forest[0].key.value(), "root");
  EXPECT_EQ(getFlattenedTree(forest, c).size(), 2u);
  c.expandAll();
  EXPECT_EQ(getFlattenedTree(forest, c).size(), 4u);

  auto matches = searchNodesRecursively(forest, [](const QVariant& d) { return d.toString() == "leaf"; });
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0].text, "root");
  auto parentOnly = searchNodesRecursively(forest, [](const QVariant& d) { return d.toString() == "child"; });
  EXPECT_TRUE((*parentOnly[0].childrenNodes)[0].childrenNodes->empty());
  EXPECT_TRUE(searchNodesRecursively({}, [](const QVariant&) { return true; }).empty());
}

TEST(HoveredWidgets, ParentsClipAndNameLabelsBlock) {
  QVector<OverlayWidgetInfo> overlays(2);
  overlays[0].nodeKey = "parent";
  overlays[0].globalPosition = {0, 0};
  overlays[0].globalSize = {100, 100};
  overlays[1].nodeKey = "child";
  overlays[1].globalPosition = {50, 50};
  overlays[1].globalSize = {100, 100};
  auto parentOf = [](const QString& k) -> std::optional<QString> {
    if (k == "child") return QString("parent");
    return std::nullopt;
  };
  EXPECT_EQ(getHoveredOverWidgets(overlays, {}, {60, 60}, parentOf), (QStringList{"parent", "child"}));
  EXPECT_TRUE(getHoveredOverWidgets(overlays, {}, {120, 120}, parentOf).isEmpty());
  EXPECT_TRUE(getHoveredOverWidgets(overlays, QRectF(55, 55, 10, 10), {60, 60}, parentOf).isEmpty());
  auto topmostFirst = [](const QStringList& l) { return QStringList(l.rbegin(), l.rend()); };
  EXPECT_EQ(widgetOverlayToDisplay({"parent", "child"}, topmostFirst), QString("child"));
  StackPosition sp{"stack", 2};
  LayoutInfo li{3, {sp}, false};
  EXPECT_EQ(li.toString(), "(gen: 3, positions: [{stack, 2}])");
}

TEST(UiUtils, TimestampsAndLaunching) {
  google::protobuf::Timestamp ts;
  ts.set_seconds(1);
  ts.set_nanos(500000000);
  EXPECT_EQ(serializeTimestamp(ts), "1500000");
  auto back = maybeDeserializeTimestamp("1500000");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->seconds(), 1);
  EXPECT_EQ(back->nanos(), 500000000);
  ts.set_seconds(0);
  ts.set_nanos(999);
  EXPECT_EQ(serializeTimestamp(ts), "0");
  EXPECT_FALSE(maybeDeserializeTimestamp(""));
  EXPECT_FALSE(maybeDeserializeTimestamp("12a"));
  auto negative = maybeDeserializeTimestamp("-1500000");
  EXPECT_EQ(serializeTimestamp(*negative), "-1500000");

  setUrlOpener([](const QUrl&) { return false; });
  const LaunchResult r = launchURL("nothing://x");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "Could not launch nothing://x");
  setUrlOpener(nullptr);

  std::vector<std::pair<QString, std::optional<int>>> m = {{"a", 1}, {"b", std::nullopt}, {"c", 3}};
  const auto kept = withoutNulls(m);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].first, "c");
}

}  // namespace
}  // namespace vt
