#include "gen/helpers/project_access.h"

#include "gen/message/ordered_map.h"

namespace vt {

using common::BranchAccessLevel;
using common::TeamAccessLevel;

std::string_view documentIdOf(const common::DocumentReferenceProto& reference) {
  std::string_view path = reference.path();
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::optional<TeamAccessLevel> currentUserAccessLevel(const TeamInfo& team, std::string_view currentUid) {
  if (team.currentUserIsOwner) return common::ADMIN;
  if (const auto* member = mapFind(team.team.members(), currentUid)) return member->value().access_level();
  return std::nullopt;
}

bool currentUserIsTeamAdmin(const TeamInfo& team, std::string_view currentUid) {
  return currentUserAccessLevel(team, currentUid) == common::ADMIN;
}

BranchAccessLevel branchAccessOfTeamLevel(TeamAccessLevel level) {
  switch (level) {
    case common::EDITOR:
    case common::DEVELOPER:
    case common::DESIGNER:
    case common::ADMIN:
    case common::MANAGER:
      return common::BRANCH_EDITOR;
    default:
      return common::BRANCH_READ_ONLY;
  }
}

BranchAccessLevel getBranchAccessLevel(bool isOwner, std::optional<TeamAccessLevel> memberLevel,
                                       const common::UserBranchPermissions& permissions,
                                       std::optional<TeamAccessLevel> teamLevel) {
  if (isOwner) return common::BRANCH_EDITOR;
  if (permissions.has_access_level()) return permissions.access_level();
  if (permissions.can_update_permissions()) return common::BRANCH_EDITOR;
  if (permissions.can_merge()) return common::MERGER;
  return branchAccessOfTeamLevel(memberLevel ? *memberLevel : teamLevel.value_or(common::ACCESS_LEVEL_UNDEFINED));
}

std::optional<TeamInfo> projectTeamInfo(const vantrel::VantrelProject& project, const TeamLookup& teams) {
  if (!project.has_team_ref() || !teams) return std::nullopt;
  return teams(documentIdOf(project.team_ref()));
}

bool isListedProjectUser(const vantrel::VantrelProject& project, std::string_view uid) {
  return documentIdOf(project.user()) == uid || mapFind(project.other_members(), uid) != nullptr;
}

bool hasProjectReadAccess(const vantrel::VantrelProject& project, std::string_view uid, const TeamLookup& teams) {
  if (isListedProjectUser(project, uid)) return true;
  const auto team = projectTeamInfo(project, teams);
  if (!team || team->referencePath != project.team_ref().path()) return false;
  return documentIdOf(team->team.user()) == uid || mapFind(team->team.members(), uid) != nullptr;
}

bool isReadOnlyUser(const vantrel::VantrelProject& project, std::string_view uid) {
  const auto* member = mapFind(project.other_members(), uid);
  if (member == nullptr) return false;
  if (member->value().access_level() == common::READ_ONLY) return true;
  const auto& permissions = member->value().branch_permissions();
  return permissions.has_access_level() && permissions.access_level() == common::BRANCH_READ_ONLY;
}

bool isMergeOnlyUser(const vantrel::VantrelProject& project, std::string_view uid, std::string_view currentUid,
                     const TeamLookup& teams) {
  const auto* member = mapFind(project.other_members(), uid);
  if (member == nullptr) return false;
  const auto team = projectTeamInfo(project, teams);
  const auto teamLevel = team ? currentUserAccessLevel(*team, currentUid) : std::nullopt;
  const bool owner = documentIdOf(project.user()) == uid;
  return getBranchAccessLevel(owner, member->value().access_level(), member->value().branch_permissions(),
                              teamLevel) == common::MERGER;
}

double listedProjectUpdateTime(const cloud_functions::ListProjectsResponseEntry& entry) {
  const auto& updated = entry.project()._extras().updated_at();
  return static_cast<double>(updated.seconds()) + updated.nanos() / 1e9;
}

std::string listedProjectPath(const cloud_functions::ListProjectsResponseEntry& entry) {
  return "projects/" + entry.id();
}

}  // namespace vt
