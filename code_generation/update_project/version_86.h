#pragma once
// Chain entry 86: node, action and action component keys held as plain texts
// become reference messages.

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version86Updates();

}  // namespace vt::update_project
