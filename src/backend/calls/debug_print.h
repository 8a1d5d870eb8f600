#pragma once

#include <functional>
#include <string>

namespace vt {

// Debug lines of the editor. They are printed only when the sink allows it (admin users);
// the start-up installs the sink. Callers never pass secrets or request bodies.
using DebugSink = std::function<void(const std::string& line)>;
void setDebugSink(DebugSink sink);
void printD(const std::string& message);

}  // namespace vt
