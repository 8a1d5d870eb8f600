#include "vantrel_app/user_session.h"

#include <gtest/gtest.h>

#include "backend/calls/local_api_transport.h"
#include "backend/local/test_support.h"
#include "vantrel_app/build_environment.h"

namespace vt {
namespace {

// Resumes its kept session only after `delayMs`, as a client that asks another process would.
class SlowResumeAuth : public LocalAuthService {
 public:
  SlowResumeAuth(LocalBackend& backend, Scheduler& scheduler, const QString& file, int64_t delayMs)
      : LocalAuthService(backend.auth(), backend.clock(), StoredSession(file)), scheduler_(scheduler), delayMs_(delayMs) {}
  void resumeSession(std::function<void(bool)> done) override {
    scheduler_.schedule(delayMs_, [this, done] { LocalAuthService::resumeSession(done); });
  }

 private:
  Scheduler& scheduler_;
  int64_t delayMs_;
};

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
  // Nothing to resume: signed out at once.
  EXPECT_TRUE(f.session.hasValue());
  EXPECT_EQ(f.stream, std::vector<bool>{false});
  f.client.auth().signUp("s@example.com", "password1", "S", [](const BackendResult<AuthUser>&) {});
  EXPECT_EQ(f.stream, (std::vector<bool>{false, true}));
  EXPECT_TRUE(f.info.isSignedIn());
  ASSERT_TRUE(f.info.vtUser());
  EXPECT_EQ(f.info.vtUser()->email(), "s@example.com");

  f.session.signOut();
  EXPECT_FALSE(f.info.user());  // cleared at once
  EXPECT_FALSE(f.info.currentUserIsAdmin());
  f.scheduler.advance(2999);
  EXPECT_EQ(f.stream, (std::vector<bool>{false, true}));
  // An account arriving within the window replaces the held signed-out state.
  f.client.auth().signIn("s@example.com", "password1", [](const BackendResult<AuthUser>&) {});
  f.client.auth().signOut();
  f.scheduler.advance(2999);
  EXPECT_EQ(f.stream, (std::vector<bool>{false, true, true}));
  f.scheduler.advance(1);
  EXPECT_EQ(f.stream, (std::vector<bool>{false, true, true, false}));
  EXPECT_FALSE(f.info.vtUser());
}

// The signed-out hold at start covers the resume of a kept session.
TEST(UserSessionTest, StartWaitsForTheKeptSessionWithinTheHold) {
  testing::BackendFixture fixture;
  const QString file = fixture.dir.filePath("session");
  LocalAuthService(fixture.backend->auth(), fixture.clock, StoredSession(file))
      .signUp("k@example.com", "password1", "K", [](const BackendResult<AuthUser>&) {});
  for (const auto& [delayMs, signedIn] : std::vector<std::pair<int64_t, bool>>{{1000, true}, {5000, false}}) {
    ManualScheduler scheduler;
    SlowResumeAuth auth(*fixture.backend, scheduler, file, delayMs);
    LocalClient client{*fixture.backend};
    LocalApiTransport http{*fixture.backend};
    CallLayer calls{{client.functions(), auth, client.documents(), http, scheduler, fixture.clock}, {"x", ""}};
    AccountOperations account{calls};
    VantrelUserInfo info;
    UserSession session{auth, calls, account, scheduler, info};
    std::vector<bool> stream;
    QObject::connect(&session, &UserSession::userStream,
                     [&](const VantrelFirebaseUser& u) { stream.push_back(u.user.has_value()); });
    session.start();
    EXPECT_FALSE(session.hasValue());
    scheduler.advance(delayMs);
    // Resumed within the hold: straight to the account; too late: signed out first.
    EXPECT_EQ(stream.front(), signedIn) << delayMs;
    EXPECT_TRUE(info.isSignedIn()) << delayMs;
  }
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
