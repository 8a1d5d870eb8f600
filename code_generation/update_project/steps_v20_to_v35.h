#pragma once
// Chain entries of versions 20 to 35, one step each.

#include <vector>

namespace vt::update_project {

struct UpdateProjectFunctions;

std::vector<UpdateProjectFunctions> steps20To35();

}  // namespace vt::update_project
