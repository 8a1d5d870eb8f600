#pragma once
// A whole project as files and back: splitting, the hidden-field map,
// building from files, rebuilding after some files changed.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "yaml_proto_partitioners/yaml_proto_partitioner.h"

namespace vantrel {
class VtProject;
}

namespace vt {

struct SplitResult {
  std::vector<PartitionedFile> files;
  // Items that could not be written (their files and the files below them are left out).
  std::vector<YamlValidationError> errors;
};

// Clears deprecated and hidden fields and gives keyless actions their stable keys.
void sanitizeProtoForFilePartitioning(vantrel::VtProject& project);
SplitResult getPartitionedProjectFiles(const vantrel::VtProject& project,
                                       const std::vector<PartitionedFile>* cachedPartitionedFiles = nullptr,
                                       bool includeProto = false);
std::unique_ptr<vantrel::VtProject> getProjectWithHiddenFields(const vantrel::VtProject& project);
KeyToProto getKeyToPartitionedProjectProtos(const vantrel::VtProject& project);
HiddenFieldMap getPartitionedHiddenProjectProtos(const vantrel::VtProject& project);
// The same, limited to the top-level items whose keys `wanted` accepts.
HiddenFieldMap getPartitionedHiddenProjectProtos(const vantrel::VtProject& project,
                                                 const std::function<bool(const std::string&)>& wanted);

struct BuildResult {
  std::unique_ptr<vantrel::VtProject> project;
  std::vector<YamlValidationError> errors;
};

BuildResult buildProjectFromPartitionedFiles(const FileTextMap& texts, const HiddenFieldMap& hidden,
                                             const std::set<std::string>& skippedKeys,
                                             const vantrel::VtProject* currentProjectProto = nullptr);

struct RebuildResult {
  std::unique_ptr<vantrel::VtProject> project;
  std::set<std::string> recomputedKeys;
  std::vector<YamlValidationError> errors;
};

// Rebuilds `current` from the changed files. The user's order of pages,
// components and listed items is kept: an item read again returns to its place.
RebuildResult rebuildProjectFromPartitionedFiles(const vantrel::VtProject& current, const vantrel::VtProject& hiddenFieldSource,
                                                 const FileTextMap& texts, const std::set<std::string>& changedKeys,
                                                 const std::set<std::string>& skippedKeys);

std::set<std::string> getRelatedFileKeys(const std::string& key, const std::set<std::string>& allKeys);

// The checks run after every build; "Project must have at least one page" first.
std::vector<std::string> runPostBuildYamlValidators(const vantrel::VtProject& project);

// Conflict blocks left by a merge: a line "<<<<<<< label", a line "=======",
// a line ">>>>>>> label". Found by a line scan, in linear time.
int countConflictsInFile(std::string_view text);
bool hasConflictInFile(std::string_view text);

FileTextMap fileTextMapOf(const std::vector<PartitionedFile>& files);

}  // namespace vt
