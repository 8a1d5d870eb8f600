#pragma once
// Chain entries of versions 11 to 19 (those with steps so far: 11, 14, 15, 19).

#include <vector>

namespace vt::update_project {

struct UpdateProjectFunctions;

std::vector<UpdateProjectFunctions> steps11To19();

}  // namespace vt::update_project
