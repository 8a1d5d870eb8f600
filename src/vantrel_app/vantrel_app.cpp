#include "vantrel_app/vantrel_app.h"

#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "ui/widgets/snack_bar.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/build_environment.h"
#include "vantrel_app/pages/auth_action_page.h"
#include "vantrel_app/pages/create_account_page.h"
#include "vantrel_app/pages/invite_sign_up_page.h"
#include "vantrel_app/pages/shell_pages.h"
#include "vantrel_app/pages/sign_in_page.h"

namespace vt {
namespace {
// Accounts created before 28 August 2024 (UTC) keep alpha access.
constexpr int64_t kAlphaOpenUntilMs = 1724803200000;
}  // namespace

VantrelApp::VantrelApp(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), routes_(BuildEnvironment::current()) {
  setObjectName("VantrelApp");
  setWindowTitle("Vantrel");
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  context_.navigate = [this](const QString& path) { navigate(path); };
  context_.pushPage = [this](QWidget* page) { pushPage(page); };
  connect(&context_.session, &UserSession::userStream, this, [this] { onUserStream(); });
}

void VantrelApp::safeNavigateToBaseRoute(const QString& path) {
  history_.safePushBase(path.toStdString());
  path_ = path;
  match_ = routes_.onGenerateRoute(path.toStdString());
  waitingForUser_ = false;
  showRoute();
}

void VantrelApp::navigate(const QString& path) {
  history_.push(path.toStdString());
  path_ = path;
  match_ = routes_.onGenerateRoute(path.toStdString());
  waitingForUser_ = false;
  showRoute();
}

void VantrelApp::pushPage(QWidget* page) {
  waitingForUser_ = false;
  setPage(page, false, "Vantrel");
}

void VantrelApp::onUserStream() {
  if (!waitingForUser_) return;
  // A sign-in page already shown stays (with what the user typed) until someone signs in.
  if (qobject_cast<SignInPage*>(page_.data()) && !context_.userInfo.isSignedIn()) return;
  showRoute();
}

void VantrelApp::showRoute() {
  if (!match_) {
    waitingForUser_ = !context_.session.hasValue();
    setPage(buildSplashPage(), false, "Vantrel");
    return;
  }
  const RouteEntry& entry = *match_->entry;
  if (entry.screen == "SplashPage") {
    // A signed-out root follows a later sign-in made elsewhere (an invitation sign-up).
    waitingForUser_ = !context_.session.hasValue() || !context_.userInfo.isSignedIn();
    const bool dashboard = context_.session.hasValue() && context_.userInfo.isSignedIn();
    setPage(buildSplashPage(), dashboard, dashboard ? "Dashboard - Vantrel" : "Vantrel");
    return;
  }
  if ((entry.requiresAuth || entry.waitForAuth) && !context_.userInfo.isSignedIn()) {
    if (!context_.session.hasValue()) {
      waitingForUser_ = true;
      setPage(new SplashWidget, false, "Vantrel");
      return;
    }
    if (entry.requiresAuth) {
      vtLogEvent("navigate-redirect-to-signin", {{"path", path_.toStdString()}});
      waitingForUser_ = true;
      setPage(new SignInPage(context_, false), false, "Vantrel");
      return;
    }
  }
  if (waitingForUser_) {
    hideCurrentSnackBar(this);
    vtLogEvent("navigate-redirect-post-signin", {{"path", path_.toStdString()}});
    waitingForUser_ = false;
  }
  if (entry.requiresAuth && !hasAccessToEdition()) {
    setPage(new BlockStagingScreenWidget(context_), false, "Vantrel");
    return;
  }
  setPage(buildPage(*match_), entry.blocksSmallScreens, QString::fromStdString(entry.title.value_or("Vantrel")));
}

bool VantrelApp::hasAccessToEdition() const {
  const auto& env = BuildEnvironment::current();
  if (!env.isStaging() && !env.isAlpha() && !env.isEnterprise()) return true;
  const auto& record = context_.userInfo.vtUser();
  if (!record) return false;
  if (record->isAdmin()) return true;
  if (env.isStaging()) return record->invitedToStaging();
  if (env.isEnterprise()) return record->invitedToEnterprise();
  // Alpha: the maker's staff address is checked on the record; the local backend does not
  // verify addresses, so only invitations and the account's age count besides admins.
  if (record->invitedToAlpha()) return true;
  return record->createdAtMs().value_or(0) < kAlphaOpenUntilMs;
}

QWidget* VantrelApp::buildSplashPage() {
  if (!context_.session.hasValue()) return new SplashWidget;
  if (!context_.userInfo.isSignedIn()) return new SignInPage(context_, true);
  return new DashboardPageHolder(context_, "homePage");
}

QWidget* VantrelApp::buildPage(const RouteMatch& match) {
  const RouteEntry& entry = *match.entry;
  const std::string& screen = entry.screen;
  const bool anonymous = !context_.userInfo.isSignedIn();
  if (screen == "CreateAccountNavPage") return new CreateAccountPage(context_);
  if (screen == "DashboardPageHolder") return new DashboardPageHolder(context_, QString::fromStdString(entry.view));
  if (screen == "InviteSignUpPage") return new InviteSignUpPage(context_, path_);
  if (screen == "AuthActionPage") return new AuthActionPage(context_, QUrlQuery(QUrl(path_).query()));
  if (screen == "SharePage") {
    vtLogEvent("share-page-load", {{"anonymous_user", anonymous}, {"project_id", match.id.value_or("")}});
  } else if (screen == "SnapshotPage") {
    vtLogEvent("snapshot-page-load", {{"anonymous_user", anonymous}, {"snapshot_id", match.id.value_or("")}});
  }
  QStringList details;
  for (const auto& [key, value] : match.params.items()) {
    if (key.rfind("logged", 0) == 0) continue;
    details << QString::fromStdString(key + ": " + (value.is_string() ? value.get<std::string>() : value.dump()));
  }
  return new PlaceholderPage(QString::fromStdString(screen), details.join("\n"));
}

void VantrelApp::setPage(QWidget* page, bool blocksSmallScreens, const QString& title) {
  if (page_) {
    page_->hide();
    page_->deleteLater();
  }
  if (smallBlock_) smallBlock_->deleteLater();
  page_ = page;
  blocksSmallScreens_ = blocksSmallScreens;
  setWindowTitle(title);
  layout()->addWidget(page);
  page->show();
  smallBlock_ = new BlockSmallScreenWidget(this);
  smallBlock_->setGeometry(rect());
  smallBlock_->setVisible(blocksSmallScreens_ && isSmallScreen());
  smallBlock_->raise();
}

bool VantrelApp::smallScreenBlockShown() const { return smallBlock_ && smallBlock_->isVisibleTo(this); }

void VantrelApp::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (smallBlock_) {
    smallBlock_->setGeometry(rect());
    smallBlock_->setVisible(blocksSmallScreens_ && isSmallScreen());
    smallBlock_->raise();
  }
}

}  // namespace vt
