#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "backend/backend_client.h"
#include "backend/calls/account_operations.h"
#include "backend/calls/call_layer.h"
#include "backend/scheduler.h"
#include "vantrel_app/user_session.h"

namespace vt {

// What the shell's pages use: the backend, the call layer, the user and navigation by path.
struct AppContext {
  BackendClient& backend;
  CallLayer& calls;
  AccountOperations& account;
  UserSession& session;
  VantrelUserInfo& userInfo;
  Scheduler& scheduler;
  // Navigates by route name; set by the root window.
  std::function<void(const QString& path)> navigate;
  // Shows a page that has no route of its own (the forgot-password page); the window takes it.
  std::function<void(QWidget* page)> pushPage;
  // Opens an outside address; the desktop browser by default.
  std::function<void(const QString& url)> openUrl;
};

}  // namespace vt
