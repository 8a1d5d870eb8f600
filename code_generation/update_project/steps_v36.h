#pragma once
// Chain entry of version 36: widget classes keyed by their root node's key,
// and every pointer to a page or component by name given its key.

#include <vector>

namespace vt::update_project {

struct UpdateProjectFunctions;

std::vector<UpdateProjectFunctions> steps36();

}  // namespace vt::update_project
