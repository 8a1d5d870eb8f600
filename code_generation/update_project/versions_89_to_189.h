#pragma once
// The steps of chain entries 89 to 189, by version.

#include <vector>

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

// The step functions of `version`; empty for a version not filled here.
std::vector<StepFunction> stepsOfVersions89To189(int version);

}  // namespace vt::update_project
