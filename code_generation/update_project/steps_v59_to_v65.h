#pragma once
// Chain entries of versions 59 to 65.

#include <vector>

namespace vt::update_project {

struct StepArgs;
struct UpdateProjectFunctions;

std::vector<UpdateProjectFunctions> steps59To65();

// Moves the callback triggers of custom action calls into the calls'
// arguments, then reads the action list afresh. Run again by version 68.
void updateCustomActionParamsStep(StepArgs& args);

}  // namespace vt::update_project
