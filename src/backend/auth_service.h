#pragma once

#include <functional>
#include <optional>
#include <string>

#include "backend/backend_error.h"
#include "backend/document_store.h"

namespace vt {

struct AuthUser {
  std::string uid;
  std::string email;
  std::string displayName;
  bool operator==(const AuthUser&) const = default;
};

// Sign-in with e-mail and password, ID tokens and the signed-in user's stream.
class AuthService {
 public:
  virtual ~AuthService() = default;

  virtual void signUp(const std::string& email, const std::string& password, const std::string& displayName,
                      ResultCallback<AuthUser> done) = 0;
  virtual void signIn(const std::string& email, const std::string& password, ResultCallback<AuthUser> done) = 0;
  virtual void signOut() = 0;
  virtual std::optional<AuthUser> currentUser() const = 0;
  // A valid ID token of the signed-in user, refreshed when expired or when asked.
  virtual void idToken(bool forceRefresh, ResultCallback<std::string> done) = 0;
  // The current user at once, then on every sign-in and sign-out.
  virtual ListenerId listenUser(std::function<void(const std::optional<AuthUser>&)> onChange) = 0;
  virtual void removeListener(ListenerId id) = 0;
  // Puts a reset message into the local outbox; answers success for unknown addresses too.
  virtual void sendPasswordReset(const std::string& email, StatusCallback done) = 0;
  virtual void confirmPasswordReset(const std::string& code, const std::string& newPassword, StatusCallback done) = 0;
  // Checks that the e-mail and password are those of the signed-in user, without changing the session.
  virtual void reauthenticate(const std::string& email, const std::string& password, StatusCallback done) = 0;
  // Deletes the signed-in user's account and user document, then signs out.
  virtual void deleteUser(StatusCallback done) = 0;
  // Changes the signed-in user's sign-in address; the session stays.
  virtual void changeEmail(const std::string& newEmail, StatusCallback done) = 0;
  // Signs in again with the session kept from an earlier start, if there is one; answers whether
  // a session was resumed. Clients that keep no session answer false at once.
  virtual void resumeSession(std::function<void(bool resumed)> done) { done(false); }
};

}  // namespace vt
