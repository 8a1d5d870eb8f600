#pragma once
// The rules of project update records: how their changes are stored as texts,
// how a record is made ready for sending, and which received records apply.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace vantrel {
class ProjectUpdateRecord;
}
namespace project_update {
class ProjectUpdate;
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

inline constexpr const char* kNoChangesToUndo = "No changes to undo";
inline constexpr const char* kNoChangesToRedo = "No changes to redo";

// The inverse of one change, or nothing when it cannot be inverted.
using UpdateInverter = std::function<std::optional<project_update::ProjectUpdate>(const project_update::ProjectUpdate&)>;

// The copy that undo sends: the recorded changes inverted in reverse order
// (those without an inverse left out), no update id, marked UNDO. Nothing when
// there is no record or its changes cannot be read.
std::optional<vantrel::ProjectUpdateRecord> undoCopy(const vantrel::ProjectUpdateRecord* last,
                                                     const UpdateInverter& inverse);
// The copy that redo sends: the next record again, no update id, marked REDO.
std::optional<vantrel::ProjectUpdateRecord> redoCopy(const vantrel::ProjectUpdateRecord* next);
// A copy that applies gets a new id and the server-corrected now before it is sent.
void stampCopy(vantrel::ProjectUpdateRecord& copy, const std::string& newUpdateId, int64_t serverNowMicros);

}  // namespace vt::documents
