#include "backend/local/local_auth.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <sodium.h>

#include "backend/local/local_document_store.h"

namespace vt {

namespace {

BackendError invalid(const std::string& why) { return makeError(ErrorCode::InvalidArgument, why); }

}  // namespace

std::string normalizeEmail(std::string email) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  email.erase(email.begin(), std::find_if(email.begin(), email.end(), notSpace));
  email.erase(std::find_if(email.rbegin(), email.rend(), notSpace).base(), email.end());
  std::transform(email.begin(), email.end(), email.begin(), [](unsigned char c) { return std::tolower(c); });
  return email;
}

namespace {

BackendStatus checkEmail(const std::string& email) {
  const auto at = email.find('@');
  if (email.empty() || email.size() > 254 || at == std::string::npos || at == 0 || at + 1 >= email.size() ||
      email.find('@', at + 1) != std::string::npos || email.find_first_of(" \t\r\n") != std::string::npos ||
      email.find('.', at) == std::string::npos) {
    return invalid("The e-mail address is badly formatted.");
  }
  return BackendStatus::success();
}

BackendStatus checkPassword(const std::string& password) {
  if (password.size() < 6) return invalid("The password must be at least 6 characters long.");
  if (password.size() > 4096) return invalid("The password is too long.");
  return BackendStatus::success();
}

BackendError wrongCredentials() {
  return makeError(ErrorCode::Unauthenticated, "The e-mail address or the password is wrong.");
}

}  // namespace

