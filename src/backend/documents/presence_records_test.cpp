// Presence records in the local realtime database.

#include <gtest/gtest.h>

#include "backend/documents/document_messages.h"
#include "backend/documents/presence_paths.h"
#include "backend/documents/presence_records.h"
#include "gen/services/message_codec.h"

namespace {

using namespace vt::documents;
using nlohmann::json;

TEST(PresenceRecords, WritesNeverSendTheUidAndStampActivity) {
  UserCollabInfo changed;
  changed.set_user_uid("u1");
  changed.set_selected_node_key("n1");
  changed.mutable_last_mouse_info()->set_x(10);
  const json update = presenceUpdate(changed);
  EXPECT_FALSE(update.contains("user_uid"));
  EXPECT_EQ(update["selected_node_key"], "n1");
  EXPECT_EQ(update["last_mouse_info"]["x"], 10);
  EXPECT_EQ(update["last_activity_time"], (json{{".sv", "timestamp"}}));

  EXPECT_EQ(presenceRecordJson(initialPresence("u1")),
            (json{{"collab_infos", {{"u1", {{"present", true}, {"location", {{"workspace_tab", "UI_BUILDER"}}}}}}}}));
}

TEST(PresenceRecords, ReadersFillUidsAndSeeOthersSelections) {
  const json stored = {{"collab_infos",
                        {{"me", {{"present", true}, {"selected_node_key", "n0"}}},
                         {"ann", {{"present", true}, {"selected_node_key", "n1"}, {"last_activity_time", 5000}}},
                         {"bob", {{"present", false}, {"selected_node_key", "n2"}}},
                         {"cid", {{"present", true}}}}}};
  ProjectUsersCollaborationInfo info;
  ASSERT_FALSE(readPresence(stored, info).has_value());
  ASSERT_EQ(info.collab_infos_size(), 4);
  for (const auto& entry : info.collab_infos()) EXPECT_EQ(entry.value().user_uid(), entry.key());
  EXPECT_EQ(nodesSelectedByOthers(info, "me"), (std::map<std::string, std::string>{{"n1", "ann"}}));
  const UserCollabInfo& ann = info.collab_infos(0).value();  // entries read in key order
  ASSERT_EQ(ann.user_uid(), "ann");
  EXPECT_TRUE(isActiveNow(ann, 5000 + 9 * 60'000));
  EXPECT_FALSE(isActiveNow(ann, 5000 + 10 * 60'000));
}

TEST(PresenceRecords, DisconnectAndCloseRemoveTheTimes) {
  EXPECT_EQ(disconnectUpdate(), (json{{"present", false}, {"session_start_time", nullptr}}));
  EXPECT_TRUE(closedUpdate()["last_activity_time"].is_null());
  EXPECT_EQ(connectedUpdate()["session_start_time"], (json{{".sv", "timestamp"}}));
}

TEST(PresenceRecords, StoredEditsDecodeTheirRecords) {
  vantrel::ProjectUpdateRecord record;
  record.set_update_id("r1");
  record.set_user_uid("u1");
  const json stored = {{"k1", {{"user_uid", "u1"}, {"compressed_serialized_update",
                                                    vt::compressedSerializedBufferString(record)}}},
                       {"k2", {{"compressed_serialized_update", "not gzip"}}}};
  std::vector<std::pair<std::string, vantrel::ProjectUpdateRecord>> edits;
  EXPECT_TRUE(readStoredEdits(stored, edits).has_value());

  const json good = {{"k1", stored["k1"]}};
  ASSERT_FALSE(readStoredEdits(good, edits).has_value());
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].first, "k1");
  EXPECT_EQ(edits[0].second.update_id(), "r1");
}

}  // namespace
