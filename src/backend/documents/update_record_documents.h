#pragma once
// Update records as documents of "project_update_records".

#include <cstdint>
#include <string>

#include "backend/document_store.h"

namespace vantrel {
class ProjectUpdateRecord;
}

namespace vt::documents {

// Who makes a record and where.
struct RecordOrigin {
  std::string userUid;
  std::string projectId;
  int schemaVersion = 0;       // the highest the editor knows
  std::string releaseTypeName; // the editor's BuildEnv name ("PROD", "STAGING"...)
};

// A new record: user, project, server-corrected time, versions, environment and
// a new document id of "project_update_records".
vantrel::ProjectUpdateRecord newUpdateRecord(DocumentStore& store, const RecordOrigin& origin,
                                             int64_t serverNowMicros);

// Stores a record made ready for sending under its update id.
void writeUpdateRecord(DocumentStore& store, const vantrel::ProjectUpdateRecord& record, StatusCallback done);

// Records of a project sent after `serverNowMicros`, oldest first.
Query incomingRecordsQuery(const std::string& projectId, int64_t serverNowMicros);

}  // namespace vt::documents
