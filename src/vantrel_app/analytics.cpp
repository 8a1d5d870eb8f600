#include "vantrel_app/analytics.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "backend/user_agent.h"
#include "vantrel_app/build_environment.h"

namespace vt {
namespace {

Analytics*& installed() {
  static Analytics* a = nullptr;
  return a;
}

std::string textForm(const nlohmann::json& v) {
  if (v.is_null()) return "null";
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

// Cuts to `n` characters (not bytes), keeping UTF-8 sequences whole.
std::string cutTo(const std::string& s, int n) {
  const QString q = QString::fromStdString(s);
  return q.size() <= n ? s : q.left(n).toStdString();
}

}  // namespace

bool isSecretParameter(const std::string& key) {
  static const QRegularExpression re("email|e_mail|password|token|secret|oob", QRegularExpression::CaseInsensitiveOption);
  return re.match(QString::fromStdString(key)).hasMatch();
}

std::string maskSecretsInText(const std::string& text) {
  static const QRegularExpression email(R"([A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*)");
  // Secrets in addresses: "/invited?token=...", "/auth-action?...&oobCode=...".
  static const QRegularExpression query(R"(([?&][A-Za-z_]*(?:token|password|secret|oob|code)[A-Za-z_]*=)[^&#\s"]*)",
                                        QRegularExpression::CaseInsensitiveOption);
  QString q = QString::fromStdString(text);
  q.replace(email, "[email]");
  q.replace(query, "\\1[redacted]");
  return q.toStdString();
}

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

Analytics::Analytics(Options options) : options_(std::move(options)) {
  if (options_.logDir.isEmpty()) return;
  // Usage events and crash reports: for this user only.
  QDir().mkpath(options_.logDir);
  QFile::setPermissions(options_.logDir, kOwnerOnly | QFileDevice::ExeOwner);
}

Analytics* Analytics::instance() { return installed(); }
void Analytics::setInstance(Analytics* a) { installed() = a; }

nlohmann::json Analytics::logEvent(const std::string& name, const nlohmann::json& params) {
  nlohmann::json event = nlohmann::json::object();
  if (params.is_object()) {
    for (const auto& [key, value] : params.items()) {
      const std::string text = isSecretParameter(key) ? "[redacted]" : maskSecretsInText(textForm(value));
      event[key] = cutTo(text, 100);
    }
  }
  const auto& env = BuildEnvironment::current();
  const auto& release = Release::instance();
  event["user"] = options_.currentUid ? options_.currentUid() : "";
  event["url_suffix"] = "";
  for (const auto& [flag, one] : env.analyticsEnvValues()) event[flag] = one;
  event["vt_version"] =
      release.hasPubspecVersion() ? release.pubspecVersion : "v" + RunningBuild::instance().vantrelVersion;
  if (release.hasCommitHash()) event["vt_exact"] = release.shortCommitHash();
  if (release.hasBranchName()) event["vt_release"] = release.branchName;
  if (!release.targetBackend.empty() && release.targetBackend.find("SENTINEL") == std::string::npos)
    event["vt_target"] = release.targetBackend;
  if (RunningBuild::instance().isMacDesktop) event["is_mac_desktop"] = 1;

  lastName_ = name;
  lastParams_ = event;

  if (options_.registerEvent) {
    std::optional<std::string> error;
    if (name == "vt_error" && event.contains("error")) error = event["error"].get<std::string>();
    nlohmann::json backend = nlohmann::json::object();
    if (options_.random && double(options_.random->next() % 1000000) / 1e6 < 0.05) backend["ua"] = userAgent();
    for (const auto& [k, v] : event.items()) backend[k] = v;
    options_.registerEvent(name, error, backend);
  }
  append("analytics.jsonl", {{"time", options_.clock ? options_.clock->nowMillis() : 0}, {"name", name}, {"params", event}});
  for (const auto& o : observers_) o(name, event);
  return event;
}

void Analytics::logEventThrottled1Per100(const std::string& name, const nlohmann::json& params) {
  static SystemRandom systemRandom;
  RandomSource& random = options_.random ? *options_.random : systemRandom;
  if (random.nextBelow(100) == 0) logEvent(name, params);
}

void Analytics::recordError(const std::string& error, const std::string& stack, bool fatal) {
  append("crash_reports.jsonl", {{"time", options_.clock ? options_.clock->nowMillis() : 0},
                                 {"user", crashUser_},
                                 {"fatal", fatal},
                                 {"error", maskSecretsInText(error)},
                                 {"stack", maskSecretsInText(stack)},
                                 {"version", RunningBuild::instance().vantrelVersion}});
}

void Analytics::append(const QString& fileName, const nlohmann::json& line) {
  if (options_.logDir.isEmpty()) return;
  QFile file(QDir(options_.logDir).filePath(fileName));
  if (!file.open(QIODevice::Append | QIODevice::Text)) return;
  file.setPermissions(kOwnerOnly);
  file.write(QByteArray::fromStdString(line.dump() + "\n"));
}

void vtLogEvent(const std::string& name, const nlohmann::json& params) {
  if (auto* a = Analytics::instance()) a->logEvent(name, params);
}

void vtLogEventThrottled1Per100(const std::string& name, const nlohmann::json& params) {
  if (auto* a = Analytics::instance()) a->logEventThrottled1Per100(name, params);
}

void recordError(const std::string& error, const std::string& stack, bool fatal) {
  if (auto* a = Analytics::instance()) a->recordError(error, stack, fatal);
}

void setCrashlyticsUserIdentifier(const std::string& uid) {
  if (auto* a = Analytics::instance()) a->setCrashUserIdentifier(uid);
}

}  // namespace vt
