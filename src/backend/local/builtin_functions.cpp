#include "backend/local/builtin_functions.h"

#include "backend/local/local_backend.h"

namespace vt {

void registerBuiltinFunctions(LocalBackend&) {
  // No function families yet; unknown names answer {"success": false, "reason": ...}.
}

}  // namespace vt
