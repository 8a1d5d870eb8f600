#pragma once

#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/clock.h"
#include "backend/random_source.h"

namespace vt {

class BuildEnvironment;

// Usage events and crash reports, kept in files of the user's data folder that the user can read
// ("analytics.jsonl", "crash_reports.jsonl"), and sent to the backend's event log.
class Analytics {
 public:
  struct Options {
    QString logDir;  // empty: no files
    const Clock* clock = nullptr;
    RandomSource* random = nullptr;
    std::function<std::string()> currentUid;
    // The backend event log (registerEvent); not awaited.
    std::function<void(const std::string& name, const std::optional<std::string>& error, const nlohmann::json& params)>
        registerEvent;
  };
  explicit Analytics(Options options);

  // Logs one event: values become texts cut to 100 characters, secrets are masked, and the user,
  // build and environment entries are added. Returns the event map as logged.
  nlohmann::json logEvent(const std::string& name, const nlohmann::json& params = nlohmann::json::object());
  // Passes one call in 100 on average (a draw of 0 from 0 to 99) to logEvent.
  void logEventThrottled1Per100(const std::string& name, const nlohmann::json& params = nlohmann::json::object());
  void recordError(const std::string& error, const std::string& stack, bool fatal = false);
  // The user named in later crash reports.
  void setCrashUserIdentifier(const std::string& uid) { crashUser_ = uid; }

  const std::optional<std::string>& lastLoggedEventName() const { return lastName_; }
  const nlohmann::json& lastLoggedEventParameters() const { return lastParams_; }
  // Observers of every logged event (tests, diagnostics).
  void addObserver(std::function<void(const std::string&, const nlohmann::json&)> observer) {
    observers_.push_back(std::move(observer));
  }

  // The process-wide instance used by vtLogEvent; none until start-up installs one.
  static Analytics* instance();
  static void setInstance(Analytics* analytics);

 private:
  void append(const QString& file, const nlohmann::json& line);

  Options options_;
  std::string crashUser_;
  std::optional<std::string> lastName_;
  nlohmann::json lastParams_;
  std::vector<std::function<void(const std::string&, const nlohmann::json&)>> observers_;
};

// Masks secrets: values of keys that name e-mails, passwords or tokens, and e-mail addresses in texts.
std::string maskSecretsInText(const std::string& text);
bool isSecretParameter(const std::string& key);

// Logs through the installed instance; does nothing before start-up installs one.
void vtLogEvent(const std::string& name, const nlohmann::json& params = nlohmann::json::object());
void vtLogEventThrottled1Per100(const std::string& name, const nlohmann::json& params = nlohmann::json::object());
void recordError(const std::string& error, const std::string& stack, bool fatal = false);
void setCrashlyticsUserIdentifier(const std::string& uid);

}  // namespace vt
