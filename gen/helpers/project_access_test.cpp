#include "gen/helpers/project_access.h"

#include <gtest/gtest.h>

#include "gen/message/ordered_map.h"

namespace vt {
namespace {

common::UserBranchPermissions permissions(std::optional<common::BranchAccessLevel> level, bool canMerge = false,
                                          bool canUpdate = false) {
  common::UserBranchPermissions p;
  if (level) p.set_access_level(*level);
  if (canMerge) p.set_can_merge(true);
  if (canUpdate) p.set_can_update_permissions(true);
  return p;
}

vantrel::VantrelProject project(std::optional<common::TeamAccessLevel> level,
                                std::optional<common::UserBranchPermissions> branch) {
  vantrel::VantrelProject p;
  p.mutable_user()->set_path("users/owner");
  auto& member = mapEntry(p.mutable_other_members(), "m");
  auto* value = member.mutable_value();
  if (level) value->set_access_level(*level);
  if (branch) *value->mutable_branch_permissions() = *branch;
  return p;
}

TEST(ProjectAccess, MemberRoles) {
  struct Case {
    const char* what;
    std::optional<common::TeamAccessLevel> level;
    std::optional<common::UserBranchPermissions> branch;
    bool readOnly;
    bool mergeOnly;
  };
  const Case cases[] = {
      {"editor with a read-only branch level", common::EDITOR, permissions(common::BRANCH_READ_ONLY), true, false},
      {"read-only team level wins", common::READ_ONLY, permissions(common::BRANCH_EDITOR), true, false},
      {"may merge", common::EDITOR, permissions(std::nullopt, true), false, true},
      {"may merge and update permissions", common::EDITOR, permissions(std::nullopt, true, true), false, false},
      {"explicit branch editor beats merge", common::EDITOR, permissions(common::BRANCH_EDITOR, true), false, false},
      {"nothing set", std::nullopt, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    const auto p = project(c.level, c.branch);
    EXPECT_EQ(isReadOnlyUser(p, "m"), c.readOnly) << c.what;
    EXPECT_EQ(isMergeOnlyUser(p, "m", "m", {}), c.mergeOnly) << c.what;
  }
}

TEST(ProjectAccess, OwnerAndTeamMembers) {
  auto p = project(common::EDITOR, std::nullopt);
  EXPECT_TRUE(isListedProjectUser(p, "owner"));
  EXPECT_FALSE(isReadOnlyUser(p, "owner"));
  EXPECT_FALSE(isMergeOnlyUser(p, "owner", "owner", {}));

  p.mutable_team_ref()->set_path("teams/t1");
  TeamInfo team;
  team.referencePath = "teams/t1";
  team.team.mutable_user()->set_path("users/lead");
  mapEntry(team.team.mutable_members(), "colleague");
  const TeamLookup teams = [&](std::string_view id) -> std::optional<TeamInfo> {
    return id == "t1" ? std::optional<TeamInfo>(team) : std::nullopt;
  };
  EXPECT_TRUE(hasProjectReadAccess(p, "colleague", teams));
  EXPECT_TRUE(hasProjectReadAccess(p, "lead", teams));
  EXPECT_FALSE(hasProjectReadAccess(p, "stranger", teams));
  EXPECT_FALSE(hasProjectReadAccess(p, "colleague", {}));  // team not among the cached teams
  team.referencePath = "teams/other";
  EXPECT_FALSE(hasProjectReadAccess(p, "colleague", teams));

  TeamInfo owned;
  owned.currentUserIsOwner = true;
  EXPECT_TRUE(currentUserIsTeamAdmin(owned, "anyone"));
  EXPECT_FALSE(currentUserIsTeamAdmin(team, "colleague"));
}

TEST(ProjectAccess, ListedProjectEntry) {
  cloud_functions::ListProjectsResponseEntry entry;
  entry.set_id("abc");
  entry.mutable_project()->mutable__extras()->mutable_updated_at()->set_seconds(10);
  entry.mutable_project()->mutable__extras()->mutable_updated_at()->set_nanos(500000000);
  EXPECT_EQ(listedProjectPath(entry), "projects/abc");
  EXPECT_DOUBLE_EQ(listedProjectUpdateTime(entry), 10.5);
}

}  // namespace
}  // namespace vt
