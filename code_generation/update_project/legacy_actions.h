#pragma once
// Converts a node's flat legacy action list into one action tree per trigger.

#include <memory>
#include <vector>

namespace vantrel {
class VtAction;
class VtActionNode;
class VtNode;
class VtVariable;
}  // namespace vantrel

namespace vt::update_project {

class MigrationInfo;
struct MigrationEnvironment;

// One group of consecutive actions under one condition (none: unconditional).
struct ConditionActions {
  std::shared_ptr<vantrel::VtVariable> condition;
  std::vector<vantrel::VtAction*> actions;
};

// Keys every legacy action, every action of the trigger trees and every action node that has none.
void addNodeActionKeys(vantrel::VtNode& node, MigrationEnvironment& environment);
void updateActionKeys(MigrationInfo& info, MigrationEnvironment& environment);
void updateLegacyActions(MigrationInfo& info, MigrationEnvironment& environment);
void recursiveUpdateNodeLegacyActions(vantrel::VtNode& node, MigrationEnvironment& environment);
void updateNodeLegacyActions(vantrel::VtNode& node, MigrationEnvironment& environment);

std::vector<ConditionActions> createConditionActions(const std::vector<vantrel::VtAction*>& actions);
vantrel::VtVariable withoutNegation(const vantrel::VtVariable& variable);

}  // namespace vt::update_project
