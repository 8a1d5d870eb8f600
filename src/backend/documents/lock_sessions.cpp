#include "backend/documents/lock_sessions.h"
#include "backend/documents/document_writes.h"

#include "backend/documents/document_messages.h"
#include "backend/random_source.h"

namespace vt::documents {

namespace {

int64_t micros(const google::protobuf::Timestamp& t) { return t.seconds() * 1'000'000 + t.nanos() / 1000; }

constexpr int64_t kMinute = 60'000'000;

}  // namespace

bool isLockExpired(int status, int64_t createdAtMicros, int64_t nowMicros) {
  return status == vantrel::PREPARING && nowMicros - createdAtMicros > 9 * kMinute;
}

bool isMergeLockExpired(const vantrel::BranchMerge& merge, int64_t nowMicros) {
  return isLockExpired(merge.status(), micros(merge._extras().created_at()), nowMicros);
}

bool isRevertLockExpired(const vantrel::CommitRevertSession& session, int64_t nowMicros) {
  return isLockExpired(session.status(), micros(session._extras().created_at()), nowMicros);
}

bool isRecentlyUpdated(int64_t updatedAtMicros, int64_t nowMicros) { return nowMicros - updatedAtMicros < 5 * kMinute; }

Query latestCommitQuery(const std::string& branchProjectPath, const std::string& mainProjectPath) {
  return queryOf("commits")
      .where("project_ref", FilterOp::Equal, Reference{branchProjectPath})
      .where("main_project_ref", FilterOp::Equal, Reference{mainProjectPath})
      .order("_extras.created_at", true)
      .limitTo(1);
}

std::optional<int64_t> commitTimeMicros(const vantrel::Commit& commit) {
  if (commit.has_last_update_record_time()) return micros(commit.last_update_record_time());
  if (commit._extras().has_created_at()) return micros(commit._extras().created_at());
  return std::nullopt;
}

std::string restoreToCommitMessage(const vantrel::Commit& commit, const std::string& commitId) {
  return "Restored branch to " + (commit.message().empty() ? commitId : "\"" + commit.message() + "\"");
}

bool isBranchListed(const vantrel::BranchInfo& branch) {
  if (!branch.has_closed_at()) return true;
  return branch.has_is_data_deleted() && !branch.is_data_deleted();
}

std::optional<std::string> closeBranchRefusal(const vantrel::BranchInfo& branch,
                                              const std::vector<vantrel::BranchInfo>& branches) {
  for (const auto& other : branches) {
    if (other.is_main_branch() || other.has_closed_at()) continue;
    if (other.source_project_ref().path() == branch.branch_project_ref().path() &&
        other.branch_project_ref().path() != branch.branch_project_ref().path())
      return "Cannot close branch while child branch " + other.name() + " is open";
  }
  return std::nullopt;
}

bool canReuseMergeFiles(const vantrel::BranchMerge& merge) {
  return merge.project_schema_fingerprint() == kProjectSchemaFingerprint &&
         merge.partitioner_version() == kPartitionerVersion;
}

std::string resolvedTreePath(const std::string& baseProjectPath, int64_t nowMillis, RandomSource& random) {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz1234567890";
  std::string suffix;
  for (int i = 0; i < 6; ++i) suffix += kAlphabet[random.nextBelow(36)];
  return baseProjectPath + "/merge_requests/" + std::to_string(nowMillis) + "_" + suffix + ".pb";
}

std::string snapshotCopyPath(const std::string& resolvedPath, int64_t nowMillis) {
  const std::string stem = resolvedPath.size() > 3 && resolvedPath.substr(resolvedPath.size() - 3) == ".pb"
                               ? resolvedPath.substr(0, resolvedPath.size() - 3)
                               : resolvedPath;
  return stem + "/" + std::to_string(nowMillis) + ".pb";
}

FieldUpdates mergeStartUpdate(const std::string& initialCommitPath, const std::string& resolvedPath,
                              const std::string& diffStoragePath, const ValueMap& activeSessions) {
  return {{"status", "STARTED"},
          {"initial_commit_ref", Reference{initialCommitPath}},
          {"resolved_project_proto_storage_path", resolvedPath},
          {"last_snapshot_proto_storage_path", resolvedPath},
          {"diff_storage_path", diffStoragePath},
          {"project_schema_fingerprint", kProjectSchemaFingerprint},
          {"partitioner_version", kPartitionerVersion},
          {"active_sessions", activeSessions},
          {"_extras.updated_at", Value::serverTimestamp()}};
}

}  // namespace vt::documents
