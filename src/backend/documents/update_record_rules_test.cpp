// Update records: stored change texts, sending, and the receive filter.

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "backend/documents/document_conversion.h"
#include "backend/documents/document_messages.h"
#include "backend/documents/update_record_rules.h"
#include "gen/services/message_codec.h"
#include "gen/services/project_update_text.h"

namespace {

using namespace vt::documents;
using project_update::ProjectUpdate;
using vantrel::ProjectUpdateRecord;

// An update carrying `payload` bytes, either compressible (all "a") or random.
ProjectUpdate updateOfPayload(size_t payload, bool random) {
  std::string bytes(payload, 'a');
  if (random) {
    uint32_t x = 7;
    for (char& c : bytes) {
      x = x * 1664525u + 1013904223u;
      c = static_cast<char>(x >> 24);
    }
  }
  ProjectUpdate update;
  update.mutable_project_update()->add_field_updates()->mutable_value_update()->mutable_after()->set_bytes_value(bytes);
  return update;
}

// An update whose binary form is exactly `size` bytes.
ProjectUpdate updateOfEncodedSize(size_t size, bool random) {
  size_t payload = size - 16;
  for (;;) {
    ProjectUpdate u = updateOfPayload(payload, random);
    const size_t have = u.ByteSizeLong();
    if (have == size) return u;
    payload += size - have;  // the length prefixes settle after one or two steps
  }
}

TEST(UpdateRecordRules, TextLengthBoundaryAt990000) {
  // 742,500 bytes make exactly 990,000 base64 characters: stored plain.
  ProjectUpdateRecord atLimit;
  *atLimit.add_updates() = updateOfEncodedSize(742'500, false);
  serializeRecordUpdates(atLimit);
  ASSERT_EQ(atLimit.serialized_updates_size(), 1);
  EXPECT_EQ(atLimit.serialized_updates(0).size(), 990'000u);
  EXPECT_EQ(atLimit.serialized_updates(0), vt::serializedBufferString(updateOfEncodedSize(742'500, false)));
  EXPECT_EQ(atLimit.updates_size(), 0);
  EXPECT_FALSE(atLimit.exceeds_allowed_length());

  // One byte more is over the limit: compressed first.
  ProjectUpdateRecord over;
  *over.add_updates() = updateOfEncodedSize(742'501, false);
  serializeRecordUpdates(over);
  ASSERT_EQ(over.serialized_updates_size(), 1);
  EXPECT_LT(over.serialized_updates(0).size(), 990'000u);
  EXPECT_FALSE(over.exceeds_allowed_length());

  // Random bytes over the limit stay over it when compressed: dropped, and said so.
  ProjectUpdateRecord tooLong;
  *tooLong.add_updates() = updateOfEncodedSize(742'501, true);
  *tooLong.add_updates() = updateOfPayload(10, false);
  serializeRecordUpdates(tooLong);
  EXPECT_EQ(tooLong.serialized_updates_size(), 1);
  EXPECT_TRUE(tooLong.exceeds_allowed_length());

  // Reading brings the stored changes back.
  ASSERT_FALSE(readRecordUpdates(over).has_value());
  ASSERT_EQ(over.updates_size(), 1);
  EXPECT_EQ(over.updates(0).ByteSizeLong(), 742'501u);
  EXPECT_EQ(over.serialized_updates_size(), 0);
}

TEST(UpdateRecordRules, SendingStampsTheRecordAndSerialisesOnce) {
  ProjectUpdateRecord record;
  record.set_project_id("p");
  *record.add_updates() = updateOfPayload(5, false);
  prepareRecordForSending(record, "session-1", 1'700'000'000'123'456, true);
  EXPECT_TRUE(record.trigger_project_write());
  EXPECT_EQ(record.server_time_from_client().seconds(), 1'700'000'000);
  EXPECT_EQ(record.server_time_from_client().nanos(), 123'000'000);
  EXPECT_EQ(record.update_status(), ProjectUpdateRecord::PENDING);
  EXPECT_EQ(record.session_uid(), "session-1");
  ASSERT_EQ(record.serialized_updates_size(), 1);

  // A stored record sent again is not serialised twice.
  const ProjectUpdateRecord before = record;
  serializeRecordUpdates(record);
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(before, record));

  const auto doc = toMap(record);
  EXPECT_EQ(doc.at("update_status"), vt::Value("PENDING"));
  EXPECT_FALSE(doc.count("updates"));
}

TEST(UpdateRecordRules, TextThatReadsNeitherWayFailsAndLeavesTheRecord) {
  ProjectUpdateRecord record;
  record.add_serialized_updates("not base64!");
  const auto error = readRecordUpdates(record);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(record.serialized_updates_size(), 1);
}

TEST(UpdateRecordRules, ReceiveFilterInOrder) {
  auto record = [](const std::string& session, int64_t seconds) {
    ProjectUpdateRecord r;
    r.set_session_uid(session);
    r.set_project_update_version(5);
    if (seconds) r.mutable_server_time_from_client()->set_seconds(seconds);
    return r;
  };
  RecordReceiver receiver{"me", 5, false, {}};

  ProjectUpdateRecord failedOwn = record("me", 10);
  failedOwn.set_update_status(ProjectUpdateRecord::FAILED);
  auto out = filterReceivedRecord(failedOwn, receiver);
  EXPECT_EQ(out.decision, ReceiveDecision::SkipOwnSession);
  EXPECT_TRUE(out.clearUndoHistory);

  ProjectUpdateRecord newer = record("other", 10);
  newer.set_project_update_version(6);
  EXPECT_EQ(filterReceivedRecord(newer, receiver).decision, ReceiveDecision::SkipNewerSchema);
  EXPECT_EQ(filterReceivedRecord(record("other", 0), receiver).decision, ReceiveDecision::SkipNotNewer);

  EXPECT_EQ(filterReceivedRecord(record("other", 10), receiver).decision, ReceiveDecision::Apply);
  EXPECT_EQ(filterReceivedRecord(record("other", 10), receiver).decision, ReceiveDecision::SkipNotNewer);
  EXPECT_EQ(filterReceivedRecord(record("third", 9), receiver).decision, ReceiveDecision::Apply);

  ProjectUpdateRecord whole = record("other", 20);
  whole.add_updates()->set_update_type(project_update::SET_ENTIRE_PROJECT);
  serializeRecordUpdates(whole);
  EXPECT_EQ(filterReceivedRecord(whole, receiver).decision, ReceiveDecision::SkipEntireProject);

  ProjectUpdateRecord stored = record("other", 21);
  stored.set_project_proto_storage_path("projects/p/project_protos/1.pb");
  EXPECT_EQ(filterReceivedRecord(stored, receiver).decision, ReceiveDecision::SkipStoredProject);

  receiver.lockedDown = true;
  EXPECT_EQ(filterReceivedRecord(record("other", 30), receiver).decision, ReceiveDecision::SkipLockedDown);
}

TEST(UpdateRecordRules, UndoInvertsInReverseOrderAndRedoRepeats) {
  ProjectUpdateRecord last;
  last.set_update_id("r1");
  for (auto type : {project_update::SET_STATE, project_update::SET_ENTIRE_PROJECT})
    last.add_updates()->set_update_type(type);
  serializeRecordUpdates(last);  // as stored

  // Only state changes can be inverted here; the inverse is marked by its metadata.
  const UpdateInverter inverse = [](const ProjectUpdate& u) -> std::optional<ProjectUpdate> {
    if (u.update_type() != project_update::SET_STATE) return std::nullopt;
    ProjectUpdate back = u;
    back.mutable_update_metadata()->set_is_branch_rebase(true);
    return back;
  };
  const auto undo = undoCopy(&last, inverse);
  ASSERT_TRUE(undo.has_value());
  EXPECT_EQ(undo->undo_redo_type(), ProjectUpdateRecord::UNDO);
  EXPECT_FALSE(undo->has_update_id());
  ASSERT_EQ(undo->updates_size(), 1);
  EXPECT_TRUE(undo->updates(0).update_metadata().is_branch_rebase());
  EXPECT_FALSE(undoCopy(nullptr, inverse).has_value());

  auto redo = redoCopy(&last);
  ASSERT_TRUE(redo.has_value());
  EXPECT_EQ(redo->undo_redo_type(), ProjectUpdateRecord::REDO);
  EXPECT_EQ(redo->updates_size(), 2);
  stampCopy(*redo, "r2", 5'000'000);
  EXPECT_EQ(redo->update_id(), "r2");
  EXPECT_EQ(redo->update_time().seconds(), 5);
}

}  // namespace
