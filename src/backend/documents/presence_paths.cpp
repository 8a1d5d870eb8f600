#include "backend/documents/presence_paths.h"

#include <openssl/sha.h>

#include <algorithm>
#include <cstdio>

#include "backend/random_source.h"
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

uint32_t hashAll(const std::vector<uint8_t>& values) {
  constexpr uint32_t kMask = (1u << 29) - 1;
  uint32_t h = 255;
  for (uint8_t v : values) {
    h = (h + v) & kMask;
    h = (h + ((h & 0x7FFFF) << 10)) & kMask;
    h ^= h >> 6;
  }
  h = (h + ((h & 0x3FFFFFF) << 3)) & kMask;
  h ^= h >> 11;
  return (h + ((h & 0x3FFF) << 15)) & kMask;
}

uint32_t sha1Hash(std::string_view text) {
  std::vector<uint8_t> digest(SHA_DIGEST_LENGTH);
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return hashAll(digest);
}

uint32_t hashIndexBelow(std::string_view text, uint32_t n) {
  SeededRandom random(sha1Hash(text));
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
