#include "gen/services/requests/project_requests.h"

#include <google/protobuf/util/time_util.h>

#include <algorithm>

#include "gen/services/message_codec.h"

namespace vt {

namespace cf = cloud_functions;
using google::protobuf::Timestamp;
using google::protobuf::util::TimeUtil;
using nlohmann::json;

namespace {

common::DocumentReferenceProto reference(const std::string& path) {
  common::DocumentReferenceProto ref;
  ref.set_path(path);
  return ref;
}

}  // namespace

cf::AddProjectUpdateRecordRequest addProjectUpdateRecordRequest(const std::string& projectId,
                                                                const vantrel::ProjectUpdateRecord& record) {
  cf::AddProjectUpdateRecordRequest request;
  request.set_project_id(projectId);
  *request.mutable_update_ref() = reference("project_update_records/" + record.update_id());
  request.set_compressed_serialized_update(compressedSerializedBufferString(record));
  return request;
}

cf::MigrateEntireProjectProtoRequest migrateEntireProjectProtoRequest(const std::string& projectId,
                                                                      const std::string& releaseTypeName) {
  cf::MigrateEntireProjectProtoRequest request;
  request.set_project_id(projectId);
  request.set_release_type_name(releaseTypeName);
  return request;
}

cf::ListProjectsRequest listProjectsRequest(cf::ListProjectsRequest::ProjectType type) {
  cf::ListProjectsRequest request;
  request.set_project_type(type);
  request.set_deserialize_response(false);
  return request;
}

cf::DuplicateProjectRequest duplicateProjectRequest(const common::DocumentReferenceProto& project,
                                                    const std::string& newId, std::string_view typedName,
                                                    bool includeBranches, bool asLibrary) {
  cf::DuplicateProjectRequest request;
  *request.mutable_project_ref() = project;
  request.set_new_id(newId);
  request.set_new_name(std::string(typedName.substr(0, typedName.find('('))));
  request.set_include_branches(includeBranches);
  if (asLibrary) request.set_as_library(true);
  return request;
}

cf::UpdateProjectTeamAccessRequest updateProjectTeamAccessRequest(const std::string& projectId,
                                                                  const std::optional<std::string>& teamId) {
  cf::UpdateProjectTeamAccessRequest request;
  request.set_project_id(projectId);
  if (teamId) request.set_team_id(*teamId);
  return request;
}

namespace membership {

using Request = cf::UpdateProjectMembershipRequest;

Request addMember(const common::DocumentReferenceProto& project, const common::DocumentReferenceProto& user,
                  const std::string& email) {
  Request r;
  auto* m = r.mutable_add_member();
  *m->mutable_project() = project;
  *m->mutable_member() = user;
  m->set_email(email);
  return r;
}

Request addPendingMember(const common::DocumentReferenceProto& project, const std::string& email) {
  Request r;
  *r.mutable_add_pending_member()->mutable_project() = project;
  r.mutable_add_pending_member()->set_email(email);
  return r;
}

Request removeMember(const common::DocumentReferenceProto& project, const common::DocumentReferenceProto& member) {
  Request r;
  *r.mutable_remove_member()->mutable_project() = project;
  *r.mutable_remove_member()->mutable_member() = member;
  return r;
}

Request removePendingMember(const common::DocumentReferenceProto& project, const std::string& memberKey) {
  Request r;
  *r.mutable_remove_pending_member()->mutable_project() = project;
  r.mutable_remove_pending_member()->set_member_key(memberKey);
  return r;
}

Request updateMemberAccessLevel(const common::DocumentReferenceProto& project,
                                const common::DocumentReferenceProto& member, common::TeamAccessLevel level) {
  Request r;
  auto* m = r.mutable_update_member_project_access_level();
  *m->mutable_project() = project;
  *m->mutable_member() = member;
  m->set_access_level(level);
  return r;
}

Request updatePendingMemberAccessLevel(const common::DocumentReferenceProto& project, const std::string& memberKey,
                                       common::TeamAccessLevel level) {
  Request r;
  auto* m = r.mutable_update_pending_member_access_level();
  *m->mutable_project() = project;
  m->set_member_key(memberKey);
  m->set_access_level(level);
  return r;
}

Request updateOwner(const common::DocumentReferenceProto& project, const common::DocumentReferenceProto& newOwner) {
  Request r;
  *r.mutable_update_owner()->mutable_project() = project;
  *r.mutable_update_owner()->mutable_new_owner() = newOwner;
  return r;
}

Request updateBranchPermissions(const common::DocumentReferenceProto& project,
                                const std::map<std::string, common::BranchAccessLevel>& levels) {
  Request r;
  auto* m = r.mutable_update_member_branch_permissions();
  *m->mutable_project() = project;
  for (const auto& [uid, level] : levels) {
    auto* entry = m->add_member_to_permissions();
    entry->set_key(uid);
    entry->mutable_value()->set_access_level(level);
  }
  return r;
}

}  // namespace membership

GetLatestCompatibleSnapshotRequestBuilder::GetLatestCompatibleSnapshotRequestBuilder(
    const common::DocumentReferenceProto& project, int versionNumber, bool applySubsequentChanges) {
  asProto(json{{"project", asJson(project)},
               {"version_number", versionNumber},
               {"apply_subsequent_changes", applySubsequentChanges}},
          request_);
}

cf::CommitToBranchRequest commitToBranchRequest(const common::DocumentReferenceProto& branchInfo,
                                                const Timestamp& lastUpdateRecordTime,
                                                const std::optional<std::string>& message,
                                                const std::optional<std::string>& storagePath) {
  cf::CommitToBranchRequest request;
  *request.mutable_branch_info_ref() = branchInfo;
  if (message) request.set_message(*message);
  if (storagePath) request.set_project_proto_storage_path(*storagePath);
  *request.mutable_last_update_record_time() = lastUpdateRecordTime;
  return request;
}

std::optional<cf::EndBranchMergeRequest> endBranchMergeRequest(const std::string& mergeId, bool isAbort) {
  if (mergeId.empty()) return std::nullopt;
  cf::EndBranchMergeRequest request;
  *request.mutable_branch_merge_ref() = reference("branch_merges/" + mergeId);
  request.set_is_abort(isAbort);
  return request;
}

std::optional<cf::EndCommitRevertRequest> endCommitRevertRequest(const std::string& sessionId) {
  if (sessionId.empty()) return std::nullopt;
  cf::EndCommitRevertRequest request;
  request.set_commit_revert_session_id(sessionId);
  request.set_is_abort(true);
  return request;
}

std::optional<cf::EndRefactorSessionRequest> endRefactorSessionRequest(
    const std::string& sessionId, const std::optional<common::DocumentReferenceProto>& endCommit,
    const std::optional<common::DocumentReferenceProto>& abortedBy) {
  if (sessionId.empty()) return std::nullopt;
  cf::EndRefactorSessionRequest request;
  *request.mutable_refactor_session_ref() = reference("refactor_sessions/" + sessionId);
  if (endCommit) *request.mutable_end_commit_ref() = *endCommit;
  if (abortedBy) *request.mutable_aborted_by() = *abortedBy;
  return request;
}

ServiceResult<cf::LoadProjectCommitRequest> loadProjectCommitRequest(const std::string& projectId,
                                                              const std::string& commitId) {
  using R = ServiceResult<cf::LoadProjectCommitRequest>;
  if (commitId.empty()) return R::failure("Commit ID must be specified");
  if (projectId.empty()) return R::failure("Project ID must be specified");
  cf::LoadProjectCommitRequest request;
  request.set_project_id(projectId);
  request.set_commit_id(commitId);
  return request;
}

std::vector<cf::ListProjectVersionsResponse::Entry> versionsWithCurrentState(
    const cf::ListProjectVersionsResponse& response, const Timestamp& now) {
  std::vector<cf::ListProjectVersionsResponse::Entry> out;
  cf::ListProjectVersionsResponse::Entry current;
  *current.mutable_created_at() = now;
  current.set_number(response.versions().empty() ? 1 : response.versions(0).number() + 1);
  out.push_back(std::move(current));
  out.insert(out.end(), response.versions().begin(), response.versions().end());
  return out;
}

bool canLoadSnapshots(const cf::ListProjectSnapshotsResponse* held, long long nowMillis) {
  if (held == nullptr || held->can_load_more()) return true;
  return nowMillis - TimeUtil::TimestampToMilliseconds(held->response_time()) > 5 * 60 * 1000;
}

cf::ListProjectSnapshotsResponse mergeSnapshotPage(const cf::ListProjectSnapshotsResponse* held,
                                                   cf::ListProjectSnapshotsResponse page, const Timestamp& now) {
  // Keyed by creation time: an entry of the new page replaces a held one.
  std::map<std::pair<int64_t, int32_t>, cf::ListProjectSnapshotsResponse::Entry> byTime;
  const auto key = [](const cf::ListProjectSnapshotsResponse::Entry& e) {
    return std::make_pair(e.created_at().seconds(), e.created_at().nanos());
  };
  if (held != nullptr) {
    for (const auto& e : held->snapshots()) byTime[key(e)] = e;
  }
  for (const auto& e : page.snapshots()) byTime[key(e)] = e;
  page.clear_snapshots();
  for (auto it = byTime.rbegin(); it != byTime.rend(); ++it) *page.add_snapshots() = it->second;
  *page.mutable_response_time() = now;
  return page;
}

cf::ListProjectSnapshotsResponse::UserInfo snapshotAuthor(const cf::ListProjectSnapshotsResponse& response,
                                                          const cf::ListProjectSnapshotsResponse::Entry& entry) {
  if (entry.user_index() >= 0 && entry.user_index() < response.users_info_size()) {
    return response.users_info(entry.user_index());
  }
  cf::ListProjectSnapshotsResponse::UserInfo unknown;
  unknown.set_email("?");
  unknown.set_display_name("Unknown");
  unknown.set_initials("?");
  return unknown;
}

}  // namespace vt
