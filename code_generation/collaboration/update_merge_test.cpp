// Merging queued records and inverting updates.

#include "code_generation/collaboration/update_merge.h"

#include <gtest/gtest.h>

#include "code_generation/collaboration/proto_apply.h"
#include "code_generation/collaboration/proto_diff.h"
#include "code_generation/collaboration/record_updates.h"
#include "code_generation/collaboration/test_support.h"
#include "code_generation/collaboration/update_inversion.h"
#include "gen/message/equality.h"
#include "gen/services/base64.h"
#include "gen/services/gzip.h"
#include "gen/services/project_update_text.h"

namespace {

using project_update::ProjectUpdate;
using vantrel::ProjectUpdateRecord;
using vt::testing::node;
using vt::testing::parentOf;

ProjectUpdate nodeUpdate(const vantrel::VtNode& before, const vantrel::VtNode& after,
                         project_update::VtProjectUpdateType type = project_update::NODE_PROPERTIES) {
  ProjectUpdate u;
  u.set_update_type(type);
  u.mutable_node_update()->set_node_key(before.key());
  *u.mutable_node_update()->mutable_node_update() = vt::computeProtoUpdate(before, after);
  return u;
}

ProjectUpdateRecord record(std::vector<ProjectUpdate> updates, int64_t serverSeconds) {
  ProjectUpdateRecord r;
  for (auto& u : updates) *r.add_updates() = u;
  r.mutable_server_time_from_client()->set_seconds(serverSeconds);
  return r;
}

vantrel::VtNode named(const std::string& name) { return node("n1", name); }

TEST(UpdateMerge, SetThenClearOfTheSameValueIsAClear) {
  const auto start = node("n1");
  const auto set = named("x");
  const auto merged = vt::mergeProjectUpdate(nodeUpdate(start, set), nodeUpdate(set, start));
  ASSERT_TRUE(merged.has_value());
  auto target = start;
  ASSERT_TRUE(vt::applyProtoUpdate(target, merged->node_update().node_update()).ok());
  EXPECT_TRUE(vt::messagesEqual(target, start)) << target.ShortDebugString();
}

TEST(UpdateMerge, RunsOfRecordsFold) {
  const auto r1 = record({nodeUpdate(named("a"), named("b"))}, 1);
  const auto r2 = record({nodeUpdate(named("b"), named("c"))}, 2);
  const auto r3 = record({nodeUpdate(named("c"), named("d"))}, 3);
  const auto empty = record({}, 9);
  auto merged = vt::mergeProjectUpdates({r1, empty, r2, r3});
  ASSERT_TRUE(merged.ok());
  ASSERT_EQ(merged->size(), 1u);
  const auto& only = merged->front();
  EXPECT_EQ(only.server_time_from_client().seconds(), 3);
  const auto& value = only.updates(0).node_update().node_update().field_updates(0).value_update();
  EXPECT_EQ(value.before().string_value(), "a");
  EXPECT_EQ(value.after().string_value(), "d");
  EXPECT_FALSE(only.updates(0).has_update_metadata());
}

TEST(UpdateMerge, CombinationsThatStayApart) {
  const auto plain = record({nodeUpdate(named("a"), named("b"))}, 1);
  vantrel::VtCustomAction c1, c2;
  c1.mutable_edit_metadata()->set_key(1);
  c2.mutable_edit_metadata()->set_key(2);
  ProjectUpdate whole;
  whole.set_update_type(project_update::NODE_PROPERTIES);
  whole.mutable_node_update()->set_node_key("n1");
  *whole.mutable_node_update()->mutable_node_update() = vt::computeProtoUpdate(c1, c2);

  const auto inserts1 = nodeUpdate(parentOf({node("a")}), parentOf({node("a"), node("b")}));
  const auto inserts2 = nodeUpdate(parentOf({node("a"), node("b")}), parentOf({node("a"), node("b"), node("c")}));
  const auto move = nodeUpdate(parentOf({node("a", "1"), node("b")}), parentOf({node("b"), node("a", "2")}));
  const auto edit = nodeUpdate(parentOf({node("b"), node("a", "2")}), parentOf({node("b", "3"), node("a", "2")}));

  const std::vector<std::pair<const char*, std::vector<ProjectUpdateRecord>>> cases = {
      {"whole value then fields", {record({whole}, 1), plain}},
      {"different types", {plain, record({nodeUpdate(named("b"), named("c"), project_update::NODE_ACTIONS)}, 2)}},
      {"two updates each", {record({nodeUpdate(named("a"), named("b")), nodeUpdate(named("a"), named("b"))}, 1), plain}},
      {"insertions", {record({inserts1}, 1), record({inserts2}, 2)}},
      {"keyed move", {record({move}, 1), record({edit}, 2)}},
  };
  for (const auto& [name, records] : cases) {
    auto merged = vt::mergeProjectUpdates(records);
    ASSERT_TRUE(merged.ok());
    EXPECT_EQ(merged->size(), 2u) << name;
  }

  // Keyed edits of different items merge.
  const auto e1 = nodeUpdate(parentOf({node("a"), node("b")}), parentOf({node("a", "1"), node("b")}));
  const auto e2 = nodeUpdate(parentOf({node("a", "1"), node("b")}), parentOf({node("a", "1"), node("b", "2")}));
  auto merged = vt::mergeProjectUpdates({record({e1}, 1), record({e2}, 2)});
  ASSERT_TRUE(merged.ok());
  ASSERT_EQ(merged->size(), 1u);
  auto target = parentOf({node("a"), node("b")});
  ASSERT_TRUE(vt::applyProtoUpdate(target, merged->front().updates(0).node_update().node_update()).ok());
  EXPECT_TRUE(vt::messagesEqual(target, parentOf({node("a", "1"), node("b", "2")})));
}

TEST(UpdateMerge, RecordTexts) {
  const auto update = nodeUpdate(named("a"), named("b"));
  // Updates already present: the texts are left alone.
  ProjectUpdateRecord both = record({update}, 1);
  both.add_serialized_updates("not even base64");
  ASSERT_TRUE(vt::maybeDeserializeProjectUpdates(both).ok());
  EXPECT_EQ(both.serialized_updates_size(), 1);

  ProjectUpdateRecord texts;
  texts.add_serialized_updates(*vt::projectUpdateText(update));
  texts.add_serialized_updates(vt::base64Encode(vt::gzipCompress(update.SerializeAsString())));
  ASSERT_TRUE(vt::maybeDeserializeProjectUpdates(texts).ok());
  ASSERT_EQ(texts.updates_size(), 2);
  EXPECT_EQ(texts.serialized_updates_size(), 0);
  EXPECT_TRUE(vt::messagesEqual(texts.updates(1), update));

  ProjectUpdateRecord bad;
  bad.add_serialized_updates(*vt::projectUpdateText(update));
  bad.add_serialized_updates(vt::base64Encode("\xff\xff\xff\xff"));
  EXPECT_FALSE(vt::mergeProjectUpdates({bad}).ok());
  EXPECT_FALSE(vt::maybeDeserializeProjectUpdates(bad).ok());
  EXPECT_EQ(bad.updates_size(), 1);
  EXPECT_EQ(bad.serialized_updates_size(), 2);
}

TEST(UpdateInversion, PagesAndMarkers) {
  ProjectUpdate create;
  create.set_update_type(project_update::CREATE_WIDGET_CLASS);
  auto* w = create.mutable_widget_class_update();
  w->set_root_node_key("p1");
  w->set_widget_class_name("Home");
  w->mutable_widget_class_update()->mutable_entire_value_update()->mutable_after()->set_serialized_proto("x");
  w->mutable_base_project_update();
  create.mutable_update_metadata()->set_is_consistency_update(true);
  const auto del = vt::inverted(create);
  EXPECT_EQ(del.update_type(), project_update::DELETE_WIDGET_CLASS);
  EXPECT_FALSE(del.has_update_metadata());
  EXPECT_EQ(del.widget_class_update().widget_class_name(), "Home");
  const auto& entire = del.widget_class_update().widget_class_update().entire_value_update();
  EXPECT_TRUE(entire.has_before());
  EXPECT_FALSE(entire.has_after());

  ProjectUpdate marker;
  marker.set_update_type(project_update::SET_ENTIRE_PROJECT);
  marker.mutable_project_update();
  const auto back = vt::inverted(marker);
  EXPECT_EQ(back.update_type(), project_update::SET_ENTIRE_PROJECT);
  EXPECT_TRUE(back.has_project_update());

  // A record's inverse runs its inverted updates in reverse order, without an id.
  ProjectUpdateRecord r = record({nodeUpdate(named("a"), named("b")), create}, 1);
  r.set_update_id("u1");
  auto inv = vt::invertedRecord(r);
  ASSERT_TRUE(inv.ok());
  EXPECT_FALSE(inv->has_update_id());
  ASSERT_EQ(inv->updates_size(), 2);
  EXPECT_EQ(inv->updates(0).update_type(), project_update::DELETE_WIDGET_CLASS);
}

}  // namespace
