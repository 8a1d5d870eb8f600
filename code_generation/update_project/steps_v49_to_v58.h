#pragma once
// Chain entries of versions 49 to 58, and the conditional-action conversion
// that node insertion reuses.

#include <vector>

namespace vantrel {
class VtNode;
}  // namespace vantrel

namespace vt::update_project {

struct UpdateProjectFunctions;

std::vector<UpdateProjectFunctions> steps49To58();

// Turns each single-branch conditional action of the node's triggers into
// the list form.
void updateNodeConditionalActions(vantrel::VtNode& node);
// The same on the node and every node below it, parents first.
void recursivelyUpdateNodeConditionalActions(vantrel::VtNode& node);

}  // namespace vt::update_project
