#pragma once

namespace vt {

class LocalBackend;

// Registers the backend functions and HTTP API endpoints of the local backend into
// backend.functions() and backend.api(). Each family of functions adds its registration here.
void registerBuiltinFunctions(LocalBackend& backend);

}  // namespace vt
