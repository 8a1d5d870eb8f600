#pragma once
// Merging two versions of a project area by area, and stamping a version's
// edit metadata against an earlier one.

#include <cstdint>
#include <string>
#include <vector>

#include "code_generation/collaboration/merge/merge_class.h"
#include "gen/helpers/random_key.h"

namespace vt::version_merge {

// What a pass needs from outside: the clock and the source of new keys.
struct MergeEnvironment {
  const MergeClock& clock;
  KeyRandomSource& random;
};

struct ProjectMergeResult {
  bool ok = true;
  // Why the project was left as it was (a side could not be migrated).
  std::string error;
  // The pages and components the merge dropped.
  std::vector<WidgetClassDeletion> deletedWidgetClasses;
};

// Merges `other` into `project` in place. Two sides of different schema
// versions are both migrated to the newest version first; when that fails the
// project is left unchanged and the result says why.
ProjectMergeResult mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other,
                                 std::int32_t userUidHash, const MergeEnvironment& environment);

// Stamps `project` where it differs from `other`.
void updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other, std::int32_t userUidHash,
                        const MergeEnvironment& environment);

// Stamps `target` against `reference`, merges `other` into it, then refreshes
// its copies of the team library's custom code (none: left as merged).
ProjectMergeResult mergeProjectProtos(vantrel::VtProject& target, const vantrel::VtProject& reference,
                                      const vantrel::VtProject& other, const vantrel::VtCustomCode* teamCustomCode,
                                      std::int32_t userUidHash, const MergeEnvironment& environment);

}  // namespace vt::version_merge
