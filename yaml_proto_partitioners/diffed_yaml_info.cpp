#include "yaml_proto_partitioners/diffed_yaml_info.h"

#include "gen/helpers/project_access.h"

#include "gen/schema.h"
#include "gen/services/service_messages.h"
#include "yaml_proto_partitioners/partitioner_registry.h"

namespace vt {

std::string DiffedYamlInfo::displayPath() const {
  std::string path;
  for (const std::string& segment : splitFileKey(key)) {
    if (segment == "node") continue;
    if (!path.empty()) path += '/';
    path += segment;
  }
  return path;
}

DiffedYamlInfo buildDiffedYamlInfo(const std::string& key, MergeFileStatus status, int conflictCount) {
  DiffedYamlInfo info;
  info.key = key;
  info.status = status;
  info.conflictCount = conflictCount;
  info.fileIdentifiers = getFileIdentifiersFromKey(key);
  const YamlProtoPartitioner* partitioner = getPartitionerFromFileKey(key);
  if (partitioner == nullptr) {
    info.displayName = [](const std::vector<const vantrel::VtProject*>&) { return std::string("Unknown"); };
    return info;
  }
  info.editType = partitioner->editType();
  std::optional<std::string> displayKey = partitioner->getDisplayKey(info.fileIdentifiers);
  if (displayKey && !displayKey->empty()) info.displayKey = displayKey;
  PartitionedFileIdentifiers ids = info.fileIdentifiers;
  info.displayName = [partitioner, ids](const std::vector<const vantrel::VtProject*>& projects) {
    for (const vantrel::VtProject* project : projects) {
      if (project == nullptr) continue;
      std::optional<std::string> name = partitioner->getDisplayName(*project, ids);
      if (name && !name->empty()) return *name;
    }
    return std::string("Unknown");
  };
  return info;
}

int teamToBranchAccessLevel(int teamAccessLevel) {
  return branchAccessOfTeamLevel(static_cast<common::TeamAccessLevel>(teamAccessLevel));
}

int getBranchAccessLevel(bool isOwner, std::optional<int> teamAccessLevel, const common::UserBranchPermissions* permissions,
                         std::optional<int> fallbackTeamAccessLevel) {
  auto asTeamLevel = [](std::optional<int> level) -> std::optional<common::TeamAccessLevel> {
    if (!level) return std::nullopt;
    return static_cast<common::TeamAccessLevel>(*level);
  };
  return vt::getBranchAccessLevel(isOwner, asTeamLevel(teamAccessLevel),
                                  permissions ? *permissions : common::UserBranchPermissions::default_instance(),
                                  asTeamLevel(fallbackTeamAccessLevel));
}

bool canMergeIntoBranch(std::optional<int> branchAccessLevel, bool isOwner, std::optional<int> teamAccessLevel) {
  if (isOwner) return true;
  if (!branchAccessLevel) return teamAccessLevel && *teamAccessLevel != common::READ_ONLY;
  return *branchAccessLevel == common::BRANCH_EDITOR || *branchAccessLevel == common::MERGER;
}

}  // namespace vt
