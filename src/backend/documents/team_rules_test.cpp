// Team roles, sign-in methods and the values derived from user documents.

#include <gtest/gtest.h>

#include "backend/documents/document_messages.h"
#include "backend/documents/collection_registry.h"
#include "backend/documents/team_rules.h"
#include "backend/local/test_support.h"

namespace {

using namespace vt;
using namespace vt::documents;

vantrel::Team sampleTeam() {
  vantrel::Team team;
  team.mutable_user()->set_path("users/owner");
  auto add = [&](const std::string& uid, const std::string& email, common::TeamAccessLevel level) {
    auto* e = team.add_members();
    e->set_key(uid);
    e->mutable_value()->set_email(email);
    e->mutable_value()->set_access_level(level);
  };
  add("zed", "zed@x.io", common::EDITOR);
  add("owner", "owner@x.io", common::READ_ONLY);
  add("amy", "amy@x.io", common::DESIGNER);
  auto* invited = team.add_invited_members();
  invited->set_key("new@x.io");
  invited->mutable_value()->set_email("new@x.io");
  invited->mutable_value()->set_access_level(common::DEVELOPER);
  team.add_invited_read_only_users("ro@x.io");
  return team;
}

TEST(TeamRules, RolesAndBranchAccess) {
  const auto team = sampleTeam();
  EXPECT_EQ(teamRole(team, "owner"), common::ADMIN);
  EXPECT_EQ(teamRole(team, "amy"), common::DESIGNER);
  EXPECT_FALSE(teamRole(team, "stranger").has_value());
  EXPECT_FALSE(isTeamMember(team, "stranger"));

  EXPECT_EQ(branchAccessForRole(common::READ_ONLY), common::BRANCH_READ_ONLY);
  EXPECT_EQ(branchAccessForRole(common::MANAGER), common::BRANCH_EDITOR);
  EXPECT_EQ(branchAccessForRole(common::ACCESS_LEVEL_UNDEFINED), common::BRANCH_READ_ONLY);
}

TEST(TeamRules, MemberRowsOwnerFirstThenByEmailThenPending) {
  std::vector<std::string> emails;
  for (const auto& row : teamMemberRows(sampleTeam())) emails.push_back(row.email + (row.pending ? "*" : ""));
  EXPECT_EQ(emails, (std::vector<std::string>{"owner@x.io", "amy@x.io", "zed@x.io", "new@x.io*", "ro@x.io*"}));

  vantrel::Team noOwnerEntry;
  noOwnerEntry.mutable_user()->set_path("users/owner");
  EXPECT_TRUE(teamMemberRows(noOwnerEntry).front().ownerPlaceholder);
}

TEST(TeamRules, SigninProviders) {
  vantrel::SSOProvider okta;
  okta.set_provider_name("Okta");
  okta.set_protocol(vantrel::OIDC);
  EXPECT_EQ(ssoProviderId(okta), "oidc.okta");
  const auto fallback = fallbackSigninConfig();
  EXPECT_TRUE(fallback.enable_email_password_signin() && fallback.enable_google_signin() &&
              fallback.enable_microsoft_signin());
  EXPECT_EQ(fallback.sso_providers_size(), 0);
  EXPECT_EQ(teamFeatureUpdate(TeamFeature::AiAssist, true),
            (FieldUpdates{{"enterprise_features_config.ai_assist.disable", false}}));
}

TEST(UserRules, PreferencesAndTeams) {
  vantrel::VantrelUser user;
  EXPECT_FALSE(lightMode(user));
  user.set_vantrel_light_mode(true);
  EXPECT_TRUE(lightMode(user));
  user.mutable_user_preferences()->set_vantrel_light_mode(false);
  EXPECT_FALSE(lightMode(user));
  EXPECT_FALSE(stackedPageView(user).has_value());
  user.mutable_user_preferences()->set_stacked_page_view(false);
  EXPECT_EQ(stackedPageView(user), false);

  user.add_team_refs()->set_path("teams/a");
  user.add_team_refs()->set_path("teams/b");
  user.mutable_team_ref()->set_path("teams/a");
  EXPECT_EQ(userTeamPaths(user), (std::vector<std::string>{"teams/a", "teams/b"}));

  EXPECT_TRUE(shouldOfferSurvey(user));
  user.mutable_segmentation_data()->mutable_work_role();
  EXPECT_FALSE(shouldOfferSurvey(user));
}

TEST(UserRules, SurveyRoles) {
  const auto developer = segmentationRole("Developer", false);
  EXPECT_TRUE(developer.developer());
  EXPECT_EQ(developer.other_value(), "none");
  const auto typed = segmentationRole("  Chief Tinkerer ", true);
  EXPECT_EQ(typed.other_value(), "chief tinkerer");
  EXPECT_FALSE(typed.developer() || typed.designer() || typed.other() || typed.entrepreneur() || typed.agency_owner());
}

TEST(UserRules, JoiningAndLeavingTeamsInTheStore) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  store.setNow("users/u1", {{"uid", "u1"}}, false);
  ASSERT_TRUE(store.updateNow("users/u1", joinTeamUpdate("teams/t1")).ok());
  ASSERT_TRUE(store.updateNow("users/u1", joinTeamUpdate("teams/t2")).ok());
  vantrel::VantrelUser user;
  ASSERT_TRUE(readDocumentInto("users/u1", store.getNow("users/u1")->fields, user).ok());
  EXPECT_EQ(user.team_ref().path(), "teams/t2");
  ASSERT_TRUE(store.updateNow("users/u1", leaveTeamUpdate(user, "teams/t2")).ok());
  const auto after = store.getNow("users/u1")->fields;
  EXPECT_FALSE(after.count("team_ref"));
  EXPECT_EQ(after.at("team_refs"), Value(ValueArray{Reference{"teams/t1"}}));
}

