#include "backend/user_agent.h"

#include <QtGlobal>

namespace vt {

std::string userAgent() {
#if defined(Q_OS_MACOS)
  return "Vantrel-Desktop-Mac";
#elif defined(Q_OS_WIN)
  return "Vantrel-Desktop-Windows";
#else
  return "Vantrel-Desktop-Linux";
#endif
}

}  // namespace vt
