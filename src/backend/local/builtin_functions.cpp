#include "backend/local/builtin_functions.h"

#include "backend/local/functions/account_functions.h"
#include "backend/local/functions/membership_functions.h"
#include "backend/local/local_backend.h"

namespace vt {

void registerBuiltinFunctions(LocalBackend& backend) {
  // Unknown names answer {"success": false, "reason": ...}.
  registerAccountFunctions(backend);
  registerMembershipFunctions(backend);
}

}  // namespace vt
