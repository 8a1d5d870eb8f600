#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "backend/auth_service.h"
#include "backend/clock.h"
#include "backend/local/sqlite_database.h"
#include "backend/local/stored_session.h"
#include "backend/token_digest.h"

namespace vt {

class LocalDocumentStore;

// Cost of Argon2id: Interactive for real accounts, Minimal only for tests.
enum class PasswordHashStrength { Interactive, Minimal };

struct AuthSession {
  AuthUser user;
  std::string idToken;
  int64_t idTokenExpiresMillis = 0;
  std::string refreshToken;
};

// An account's sign-in data, for checking a password away from the database.
struct PasswordRecord {
  AuthUser user;
  std::string passwordHash;
};

// Accounts, passwords (Argon2id) and tokens (random, kept only as hashes) in SQLite.
// Signing up creates the user's document "users/{uid}".
class LocalAuthEngine {
 public:
  static constexpr int64_t kIdTokenLifetimeMs = 60 * 60 * 1000;
  static constexpr int64_t kRefreshTokenLifetimeMs = 30LL * 24 * 60 * 60 * 1000;
  static constexpr int64_t kResetCodeLifetimeMs = 60 * 60 * 1000;

  LocalAuthEngine(SqliteDatabase& db, const Clock& clock, LocalDocumentStore& documents, std::string outboxDir,
                  PasswordHashStrength strength);
  BackendStatus initialize();

  BackendResult<AuthSession> signUp(const std::string& email, const std::string& password, const std::string& displayName);
  BackendResult<AuthSession> signIn(const std::string& email, const std::string& password);
  // A new ID token for a session.
  BackendResult<AuthSession> refresh(const std::string& refreshToken);
  // Ends the session of a refresh token and its ID tokens.
  void signOut(const std::string& refreshToken);
  // The uid of a valid, unexpired ID token.
  BackendResult<std::string> verifyIdToken(const std::string& idToken);
  BackendResult<AuthUser> user(const std::string& uid);
  // The uid of the account that signs in with this address (normalised), or none.
  BackendResult<std::optional<std::string>> uidForEmail(const std::string& email);

  // Writes a reset message with a one-time code into the outbox folder (nothing for unknown
  // addresses, and the same answer, so that addresses cannot be probed).
  BackendStatus sendPasswordReset(const std::string& email);
  BackendStatus confirmPasswordReset(const std::string& code, const std::string& newPassword);

  // Checks the credentials against the account `uid`; another account's credentials are refused.
  BackendStatus verifyCredentials(const std::string& uid, const std::string& email, const std::string& password);

  // The steps of the calls above, for running the slow Argon2id part on another thread: the
  // static ones touch no database.
  static BackendResult<std::string> hashPassword(const std::string& password, PasswordHashStrength strength);
  static bool passwordMatches(const std::string& hash, const std::string& password);
  static BackendStatus checkSameUser(const std::string& uid, const AuthUser& account);
  static BackendError wrongPassword();
  PasswordHashStrength strength() const { return strength_; }
  BackendResult<PasswordRecord> passwordRecord(const std::string& email);
  BackendStatus checkSignUp(const std::string& email, const std::string& password) const;
  BackendResult<AuthSession> createAccount(const std::string& email, const std::string& passwordHash,
                                           const std::string& displayName);
  BackendResult<AuthSession> startSession(const AuthUser& user);
  BackendResult<std::string> resetCodeOwner(const std::string& code, const std::string& newPassword);
  BackendStatus setPasswordHash(const std::string& uid, const std::string& hash);
  // Removes the sign-in record, every token and the document "users/{uid}".
  BackendStatus deleteUser(const std::string& uid);
  // The account's new sign-in address (normalised); refused when another account uses it.
  BackendResult<std::string> changeEmail(const std::string& uid, const std::string& newEmail);

 private:
  BackendStatus removeOwnedProjects(const std::string& uid);
  BackendResult<std::string> issueToken(const std::string& uid, const std::string& kind, const std::string& session,
                                 int64_t lifetimeMs);
  BackendResult<std::pair<std::string, std::string>> lookupToken(const std::string& token, const std::string& kind);

  SqliteDatabase& db_;
  const Clock& clock_;
  LocalDocumentStore& documents_;
  std::string outboxDir_;
  PasswordHashStrength strength_;
};

// An in-process client's sign-in state over the engine. With a stored session, the refresh token
// of every sign-in is kept there and dropped on sign-out, account deletion and password reset.
class LocalAuthService : public AuthService {
 public:
  LocalAuthService(LocalAuthEngine& engine, const Clock& clock, std::optional<StoredSession> stored = std::nullopt)
      : engine_(engine), clock_(clock), stored_(std::move(stored)) {}
  ~LocalAuthService() override;

  void signUp(const std::string& email, const std::string& password, const std::string& displayName,
              ResultCallback<AuthUser> done) override;
  void signIn(const std::string& email, const std::string& password, ResultCallback<AuthUser> done) override;
  void signOut() override;
  std::optional<AuthUser> currentUser() const override;
  void idToken(bool forceRefresh, ResultCallback<std::string> done) override;
  ListenerId listenUser(std::function<void(const std::optional<AuthUser>&)> onChange) override;
  void removeListener(ListenerId id) override;
  void sendPasswordReset(const std::string& email, StatusCallback done) override;
  void confirmPasswordReset(const std::string& code, const std::string& newPassword, StatusCallback done) override;
  void reauthenticate(const std::string& email, const std::string& password, StatusCallback done) override;
  void deleteUser(StatusCallback done) override;
  void changeEmail(const std::string& newEmail, StatusCallback done) override;
  void resumeSession(std::function<void(bool resumed)> done) override;

  std::string currentUid() const { return session_ ? session_->user.uid : std::string(); }

 private:
  void adopt(const BackendResult<AuthSession>& session, const ResultCallback<AuthUser>& done);
  void endSession();
  void notify();

  LocalAuthEngine& engine_;
  const Clock& clock_;
  std::optional<StoredSession> stored_;
  std::optional<AuthSession> session_;
  std::map<ListenerId, std::function<void(const std::optional<AuthUser>&)>> listeners_;
  ListenerId nextListener_ = 1;
};

// The form in which addresses are stored and compared: trimmed, lower case.
std::string normalizeEmail(std::string email);
// 32 random bytes as URL-safe base64.
std::string randomToken();

}  // namespace vt
