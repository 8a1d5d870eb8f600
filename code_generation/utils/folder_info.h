#pragma once
// The index of the project's page folders: paths, folders, ancestors and the
// pages each folder holds.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "gen/schema.h"

namespace vt {

struct FolderInfo {
  std::unordered_map<std::string, std::string> folderPathByKey;
  std::unordered_map<std::string, const vantrel::VtCodeFolder*> folderByKey;
  std::unordered_map<std::string, std::vector<const vantrel::VtCodeFolder*>> ancestorsByKey;
  std::unordered_map<std::string, std::set<std::string>> widgetClassKeysByFolder;

  bool exists(const std::optional<std::string>& folderKey) const {
    return folderKey && folderByKey.count(*folderKey) > 0;
  }
  const vantrel::VtCodeFolder* parentFolder(const vantrel::VtCodeFolder& folder) const;
};

FolderInfo generateFolderInfo(const vantrel::VtCodeGenerationSettings& settings);

}  // namespace vt