TEST(TeamRules, AddingMembers) {
  const auto refused = memberAddresses("bob@x.io, ME@x.io", "me@x.io");
  EXPECT_EQ(refused.refusal, "Cannot add yourself.");
  EXPECT_TRUE(refused.emails.empty());
  const auto typed = memberAddresses(" Bob@X.io ,carl@x.io,", "me@x.io");
  EXPECT_EQ(typed.emails, (std::vector<std::string>{"bob@x.io", "carl@x.io"}));

  vantrel::Team team;
  applyAddedMember(team, "bob@x.io", "u-bob", common::EDITOR);
  applyAddedMember(team, "new@x.io", "", common::DEVELOPER);
  ASSERT_EQ(team.members_size(), 1);
  EXPECT_EQ(team.members(0).value().user().path(), "users/u-bob");
  ASSERT_EQ(team.invited_members_size(), 1);
  EXPECT_EQ(team.invited_members(0).key(), "new@x.io");
  EXPECT_EQ(team.invited_members(0).value().access_level(), common::DEVELOPER);
}

TEST(UserRules, AccountPageAndClockComparison) {
  vantrel::VantrelUser user;
  user.set_display_name("Ann");
  EXPECT_TRUE(accountPageUpdate(user, "Ann", "").empty());
  EXPECT_EQ(accountPageUpdate(user, "Anna", "").size(), 2u);

  // Written in 40 ms; the server stamped it 1,020 ms after the client's clock.
  const auto result = clockComparisonResult("s1", 40'000, 2'020'000, 1'000'000);
  EXPECT_EQ(result, (FieldUpdates{{"session_local_time_info.s1.network_latency_ms", 20},
                                  {"session_local_time_info.s1.clock_diff_ms", 1000}}));
  EXPECT_FALSE(serverTimeDiscrepancySeconds(user).has_value());
  user.mutable_local_time_info()->mutable_local_time()->set_seconds(100);
  user.mutable_local_time_info()->mutable_server_time()->set_seconds(93);
  EXPECT_EQ(serverTimeDiscrepancySeconds(user), 7);
}

}  // namespace
