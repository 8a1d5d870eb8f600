#include "vantrel_app/user_session.h"

#include "backend/calls/debug_print.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/build_environment.h"
#include "vantrel_app/vt_a_event.h"

namespace vt {

void VantrelUserInfo::setUser(std::optional<VantrelFirebaseUser> user) {
  user_ = std::move(user);
  emit changed();
}

void VantrelUserInfo::setVtUser(std::optional<VantrelUserRecord> record) {
  vtUser_ = std::move(record);
  emit changed();
}

bool VantrelUserInfo::currentUserHasEnterpriseAccess(const BuildEnvironment& env) const {
  if (env.isEnterprise()) return true;
  if (!user_) return false;
  return cache_.invitedToEnterprise || currentUserIsAdmin();
}

bool VantrelUserInfo::currentUserHasAccessToStaging(const BuildEnvironment& env) const {
  if (env.isStaging()) return true;
  if (!user_) return false;
  return cache_.invitedToStaging || currentUserIsAdmin();
}

bool VantrelUserInfo::hasMicrosoftAuthAccess(const BuildEnvironment& env) const {
  if (!isSignedIn()) return false;
  return env.isDev() || cache_.invitedToMicrosoftAuth || currentUserIsAdmin();
}

bool VantrelUserInfo::currentUserHasAccessToMagicCursor(const BuildEnvironment& env) const {
  if (!isSignedIn()) return false;
  return env.isDev() || currentUserIsAdmin() || env.isAlpha() || cache_.hasAccessToMagicCursor;
}

UserSession::UserSession(AuthService& auth, CallLayer& calls, AccountOperations& account, Scheduler& scheduler,
                         VantrelUserInfo& info)
    : auth_(auth), calls_(calls), account_(account), scheduler_(scheduler), info_(info), timeOffset_(calls) {}

UserSession::~UserSession() {
  if (listener_) auth_.removeListener(listener_);
  if (held_) scheduler_.cancel(held_);
}

void UserSession::start() {
  if (listener_) return;
  // The signed-out hold covers the resume of a kept session; without one, signed-out passes at once.
  listener_ = auth_.listenUser([this](const std::optional<AuthUser>& user) { onAuthChange(user); });
  auth_.resumeSession([this](bool resumed) {
    if (resumed || hasValue_ || !held_) return;
    scheduler_.cancel(held_);
    held_ = 0;
    convert(std::nullopt);
  });
}

void UserSession::onAuthChange(const std::optional<AuthUser>& user) {
  if (held_) {
    scheduler_.cancel(held_);
    held_ = 0;
  }
  if (user) {
    convert(user);
    return;
  }
  held_ = scheduler_.schedule(kSignedOutDebounceMs, [this] {
    held_ = 0;
    convert(std::nullopt);
  });
}

void UserSession::convert(const std::optional<AuthUser>& user) {
  if (user) setCrashlyticsUserIdentifier(user->uid);
  info_.setUser(VantrelFirebaseUser{user});
  hasValue_ = true;
  initCurrentUser();
  emit userStream(*info_.user());
}

void UserSession::initCurrentUser() {
  calls_.currentVantrelUser([this](std::optional<DocumentSnapshot> snapshot) {
    if (!snapshot) {
      info_.setRecordCache({});
      info_.setVtUser(std::nullopt);
      return;
    }
    VantrelUserRecord record(*snapshot);
    info_.setRecordCache({record.isAdmin(), record.hasAdminReadAccess(), record.invitedToEnterprise(),
                          record.invitedToStaging(), record.invitedToMicrosoftAuth(), record.hasAccessToMagicCursor()});
    const std::string accountEmail = info_.currentUserEmail();
    const bool emailChanged = !accountEmail.empty() && record.email() != accountEmail;
    info_.setVtUser(std::move(record));
    timeOffset_.updateLocalAndServerTimeDiff();
    if (emailChanged) {
      calls_.cloudCall("updateUserEmail", nlohmann::json::object(), [this](const nlohmann::json&) {
        calls_.currentVantrelUser([this](std::optional<DocumentSnapshot> s) {
          if (s) info_.setVtUser(VantrelUserRecord(*s));
        });
      });
    }
  });
}

void UserSession::signOut() {
  info_.setUser(std::nullopt);
  vtEvent(VtAEvent::signed_out);
  auth_.signOut();
}

}  // namespace vt
