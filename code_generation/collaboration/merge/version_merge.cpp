#include "code_generation/collaboration/merge/version_merge.h"

#include "code_generation/collaboration/merge/merge_classes.h"
#include "code_generation/update_project/team_resources.h"
#include "code_generation/update_project/update_project.h"

namespace vt::version_merge {

namespace {

MergePass makePass(std::int32_t userUidHash, const MergeEnvironment& environment,
                   std::vector<WidgetClassDeletion>* deletions) {
  return MergePass{userUidHash, environment.clock.nowMillis(), &environment.clock, &environment.random, deletions};
}

// Brings a copy to the newest schema version; false when a step failed.
bool migrated(vantrel::VtProject& project, std::string& error) {
  const auto result = update_project::updateProjectProto(project);
  if (!result.ok) error = "could not migrate version " + std::to_string(result.failedVersion) + ": " + result.error;
  return result.ok;
}

}  // namespace

ProjectMergeResult mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other,
                                 std::int32_t userUidHash, const MergeEnvironment& environment) {
  ProjectMergeResult result;
  if (project.update_project_version() != other.update_project_version()) {
    vantrel::VtProject mine = project;
    vantrel::VtProject theirs = other;
    if (!migrated(mine, result.error) || !migrated(theirs, result.error)) {
      result.ok = false;
      return result;
    }
    if (mine.update_project_version() != theirs.update_project_version()) {
      result.ok = false;
      result.error = "the versions have schema versions " + std::to_string(mine.update_project_version()) + " and " +
                     std::to_string(theirs.update_project_version()) + " after migration";
      return result;
    }
    project = std::move(mine);
    auto merged = mergeProjects(project, theirs, userUidHash, environment);
    return merged;
  }
  const auto pass = makePass(userUidHash, environment, &result.deletedWidgetClasses);
  for (auto& area : getMergeClasses(pass)) area->mergeProjects(project, other);
  return result;
}

void updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other, std::int32_t userUidHash,
                        const MergeEnvironment& environment) {
  std::vector<WidgetClassDeletion> unused;
  const auto pass = makePass(userUidHash, environment, &unused);
  for (auto& area : getMergeClasses(pass)) area->updateEditMetadata(project, other);
}

ProjectMergeResult mergeProjectProtos(vantrel::VtProject& target, const vantrel::VtProject& reference,
                                      const vantrel::VtProject& other, const vantrel::VtCustomCode* teamCustomCode,
                                      std::int32_t userUidHash, const MergeEnvironment& environment) {
  updateEditMetadata(target, reference, userUidHash, environment);
  auto result = mergeProjects(target, other, userUidHash, environment);
  if (result.ok) update_project::updateTeamCustomCode(target, teamCustomCode);
  return result;
}

}  // namespace vt::version_merge
