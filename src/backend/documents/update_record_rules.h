#pragma once
// The rules of project update records: how their changes are stored as texts,
// how a record is made ready for sending, and which received records apply.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace vantrel {
class ProjectUpdateRecord;
}

namespace vt::documents {

// Moves `updates` into `serialized_updates`: each change as the text of the
// update-record texts (base64, or base64 of its gzip at level 1 when longer than
// 990,000 characters). A change still too long is dropped and the record marked
// `exceeds_allowed_length`. Nothing happens when there are no updates or the
// texts are already there.
void serializeRecordUpdates(vantrel::ProjectUpdateRecord& record);

// Moves `serialized_updates` back into `updates`. Nothing happens when there
// are no texts or the updates are already there. Answers the error of the plain
// reading when a text reads neither plainly nor compressed; the record is then
// unchanged.
std::optional<std::string> readRecordUpdates(vantrel::ProjectUpdateRecord& record);

// Makes a record ready to send: `trigger_project_write` (true on the last record
// of a batch), `server_time_from_client` cut to whole milliseconds, PENDING, the
// session, and the serialised changes.
void prepareRecordForSending(vantrel::ProjectUpdateRecord& record, const std::string& sessionUid,
                             int64_t serverNowMicros, bool lastOfBatch);

// The receiving editor, as the filter sees it.
struct RecordReceiver {
  std::string sessionUid;
  int maxSchemaVersion = 0;
  bool lockedDown = false;
  // Last `server_time_from_client` seen per sending session, in microseconds.
  std::map<std::string, int64_t> lastSeenMicros;
};

enum class ReceiveDecision {
  Apply,
  SkipOwnSession,
  SkipNewerSchema,
  SkipNotNewer,
  SkipLockedDown,
  SkipEntireProject,
  SkipStoredProject,
};

struct ReceiveOutcome {
  ReceiveDecision decision = ReceiveDecision::Apply;
  // The receiver's own record came back FAILED: its undo history must go.
  bool clearUndoHistory = false;
};

// The receive filter, in its order. An applied record's time becomes the last
// seen of its session.
ReceiveOutcome filterReceivedRecord(const vantrel::ProjectUpdateRecord& record, RecordReceiver& receiver);

}  // namespace vt::documents