std::string randomToken() {
  unsigned char raw[32];
  randombytes_buf(raw, sizeof raw);
  char out[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(out, sizeof out, raw, sizeof raw, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return out;
}

LocalAuthEngine::LocalAuthEngine(SqliteDatabase& db, const Clock& clock, LocalDocumentStore& documents,
                                 std::string outboxDir, PasswordHashStrength strength)
    : db_(db), clock_(clock), documents_(documents), outboxDir_(std::move(outboxDir)), strength_(strength) {}

BackendStatus LocalAuthEngine::initialize() {
  if (sodium_init() < 0) return makeError(ErrorCode::Internal, "The cryptography library cannot start");
  return db_.exec(
      "CREATE TABLE IF NOT EXISTS auth_users (uid TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE,"
      " password_hash TEXT NOT NULL, display_name TEXT NOT NULL, created INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS auth_tokens (digest TEXT PRIMARY KEY, uid TEXT NOT NULL, kind TEXT NOT NULL,"
      " session TEXT NOT NULL, expires INTEGER NOT NULL);"
      "CREATE INDEX IF NOT EXISTS auth_tokens_session ON auth_tokens (session);");
}

BackendResult<std::string> LocalAuthEngine::hashPassword(const std::string& password, PasswordHashStrength strength) {
  const bool minimal = strength == PasswordHashStrength::Minimal;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(),
                            minimal ? crypto_pwhash_argon2id_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            minimal ? crypto_pwhash_argon2id_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return makeError(ErrorCode::ResourceExhausted, "Not enough memory to hash the password");
  }
  return std::string(out);
}

BackendResult<std::string> LocalAuthEngine::issueToken(const std::string& uid, const std::string& kind,
                                                const std::string& session, int64_t lifetimeMs) {
  const std::string token = randomToken();
  auto stmt = db_.prepare("INSERT INTO auth_tokens (digest, uid, kind, session, expires) VALUES (?, ?, ?, ?, ?)");
  if (!stmt) return stmt.error();
  stmt->bind(1, tokenDigest(token)).bind(2, uid).bind(3, kind).bind(4, session.empty() ? tokenDigest(token) : session)
      .bind(5, clock_.nowMillis() + lifetimeMs);
  if (auto s = stmt->run(); !s) return s.error();
  return token;
}

BackendResult<std::pair<std::string, std::string>> LocalAuthEngine::lookupToken(const std::string& token,
                                                                         const std::string& kind) {
  auto stmt = db_.prepare("SELECT uid, session, expires FROM auth_tokens WHERE digest = ? AND kind = ?");
  if (!stmt) return stmt.error();
  stmt->bind(1, tokenDigest(token)).bind(2, kind);
  auto row = stmt->step();
  if (!row) return row.error();
  if (!*row || stmt->columnInt(2) <= clock_.nowMillis()) {
    return makeError(ErrorCode::Unauthenticated, kind == "reset" ? "The reset code is invalid or has expired."
                                                                 : "The sign-in has expired; sign in again.");
  }
  return std::make_pair(stmt->columnText(0), stmt->columnText(1));
}

BackendResult<AuthSession> LocalAuthEngine::startSession(const AuthUser& user) {
  if (auto purge = db_.prepare("DELETE FROM auth_tokens WHERE expires <= ?")) {
    purge->bind(1, clock_.nowMillis());
    purge->run();
  }
  auto refresh = issueToken(user.uid, "refresh", "", kRefreshTokenLifetimeMs);
  if (!refresh) return refresh.error();
  auto id = issueToken(user.uid, "id", tokenDigest(*refresh), kIdTokenLifetimeMs);
  if (!id) return id.error();
  return AuthSession{user, *id, clock_.nowMillis() + kIdTokenLifetimeMs, *refresh};
}

bool LocalAuthEngine::passwordMatches(const std::string& hash, const std::string& password) {
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

BackendResult<AuthSession> LocalAuthEngine::signUp(const std::string& email, const std::string& password,
                                            const std::string& displayName) {
  if (auto s = checkSignUp(email, password); !s) return s.error();
  auto hash = hashPassword(password, strength_);
  if (!hash) return hash.error();
  return createAccount(email, *hash, displayName);
}

BackendStatus LocalAuthEngine::checkSignUp(const std::string& rawEmail, const std::string& password) const {
  const std::string email = normalizeEmail(rawEmail);
  if (auto s = checkEmail(email); !s) return s;
  return checkPassword(password);
}

BackendResult<AuthSession> LocalAuthEngine::createAccount(const std::string& rawEmail, const std::string& passwordHash,
                                                          const std::string& displayName) {
  const std::string email = normalizeEmail(rawEmail);
  unsigned char raw[21];
  randombytes_buf(raw, sizeof raw);
  char uidText[sodium_base64_ENCODED_LEN(21, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(uidText, sizeof uidText, raw, sizeof raw, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  std::string uid = uidText;
  std::replace(uid.begin(), uid.end(), '-', 'A');
  std::replace(uid.begin(), uid.end(), '_', 'B');
  const AuthUser user{uid, email, displayName};

  auto exists = db_.prepare("SELECT 1 FROM auth_users WHERE email = ?");
  if (!exists) return exists.error();
  exists->bind(1, email);
  auto row = exists->step();
  if (!row) return row.error();
  if (*row) return makeError(ErrorCode::AlreadyExists, "The e-mail address is already in use by another account.");

  auto stmt = db_.prepare(
      "INSERT INTO auth_users (uid, email, password_hash, display_name, created) VALUES (?, ?, ?, ?, ?)");
  if (!stmt) return stmt.error();
  stmt->bind(1, uid).bind(2, email).bind(3, passwordHash).bind(4, displayName).bind(5, clock_.nowMillis());
  if (auto s = stmt->run(); !s) return s.error();

  // Sign-up trigger: the user's document.
  auto doc = documents_.setNow("users/" + uid,
                               {{"uid", uid},
                                {"email", email},
                                {"display_name", displayName},
                                {"_extras", ValueMap{{"created_at", Value::serverTimestamp()},
                                                     {"updated_at", Value::serverTimestamp()}}}},
                               true);
  if (!doc) return doc.error();
  return startSession(user);
}

BackendResult<AuthSession> LocalAuthEngine::signIn(const std::string& email, const std::string& password) {
  auto account = passwordRecord(email);
  if (!account) return account.error();
  if (!passwordMatches(account->passwordHash, password)) return wrongCredentials();
  return startSession(account->user);
}

BackendResult<PasswordRecord> LocalAuthEngine::passwordRecord(const std::string& rawEmail) {
  const std::string email = normalizeEmail(rawEmail);
  auto stmt = db_.prepare("SELECT uid, password_hash, display_name FROM auth_users WHERE email = ?");
  if (!stmt) return stmt.error();
  stmt->bind(1, email);
  auto row = stmt->step();
  if (!row) return row.error();
  if (!*row) return wrongCredentials();
  return PasswordRecord{AuthUser{stmt->columnText(0), email, stmt->columnText(2)}, stmt->columnText(1)};
}

BackendResult<AuthUser> LocalAuthEngine::user(const std::string& uid) {
  auto stmt = db_.prepare("SELECT email, display_name FROM auth_users WHERE uid = ?");
  if (!stmt) return stmt.error();
  stmt->bind(1, uid);
  auto row = stmt->step();
  if (!row) return row.error();
  if (!*row) return makeError(ErrorCode::NotFound, "No such user");
  return AuthUser{uid, stmt->columnText(0), stmt->columnText(1)};
}

BackendResult<std::optional<std::string>> LocalAuthEngine::uidForEmail(const std::string& email) {
  auto stmt = db_.prepare("SELECT uid FROM auth_users WHERE email = ?");
  if (!stmt) return stmt.error();
  stmt->bind(1, normalizeEmail(email));
  auto row = stmt->step();
  if (!row) return row.error();
  if (!*row) return std::optional<std::string>();
  return std::optional<std::string>(stmt->columnText(0));
}

BackendResult<AuthSession> LocalAuthEngine::refresh(const std::string& refreshToken) {
  auto found = lookupToken(refreshToken, "refresh");
  if (!found) return found.error();
  auto u = user(found->first);
  if (!u) return makeError(ErrorCode::Unauthenticated, "The account no longer exists.");
  auto id = issueToken(u->uid, "id", found->second, kIdTokenLifetimeMs);
  if (!id) return id.error();
  return AuthSession{*u, *id, clock_.nowMillis() + kIdTokenLifetimeMs, refreshToken};
}

void LocalAuthEngine::signOut(const std::string& refreshToken) {
  if (auto stmt = db_.prepare("DELETE FROM auth_tokens WHERE session = ?")) {
    stmt->bind(1, tokenDigest(refreshToken));
    stmt->run();
  }
}

BackendResult<std::string> LocalAuthEngine::verifyIdToken(const std::string& idToken) {
  if (idToken.empty()) return makeError(ErrorCode::Unauthenticated, "No ID token");
  auto found = lookupToken(idToken, "id");
  if (!found) return found.error();
  return found->first;
}

BackendStatus LocalAuthEngine::sendPasswordReset(const std::string& rawEmail) {
  const std::string email = normalizeEmail(rawEmail);
  if (auto s = checkEmail(email); !s) return s;
  auto stmt = db_.prepare("SELECT uid FROM auth_users WHERE email = ?");
  if (!stmt) return stmt.error();
  stmt->bind(1, email);
  auto row = stmt->step();
  if (!row) return row.error();
  if (!*row) return BackendStatus::success();
  const std::string uid = stmt->columnText(0);
  auto code = issueToken(uid, "reset", "", kResetCodeLifetimeMs);
  if (!code) return code.error();
  if (!QDir().mkpath(QString::fromStdString(outboxDir_))) {
    return makeError(ErrorCode::Unavailable, "Cannot create the outbox folder " + outboxDir_);
  }
  QSaveFile file(QString::fromStdString(outboxDir_ + "/" + std::to_string(clock_.nowMicros()) + "-password-reset.txt"));
  if (!file.open(QIODevice::WriteOnly)) return makeError(ErrorCode::Unavailable, "Cannot write to the outbox");
  const std::string body = "To: " + email + "\nSubject: Reset your password\n\nYour password reset code: " + *code +
                           "\nIt is valid for one hour.\n";
  file.write(body.data(), qint64(body.size()));
  if (!file.commit()) return makeError(ErrorCode::Unavailable, "Cannot write to the outbox");
  return BackendStatus::success();
}

BackendStatus LocalAuthEngine::confirmPasswordReset(const std::string& code, const std::string& newPassword) {
  auto uid = resetCodeOwner(code, newPassword);
  if (!uid) return uid.error();
  auto hash = hashPassword(newPassword, strength_);
  if (!hash) return hash.error();
  return setPasswordHash(*uid, *hash);
}

BackendResult<std::string> LocalAuthEngine::resetCodeOwner(const std::string& code, const std::string& newPassword) {
  if (auto s = checkPassword(newPassword); !s) return s.error();
  auto found = lookupToken(code, "reset");
  if (!found) return found.error();
  return found->first;
}

BackendStatus LocalAuthEngine::setPasswordHash(const std::string& uid, const std::string& hash) {
  if (auto s = db_.begin(); !s) return s;
  auto update = db_.prepare("UPDATE auth_users SET password_hash = ? WHERE uid = ?");
  auto drop = db_.prepare("DELETE FROM auth_tokens WHERE uid = ?");
  if (!update || !drop) {
    db_.rollback();
    return makeError(ErrorCode::Unavailable, "Cannot change the password");
  }
  update->bind(1, hash).bind(2, uid);
  drop->bind(1, uid);
  BackendStatus s = update->run();
  if (s) s = drop->run();  // ends every session and the used code
  if (s) s = db_.commit();
  if (!s) db_.rollback();
  return s;
}

BackendStatus LocalAuthEngine::verifyCredentials(const std::string& uid, const std::string& email,
                                          const std::string& password) {
  auto account = passwordRecord(email);
  if (!account) return account.error();
  if (!passwordMatches(account->passwordHash, password)) return wrongCredentials();
  return checkSameUser(uid, account->user);
}

BackendStatus LocalAuthEngine::checkSameUser(const std::string& uid, const AuthUser& account) {
  if (account.uid == uid) return BackendStatus::success();
  return makeError(ErrorCode::PermissionDenied, "The supplied credentials do not correspond to the previously signed in user.");
}

BackendError LocalAuthEngine::wrongPassword() { return wrongCredentials(); }

BackendStatus LocalAuthEngine::deleteUser(const std::string& uid) {
  if (auto u = user(uid); !u) return u.error();
  if (auto s = db_.begin(); !s) return s;
  auto dropUser = db_.prepare("DELETE FROM auth_users WHERE uid = ?");
  auto dropTokens = db_.prepare("DELETE FROM auth_tokens WHERE uid = ?");
  if (!dropUser || !dropTokens) {
    db_.rollback();
    return makeError(ErrorCode::Unavailable, "Cannot delete the account");
  }
  dropUser->bind(1, uid);
  dropTokens->bind(1, uid);
  BackendStatus s = dropUser->run();
  if (s) s = dropTokens->run();
  if (s) s = db_.commit();
  if (!s) {
    db_.rollback();
    return s;
  }
  if (auto removed = documents_.removeNow("users/" + uid); !removed) return removed;
  return removeOwnedProjects(uid);
}

// The projects the user owns go with the account; the owner is held as a
// reference or as its {"path": ...} form.
BackendStatus LocalAuthEngine::removeOwnedProjects(const std::string& uid) {
  const std::string userPath = "users/" + uid;
  for (Query query : {Query{"projects"}.where("user", FilterOp::Equal, Value(Reference{userPath})),
                      Query{"projects"}.where("user.path", FilterOp::Equal, Value(userPath))}) {
    auto owned = documents_.queryNow(query);
    if (!owned) return owned.error();
    for (const auto& project : owned->documents) {
      if (auto removed = documents_.removeNow(project.path); !removed) return removed;
    }
  }
  return BackendStatus::success();
}

BackendResult<std::string> LocalAuthEngine::changeEmail(const std::string& uid, const std::string& rawEmail) {
  const std::string email = normalizeEmail(rawEmail);
  if (auto s = checkEmail(email); !s) return s.error();
  auto exists = db_.prepare("SELECT uid FROM auth_users WHERE email = ?");
  if (!exists) return exists.error();
  exists->bind(1, email);
  auto row = exists->step();
  if (!row) return row.error();
  if (*row) {
    if (exists->columnText(0) == uid) return email;
    return makeError(ErrorCode::AlreadyExists, "The e-mail address is already in use by another account.");
  }
  if (auto u = user(uid); !u) return u.error();
  auto stmt = db_.prepare("UPDATE auth_users SET email = ? WHERE uid = ?");
  if (!stmt) return stmt.error();
  stmt->bind(1, email).bind(2, uid);
  if (auto s = stmt->run(); !s) return s.error();
  return email;
}

LocalAuthService::~LocalAuthService() = default;

void LocalAuthService::adopt(const BackendResult<AuthSession>& session, const ResultCallback<AuthUser>& done) {
  if (!session) {
    if (done) done(session.error());
    return;
  }
  session_ = *session;
  if (stored_) stored_->save(session->refreshToken);
  if (done) done(session->user);
  notify();
}

void LocalAuthService::endSession() {
  session_.reset();
  if (stored_) stored_->clear();
  notify();
}

void LocalAuthService::resumeSession(std::function<void(bool resumed)> done) {
  const auto token = stored_ ? stored_->load() : std::nullopt;
  if (!token || session_) return done(session_.has_value());
  auto session = engine_.refresh(*token);
  if (!session) {
    // An ended or expired session is forgotten; a database that cannot be read keeps it for later.
    if (session.error().code == ErrorCode::Unauthenticated) stored_->clear();
    return done(false);
  }
  adopt(session, nullptr);
  done(true);
}

void LocalAuthService::signUp(const std::string& email, const std::string& password, const std::string& displayName,
                              ResultCallback<AuthUser> done) {
  adopt(engine_.signUp(email, password, displayName), done);
}

void LocalAuthService::signIn(const std::string& email, const std::string& password, ResultCallback<AuthUser> done) {
  adopt(engine_.signIn(email, password), done);
}

void LocalAuthService::signOut() {
  if (!session_) return;
  engine_.signOut(session_->refreshToken);
  endSession();
}

std::optional<AuthUser> LocalAuthService::currentUser() const {
  return session_ ? std::optional<AuthUser>(session_->user) : std::nullopt;
}

void LocalAuthService::idToken(bool forceRefresh, ResultCallback<std::string> done) {
  if (!session_) return done(makeError(ErrorCode::Unauthenticated, "No user is signed in"));
  if (forceRefresh || session_->idTokenExpiresMillis - 60'000 <= clock_.nowMillis()) {
    auto refreshed = engine_.refresh(session_->refreshToken);
    if (!refreshed) return done(refreshed.error());
    session_ = *refreshed;
  }
  done(session_->idToken);
}

ListenerId LocalAuthService::listenUser(std::function<void(const std::optional<AuthUser>&)> onChange) {
  const ListenerId id = nextListener_++;
  listeners_.emplace(id, onChange);
  onChange(currentUser());
  return id;
}

void LocalAuthService::removeListener(ListenerId id) { listeners_.erase(id); }

void LocalAuthService::notify() {
  auto user = currentUser();
  auto listeners = listeners_;
  for (const auto& [id, l] : listeners) l(user);
}

void LocalAuthService::sendPasswordReset(const std::string& email, StatusCallback done) {
  auto s = engine_.sendPasswordReset(email);
  if (done) done(s);
}

void LocalAuthService::confirmPasswordReset(const std::string& code, const std::string& newPassword,
                                            StatusCallback done) {
  auto s = engine_.confirmPasswordReset(code, newPassword);
  // A new password ends every session of its account, this client's too when it is that account's.
  if (s && session_ && !engine_.refresh(session_->refreshToken)) endSession();
  if (done) done(s);
}

void LocalAuthService::reauthenticate(const std::string& email, const std::string& password, StatusCallback done) {
  BackendStatus s = session_ ? engine_.verifyCredentials(session_->user.uid, email, password)
                      : BackendStatus(makeError(ErrorCode::Unauthenticated, "No user is signed in"));
  if (done) done(s);
}

void LocalAuthService::deleteUser(StatusCallback done) {
  if (!session_) {
    if (done) done(makeError(ErrorCode::Unauthenticated, "No user is signed in"));
    return;
  }
  BackendStatus s = engine_.deleteUser(session_->user.uid);
  if (s) endSession();
  if (done) done(s);
}

void LocalAuthService::changeEmail(const std::string& newEmail, StatusCallback done) {
  if (!session_) {
    if (done) done(makeError(ErrorCode::Unauthenticated, "No user is signed in"));
    return;
  }
  auto email = engine_.changeEmail(session_->user.uid, newEmail);
  if (!email) {
    if (done) done(email.error());
    return;
  }
  session_->user.email = *email;
  notify();
  if (done) done(BackendStatus::success());
}

}  // namespace vt
