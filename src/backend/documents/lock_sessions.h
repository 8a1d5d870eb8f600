#pragma once
// Branches, commits and the merge, revert and refactor sessions that lock a
// branch: the rules the project page reads from their documents.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/document_store.h"

namespace vantrel {
class BranchInfo;
class BranchMerge;
class Commit;
class CommitRevertSession;
}  // namespace vantrel

namespace vt {
class RandomSource;
}

namespace vt::documents {

inline constexpr const char* kMergeLockFailed = "Failed to acquire merge lock";
inline constexpr const char* kRevertLockFailed = "Failed to acquire commit revert lock";

// A PREPARING session whose "created_at" is more than 9 minutes old has
// expired; other states never expire by time.
bool isLockExpired(int status, int64_t createdAtMicros, int64_t nowMicros);
bool isMergeLockExpired(const vantrel::BranchMerge& merge, int64_t nowMicros);
bool isRevertLockExpired(const vantrel::CommitRevertSession& session, int64_t nowMicros);
// Whether a lock dialog says the session was updated within the last 5 minutes.
bool isRecentlyUpdated(int64_t updatedAtMicros, int64_t nowMicros);

// The latest commit of a branch: newest "_extras.created_at", one document.
Query latestCommitQuery(const std::string& branchProjectPath, const std::string& mainProjectPath);
// When a branch's latest commit was made: its last update record time, else its creation.
std::optional<int64_t> commitTimeMicros(const vantrel::Commit& commit);
// "Restored branch to \"<message>\"", or the commit id for an empty message.
std::string restoreToCommitMessage(const vantrel::Commit& commit, const std::string& commitId);

// Listed while open; a closed branch only when `is_data_deleted` is present and false.
bool isBranchListed(const vantrel::BranchInfo& branch);
// The refusal to close a branch with an open child, or nothing. `branches` are
// all branch documents of the family.
std::optional<std::string> closeBranchRefusal(const vantrel::BranchInfo& branch,
                                              const std::vector<vantrel::BranchInfo>& branches);

// Merge files made with this fingerprint and layout version can be reused.
inline constexpr const char* kProjectSchemaFingerprint = "7c45f58a70551340eee6787985916f44250035b5";
inline constexpr int kPartitionerVersion = 6;
bool canReuseMergeFiles(const vantrel::BranchMerge& merge);

// "projects/<base id>/merge_requests/<millis>_<six letters and digits>.pb"
std::string resolvedTreePath(const std::string& baseProjectPath, int64_t nowMillis, RandomSource& random);
// The timestamped copy beside it: ".pb" replaced by "/<millis>.pb".
std::string snapshotCopyPath(const std::string& resolvedPath, int64_t nowMillis);

// The fields the editor writes when it starts a merge after "acquireMergeLock".
FieldUpdates mergeStartUpdate(const std::string& initialCommitPath, const std::string& resolvedPath,
                              const std::string& diffStoragePath, const ValueMap& activeSessions);

}  // namespace vt::documents
