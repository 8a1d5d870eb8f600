#include "backend/documents/update_record_documents.h"
#include "backend/documents/document_writes.h"

#include "backend/documents/document_conversion.h"
#include "backend/documents/document_messages.h"

namespace vt::documents {

vantrel::ProjectUpdateRecord newUpdateRecord(DocumentStore& store, const RecordOrigin& origin,
                                             int64_t serverNowMicros) {
  vantrel::ProjectUpdateRecord record;
  record.set_user_uid(origin.userUid);
  record.set_project_id(origin.projectId);
  record.mutable_update_time()->set_seconds(serverNowMicros / 1'000'000);
  record.mutable_update_time()->set_nanos(static_cast<int32_t>(serverNowMicros % 1'000'000) * 1000);
  record.set_consistency_update_project_version(origin.schemaVersion);
  record.set_project_update_version(origin.schemaVersion);
  record.set_release_type_name(origin.releaseTypeName);
  record.set_is_staging(origin.releaseTypeName == "STAGING");
  record.set_update_id(store.newDocumentId());
  return record;
}

void writeUpdateRecord(DocumentStore& store, const vantrel::ProjectUpdateRecord& record, StatusCallback done) {
  if (record.update_id().empty()) return done(makeError(ErrorCode::InvalidArgument, "The record has no update id"));
  store.set("project_update_records/" + record.update_id(), toMap(record), false, std::move(done));
}

Query incomingRecordsQuery(const std::string& projectId, int64_t serverNowMicros) {
  return queryOf("project_update_records")
      .where("project_id", FilterOp::Equal, projectId)
      .where("server_time_from_client", FilterOp::Greater, Timestamp{serverNowMicros})
      .order("server_time_from_client");
}

}  // namespace vt::documents
