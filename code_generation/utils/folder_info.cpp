#include "code_generation/utils/folder_info.h"

#include <algorithm>

#include "gen/helpers/case_conversion.h"

namespace vt {
namespace {

void walk(const vantrel::VtCodeFolder& folder, const std::string& parentPath,
          const std::vector<const vantrel::VtCodeFolder*>& ancestors, FolderInfo& info) {
  const std::string path = (parentPath.empty() ? "" : parentPath + "/") + toSnakeCase(folder.name());
  info.folderPathByKey[folder.key()] = path;
  info.folderByKey[folder.key()] = &folder;
  info.ancestorsByKey[folder.key()] = ancestors;
  std::vector<const vantrel::VtCodeFolder*> childAncestors = ancestors;
  childAncestors.push_back(&folder);
  for (const auto& child : folder.children()) {
    // A child repeating a key above its parent would make the walk endless.
    const bool repeats = std::any_of(ancestors.begin(), ancestors.end(),
                                     [&](const vantrel::VtCodeFolder* a) { return a->key() == child.key(); });
    if (!repeats) walk(child, path, childAncestors, info);
  }
}

}  // namespace

const vantrel::VtCodeFolder* FolderInfo::parentFolder(const vantrel::VtCodeFolder& folder) const {
  auto it = ancestorsByKey.find(folder.key());
  if (it == ancestorsByKey.end() || it->second.empty()) return nullptr;
  return it->second.back();
}

FolderInfo generateFolderInfo(const vantrel::VtCodeGenerationSettings& settings) {
  FolderInfo info;
  for (const auto& folder : settings.root_folders()) walk(folder, "", {}, info);
  for (const auto& entry : settings.widget_class_key_to_folder_key()) {
    info.widgetClassKeysByFolder[entry.value()].insert(entry.key());
    auto ancestors = info.ancestorsByKey.find(entry.value());
    if (ancestors == info.ancestorsByKey.end()) continue;
    for (const auto* ancestor : ancestors->second) info.widgetClassKeysByFolder[ancestor->key()].insert(entry.key());
  }
  return info;
}

}  // namespace vt
