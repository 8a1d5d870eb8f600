#pragma once
// Where a project's presence records and recent edits live in the realtime
// database, and which database instance holds a project.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt::documents {

std::string projectCollaborationPath(std::string_view projectId);  // "project_collaboration_data/<id>"
std::string usersInfoPath(std::string_view projectId);             // ".../users_info"
std::string userCollabInfoPath(std::string_view projectId, std::string_view userUid);  // ".../collab_infos/<uid>"
std::string projectUpdatesPath(std::string_view projectId);        // ".../project_updates"

// A number below n drawn by the fixed generator seeded with the text's
// sha1Hash: the same on every client.
uint32_t hashIndexBelow(std::string_view text, uint32_t n);

// The realtime database instances of the production backend.
struct DatabaseShardConfig {
  std::string productionFirebaseProjectId;
  // Instance names, each as the base64 text of its UTF-8 bytes.
  std::vector<std::string> productionInstanceNamesBase64;
};

// The id of the database instance that holds the project: outside production,
// "<firebase id>-database-shard-" and a four-digit shard below 900; in
// production, a listed instance named like the project, else one picked by hash
// from the list sorted by its base64 texts.
std::string getDatabaseId(const std::string& firebaseProjectId, const std::string& projectId,
                          const DatabaseShardConfig& config);

}  // namespace vt::documents
