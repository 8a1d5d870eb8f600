#include "vantrel_app/user_session.h"

#include <gtest/gtest.h>

#include "backend/calls/local_api_transport.h"
#include "backend/local/test_support.h"
#include "vantrel_app/build_environment.h"

namespace vt {
namespace {

struct SessionFixture {
  testing::BackendFixture fixture;
  LocalClient client{*fixture.backend};
  ManualScheduler scheduler;
  LocalApiTransport http{*fixture.backend};
  CallLayer calls{{client.functions(), client.auth(), client.documents(), http, scheduler, fixture.clock}, {"x", ""}};
  AccountOperations account{calls};
  VantrelUserInfo info;
  UserSession session{client.auth(), calls, account, scheduler, info};
  std::vector<bool> stream;  // signed in, per value

  SessionFixture() {
    QObject::connect(&session, &UserSession::userStream,
                     [this](const VantrelFirebaseUser& u) { stream.push_back(u.user.has_value()); });
    session.start();
  }
};

TEST(UserSessionTest, SignedOutStatesWaitThreeSecondsAndAccountsPassAtOnce) {
  SessionFixture f;
  EXPECT_FALSE(f.session.hasValue());
  f.scheduler.advance(2999);
  EXPECT_TRUE(f.stream.empty());
  // An account arriving within the window replaces the held signed-out state.
  f.client.auth().signUp("s@example.com", "password1", "S", [](const BackendResult<AuthUser>&) {});
  EXPECT_EQ(f.stream, std::vector<bool>{true});
  f.scheduler.advance(5000);
  EXPECT_EQ(f.stream, std::vector<bool>{true});
  EXPECT_TRUE(f.info.isSignedIn());
  ASSERT_TRUE(f.info.vtUser());
  EXPECT_EQ(f.info.vtUser()->email(), "s@example.com");

  f.session.signOut();
  EXPECT_FALSE(f.info.user());  // cleared at once
  EXPECT_FALSE(f.info.currentUserIsAdmin());
  f.scheduler.advance(3000);
  EXPECT_EQ(f.stream, (std::vector<bool>{true, false}));
  EXPECT_FALSE(f.info.vtUser());
}

TEST(UserSessionTest, RecordFlagsFeedTheAccessRules) {
  SessionFixture f;
  f.client.auth().signUp("a@example.com", "password1", "A", [](const BackendResult<AuthUser>&) {});
  const BuildEnvironment prod(BuildEnv::PROD), dev(BuildEnv::DEV), staging(BuildEnv::STAGING);
  EXPECT_FALSE(f.info.currentUserIsAdmin());
  EXPECT_FALSE(f.info.currentUserHasAccessToStaging(prod));
  EXPECT_TRUE(f.info.currentUserHasAccessToStaging(staging));
  EXPECT_TRUE(f.info.hasMicrosoftAuthAccess(dev));
  EXPECT_FALSE(f.info.hasMicrosoftAuthAccess(prod));
  // The backend sets the flags in the record.
  const std::string uid = f.info.currentUserUid();
  ASSERT_TRUE(f.fixture.backend->documents().setNow(
      "users/" + uid, {{"is_admin", true}, {"feature_access_info", ValueMap{{"has_access_to_magic_cursor", true}}}},
      true));
  f.session.initCurrentUser();
  EXPECT_TRUE(f.info.currentUserIsAdmin());
  EXPECT_TRUE(f.info.currentUserHasAdminReadAccess());
  EXPECT_TRUE(f.info.currentUserHasAccessToStaging(prod));
  EXPECT_TRUE(f.info.currentUserHasAccessToMagicCursor(prod));
}

}  // namespace
}  // namespace vt
