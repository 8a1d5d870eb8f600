#pragma once
// Chain entry 97: keys for the nested parameters of callback parameters and
// action-input variables that point at them by key.

#include <vector>

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

UpdateProjectFunctions version97Updates();

void updateActionInputsAndVariables(MigrationInfo& info, std::vector<vantrel::VtVariable*>& variables,
                                    std::vector<vantrel::VtAction*>& actions);

}  // namespace vt::update_project
