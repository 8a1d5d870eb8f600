#pragma once
// Chain entries 78 to 84: duplicated translation and request manager keys
// repaired, image types, navigation bar icon sizes, Android permission names,
// non-blocking flags moved onto actions, date-picker theme defaults.

#include <vector>

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

std::vector<UpdateProjectFunctions> versions78To84();

}  // namespace vt::update_project
