#pragma once
// What the editor says when it cannot open its data folder at start-up.
#include <QString>

#include "backend/backend_error.h"

class QWidget;

namespace vt {

// The message for a failed start: the error, the folder it concerns and what the user can do.
QString startupFailureText(const QString& backendFolder, const BackendError& error);

// Prints the message on standard error and shows it in a window until it is closed.
void reportStartupFailure(const QString& backendFolder, const BackendError& error);

}  // namespace vt
