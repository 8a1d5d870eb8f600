// The shape of the deltas the diff produces.

#include "code_generation/collaboration/proto_diff.h"

#include <gtest/gtest.h>

#include "code_generation/collaboration/proto_apply.h"
#include "code_generation/collaboration/test_support.h"
#include "gen/message/equality.h"
#include "gen/services/project_update_text.h"

namespace {

using project_update::ProtoListUpdate;
using vt::testing::node;
using vt::testing::parentOf;
using vt::testing::texts;
using vt::testing::textsOf;

const ProtoListUpdate& onlyListUpdate(const project_update::ProtoUpdate& u) {
  EXPECT_EQ(u.field_updates_size(), 1);
  EXPECT_TRUE(u.field_updates(0).has_list_update());
  return u.field_updates(0).list_update();
}

std::vector<std::pair<int, int>> reordersOf(const ProtoListUpdate& l) {
  std::vector<std::pair<int, int>> out;
  for (const auto& r : l.reorders()) out.emplace_back(r.before_index(), r.after_index());
  return out;
}

TEST(ProtoDiff, UnkeyedListsAreMatchedByValue) {
  struct Case {
    std::vector<std::string> before, after;
    std::vector<std::pair<int, int>> reorders;
    std::vector<std::string> itemKinds;  // "ins@i" / "del@i" / "chg@i"
    bool onlyAdditionsOrDeletions;
  };
  const Case cases[] = {
      {{"A", "B", "C"}, {"C", "A"}, {{0, 1}, {2, 0}}, {"del@1"}, false},
      {{"A", "B"}, {"A", "X", "B"}, {}, {"ins@1"}, true},
      {{"A", "X", "B"}, {"A", "B"}, {}, {"del@1"}, true},
      {{"A", "B"}, {"B", "A"}, {{0, 1}, {1, 0}}, {}, false},
      {{"A", "B", "C"}, {"A", "Z", "C"}, {}, {"chg@1"}, false},
      // Only changed positions take part: the middle A stays.
      {{"A", "A", "B"}, {"B", "A", "A"}, {{0, 2}, {2, 0}}, {}, false},
  };
  for (const Case& c : cases) {
    const auto before = texts(c.before);
    const auto after = texts(c.after);
    const auto update = vt::computeProtoUpdate(before, after);
    const auto& list = onlyListUpdate(update);
    EXPECT_EQ(reordersOf(list), c.reorders);
    std::vector<std::string> kinds;
    for (const auto& item : list.updates()) {
      const char* kind = item.has_insertion() ? "ins" : item.has_deletion() ? "del" : "chg";
      kinds.push_back(std::string(kind) + "@" + std::to_string(item.index()));
    }
    EXPECT_EQ(kinds, c.itemKinds);
    EXPECT_EQ(list.only_additions_or_deletions(), c.onlyAdditionsOrDeletions);
    auto applied = before;
    ASSERT_TRUE(vt::applyProtoUpdate(applied, update).ok());
    EXPECT_EQ(textsOf(applied), c.after);
  }
}

TEST(ProtoDiff, KeyedListsGiveInsertionsDeletionsAndReorders) {
  const auto before = parentOf({node("a"), node("b"), node("c")});
  const auto after = parentOf({node("c"), node("a"), node("d")});
  const auto update = vt::computeProtoUpdate(before, after);
  const auto& list = onlyListUpdate(update);
  ASSERT_TRUE(list.is_keyed_list_update());
  ASSERT_EQ(list.keyed_updates_size(), 2);
  EXPECT_EQ(list.keyed_updates(0).key(), "d");
  EXPECT_TRUE(list.keyed_updates(0).value().update().has_insertion());
  EXPECT_EQ(list.keyed_updates(0).value().after_index(), 2);
  EXPECT_EQ(list.keyed_updates(1).key(), "b");
  EXPECT_TRUE(list.keyed_updates(1).value().update().has_deletion());
  EXPECT_EQ(list.keyed_updates(1).value().before_index(), 1);
  EXPECT_EQ(reordersOf(list), (std::vector<std::pair<int, int>>{{0, 1}, {2, 0}}));
  EXPECT_TRUE(list.has_pure_keyed_reorders());

  const auto shorter = vt::computeProtoUpdate(before, parentOf({node("a"), node("c")}));
  const auto& l2 = onlyListUpdate(shorter);
  ASSERT_EQ(l2.keyed_updates_size(), 1);
  EXPECT_EQ(l2.keyed_updates(0).key(), "b");
  EXPECT_EQ(reordersOf(l2), (std::vector<std::pair<int, int>>{{2, 1}}));
  EXPECT_FALSE(l2.has_pure_keyed_reorders());
}

TEST(ProtoDiff, NodeListsWithMissingOrRepeatedKeysAreDiffedByPosition) {
  for (const auto& before : {parentOf({node("a"), node("")}), parentOf({node("a"), node("a", "x")})}) {
    auto after = before;
    after.mutable_children(1)->set_name("changed");
    const auto update = vt::computeProtoUpdate(before, after);
    const auto& list = onlyListUpdate(update);
    EXPECT_FALSE(list.is_keyed_list_update());
    ASSERT_EQ(list.updates_size(), 1);
    EXPECT_EQ(list.updates(0).index(), 1);
  }
}

TEST(ProtoDiff, PresenceOfListsAndFields) {
  EXPECT_TRUE(vt::isEmpty(vt::computeProtoUpdate(texts({}), texts({}))));
  const auto filled = vt::computeProtoUpdate(texts({}), texts({"A", "B"}));
  ASSERT_EQ(filled.field_updates_size(), 1);
  const auto& vu = filled.field_updates(0).value_update();
  EXPECT_FALSE(vu.has_before());
  EXPECT_EQ(vu.after().list_value().list_values_size(), 2);
  // Equal messages of a diffed type give nothing.
  EXPECT_TRUE(vt::isEmpty(vt::computeProtoUpdate(parentOf({node("a")}), parentOf({node("a")}))));
}

TEST(ProtoDiff, WholeValueRules) {
  // Whole-value types are replaced even when equal.
  vantrel::VtColor color;
  EXPECT_TRUE(vt::computeProtoUpdate(color, color).has_entire_value_update());

  // An action node whose follow-up action has another key.
  vantrel::VtActionNode a, b;
  a.set_key("x");
  a.mutable_follow_up_action()->set_key("f1");
  b = a;
  b.mutable_follow_up_action()->set_key("f2");
  EXPECT_TRUE(vt::computeProtoUpdate(a, b).has_entire_value_update());

  // A changed identifier key replaces; a changed name under the same key diffs.
  vantrel::VtCustomFunction f1, f2, f3;
  f1.mutable_identifier()->set_key("a");
  f1.mutable_identifier()->set_name("one");
  f2 = f1;
  f2.mutable_identifier()->set_key("b");
  f3 = f1;
  f3.mutable_identifier()->set_name("two");
  EXPECT_TRUE(vt::computeProtoUpdate(f1, f2).has_entire_value_update());
  EXPECT_FALSE(vt::computeProtoUpdate(f1, f3).has_entire_value_update());

  // A changed edit-metadata key: diffed in a node, replaced in a custom action.
  vantrel::VtNode n1 = node("n"), n2;
  n1.mutable_edit_metadata()->set_key(1);
  n2 = n1;
  n2.mutable_edit_metadata()->set_key(2);
  EXPECT_FALSE(vt::computeProtoUpdate(n1, n2).has_entire_value_update());
  vantrel::VtCustomAction c1, c2;
  c1.mutable_edit_metadata()->set_key(1);
  c2 = c1;
  c2.mutable_edit_metadata()->set_key(2);
  EXPECT_TRUE(vt::computeProtoUpdate(c1, c2).has_entire_value_update());

  // A node whose children change their keys (diffed by position) is replaced.
  const auto before = parentOf({node("a"), node("a")});
  const auto after = parentOf({node("a"), node("b")});
  EXPECT_TRUE(vt::computeProtoUpdate(before, after).has_entire_value_update());
}

TEST(ProtoDiff, PrimaryKeys) {
  vantrel::VtCustomFunction f;
  f.mutable_edit_metadata()->set_key(3);
  f.mutable_identifier()->set_name("name only");
  EXPECT_EQ(vt::getListItemPrimaryKey(f), std::nullopt);  // the identifier decides alone
  f.mutable_identifier()->set_key("id");
  EXPECT_EQ(vt::getListItemPrimaryKey(f), "id");

  vantrel::VtAppStateField field;
  field.mutable_parameter()->mutable_identifier()->set_key("p");
  EXPECT_EQ(vt::getListItemPrimaryKey(field), "p");

  vantrel::VtTheme theme;
  EXPECT_EQ(vt::getListItemPrimaryKey(theme), std::nullopt);
  theme.mutable_edit_metadata()->set_key(0);
  EXPECT_EQ(vt::getListItemPrimaryKey(theme), "0");
  EXPECT_EQ(vt::getListItemPrimaryKey(theme, false), std::nullopt);
  EXPECT_EQ(vt::getListItemPrimaryKey(node("")), std::nullopt);
}

TEST(ProtoDiff, MapsByKey) {
  vantrel::VtNode before = node("n");
  auto put = [](vantrel::VtNode& n, const std::string& key, const std::string& ref) {
    auto* e = n.add_child_property_map();
    e->set_key(key);
    e->mutable_value()->add_key_refs()->set_key(ref);
  };
  put(before, "a", "1");
  put(before, "b", "2");
  vantrel::VtNode after = node("n");
  put(after, "b", "3");
  put(after, "c", "4");
  const auto update = vt::computeProtoUpdate(before, after);
  ASSERT_EQ(update.field_updates_size(), 1);
  const auto& map = update.field_updates(0).map_update();
  ASSERT_EQ(map.updates_size(), 3);
  EXPECT_EQ(map.updates(0).key(), "a");
  EXPECT_TRUE(map.updates(0).value().has_deletion());
  EXPECT_EQ(map.updates(1).key(), "b");
  EXPECT_TRUE(map.updates(1).value().has_proto_update());
  EXPECT_EQ(map.updates(2).key(), "c");
  EXPECT_TRUE(map.updates(2).value().has_insertion());
  auto applied = before;
  ASSERT_TRUE(vt::applyProtoUpdate(applied, update).ok());
  EXPECT_TRUE(vt::messagesEqual(applied, after));
}

TEST(ProtoDiff, EqualTreesEncodedOtherwiseDiffToNothing) {
  // Map entries in another order, a key written twice, -0.0 for 0.0: equal
  // values, other bytes, at the depths where equality rules subtrees out.
  auto project = [](std::initializer_list<std::pair<const char*, const char*>> params, double opacity) {
    vantrel::VtProject p;
    auto* page = p.add_widget_classes();
    page->set_key("Page");
    auto* cls = page->mutable_value();
    cls->mutable_node()->set_key("Page");
    cls->mutable_node()->mutable_props()->mutable_opacity()->mutable_opacity_value()->set_input_value(opacity);
    for (const auto& [key, name] : params) {
      auto* entry = cls->add_params();
      entry->set_key(key);
      entry->mutable_value()->mutable_identifier()->set_name(name);
    }
    return p;
  };
  const vantrel::VtProject before = project({{"a", "x"}, {"b", "y"}}, 0.0);
  const vantrel::VtProject after = project({{"b", "y"}, {"a", "old"}, {"a", "x"}}, -0.0);
  ASSERT_NE(before.SerializeAsString(), after.SerializeAsString());
  EXPECT_EQ(vt::computeProtoUpdate(before, after).field_updates_size(), 0);
}

}  // namespace
