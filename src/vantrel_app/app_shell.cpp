#include "vantrel_app/app_shell.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <iostream>

#include "backend/calls/account_operations.h"
#include "backend/calls/call_layer.h"
#include "backend/calls/debug_print.h"
#include "backend/calls/local_api_transport.h"
#include "ui/theme/vantrel_theme.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/build_environment.h"
#include "vantrel_app/error_handlers.h"
#include "vantrel_app/startup_failure.h"
#include "vantrel_app/user_session.h"
#include "vantrel_app/vantrel_app.h"

#ifndef VT_PACKAGE_VERSION
#define VT_PACKAGE_VERSION "0.1.0"
#endif
#ifndef VT_BUILD_NUMBER
#define VT_BUILD_NUMBER VT_PACKAGE_VERSION
#endif

namespace vt {

BackendResult<std::unique_ptr<AppShell>> AppShell::create(const Options& options) {
  std::unique_ptr<AppShell> shell(new AppShell);
  const Clock* clock = options.clock;
  if (!clock) {
    shell->ownClock_ = std::make_unique<SystemClock>();
    clock = shell->ownClock_.get();
  }
  Scheduler* scheduler = options.scheduler;
  if (!scheduler) {
    shell->ownScheduler_ = std::make_unique<QtScheduler>();
    scheduler = shell->ownScheduler_.get();
  }
  RandomSource* random = options.random;
  if (!random) {
    shell->ownRandom_ = std::make_unique<SystemRandom>();
    random = shell->ownRandom_.get();
  }
  const QDir folder(options.dataFolder);
  LocalBackendOptions backendOptions;
  backendOptions.dataDir = folder.filePath("backend").toStdString();
  backendOptions.clock = clock;
  backendOptions.passwordStrength = options.passwordStrength;
  backendOptions.random = random;
  auto backend = LocalBackend::open(backendOptions);
  if (!backend) return backend.error();
  shell->backend_ = std::move(backend).value();
  shell->client_ = std::make_unique<LocalClient>(*shell->backend_, StoredSession(folder.filePath("session")));
  shell->http_ = std::make_unique<LocalApiTransport>(*shell->backend_);
  const auto& env = BuildEnvironment::current();
  shell->calls_ = std::make_unique<CallLayer>(
      CallLayerServices{shell->client_->functions(), shell->client_->auth(), shell->client_->documents(), *shell->http_,
                        *scheduler, *clock, &shell->client_->storage(), random},
      CallLayerConfig{env.apiV2ServiceUrl(), env.cloudFnSuffix()});
  shell->account_ = std::make_unique<AccountOperations>(*shell->calls_);
  shell->userInfo_ = std::make_unique<VantrelUserInfo>();

  Analytics::Options a;
  a.logDir = folder.filePath("logs");
  a.clock = clock;
  a.random = random;
  VantrelUserInfo* info = shell->userInfo_.get();
  CallLayer* calls = shell->calls_.get();
  a.currentUid = [info] { return info->currentUserUid(); };
  a.registerEvent = [calls](const std::string& name, const std::optional<std::string>& error,
                            const nlohmann::json& params) { calls->registerEvent(name, error, params); };
  shell->analytics_ = std::make_unique<Analytics>(a);
  Analytics::setInstance(shell->analytics_.get());
  shell->account_->logEvent = [](const std::string& name, const nlohmann::json& params) { vtLogEvent(name, params); };
  // Debug lines are printed for admins only.
  setDebugSink([info](const std::string& line) {
    if (info->currentUserIsAdmin()) std::cout << "[DEBUG]: " << line << std::endl;
  });

  shell->session_ = std::make_unique<UserSession>(shell->client_->auth(), *shell->calls_, *shell->account_, *scheduler,
                                                  *shell->userInfo_);
  shell->context_.reset(new AppContext{*shell->client_, *shell->calls_, *shell->account_, *shell->session_,
                                       *shell->userInfo_, *scheduler, {}, {}, {}});
  shell->context_->openUrl = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
  shell->window_ = std::make_unique<VantrelApp>(*shell->context_);
  return shell;
}

AppShell::~AppShell() {
  window_.reset();
  session_.reset();
  if (Analytics::instance() == analytics_.get()) Analytics::setInstance(nullptr);
  setDebugSink({});
}

void AppShell::start(const QString& route) {
  session_->start();
  window_->navigate(route.startsWith('/') ? route : QString("/"));
}

int mainCommon(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Vantrel");
  QApplication::setApplicationName("Vantrel");
  QApplication::setApplicationVersion(VT_PACKAGE_VERSION);

  // The environment is read first; a build that names none stops here.
  const auto& env = BuildEnvironment::current();
  (void)env;
  auto& running = RunningBuild::instance();
  running.vantrelVersion = versionText(VT_PACKAGE_VERSION, VT_BUILD_NUMBER);
  running.buildTimeMs = QDateTime::currentMSecsSinceEpoch();
  error_handlers::install();

  static QSettings preferences;
  VantrelTheme::initialize(&preferences);

  const QString dataFolder =
      QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("vantrel");
  QDir().mkpath(dataFolder);
  AppShell::Options options;
  options.dataFolder = dataFolder;
  options.preferences = &preferences;
  auto shell = AppShell::create(options);
  if (!shell) {
    reportStartupFailure(QDir(dataFolder).filePath("backend"), shell.error());
    return 1;
  }
  QObject::connect(&app, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState state) {
    static const std::map<Qt::ApplicationState, const char*> kNames = {{Qt::ApplicationActive, "resumed"},
                                                                       {Qt::ApplicationInactive, "inactive"},
                                                                       {Qt::ApplicationHidden, "hidden"},
                                                                       {Qt::ApplicationSuspended, "paused"}};
    vtLogEventThrottled1Per100("app_lifecycle_state", {{"state", kNames.at(state)}});
  });
  auto& window = shell.value()->window();
  window.resize(1280, 820);
  window.show();
  const QStringList args = QApplication::arguments();
  shell.value()->start(args.size() > 1 ? args.at(1) : QString("/"));
  return app.exec();
}

}  // namespace vt
