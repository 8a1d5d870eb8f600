// Applying deltas: the four list routes, updates that meet a list others
// changed meanwhile, and updates that must be refused whole.

#include "code_generation/collaboration/proto_apply.h"

#include <gtest/gtest.h>

#include "code_generation/collaboration/proto_diff.h"
#include "code_generation/collaboration/test_support.h"
#include "gen/message/equality.h"
#include "gen/services/proto_value_codec.h"

namespace {

using project_update::FieldUpdate;
using project_update::ProtoListUpdate;
using project_update::ProtoUpdate;
using vt::testing::keysOf;
using vt::testing::node;
using vt::testing::parentOf;
using vt::testing::texts;
using vt::testing::textsOf;

constexpr int kChildren = 2;
constexpr int kPageKeys = 2;

ProtoUpdate listUpdate(int tag, const ProtoListUpdate& list) {
  ProtoUpdate u;
  auto* fu = u.add_field_updates();
  fu->set_tag_number(tag);
  *fu->mutable_list_update() = list;
  return u;
}

project_update::ProtoValue text(const std::string& s) {
  project_update::ProtoValue v;
  v.set_string_value(s);
  return v;
}

TEST(ProtoApply, RepeatedPrimaryKeyChangesTheItemAtItsRecordedIndex) {
  // Two items share key "k": the second one changes, not the first.
  const auto before = parentOf({node("k", "x"), node("k", "y")});
  const auto after = parentOf({node("k", "x"), node("k", "z")});
  const auto update = vt::computeProtoUpdate(before, after);
  ASSERT_EQ(update.field_updates(0).list_update().updates(0).primary_key(), "k");
  auto applied = before;
  ASSERT_TRUE(vt::applyProtoUpdate(applied, update).ok());
  EXPECT_EQ(applied.children(0).name(), "x");
  EXPECT_EQ(applied.children(1).name(), "z");
}

TEST(ProtoApply, PrimaryKeyRouteSkipsMissingKeysAndAppliesTheRest) {
  ProtoListUpdate list;
  for (const char* key : {"gone", "b"}) {
    auto* item = list.add_updates();
    item->set_index(0);
    item->set_primary_key(key);
    auto* fu = item->mutable_proto_update()->add_field_updates();
    fu->set_tag_number(7);  // name
    *fu->mutable_value_update()->mutable_after() = text("renamed");
  }
  auto target = parentOf({node("a"), node("b")});
  ASSERT_TRUE(vt::applyProtoUpdate(target, listUpdate(kChildren, list)).ok());
  EXPECT_EQ(target.children(0).name(), "");
  EXPECT_EQ(target.children(1).name(), "renamed");
}

TEST(ProtoApply, KeyedUpdateFindsItsItemAfterAMove) {
  const auto before = parentOf({node("k1"), node("k2"), node("k3")});
  auto after = before;
  after.mutable_children(1)->set_name("edited");
  const auto update = vt::computeProtoUpdate(before, after);
  // A collaborator moved k2 to the front meanwhile.
  auto target = parentOf({node("k2"), node("k1"), node("k3")});
  ASSERT_TRUE(vt::applyProtoUpdate(target, update).ok());
  // k2 takes index 1, which k1 also holds: both stay, k3 stays last.
  ASSERT_EQ(target.children_size(), 3);
  EXPECT_EQ(target.children(2).key(), "k3");
  for (const auto& child : target.children()) EXPECT_EQ(child.name(), child.key() == "k2" ? "edited" : "");
}

TEST(ProtoApply, IndexRoutes) {
  {  // deletions at 1 and 3
    ProtoListUpdate list;
    list.set_only_additions_or_deletions(true);
    for (int i : {1, 3}) {
      auto* item = list.add_updates();
      item->set_index(i);
      item->mutable_deletion();
    }
    auto target = texts({"A", "B", "C", "D"});
    ASSERT_TRUE(vt::applyProtoUpdate(target, listUpdate(kPageKeys, list)).ok());
    EXPECT_EQ(textsOf(target), (std::vector<std::string>{"A", "C"}));
  }
  {  // insertions at 1 and 3
    ProtoListUpdate list;
    list.set_only_additions_or_deletions(true);
    for (auto [i, s] : {std::pair{1, "X"}, std::pair{3, "Y"}}) {
      auto* item = list.add_updates();
      item->set_index(i);
      *item->mutable_insertion()->mutable_after() = text(s);
    }
    auto target = texts({"A", "B"});
    ASSERT_TRUE(vt::applyProtoUpdate(target, listUpdate(kPageKeys, list)).ok());
    EXPECT_EQ(textsOf(target), (std::vector<std::string>{"A", "X", "B", "Y"}));
  }
  {  // reorders completed by the missing one
    ProtoListUpdate list;
    for (auto [b, a] : {std::pair{0, 2}, std::pair{2, 1}}) {
      auto* r = list.add_reorders();
      r->set_before_index(b);
      r->set_after_index(a);
    }
    auto target = texts({"A", "B", "C"});
    ASSERT_TRUE(vt::applyProtoUpdate(target, listUpdate(kPageKeys, list)).ok());
    EXPECT_EQ(textsOf(target), (std::vector<std::string>{"B", "C", "A"}));
  }
}

TEST(ProtoApply, ValueUpdatesOnFields) {
  // Only `after` on a list appends; only `before` clears.
  ProtoUpdate append;
  auto* fu = append.add_field_updates();
  fu->set_tag_number(kPageKeys);
  *fu->mutable_value_update()->mutable_after() = vt::serializeProtoField(texts({"B", "C"}), vantrel::VtPageGroup::descriptor()->FindFieldByNumber(kPageKeys));
  auto target = texts({"A"});
  ASSERT_TRUE(vt::applyProtoUpdate(target, append).ok());
  EXPECT_EQ(textsOf(target), (std::vector<std::string>{"A", "B", "C"}));

  ProtoUpdate clear;
  clear.add_field_updates()->set_tag_number(kPageKeys);
  *clear.mutable_field_updates(0)->mutable_value_update()->mutable_before() = fu->value_update().after();
  ASSERT_TRUE(vt::applyProtoUpdate(target, clear).ok());
  EXPECT_EQ(target.page_keys_size(), 0);

  // A nested update on an unset field creates it.
  ProtoUpdate nested;
  auto* n = nested.add_field_updates();
  n->set_tag_number(vantrel::VtNode::descriptor()->FindFieldByName("edit_metadata")->number());
  auto* inner = n->mutable_field_update()->add_field_updates();
  inner->set_tag_number(1);
  inner->mutable_value_update()->mutable_after()->set_int32_value(9);
  auto plain = node("n");
  ASSERT_TRUE(vt::applyProtoUpdate(plain, nested).ok());
  EXPECT_EQ(plain.edit_metadata().key(), 9);

  // A replacement with only `before` leaves the message empty.
  ProtoUpdate empty;
  empty.mutable_entire_value_update()->mutable_before()->set_serialized_proto(plain.SerializeAsString());
  ASSERT_TRUE(vt::applyProtoUpdate(plain, empty).ok());
  EXPECT_EQ(plain.ByteSizeLong(), 0u);
}

// Hostile or stale updates are refused whole and leave the tree as it was,
// even when an earlier part of the same update applied.
TEST(ProtoApply, BadUpdatesAreRefusedWhole) {
  const auto original = parentOf({node("a", "x"), node("b", "y")});
  auto good = [] {
    FieldUpdate fu;  // renames the parent: applies fine
    fu.set_tag_number(7);
    *fu.mutable_value_update()->mutable_after() = text("renamed");
    return fu;
  };
  auto withSecond = [&](auto build) {
    ProtoUpdate u;
    *u.add_field_updates() = good();
    build(*u.add_field_updates());
    return u;
  };
  auto reorderList = [](int before, int after) {
    ProtoListUpdate l;
    auto* r = l.add_reorders();
    r->set_before_index(before);
    r->set_after_index(after);
    return l;
  };
  std::vector<std::pair<const char*, ProtoUpdate>> cases = {
      {"unknown tag", withSecond([](FieldUpdate& f) { f.set_tag_number(9999); f.mutable_value_update(); })},
      {"list update on a text", withSecond([](FieldUpdate& f) { f.set_tag_number(7); f.mutable_list_update(); })},
      {"map update on a list", withSecond([](FieldUpdate& f) { f.set_tag_number(kChildren); f.mutable_map_update(); })},
      {"wrong value kind", withSecond([](FieldUpdate& f) {
         f.set_tag_number(1);
         f.mutable_value_update()->mutable_after()->set_int32_value(3);
       })},
      {"unknown enum number", withSecond([](FieldUpdate& f) {
         f.set_tag_number(3);
         f.mutable_value_update()->mutable_after()->set_enum_value(987654);
       })},
      {"garbage message", withSecond([](FieldUpdate& f) {
         f.set_tag_number(4);
         f.mutable_value_update()->mutable_after()->set_serialized_proto("\xff\xff\xff");
       })},
      {"reorder from outside", withSecond([&](FieldUpdate& f) {
         f.set_tag_number(kChildren);
         *f.mutable_list_update() = reorderList(7, 0);
       })},
      {"negative reorder target", withSecond([&](FieldUpdate& f) {
         f.set_tag_number(kChildren);
         *f.mutable_list_update() = reorderList(0, -4);
       })},
      {"item placed twice", withSecond([&](FieldUpdate& f) {
         f.set_tag_number(kChildren);
         auto l = reorderList(0, 1);
         auto* r = l.add_reorders();
         r->set_before_index(0);
         r->set_after_index(3);
         *l.add_updates() = ProtoListUpdate::ItemUpdate();
         l.mutable_updates(0)->set_index(9);
         l.mutable_updates(0)->mutable_insertion()->mutable_after()->set_serialized_proto("");
         *f.mutable_list_update() = l;
       })},
      {"deletion outside", withSecond([](FieldUpdate& f) {
         f.set_tag_number(kChildren);
         auto* item = f.mutable_list_update()->add_updates();
         item->set_index(5);
         item->mutable_deletion();
         f.mutable_list_update()->set_only_additions_or_deletions(true);
       })},
      {"insertion outside", withSecond([](FieldUpdate& f) {
         f.set_tag_number(kChildren);
         auto* item = f.mutable_list_update()->add_updates();
         item->set_index(-1);
         item->mutable_insertion()->mutable_after()->set_serialized_proto("");
         f.mutable_list_update()->set_only_additions_or_deletions(true);
       })},
      {"change at an empty position", withSecond([](FieldUpdate& f) {
         f.set_tag_number(kChildren);
         auto* item = f.mutable_list_update()->add_updates();
         item->set_index(8);
         item->mutable_proto_update();
       })},
      {"keyed change of a missing key", withSecond([](FieldUpdate& f) {
         f.set_tag_number(kChildren);
         f.mutable_list_update()->set_is_keyed_list_update(true);
         auto* e = f.mutable_list_update()->add_keyed_updates();
         e->set_key("nope");
         e->mutable_value()->mutable_update()->mutable_proto_update();
       })},
      {"map change of a missing key", withSecond([](FieldUpdate& f) {
         f.set_tag_number(vantrel::VtNode::descriptor()->FindFieldByName("child_property_map")->number());
         auto* e = f.mutable_map_update()->add_updates();
         e->set_key("nope");
         e->mutable_value()->mutable_proto_update();
       })},
      {"nested failure deep inside", withSecond([](FieldUpdate& f) {
         f.set_tag_number(kChildren);
         f.mutable_list_update()->set_is_keyed_list_update(true);
         auto* e = f.mutable_list_update()->add_keyed_updates();
         e->set_key("b");
         e->mutable_value()->set_after_index(0);
         auto* inner = e->mutable_value()->mutable_update()->mutable_proto_update()->add_field_updates();
         inner->set_tag_number(12345);
       })},
  };
  for (auto& [name, update] : cases) {
    auto target = original;
    const vt::ServiceStatus s = vt::applyProtoUpdate(target, update);
    EXPECT_FALSE(s.ok()) << name;
    EXPECT_FALSE(s.error().empty()) << name;
    EXPECT_TRUE(vt::messagesEqual(target, original)) << name << ": " << target.ShortDebugString();
  }
}

TEST(ProtoApply, AJournalTakesBackSeveralUpdates) {
  const auto original = parentOf({node("a", "x"), node("b", "y"), node("c")});
  auto target = original;
  vt::ApplyJournal journal;
  auto step1 = parentOf({node("c"), node("a", "x2")});
  auto step2 = step1;
  step2.mutable_children(0)->mutable_edit_metadata()->set_key(4);
  step2.set_name("n");
  ASSERT_TRUE(vt::applyProtoUpdate(target, vt::computeProtoUpdate(original, step1), &journal).ok());
  ASSERT_TRUE(vt::applyProtoUpdate(target, vt::computeProtoUpdate(step1, step2), &journal).ok());
  EXPECT_TRUE(vt::messagesEqual(target, step2));
  journal.rollback();
  EXPECT_TRUE(vt::messagesEqual(target, original));
}

}  // namespace
