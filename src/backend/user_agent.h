#pragma once

#include <string>

namespace vt {

// How the desktop editor names itself to the backend: "Vantrel-Desktop-" and the platform it runs
// on ("Linux", "Mac", "Windows").
std::string userAgent();

}  // namespace vt
