#pragma once
// Chain entries of versions 6 to 9: built-in variable names, variables to
// the V1 form, typography, button radius, API headers and search flag.

#include <functional>
#include <map>
#include <vector>

namespace vantrel {
class VtNode;
class VtVariable;
}  // namespace vantrel

namespace vt::update_project {

class MigrationInfo;
struct UpdateProjectFunctions;

std::vector<UpdateProjectFunctions> steps6To9();

// Converts one variable of `node` from its legacy form to the V1 form and
// marks it updated; leaves a variable already converted alone.
using VariableToV1Converter =
    std::function<void(MigrationInfo& info, vantrel::VtNode& node, vantrel::VtVariable& variable, bool forUpdateProject)>;
// Converters by variable source (a `VtVariableSource` value). Sources
// without one leave their variables unchanged.
std::map<int, VariableToV1Converter>& variableToV1Converters();

// The variables of `node` (and, with an e-mail sign-up action, those that
// fill the user record) to the V1 form, inner variables first.
void updateNodeVariablesToV1(MigrationInfo& info, vantrel::VtNode& node, bool forUpdateProject = true,
                             bool recurseOnNodes = false);

}  // namespace vt::update_project
