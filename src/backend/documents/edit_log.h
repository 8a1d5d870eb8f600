#pragma once
// The edit log, the older collaboration document, saved versions and the edit
// information derived from presence.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/document_store.h"
#include "backend/documents/document_writes.h"

namespace vantrel {
class EditInfo;
class ProjectVersion;
class VantrelProject;
class VantrelProjectEdit;
}  // namespace vantrel
class ProjectUsersCollaborationInfo;

namespace vt::documents {

// Adds an entry under a generated id; with `serverTime`, "time" is the server's.
void addEditLogEntry(DocumentStore& store, const vantrel::VantrelProjectEdit& entry, bool serverTime,
                     ResultCallback<std::string> done);

// The entries of a project by "time", newest first (or oldest first), in pages
// that start after the time of the last loaded entry.
Query editLogQuery(const std::string& projectId, bool newestFirst, std::optional<int64_t> startAfterMicros,
                   std::optional<int64_t> limit);

// When the oldest entry of a project is not CREATE_PROJECT, adds one dated at the
// project document's creation and naming its owner. Answers whether it added one.
void backfillCreateProjectEntry(DocumentStore& store, const std::string& projectId,
                                const vantrel::VantrelProject& project, ResultCallback<bool> done);

// Undo or redo in the older single-editor session: a copy of every MADE_EDIT
// entry with the new status and time.
std::vector<vantrel::VantrelProjectEdit> undoRedoCopies(const std::vector<vantrel::VantrelProjectEdit>& entries,
                                                        bool undo, int64_t nowMicros);

// The decimal uid hash that keys the collaboration document's map.
std::string uidHashKey(const std::string& userUid);
// Creates "project_collaborations/<id>" when it is missing.
void ensureCollaborationDocument(DocumentStore& store, const std::string& projectId, StatusCallback done);
FieldUpdates editTimeUpdate(const std::string& userUid, int64_t nowMicros);
FieldUpdates lastSeenUpdate(const std::string& userUid, int64_t nowMicros);

// EditInfo of each user present in the realtime record, keyed by uid hash.
std::map<std::string, vantrel::EditInfo> editInfoFromPresence(const ProjectUsersCollaborationInfo& presence,
                                                              int64_t nowMillis);

// Where a stored tree comes from: the file at "project_proto_storage_path" when
// the document has that key, else "serialized_project_proto". Read from the raw
// document: the message keeps only one of the two.
struct TreeSource {
  bool fromStorage = false;
  std::string value;  // the storage path or the serialised tree
};
TreeSource treeSource(const ValueMap& document);

inline constexpr const char* kRestoreWhileOthersEdit =
    "Cannot restore project version while other collaborators are editing the project.\n\n"
    "Please wait until no other collaborators are currently editing.";

}  // namespace vt::documents
