#pragma once
// Chain entries of versions 20 to 35 (with steps so far: 20 to 25, 27 to 29, 31, 34).

#include <vector>

namespace vt::update_project {

struct UpdateProjectFunctions;

std::vector<UpdateProjectFunctions> steps20To35();

}  // namespace vt::update_project
