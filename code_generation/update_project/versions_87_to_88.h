#pragma once
// Chain entries 87 and 88: app-state field keys and their references, pinned
// drop-downs on enterprise builds, border radius and padding kinds, and
// swipeable stacks whose cards are wrapped in placeholders.

#include <vector>

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

std::vector<UpdateProjectFunctions> versions87To88();

}  // namespace vt::update_project
