#pragma once
// Chain entries of versions 66 to 77.

#include <vector>

namespace vt::update_project {

struct UpdateProjectFunctions;

std::vector<UpdateProjectFunctions> steps66To77();

}  // namespace vt::update_project
