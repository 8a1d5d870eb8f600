#include "backend/documents/presence_paths.h"

#include <algorithm>
#include <cstdio>

#include "backend/random_source.h"
#include "gen/helpers/hashes.h"
#include "gen/services/base64.h"

namespace vt::documents {

std::string projectCollaborationPath(std::string_view projectId) {
  return "project_collaboration_data/" + std::string(projectId);
}
std::string usersInfoPath(std::string_view projectId) { return projectCollaborationPath(projectId) + "/users_info"; }
std::string userCollabInfoPath(std::string_view projectId, std::string_view userUid) {
  return usersInfoPath(projectId) + "/collab_infos/" + std::string(userUid);
}
std::string projectUpdatesPath(std::string_view projectId) {
  return projectCollaborationPath(projectId) + "/project_updates";
}

uint32_t hashIndexBelow(std::string_view text, uint32_t n) {
  SeededRandom random(static_cast<uint64_t>(sha1Hash(text)));
  return random.nextBelow(n);
}

std::string getDatabaseId(const std::string& firebaseProjectId, const std::string& projectId,
                          const DatabaseShardConfig& config) {
  if (firebaseProjectId != config.productionFirebaseProjectId || config.productionInstanceNamesBase64.empty()) {
    char shard[8];
    std::snprintf(shard, sizeof shard, "%04u", hashIndexBelow(projectId, 900));
    return firebaseProjectId + "-database-shard-" + shard;
  }
  const auto& names = config.productionInstanceNamesBase64;
  if (std::find(names.begin(), names.end(), base64Encode(projectId)) != names.end())
    return firebaseProjectId + "-" + projectId;
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  const auto decoded = base64Decode(sorted[hashIndexBelow(projectId, static_cast<uint32_t>(sorted.size()))]);
  return firebaseProjectId + "-" + (decoded ? *decoded : std::string());
}

}  // namespace vt::documents
