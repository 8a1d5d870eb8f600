#include "vantrel_app/error_handlers.h"

#include <QtGlobal>
#include <exception>

#include "backend/calls/debug_print.h"
#include "vantrel_app/analytics.h"

namespace vt::error_handlers {

bool onUncaughtError(const std::string& error, const std::string& stack) {
  recordError(error, stack, false);
  printD("Error (main): " + error + ", " + stack);
  return true;
}

void onMainThreadErrorMessage(const std::vector<std::optional<std::string>>& message) {
  if (message.empty() || !message.front()) {
    const std::string failure = "the error message has no error text";
    recordError(failure, "", true);
    printD("Error while parsing error from isolate: " + failure);
    return;
  }
  const std::string& error = *message.front();
  const std::optional<std::string> stack = message.size() > 1 ? message.back() : std::nullopt;
  recordError(error, stack.value_or(""), true);
  printD("Error (main): " + error + ", " + stack.value_or("null"));
}

void onToolkitError(const std::string& exceptionText, const std::string& stack) {
  if (exceptionText.find("minified:bM") != std::string::npos) return;
  recordError(exceptionText, stack, true);
  vtLogEvent("fe-error", {{"msg", exceptionText}});
  printD("Error (main): " + exceptionText + ", " + stack);
}

namespace {
QtMessageHandler previousHandler = nullptr;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::string where = context.file ? std::string(context.file) + ":" + std::to_string(context.line) : std::string();
    onToolkitError(message.toStdString(), where);
  }
  if (previousHandler) previousHandler(type, context, message);
}

void onTerminate() {
  std::string error = "terminate called";
  if (auto e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      error = ex.what();
    } catch (...) {
      error = "unknown exception";
    }
  }
  recordError(error, "", true);
  std::abort();
}
}  // namespace

void install() {
  previousHandler = qInstallMessageHandler(messageHandler);
  std::set_terminate(onTerminate);
}

}  // namespace vt::error_handlers
