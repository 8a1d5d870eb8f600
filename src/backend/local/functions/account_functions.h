#pragma once

namespace vt {

class LocalBackend;

// Account functions and HTTP endpoints of the local backend: user settings, e-mail copy,
// API tokens, sessions, the event log, sign-in configuration and password-reset messages.
void registerAccountFunctions(LocalBackend& backend);

}  // namespace vt
