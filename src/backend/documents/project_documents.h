#pragma once
// The project document: creating, reading, the keys the editor changes alone,
// and the rules read from it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/document_store.h"
#include "backend/documents/document_writes.h"

namespace vantrel {
class VantrelProject;
}

namespace vt::documents {

std::string projectPath(const std::string& projectId);  // "projects/<id>"

// Writes a whole new project document with both "_extras" times as server times
// and its access-label ids (an empty list when it has none).
void createProjectDocument(DocumentStore& store, const std::string& projectId, const vantrel::VantrelProject& project,
                           StatusCallback done);

// Reads "projects/<id>"; a document that is missing or has no field cannot be opened.
void readProjectDocument(DocumentStore& store, const std::string& projectId,
                         ResultCallback<Stored<vantrel::VantrelProject>> done);

// The project's main reference: `main_branch_ref` when set, else its own path.
std::string mainProjectPath(const vantrel::VantrelProject& project, const std::string& ownPath);

// Team resource projects of a team.
Query teamResourceProjectsQuery(const std::string& teamPath);
// The three queries whose merged results are the branch projects a user may see.
std::vector<Query> branchProjectQueries(const std::string& mainProjectPath, const std::string& userUid,
                                        const std::string& teamPath);

// The failure note: "<name>|<failure key>|<hash>".
struct FailureInfo {
  std::string name;        // empty with fewer than three parts
  std::string failureKey;  // empty with fewer than two parts
  std::optional<int64_t> hash;
  bool hasThreeParts = false;
};
FailureInfo parseFailureInfo(const std::string& text);
// Whether opening the page or component named `currentName`, whose hash is
// `currentHash`, clears the note: the names agree and the hashes differ (or the
// stored hash is not a number). Notes of fewer than three parts are never cleared.
bool shouldClearFailureInfo(const std::string& text, const std::string& currentName, int64_t currentHash);
void clearFailureInfo(DocumentStore& store, const std::string& projectId, StatusCallback done);

// A pin locks out other editors when it is set and not "NEXT".
bool isPinnedToRelease(const std::string& vtTargetVersion);
// Pinning: raise "force_snapshot" by 1, then write "vt_target_version" alone:
// removed for an empty choice, "NEXT", or the release "v<major>-<minor>" (a shown
// "v1.2" is stored as "v1-2").
void pinProject(DocumentStore& store, const std::string& projectId, const std::string& choice, StatusCallback done);

// Moving the stored tree to storage: the inline key goes in the same update that sets the path.
FieldUpdates moveTreeToStorageUpdate(const std::string& storagePath);

// Sharing: a public link document with only "project_id", and the showcase flag.
void makeProjectPublic(DocumentStore& store, const std::string& projectId, StatusCallback done);

// Read-only member: access level READ_ONLY or branch access BRANCH_READ_ONLY.
bool isReadOnlyMember(const vantrel::VantrelProject& project, const std::string& userUid);
// A project is the user's own when its owner e-mail is empty or the user's.
bool isOwnProject(const vantrel::VantrelProject& project, const std::string& userEmail);
// Tutorial: the older flag, or a tutorial reference.
bool isTutorialProject(const vantrel::VantrelProject& project);

// Locks held on the project by merge, revert and refactor sessions.
struct ProjectLocks {
  std::string branchMergeId;
  std::string commitRevertSessionId;
  std::string refactorSessionId;
  // Other editors stop applying incoming records while a merge or revert holds the project.
  bool blocksIncomingRecords() const { return !branchMergeId.empty() || !commitRevertSessionId.empty(); }
};
ProjectLocks projectLocks(const vantrel::VantrelProject& project);

// Asset checks of the project document's size summary.
struct AssetSizeWarnings {
  std::vector<std::string> oversizedFiles;
  bool tooManyAssets = false;   // more than 200
  bool totalTooLarge = false;   // above 52,428,800 bytes
};
AssetSizeWarnings assetSizeWarnings(const vantrel::VantrelProject& project);

}  // namespace vt::documents
