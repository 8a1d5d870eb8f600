// Widget-tree outlines by node keys and slots.

#include <gtest/gtest.h>

#include <google/protobuf/util/message_differencer.h>

#include "gen/services/node_outline.h"
#include "gen/services/service_messages.h"

namespace {

vantrel::VtNode node(const std::string& key, std::vector<vantrel::VtNode> children = {},
                     std::vector<std::pair<std::string, std::vector<std::string>>> slots = {}) {
  vantrel::VtNode n;
  n.set_key(key);
  for (auto& c : children) *n.add_children() = std::move(c);
  for (const auto& [slot, keys] : slots) {
    auto* entry = n.add_child_property_map();
    entry->set_key(slot);
    for (const auto& k : keys) entry->mutable_value()->add_key_refs()->set_key(k);
  }
  return n;
}

TEST(NodeOutline, ChildrenGoIntoTheFieldOfTheirSlot) {
  const auto appBarOnly = vt::nodeOutline(node("s", {node("bar")}, {{"appBar", {"bar"}}}));
  EXPECT_EQ(appBarOnly.app_bar().key(), "bar");
  EXPECT_EQ(appBarOnly.children_size(), 0);

  const auto actions =
      vt::nodeOutline(node("bar", {node("a"), node("x"), node("b"), node("c")}, {{"actions", {"c", "a", "b"}}}));
  ASSERT_EQ(actions.actions_size(), 3);
  EXPECT_EQ(actions.actions(0).key(), "a");  // the children's order, not the slot's
  EXPECT_EQ(actions.actions(1).key(), "b");
  EXPECT_EQ(actions.actions(2).key(), "c");
  ASSERT_EQ(actions.children_size(), 1);
  EXPECT_EQ(actions.children(0).key(), "x");
}

TEST(NodeOutline, UnknownSlotsAndSecondChildrenOfSingularSlotsStayChildren) {
  const auto outline = vt::nodeOutline(node("n", {node("a"), node("b"), node("c")},
                                            {{"title", {"a", "b"}}, {"notASlot", {"c"}}, {"children", {"c"}}}));
  EXPECT_EQ(outline.title().key(), "a");
  ASSERT_EQ(outline.children_size(), 2);
  EXPECT_EQ(outline.children(0).key(), "b");
  EXPECT_EQ(outline.children(1).key(), "c");
}

TEST(NodeOutline, ConvertingBackOrdersChildrenThenSlotsByDeclaration) {
  merge::VtNodeOutline outline;
  outline.set_key("scaffold");
  outline.mutable_body()->set_key("body");
  outline.mutable_app_bar()->set_key("bar");
  outline.mutable_app_bar()->add_actions()->set_key("act");
  outline.add_children()->set_key("plain");
  const vantrel::VtNode back = vt::nodeFromOutline(outline);
  ASSERT_EQ(back.children_size(), 3);
  EXPECT_EQ(back.children(0).key(), "plain");
  EXPECT_EQ(back.children(1).key(), "bar");
  EXPECT_EQ(back.children(2).key(), "body");
  ASSERT_EQ(back.child_property_map_size(), 2);
  EXPECT_EQ(back.child_property_map(0).key(), "appBar");
  EXPECT_EQ(back.child_property_map(1).key(), "body");
  EXPECT_EQ(back.child_property_map(1).value().key_refs(0).key(), "body");
  EXPECT_EQ(back.children(1).child_property_map(0).key(), "actions");
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(vt::nodeOutline(back), outline));
}

}  // namespace
