#pragma once
// Wraps a step body that cannot fail as a chain step.

#include <functional>
#include <utility>
#include <vector>

#include "code_generation/update_project/update_project.h"

namespace vt::update_project {

inline StepFunction alwaysSucceeds(std::function<void(StepArgs&)> body) {
  return [body = std::move(body)](StepArgs& args) {
    body(args);
    return StepOutcome{};
  };
}

inline UpdateProjectFunctions singleStepEntry(int version, std::function<void(StepArgs&)> body) {
  UpdateProjectFunctions entry;
  entry.version = version;
  entry.functions = {alwaysSucceeds(std::move(body))};
  return entry;
}

inline UpdateProjectFunctions stepsEntry(int version, std::vector<StepFunction> functions) {
  UpdateProjectFunctions entry;
  entry.version = version;
  entry.functions = std::move(functions);
  return entry;
}

}  // namespace vt::update_project
