#include "backend/documents/update_record_rules.h"

#include "backend/documents/document_messages.h"
#include "gen/services/project_update_text.h"

namespace vt::documents {

void serializeRecordUpdates(vantrel::ProjectUpdateRecord& record) {
  if (record.updates_size() == 0 || record.serialized_updates_size() > 0) return;
  for (const auto& update : record.updates()) {
    if (auto text = projectUpdateText(update)) {
      record.add_serialized_updates(std::move(*text));
    } else {
      record.set_exceeds_allowed_length(true);
    }
  }
  record.clear_updates();
}

std::optional<std::string> readRecordUpdates(vantrel::ProjectUpdateRecord& record) {
  if (record.serialized_updates_size() == 0 || record.updates_size() > 0) return std::nullopt;
  google::protobuf::RepeatedPtrField<project_update::ProjectUpdate> read;
  for (const auto& text : record.serialized_updates()) {
    auto update = readProjectUpdateText(text);
    if (!update) return update.error();
    *read.Add() = std::move(update).value();
  }
  record.mutable_updates()->Swap(&read);
  record.clear_serialized_updates();
  return std::nullopt;
}

void prepareRecordForSending(vantrel::ProjectUpdateRecord& record, const std::string& sessionUid,
                             int64_t serverNowMicros, bool lastOfBatch) {
  record.set_trigger_project_write(lastOfBatch);
  const int64_t millis = serverNowMicros / 1000;
  auto* time = record.mutable_server_time_from_client();
  time->set_seconds(millis / 1000);
  time->set_nanos(static_cast<int32_t>(millis % 1000) * 1'000'000);
  record.set_update_status(vantrel::ProjectUpdateRecord::PENDING);
  record.set_session_uid(sessionUid);
  serializeRecordUpdates(record);
}

namespace {

bool replacesEntireProject(const vantrel::ProjectUpdateRecord& record) {
  vantrel::ProjectUpdateRecord copy;
  const vantrel::ProjectUpdateRecord* source = &record;
  if (record.updates_size() == 0 && record.serialized_updates_size() > 0) {
    copy = record;
    if (readRecordUpdates(copy)) return false;
    source = &copy;
  }
  for (const auto& update : source->updates())
    if (update.update_type() == project_update::SET_ENTIRE_PROJECT) return true;
  return false;
}

int64_t micros(const google::protobuf::Timestamp& t) { return t.seconds() * 1'000'000 + t.nanos() / 1000; }

}  // namespace

ReceiveOutcome filterReceivedRecord(const vantrel::ProjectUpdateRecord& record, RecordReceiver& receiver) {
  ReceiveOutcome out;
  const bool ownSession = record.session_uid() == receiver.sessionUid;
  out.clearUndoHistory = ownSession && record.update_status() == vantrel::ProjectUpdateRecord::FAILED;
  if (ownSession) {
    out.decision = ReceiveDecision::SkipOwnSession;
    return out;
  }
  if (record.project_update_version() > receiver.maxSchemaVersion) {
    out.decision = ReceiveDecision::SkipNewerSchema;
    return out;
  }
  const auto last = receiver.lastSeenMicros.find(record.session_uid());
  if (!record.has_server_time_from_client() ||
      (last != receiver.lastSeenMicros.end() && micros(record.server_time_from_client()) <= last->second)) {
    out.decision = ReceiveDecision::SkipNotNewer;
    return out;
  }
  if (receiver.lockedDown) {
    out.decision = ReceiveDecision::SkipLockedDown;
    return out;
  }
  if (replacesEntireProject(record)) {
    out.decision = ReceiveDecision::SkipEntireProject;
    return out;
  }
  if (!record.project_proto_storage_path().empty()) {
    out.decision = ReceiveDecision::SkipStoredProject;
    return out;
  }
  receiver.lastSeenMicros[record.session_uid()] = micros(record.server_time_from_client());
  return out;
}

std::optional<vantrel::ProjectUpdateRecord> undoCopy(const vantrel::ProjectUpdateRecord* last,
                                                     const UpdateInverter& inverse) {
  if (!last) return std::nullopt;
  vantrel::ProjectUpdateRecord copy = *last;
  if (readRecordUpdates(copy)) return std::nullopt;
  google::protobuf::RepeatedPtrField<project_update::ProjectUpdate> inverted;
  for (int i = copy.updates_size() - 1; i >= 0; --i)
    if (auto undo = inverse(copy.updates(i))) *inverted.Add() = std::move(*undo);
  copy.mutable_updates()->Swap(&inverted);
  copy.clear_update_id();
  copy.set_undo_redo_type(vantrel::ProjectUpdateRecord::UNDO);
  return copy;
}

std::optional<vantrel::ProjectUpdateRecord> redoCopy(const vantrel::ProjectUpdateRecord* next) {
  if (!next) return std::nullopt;
  vantrel::ProjectUpdateRecord copy = *next;
  if (readRecordUpdates(copy)) return std::nullopt;
  copy.clear_update_id();
  copy.set_undo_redo_type(vantrel::ProjectUpdateRecord::REDO);
  return copy;
}

void stampCopy(vantrel::ProjectUpdateRecord& copy, const std::string& newUpdateId, int64_t serverNowMicros) {
  copy.set_update_id(newUpdateId);
  copy.mutable_update_time()->set_seconds(serverNowMicros / 1'000'000);
  copy.mutable_update_time()->set_nanos(static_cast<int32_t>(serverNowMicros % 1'000'000) * 1000);
}

}  // namespace vt::documents
