#pragma once
// Who may open a project document, and how: listed users, team members,
// read-only and merge-only members. Every rule only reads.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gen/services/service_messages.h"

namespace vt {

// The signed-in user's cached view of one of their teams.
struct TeamInfo {
  bool currentUserIsOwner = false;
  vantrel::Team team;
  std::string referencePath;  // "teams/<id>"
};

// Finds one of the signed-in user's teams by its document id.
using TeamLookup = std::function<std::optional<TeamInfo>(std::string_view teamId)>;

// The last segment of a document path.
std::string_view documentIdOf(const common::DocumentReferenceProto& reference);

// ADMIN for the team's owner, else the member's own level, else none.
std::optional<common::TeamAccessLevel> currentUserAccessLevel(const TeamInfo& team, std::string_view currentUid);
bool currentUserIsTeamAdmin(const TeamInfo& team, std::string_view currentUid);

// The branch level that a team access level gives: editing levels edit
// branches, the rest read them.
common::BranchAccessLevel branchAccessOfTeamLevel(common::TeamAccessLevel level);

// The branch level a member works with, in order of precedence: owner,
// explicit branch level, permission to update permissions, permission to
// merge, then the team level mapped onto branches.
common::BranchAccessLevel getBranchAccessLevel(bool isOwner, std::optional<common::TeamAccessLevel> memberLevel,
                                               const common::UserBranchPermissions& permissions,
                                               std::optional<common::TeamAccessLevel> teamLevel);

std::optional<TeamInfo> projectTeamInfo(const vantrel::VantrelProject& project, const TeamLookup& teams);
bool isListedProjectUser(const vantrel::VantrelProject& project, std::string_view uid);
bool hasProjectReadAccess(const vantrel::VantrelProject& project, std::string_view uid, const TeamLookup& teams);
bool isReadOnlyUser(const vantrel::VantrelProject& project, std::string_view uid);
bool isMergeOnlyUser(const vantrel::VantrelProject& project, std::string_view uid, std::string_view currentUid,
                     const TeamLookup& teams);

// One entry of the list-projects answer: its update time in seconds since the
// epoch (UTC) and its document path.
double listedProjectUpdateTime(const cloud_functions::ListProjectsResponseEntry& entry);
std::string listedProjectPath(const cloud_functions::ListProjectsResponseEntry& entry);

}  // namespace vt
