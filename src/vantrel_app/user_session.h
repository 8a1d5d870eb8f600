#pragma once

#include <QObject>
#include <optional>

#include "backend/auth_service.h"
#include "backend/calls/account_operations.h"
#include "backend/calls/call_layer.h"
#include "backend/calls/document_records.h"
#include "backend/scheduler.h"
#include "vantrel_app/server_time_offset.h"

namespace vt {

class BuildEnvironment;

// One value of the editor's user stream: the signed-in account, or none.
struct VantrelFirebaseUser {
  std::optional<AuthUser> user;
};

// The signed-in user and that user's record, observable by every screen.
class VantrelUserInfo : public QObject {
  Q_OBJECT
 public:
  const std::optional<VantrelFirebaseUser>& user() const { return user_; }
  void setUser(std::optional<VantrelFirebaseUser> user);
  const std::optional<VantrelUserRecord>& vtUser() const { return vtUser_; }
  void setVtUser(std::optional<VantrelUserRecord> record);

  bool isSignedIn() const { return user_ && user_->user.has_value(); }
  std::string currentUserEmail() const { return isSignedIn() ? user_->user->email : std::string(); }
  std::string currentUserUid() const { return isSignedIn() ? user_->user->uid : std::string(); }
  // Flags copied from the user's record, so that access rules answer at once.
  struct RecordCache {
    bool isAdmin = false;
    bool hasAdminReadAccess = false;
    bool invitedToEnterprise = false;
    bool invitedToStaging = false;
    bool invitedToMicrosoftAuth = false;
    bool hasAccessToMagicCursor = false;
  };
  void setRecordCache(RecordCache cache) { cache_ = cache; }
  const RecordCache& recordCache() const { return cache_; }

  // Access rules. The local sign-in has no verified e-mail state, so the e-mail rule is not applied.
  bool currentUserIsAdmin() const { return isSignedIn() && cache_.isAdmin; }
  bool currentUserHasAdminReadAccess() const { return isSignedIn() && (cache_.isAdmin || cache_.hasAdminReadAccess); }
  bool currentUserHasEnterpriseAccess(const BuildEnvironment& env) const;
  bool currentUserHasAccessToStaging(const BuildEnvironment& env) const;
  bool hasMicrosoftAuthAccess(const BuildEnvironment& env) const;
  bool currentUserHasAccessToMagicCursor(const BuildEnvironment& env) const;

 signals:
  void changed();

 private:
  std::optional<VantrelFirebaseUser> user_;
  std::optional<VantrelUserRecord> vtUser_;
  RecordCache cache_;
};

// Turns the sign-in service's user changes into the editor's user stream: an account passes at
// once, a signed-out state only after 3 seconds without another change, except at start when no
// kept session is being resumed. Loads the user's record
// after each change and offers the sign-out.
class UserSession : public QObject {
  Q_OBJECT
 public:
  static constexpr int64_t kSignedOutDebounceMs = 3000;

  UserSession(AuthService& auth, CallLayer& calls, AccountOperations& account, Scheduler& scheduler,
              VantrelUserInfo& info);
  ~UserSession() override;

  void start();
  // Whether the stream has given its first value.
  bool hasValue() const { return hasValue_; }
  VantrelUserInfo& info() { return info_; }

  // Signs out; the caller then navigates to "/".
  void signOut();
  // Loads the user's record and the admin cache; copies a changed sign-in e-mail into the record.
  void initCurrentUser();

 signals:
  // One value of the user stream.
  void userStream(const VantrelFirebaseUser& user);

 private:
  void onAuthChange(const std::optional<AuthUser>& user);
  void convert(const std::optional<AuthUser>& user);

  AuthService& auth_;
  CallLayer& calls_;
  AccountOperations& account_;
  Scheduler& scheduler_;
  VantrelUserInfo& info_;
  ServerTimeOffset timeOffset_;
  ListenerId listener_ = 0;
  Scheduler::TaskId held_ = 0;
  bool hasValue_ = false;
};

}  // namespace vt
