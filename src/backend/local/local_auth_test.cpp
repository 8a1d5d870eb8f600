#include "backend/local/local_auth.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "backend/local/test_support.h"

namespace vt {
namespace {

using testing::BackendFixture;

TEST(LocalAuth, SignUpCreatesTheUserDocumentAndSignInChecksThePassword) {
  BackendFixture f;
  auto& auth = f.backend->auth();
  auto session = auth.signUp(" Ada@Example.com ", "secret-1", "Ada");
  ASSERT_TRUE(session.ok()) << session.error().message;
  const std::string uid = session->user.uid;
  EXPECT_EQ(session->user.email, "ada@example.com");
  auto doc = f.backend->documents().getNow("users/" + uid);
  ASSERT_TRUE(doc.ok());
  EXPECT_EQ(doc->fields.at("uid"), Value(uid));
  EXPECT_EQ(doc->fields.at("email"), Value("ada@example.com"));
  EXPECT_EQ(doc->fields.at("display_name"), Value("Ada"));

  EXPECT_TRUE(auth.signIn("ada@example.com", "secret-1").ok());
  auto wrong = auth.signIn("ada@example.com", "secret-2");
  ASSERT_FALSE(wrong.ok());
  EXPECT_EQ(wrong.error().code, ErrorCode::Unauthenticated);
  EXPECT_EQ(wrong.error().message, auth.signIn("nobody@example.com", "secret-1").error().message);
  EXPECT_EQ(auth.signUp("ada@example.com", "another1", "").error().code, ErrorCode::AlreadyExists);
}

TEST(LocalAuth, RefusesBadAddressesAndShortPasswords) {
  BackendFixture f;
  for (const auto& [email, password] : std::vector<std::pair<std::string, std::string>>{
           {"", "secret-1"}, {"no-at-sign", "secret-1"}, {"a@b", "secret-1"}, {"a b@c.d", "secret-1"}, {"a@c.d", "12345"}}) {
    auto r = f.backend->auth().signUp(email, password, "");
    ASSERT_FALSE(r.ok()) << email;
    EXPECT_EQ(r.error().code, ErrorCode::InvalidArgument);
  }
}

TEST(LocalAuth, TokensExpireRefreshAndAreStoredOnlyAsHashes) {
  BackendFixture f;
  auto& auth = f.backend->auth();
  auto session = auth.signUp("ada@example.com", "secret-1", "Ada");
  ASSERT_TRUE(session.ok());
  EXPECT_EQ(*auth.verifyIdToken(session->idToken), session->user.uid);
  f.clock.advanceMillis(LocalAuthEngine::kIdTokenLifetimeMs + 1);
  EXPECT_EQ(auth.verifyIdToken(session->idToken).error().code, ErrorCode::Unauthenticated);
  auto refreshed = auth.refresh(session->refreshToken);
  ASSERT_TRUE(refreshed.ok());
  EXPECT_TRUE(auth.verifyIdToken(refreshed->idToken).ok());
  auth.signOut(session->refreshToken);
  EXPECT_FALSE(auth.verifyIdToken(refreshed->idToken).ok());
  EXPECT_FALSE(auth.refresh(session->refreshToken).ok());
  EXPECT_FALSE(auth.verifyIdToken("").ok());

  f.backend.reset();  // flush and close
  QByteArray stored;
  for (const QString& name : QDir(f.dir.path()).entryList({"backend.sqlite3*"}, QDir::Files)) {
    QFile file(f.dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    stored += file.readAll();
  }
  for (const std::string& secret : {session->idToken, session->refreshToken, refreshed->idToken, std::string("secret-1")}) {
    EXPECT_FALSE(stored.contains(QByteArray::fromStdString(secret))) << "stored in the clear";
  }
}

TEST(LocalAuth, ClientIdTokenRefreshesAndUserStreamFollowsSignInAndOut) {
  BackendFixture f;
  LocalAuthService client(f.backend->auth(), f.clock);
  std::vector<std::string> seen;
  client.listenUser([&](const std::optional<AuthUser>& u) { seen.push_back(u ? u->email : "-"); });
  client.signUp("ada@example.com", "secret-1", "Ada", {});
  std::string first, second;
  client.idToken(false, [&](const BackendResult<std::string>& t) { first = *t; });
  f.clock.advanceMillis(LocalAuthEngine::kIdTokenLifetimeMs);
  client.idToken(false, [&](const BackendResult<std::string>& t) { second = *t; });
  EXPECT_NE(first, second);
  EXPECT_TRUE(f.backend->auth().verifyIdToken(second).ok());
  client.signOut();
  EXPECT_EQ(seen, (std::vector<std::string>{"-", "ada@example.com", "-"}));
}

std::string lastResetCode(const BackendFixture& f) {
  QDir outbox(f.dir.filePath("outbox"));
  const auto files = outbox.entryList(QDir::Files, QDir::Name);
  if (files.isEmpty()) return {};
  QFile mail(outbox.filePath(files.back()));
  if (!mail.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(mail.readAll()).section("code: ", 1).section('\n', 0, 0).trimmed().toStdString();
}

// A client with a session file signs in again at the next start until the session ends.
// (Permission masks leave out the "user" bits, which mirror the owner's for the current user.)
TEST(LocalAuth, KeptSessionResumesUntilSignOutResetOrDeletion) {
  BackendFixture f;
  const QString file = QDir(f.dir.path()).filePath("client/session");
  auto resumed = [&](LocalAuthService& client) {
    std::optional<bool> answer;
    client.resumeSession([&](bool r) { answer = r; });
    EXPECT_TRUE(answer.has_value());
    return answer.value_or(false);
  };
  auto start = [&] { return std::make_unique<LocalAuthService>(f.backend->auth(), f.clock, StoredSession(file)); };

  auto first = start();
  EXPECT_FALSE(resumed(*first));  // nothing kept yet
  first->signUp("ada@example.com", "secret-1", "Ada", {});
  EXPECT_EQ(QFile::permissions(file) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(QFile::permissions(QDir(f.dir.path()).filePath("client")) & 0x7077,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  // The next start is signed in, and its ID tokens are accepted.
  auto second = start();
  ASSERT_TRUE(resumed(*second));
  EXPECT_EQ(second->currentUser()->email, "ada@example.com");
  std::string token;
  second->idToken(true, [&](const BackendResult<std::string>& t) { token = t ? *t : ""; });
  EXPECT_TRUE(f.backend->auth().verifyIdToken(token).ok());
  second->signOut();
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_FALSE(resumed(*start()));

  // A password reset ends the session of its account, kept or not.
  auto third = start();
  third->signIn("ada@example.com", "secret-1", {});
  ASSERT_TRUE(f.backend->auth().sendPasswordReset("ada@example.com").ok());
  third->confirmPasswordReset(lastResetCode(f), "secret-2", {});
  EXPECT_FALSE(third->currentUser());
  EXPECT_FALSE(QFile::exists(file));

  // A session that ended elsewhere is forgotten at the next start.
  auto fourth = start();
  fourth->signIn("ada@example.com", "secret-2", {});
  const auto kept = StoredSession(file).load();
  ASSERT_TRUE(kept);
  f.backend->auth().signOut(*kept);
  EXPECT_FALSE(resumed(*start()));
  EXPECT_FALSE(QFile::exists(file));

  auto fifth = start();
  fifth->signIn("ada@example.com", "secret-2", {});
  fifth->deleteUser({});
  EXPECT_FALSE(QFile::exists(file));
}

TEST(LocalAuth, PasswordResetGoesThroughTheOutbox) {
  BackendFixture f;
  auto& auth = f.backend->auth();
  ASSERT_TRUE(auth.signUp("ada@example.com", "secret-1", "Ada").ok());
  ASSERT_TRUE(auth.sendPasswordReset("unknown@example.com").ok());
  QDir outbox(f.dir.filePath("outbox"));
  EXPECT_TRUE(!outbox.exists() || outbox.entryList(QDir::Files).isEmpty());
  ASSERT_TRUE(auth.sendPasswordReset("ada@example.com").ok());
  const auto files = outbox.entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1);
  QFile mail(outbox.filePath(files[0]));
  ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(mail.readAll());
  EXPECT_TRUE(text.contains("To: ada@example.com"));
  const QString code = text.section("code: ", 1).section('\n', 0, 0).trimmed();
  ASSERT_FALSE(code.isEmpty());
  EXPECT_FALSE(auth.confirmPasswordReset("wrong", "newsecret").ok());
  ASSERT_TRUE(auth.confirmPasswordReset(code.toStdString(), "newsecret").ok());
  EXPECT_FALSE(auth.confirmPasswordReset(code.toStdString(), "again-new").ok());  // used once
  EXPECT_FALSE(auth.signIn("ada@example.com", "secret-1").ok());
  EXPECT_TRUE(auth.signIn("ada@example.com", "newsecret").ok());
}

TEST(LocalAuthAccount, ReauthenticationWithAnotherAccountKeepsTheSessionAndDeletesNothing) {
  BackendFixture f;
  auto ada = f.signedInClient("ada@example.com");
  auto bob = f.signedInClient("bob@example.com");
  const AuthUser adaUser = *ada->auth().currentUser();
  const std::string bobUid = bob->auth().currentUser()->uid;

  auto mismatch = testing::awaitStatus([&](auto cb) { ada->auth().reauthenticate("bob@example.com", "password1", cb); });
  ASSERT_FALSE(mismatch.ok());
  EXPECT_EQ(mismatch.error().code, ErrorCode::PermissionDenied);
  EXPECT_EQ(ada->auth().currentUser(), adaUser);
  EXPECT_FALSE(testing::awaitStatus([&](auto cb) { ada->auth().reauthenticate("ada@example.com", "wrong-1", cb); }).ok());
  EXPECT_TRUE(testing::awaitStatus([&](auto cb) { ada->auth().reauthenticate(" ADA@example.com", "password1", cb); }).ok());
  EXPECT_EQ(ada->auth().currentUser(), adaUser);

  ASSERT_TRUE(testing::awaitStatus([&](auto cb) { ada->auth().deleteUser(cb); }).ok());
  EXPECT_FALSE(ada->auth().currentUser().has_value());
  EXPECT_FALSE(f.backend->auth().user(adaUser.uid).ok());
  EXPECT_FALSE(f.backend->documents().getNow("users/" + adaUser.uid)->exists);
  EXPECT_FALSE(f.backend->auth().signIn("ada@example.com", "password1").ok());
  // The other account is untouched.
  EXPECT_TRUE(f.backend->auth().user(bobUid).ok());
  EXPECT_TRUE(f.backend->documents().getNow("users/" + bobUid)->exists);
  EXPECT_EQ(bob->auth().currentUser()->uid, bobUid);
}

TEST(LocalAuthAccount, DeletingEndsEverySessionAndRemovesOwnedProjects) {
  BackendFixture f;
  auto session = f.backend->auth().signUp("ada@example.com", "password1", "Ada");
  ASSERT_TRUE(session.ok());
  const std::string uid = session->user.uid;
  ASSERT_TRUE(f.backend->documents().setNow("projects/mine", {{"user", Value(Reference{"users/" + uid})}}, false).ok());
  ASSERT_TRUE(f.backend->documents().setNow("projects/also", {{"user", ValueMap{{"path", "users/" + uid}}}}, false).ok());
  ASSERT_TRUE(f.backend->documents().setNow("projects/theirs", {{"user", Value(Reference{"users/other"})}}, false).ok());
  ASSERT_TRUE(f.backend->auth().deleteUser(uid).ok());
  EXPECT_FALSE(f.backend->documents().getNow("projects/mine")->exists);
  EXPECT_FALSE(f.backend->documents().getNow("projects/also")->exists);
  EXPECT_TRUE(f.backend->documents().getNow("projects/theirs")->exists);
  EXPECT_FALSE(f.backend->auth().verifyIdToken(session->idToken).ok());
  EXPECT_FALSE(f.backend->auth().refresh(session->refreshToken).ok());
  EXPECT_EQ(f.backend->auth().deleteUser(session->user.uid).error().code, ErrorCode::NotFound);
}

TEST(LocalAuthAccount, ChangingTheAddressMovesTheSignInAndRefusesTakenOrBadAddresses) {
  BackendFixture f;
  auto ada = f.signedInClient("ada@example.com");
  auto bob = f.signedInClient("bob@example.com");
  std::vector<std::string> seen;
  ada->auth().listenUser([&](const std::optional<AuthUser>& u) { seen.push_back(u ? u->email : ""); });

  auto taken = testing::awaitStatus([&](auto cb) { ada->auth().changeEmail("bob@example.com", cb); });
  EXPECT_EQ(taken.error().code, ErrorCode::AlreadyExists);
  EXPECT_EQ(testing::awaitStatus([&](auto cb) { ada->auth().changeEmail("not an address", cb); }).error().code,
            ErrorCode::InvalidArgument);
  EXPECT_EQ(ada->auth().currentUser()->email, "ada@example.com");

  ASSERT_TRUE(testing::awaitStatus([&](auto cb) { ada->auth().changeEmail(" Ada.New@Example.com", cb); }).ok());
  EXPECT_EQ(ada->auth().currentUser()->email, "ada.new@example.com");
  EXPECT_EQ(seen.back(), "ada.new@example.com");
  EXPECT_FALSE(f.backend->auth().signIn("ada@example.com", "password1").ok());
  EXPECT_TRUE(f.backend->auth().signIn("ada.new@example.com", "password1").ok());
}

}  // namespace
}  // namespace vt
