#pragma once
// Walks over action trees: the trees on a node's triggers, the trees an
// action holds in its arguments, and the mending of a tree.
//
// The walks only read. Keys that a tree lacks are given by the editing
// operations at the end (`ensureActionKeys`, `sanitize`), derived from the
// tree's content, so every collaborator derives the same keys.

#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include <google/protobuf/repeated_field.h>

namespace vantrel {
class VtAction;
class VtActionNode;
class VtConditionActions;
class VtIdentifier;
class VtLoopAction;
class VtNode;
class VtParallelActions;
class VtTriggerActions;
}  // namespace vantrel

namespace vt {

// One tree, depth first, each node before what hangs below it.
std::vector<const vantrel::VtActionNode*> allActionNodes(const vantrel::VtActionNode& root, bool includeLegacy = false);
std::vector<vantrel::VtActionNode*> allActionNodes(vantrel::VtActionNode& root, bool includeLegacy = false);
// Actions of one tree; with `includeNested`, each followed by the actions nested in it.
std::vector<const vantrel::VtAction*> allActions(const vantrel::VtActionNode& root, bool includeLegacy = false,
                                                 bool includeNested = true);
bool isGhost(const vantrel::VtActionNode& node);
bool isDisabled(const vantrel::VtActionNode& node);
std::vector<const vantrel::VtParallelActions*> allParallelActions(const vantrel::VtActionNode& root);
std::vector<const vantrel::VtLoopAction*> allLoopActions(const vantrel::VtActionNode& root);
std::vector<const vantrel::VtConditionActions*> allConditionalActions(const vantrel::VtActionNode& root);

// Trees on a node's triggers.
struct NodeActionsOptions {
  bool includeForms = false;
  bool includeLegacy = false;
  bool includeNested = true;
  std::optional<std::set<int>> triggerTypes;  // VtActionTriggerType values
};
std::vector<const vantrel::VtAction*> allActions(const vantrel::VtNode& node, const NodeActionsOptions& options = {});
std::vector<const vantrel::VtActionNode*> allActionNodes(const vantrel::VtNode& node, bool includeLegacy = false);
const vantrel::VtTriggerActions* getActionsForTriggerType(
    const vantrel::VtNode& node, int triggerType, const std::optional<std::vector<std::int64_t>>& keyboardKeys = {},
    const vantrel::VtIdentifier* parameterIdentifier = nullptr);

// Trees an action holds in its arguments.
std::vector<const vantrel::VtAction*> allActionsOfAction(const vantrel::VtAction& action, bool includeNested = true,
                                                         bool includeSelf = true);
// Each held tree's nodes once, in order of first appearance.
std::vector<const vantrel::VtActionNode*> allActionNodesOfAction(const vantrel::VtAction& action);
const vantrel::VtTriggerActions* getActionsForTriggerType(const vantrel::VtAction& action, int triggerType,
                                                          const vantrel::VtIdentifier* identifier);

// Editing: gives every action and control-flow block of the tree that lacks a
// key one derived from `seed` (for example the owning node's key), its place
// in the walk and its content.
void ensureActionKeys(vantrel::VtActionNode& root, std::string_view seed);
// The same for every tree of a node, seeded from the node's key.
void ensureActionKeys(vantrel::VtNode& node);

// Mends a tree: unique node keys, no branch reached twice; ghost branches
// removed when `clearEmpty`. Missing node keys are derived from content.
void sanitize(vantrel::VtActionNode& root, bool clearEmpty = true);

}  // namespace vt
