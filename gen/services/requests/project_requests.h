#pragma once
// Project, membership, branch and history requests, and the pure rules of the
// history lists.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "gen/services/requests/built_request.h"
#include "gen/services/service_result.h"
#include "gen/services/service_messages.h"

namespace vt {

// One edit sent through the backend function when the direct write failed:
// the record's own document in "project_update_records" and the whole record,
// gzip-compressed, as base64 text. `serializedUpdate` is never set.
cloud_functions::AddProjectUpdateRecordRequest addProjectUpdateRecordRequest(
    const std::string& projectId, const vantrel::ProjectUpdateRecord& record);

cloud_functions::MigrateEntireProjectProtoRequest migrateEntireProjectProtoRequest(
    const std::string& projectId, const std::string& releaseTypeName);

// `deserializeResponse` is always sent, as false.
cloud_functions::ListProjectsRequest listProjectsRequest(cloud_functions::ListProjectsRequest::ProjectType type);

// Duplicating a project: the new name is the typed name up to its first "(";
// `asLibrary` is set only when true.
cloud_functions::DuplicateProjectRequest duplicateProjectRequest(const common::DocumentReferenceProto& project,
                                                                 const std::string& newId,
                                                                 std::string_view typedName, bool includeBranches,
                                                                 bool asLibrary = false);

// Moving a project into a team, or out of it (no `teamId` at all).
cloud_functions::UpdateProjectTeamAccessRequest updateProjectTeamAccessRequest(
    const std::string& projectId, const std::optional<std::string>& teamId);

// One membership change each.
namespace membership {
cloud_functions::UpdateProjectMembershipRequest addMember(const common::DocumentReferenceProto& project,
                                                          const common::DocumentReferenceProto& user,
                                                          const std::string& email);
cloud_functions::UpdateProjectMembershipRequest addPendingMember(const common::DocumentReferenceProto& project,
                                                                 const std::string& email);
cloud_functions::UpdateProjectMembershipRequest removeMember(const common::DocumentReferenceProto& project,
                                                             const common::DocumentReferenceProto& member);
cloud_functions::UpdateProjectMembershipRequest removePendingMember(const common::DocumentReferenceProto& project,
                                                                    const std::string& memberKey);
cloud_functions::UpdateProjectMembershipRequest updateMemberAccessLevel(const common::DocumentReferenceProto& project,
                                                                        const common::DocumentReferenceProto& member,
                                                                        common::TeamAccessLevel level);
cloud_functions::UpdateProjectMembershipRequest updatePendingMemberAccessLevel(
    const common::DocumentReferenceProto& project, const std::string& memberKey, common::TeamAccessLevel level);
cloud_functions::UpdateProjectMembershipRequest updateOwner(const common::DocumentReferenceProto& project,
                                                            const common::DocumentReferenceProto& newOwner);
// One entry per user id, each carrying only the chosen access level.
cloud_functions::UpdateProjectMembershipRequest updateBranchPermissions(
    const common::DocumentReferenceProto& project, const std::map<std::string, common::BranchAccessLevel>& levels);
}  // namespace membership

// {"project", "version_number", "apply_subsequent_changes"} read into the message.
class GetLatestCompatibleSnapshotRequestBuilder
    : public BuiltRequest<cloud_functions::GetLatestCompatibleSnapshotRequest> {
 public:
  GetLatestCompatibleSnapshotRequestBuilder(const common::DocumentReferenceProto& project, int versionNumber,
                                            bool applySubsequentChanges);
};

// A commit of the open branch; `message` and the storage path only when given,
// `totalNumUpdates` never.
cloud_functions::CommitToBranchRequest commitToBranchRequest(const common::DocumentReferenceProto& branchInfo,
                                                             const google::protobuf::Timestamp& lastUpdateRecordTime,
                                                             const std::optional<std::string>& message,
                                                             const std::optional<std::string>& storagePath);

// Ending sessions; nothing for an empty id.
std::optional<cloud_functions::EndBranchMergeRequest> endBranchMergeRequest(const std::string& mergeId, bool isAbort);
std::optional<cloud_functions::EndCommitRevertRequest> endCommitRevertRequest(const std::string& sessionId);
std::optional<cloud_functions::EndRefactorSessionRequest> endRefactorSessionRequest(
    const std::string& sessionId, const std::optional<common::DocumentReferenceProto>& endCommit,
    const std::optional<common::DocumentReferenceProto>& abortedBy);

// Loading a commit: an empty commit id is "Commit ID must be specified", an
// empty project id "Project ID must be specified".
ServiceResult<cloud_functions::LoadProjectCommitRequest> loadProjectCommitRequest(const std::string& projectId,
                                                                           const std::string& commitId);

// The versions menu's list: the response's versions with an entry for the
// current state on top, created now and numbered one above the newest saved
// version (1 when there is none).
std::vector<cloud_functions::ListProjectVersionsResponse::Entry> versionsWithCurrentState(
    const cloud_functions::ListProjectVersionsResponse& response, const google::protobuf::Timestamp& now);

// Whether the snapshots panel may load: nothing held, the held list says more
// can be loaded, or its response time is more than 5 minutes in the past.
bool canLoadSnapshots(const cloud_functions::ListProjectSnapshotsResponse* held, long long nowMillis);

// The new page merged with the held list by creation time (the new entry wins),
// newest first, stamped with the current time.
cloud_functions::ListProjectSnapshotsResponse mergeSnapshotPage(
    const cloud_functions::ListProjectSnapshotsResponse* held,
    cloud_functions::ListProjectSnapshotsResponse page, const google::protobuf::Timestamp& now);

// A snapshot's author by `userIndex`; an index outside the list gives e-mail
// "?", display name "Unknown" and initials "?".
cloud_functions::ListProjectSnapshotsResponse::UserInfo snapshotAuthor(
    const cloud_functions::ListProjectSnapshotsResponse& response,
    const cloud_functions::ListProjectSnapshotsResponse::Entry& entry);

// The file an activity log is saved as.
inline std::string activityLogFileName(const std::string& projectId) { return projectId + "_audit_logs.csv"; }

}  // namespace vt
