#pragma once
// Chain entry 85: page and component parameters keyed by a stable key instead
// of their names, and every pass, variable and callback action that names a
// parameter given that key.

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version85Updates();

}  // namespace vt::update_project
