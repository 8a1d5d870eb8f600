#pragma once
// Chain entries of versions 11 to 19 (16 only raises the version).

#include <vector>

namespace vt::update_project {

struct UpdateProjectFunctions;

std::vector<UpdateProjectFunctions> steps11To19();

}  // namespace vt::update_project
