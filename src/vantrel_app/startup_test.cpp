#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "backend/calls/debug_print.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/build_environment.h"
#include "vantrel_app/error_handlers.h"
#include "vantrel_app/startup_failure.h"
#include "vantrel_app/test_support.h"
#include "vantrel_app/vt_a_event.h"
#include "backend/user_agent.h"

namespace vt {
namespace {

QString readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

TEST(StartupTest, VersionTextAddsTheBuildNumberWhenItDiffers) {
  EXPECT_EQ(versionText("6.0.21", "6.0.21"), "6.0.21");
  EXPECT_EQ(versionText("6.0.21", "21"), "6.0.21+21");
}

TEST(StartupTest, ReleaseStringsNameEnvironments) {
  EXPECT_EQ(buildEnvFromReleaseString("enterprise-us-central"), BuildEnv::ENTERPRISE_US_CENTRAL);
  EXPECT_EQ(buildEnvFromReleaseString("prod"), BuildEnv::PROD);
  EXPECT_FALSE(buildEnvFromReleaseString("nightly"));
  const BuildEnvironment us(BuildEnv::ENTERPRISE_US_CENTRAL);
  EXPECT_EQ(us.vtRegion(), "us-central1");
  EXPECT_TRUE(us.isEnterprise());
  EXPECT_FALSE(us.enableIntercom(false));
  EXPECT_EQ(us.analyticsEnvValues(), (std::map<std::string, int>{{"enterprise", 1}, {"enterprise_us_central", 1}}));
  const BuildEnvironment staging(BuildEnv::STAGING);
  EXPECT_EQ(staging.cloudFnSuffix(), "Staging");
  EXPECT_TRUE(staging.apiServiceUrl().ends_with("/v1-staging"));
  const BuildEnvironment alpha(BuildEnv::ALPHA);
  EXPECT_TRUE(alpha.isProd());
  EXPECT_FALSE(alpha.isRealRetailProd());
  EXPECT_TRUE(BuildEnvironment(BuildEnv::PROD).analyticsEnvValues().empty());
}

class ErrorHandlersTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::unique_ptr<Analytics> analytics;
  std::vector<std::string> events;
  std::vector<std::string> debug;
  void SetUp() override {
    Analytics::Options o;
    o.logDir = dir.path();
    analytics = std::make_unique<Analytics>(o);
    analytics->addObserver([this](const std::string& n, const nlohmann::json&) { events.push_back(n); });
    Analytics::setInstance(analytics.get());
    setDebugSink([this](const std::string& line) { debug.push_back(line); });
  }
  void TearDown() override {
    Analytics::setInstance(nullptr);
    setDebugSink({});
  }
  QString crashes() const { return readAll(QDir(dir.path()).filePath("crash_reports.jsonl")); }
};

TEST_F(ErrorHandlersTest, WidgetErrorsAreReportedExceptTheMinifiedNoise) {
  error_handlers::onToolkitError("Exception: minified:bM was thrown", "stack");
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(debug.empty());
  EXPECT_TRUE(crashes().isEmpty());

  error_handlers::onToolkitError("RenderFlex overflowed", "at paint");
  EXPECT_EQ(events, std::vector<std::string>{"fe-error"});
  EXPECT_EQ(analytics->lastLoggedEventParameters()["msg"], "RenderFlex overflowed");
  ASSERT_EQ(debug.size(), 1u);
  EXPECT_EQ(debug[0], "Error (main): RenderFlex overflowed, at paint");
  EXPECT_TRUE(crashes().contains("RenderFlex overflowed"));
}

TEST_F(ErrorHandlersTest, UncaughtAndMainThreadErrors) {
  EXPECT_TRUE(error_handlers::onUncaughtError("boom", "trace"));
  EXPECT_TRUE(crashes().contains("\"fatal\":false"));
  error_handlers::onMainThreadErrorMessage({std::string("bad state")});
  EXPECT_EQ(debug.back(), "Error (main): bad state, null");
  EXPECT_TRUE(crashes().contains("\"fatal\":true"));
}

TEST(StartupTest, FailureMessageNamesTheFolderAndWhatToDo) {
  const QString folder = "/home/ada/.local/share/vantrel/backend";
  const struct {
    ErrorCode code;
    const char* advice;
  } cases[] = {
      {ErrorCode::DataLoss, "Move the file backend.sqlite3 out of that folder"},
      {ErrorCode::FailedPrecondition, "Close it and start Vantrel again."},
      {ErrorCode::Unavailable, "that you may write to it"},
  };
  for (const auto& c : cases) {
    const QString text = startupFailureText(folder, BackendError{c.code, "the reason"});
    EXPECT_TRUE(text.startsWith("Vantrel cannot open its data folder " + folder + ":\nthe reason\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(c.advice)) << text.toStdString();
    EXPECT_GE(text.count(folder), 2) << text.toStdString();
  }
}

TEST(AnalyticsTest, LogFolderAndFilesAreOwnerOnly) {
  QTemporaryDir dir;
  Analytics::Options o;
  o.logDir = QDir(dir.path()).filePath("logs");
  Analytics analytics(o);
  analytics.logEvent("opened", {});
  analytics.recordError("boom", "", false);
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_EQ((QFileInfo(o.logDir).permissions() & others).toInt(), 0);
  for (const char* name : {"analytics.jsonl", "crash_reports.jsonl"}) {
    const QFileInfo file(QDir(o.logDir).filePath(name));
    ASSERT_TRUE(file.exists()) << name;
    EXPECT_EQ((file.permissions() & (ownerOnly | others)).toInt(), ownerOnly.toInt()) << name;
  }
}

TEST(AnalyticsTest, ParametersBecomeShortTextsWithoutSecrets) {
  QTemporaryDir dir;
  Analytics::Options o;
  o.logDir = dir.path();
  o.currentUid = [] { return std::string("u1"); };
  std::vector<std::pair<std::string, nlohmann::json>> backend;
  o.registerEvent = [&](const std::string& n, const std::optional<std::string>&, const nlohmann::json& p) {
    backend.emplace_back(n, p);
  };
  Analytics analytics(o);
  const std::string longText(150, 'a');
  auto event = analytics.logEvent("reset-password", {{"email", "ada@example.com"},
                                                      {"count", 3},
                                                      {"flag", true},
                                                      {"missing", nullptr},
                                                      {"long", longText},
                                                      {"message", "no account for ada@example.com"},
                                                      {"path", "/invited?token=abc&x=1"},
                                                      {"route", "/auth-action?mode=resetPassword&oobCode=xyz"},
                                                      {"user", "spoofed"}});
  EXPECT_EQ(event["email"], "[redacted]");
  EXPECT_EQ(event["count"], "3");
  EXPECT_EQ(event["flag"], "true");
  EXPECT_EQ(event["missing"], "null");
  EXPECT_EQ(event["long"], std::string(100, 'a'));
  EXPECT_EQ(event["message"], "no account for [email]");
  EXPECT_EQ(event["path"], "/invited?token=[redacted]&x=1");
  EXPECT_EQ(event["route"], "/auth-action?mode=resetPassword&oobCode=[redacted]");
  EXPECT_EQ(event["user"], "u1");
  EXPECT_EQ(event["url_suffix"], "");
  EXPECT_TRUE(event.contains("vt_version"));
  ASSERT_EQ(backend.size(), 1u);
  EXPECT_EQ(backend[0].second["email"], "[redacted]");
  const QString file = readAll(QDir(dir.path()).filePath("analytics.jsonl"));
  EXPECT_TRUE(file.contains("reset-password"));
  EXPECT_FALSE(file.contains("ada@example.com"));
}

// Repeated events pass about one time in a hundred; one backend event in twenty names the client.
TEST(AnalyticsTest, ThrottledEventsAndTheUserAgentAreSampled) {
  SeededRandom random(7);
  Analytics::Options o;
  o.random = &random;
  std::vector<nlohmann::json> backend;
  o.registerEvent = [&](const std::string&, const std::optional<std::string>&, const nlohmann::json& p) {
    backend.push_back(p);
  };
  Analytics analytics(o);
  for (int i = 0; i < 10000; ++i) analytics.logEventThrottled1Per100("app_lifecycle_state", {{"state", "resumed"}});
  EXPECT_GT(backend.size(), 60u);
  EXPECT_LT(backend.size(), 140u);
  size_t withAgent = 0;
  for (const auto& p : backend) {
    if (!p.contains("ua")) continue;
    ++withAgent;
    EXPECT_EQ(p["ua"], userAgent());
  }
  EXPECT_GT(withAgent, 0u);
  EXPECT_LT(withAgent, backend.size() / 4);
  EXPECT_EQ(userAgent(), "Vantrel-Desktop-Linux");
  EXPECT_EQ(vtAEventName(VtAEvent::select_page), "select_page");
  EXPECT_EQ(vtAEventName(VtAEvent::magic_cursor), "magic_cursor");
}

TEST_F(ErrorHandlersTest, CrashReportsNameTheSignedInUser) {
  setCrashlyticsUserIdentifier("u42");
  recordError("boom", "trace");
  EXPECT_TRUE(crashes().contains(R"("user":"u42")")) << crashes().toStdString();
}

}  // namespace
}  // namespace vt
