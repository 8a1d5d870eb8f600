#pragma once
// Entries of the branch views' lists of changed files, and who may edit or
// merge a branch.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "yaml_proto_partitioners/yaml_proto_partitioner.h"

namespace common {
class UserBranchPermissions;
}

namespace vt {

enum class MergeFileStatus { unchanged, modified, hasConflict, resolved };

struct DiffedYamlInfo {
  std::string key;
  DiffedEditType editType = DiffedEditType::DIFFED_MISCELLANEOUS;
  std::optional<std::string> displayKey;
  // The display name, asked of each project version given, in order; "Unknown" when none answers.
  std::function<std::string(const std::vector<const vantrel::VtProject*>&)> displayName;
  PartitionedFileIdentifiers fileIdentifiers;
  MergeFileStatus status = MergeFileStatus::unchanged;
  int conflictCount = 0;

  // The key without its "node" segments, for the file tree.
  std::string displayPath() const;
  bool operator==(const DiffedYamlInfo& other) const {
    return key == other.key && editType == other.editType && status == other.status && conflictCount == other.conflictCount;
  }
};

DiffedYamlInfo buildDiffedYamlInfo(const std::string& key, MergeFileStatus status, int conflictCount = 0);

// Numbers of common.BranchAccessLevel and common.TeamAccessLevel.
int getBranchAccessLevel(bool isOwner, std::optional<int> teamAccessLevel, const common::UserBranchPermissions* permissions,
                         std::optional<int> fallbackTeamAccessLevel = std::nullopt);
int teamToBranchAccessLevel(int teamAccessLevel);
bool canMergeIntoBranch(std::optional<int> branchAccessLevel, bool isOwner, std::optional<int> teamAccessLevel);

}  // namespace vt
