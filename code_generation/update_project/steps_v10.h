#pragma once
// Chain entry of version 10: charts move their look from the line-chart
// settings to the chart-wide fields.

#include <vector>

namespace vt::update_project {

struct UpdateProjectFunctions;

std::vector<UpdateProjectFunctions> steps10();

}  // namespace vt::update_project
