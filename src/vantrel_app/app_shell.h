#pragma once

#include <QSettings>
#include <QString>
#include <memory>

#include "backend/backend_error.h"
#include "backend/local/local_backend.h"
#include "backend/scheduler.h"

namespace vt {

class Analytics;
class CallLayer;
class AccountOperations;
class HttpTransport;
class UserSession;
class VantrelUserInfo;
class VantrelApp;
class VantrelTheme;
struct AppContext;

// Everything the editor runs on, wired together: the local backend in-process over the data
// folder, the call layer, analytics files, the user session and the root window.
class AppShell {
 public:
  struct Options {
    QString dataFolder;                // holds "backend/" and "logs/"
    const Clock* clock = nullptr;      // the system clock when not given
    Scheduler* scheduler = nullptr;    // the Qt event loop's when not given
    RandomSource* random = nullptr;
    PasswordHashStrength passwordStrength = PasswordHashStrength::Interactive;
    QSettings* preferences = nullptr;  // theme and referral preferences; none: not kept
  };

  static BackendResult<std::unique_ptr<AppShell>> create(const Options& options);
  ~AppShell();

  VantrelApp& window() { return *window_; }
  AppContext& context() { return *context_; }
  LocalBackend& backend() { return *backend_; }
  Analytics& analytics() { return *analytics_; }
  UserSession& session() { return *session_; }
  // Shows the window and opens the start route ("/" by default; the address the editor was
  // opened with, such as a password-reset link's "/auth-action?mode=resetPassword&oobCode=...").
  void start(const QString& route = "/");

 private:
  AppShell() = default;

  std::unique_ptr<SystemClock> ownClock_;
  std::unique_ptr<Scheduler> ownScheduler_;
  std::unique_ptr<RandomSource> ownRandom_;
  std::unique_ptr<LocalBackend> backend_;
  std::unique_ptr<LocalClient> client_;
  std::unique_ptr<HttpTransport> http_;
  std::unique_ptr<CallLayer> calls_;
  std::unique_ptr<AccountOperations> account_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<VantrelUserInfo> userInfo_;
  std::unique_ptr<UserSession> session_;
  std::unique_ptr<AppContext> context_;
  std::unique_ptr<VantrelApp> window_;
};

// The program's start-up: services in order, error handlers, theme, then the root window.
int mainCommon(int argc, char** argv);

}  // namespace vt
