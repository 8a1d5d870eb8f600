#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vt {

// The three error handlers of start-up. None of them stops the program.
namespace error_handlers {

// Errors that nothing caught: recorded as not fatal, printed; answers true (handled).
bool onUncaughtError(const std::string& error, const std::string& stack);
// An error message of the main thread's error listener: [error text, ..., stack text or none].
void onMainThreadErrorMessage(const std::vector<std::optional<std::string>>& message);
// A widget (toolkit) error report. Texts containing "minified:bM" are ignored entirely.
void onToolkitError(const std::string& exceptionText, const std::string& stack);

// Installs the handlers: Qt's critical and fatal messages become toolkit errors, and
// std::terminate records a fatal error before the process ends.
void install();

}  // namespace error_handlers
}  // namespace vt
