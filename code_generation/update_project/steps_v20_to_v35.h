#pragma once
// Chain entries of versions 20 to 35 (those with steps so far: 20 to 23, 27, 31, 34).

#include <vector>

namespace vt::update_project {

struct UpdateProjectFunctions;

std::vector<UpdateProjectFunctions> steps20To35();

}  // namespace vt::update_project
