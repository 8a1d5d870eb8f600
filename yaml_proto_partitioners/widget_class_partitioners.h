#pragma once
// Pages and components, their widget-tree outlines, nodes, triggers, actions
// and action blocks.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "yaml_proto_partitioners/yaml_proto_partitioner.h"

namespace vantrel {
class VtNode;
class VtActionNode;
class VtAction;
class VtTriggerActions;
}  // namespace vantrel
namespace merge {
class VtNodeOutline;
}  // namespace merge

namespace vt {

// Outline conversions; errors are values.
struct NodeOutlineResult {
  std::unique_ptr<merge::VtNodeOutline> outline;
  std::optional<std::string> error;
};
NodeOutlineResult getNodeTreeOutline(const vantrel::VtNode& node);
std::unique_ptr<vantrel::VtNode> fromNodeTreeOutline(const merge::VtNodeOutline& outline);
std::unique_ptr<vantrel::VtNode> getNodeTreeStructure(const vantrel::VtNode& node);

// Every node of a tree, root first, in pre-order.
std::vector<vantrel::VtNode*> allNodes(vantrel::VtNode& root);
// The actions of an action tree in pre-order (the node, its parallel branches,
// true branches, false branch, loop body, follow-up); nested parameter trees not included.
std::vector<vantrel::VtAction*> allActions(vantrel::VtActionNode& root);
// The trigger actions written to files: those with a root action, first of their kind.
std::vector<vantrel::VtTriggerActions*> filterTriggerActions(vantrel::VtNode& node);
// One error per trigger action of the tree that is not written for being a
// later one of its kind, keyed by the file of the one that is.
std::vector<YamlValidationError> droppedTriggerTrees(vantrel::VtNode& root, const std::string& outlineKey);
// Gives every listed action that has no key a key derived from `seed` and its
// position, so that listing the same tree twice gives the same keys.
void assignMissingActionKeys(vantrel::VtNode& root, const std::string& seed);
std::string triggerUniqueKey(const vantrel::VtTriggerActions& trigger);

bool isPageWidgetClass(const Message& project, const std::string& key, const Message& widgetClass);

// The nine partitioners of pages and components, by id; they point at each other.
std::map<std::string, std::unique_ptr<YamlProtoPartitioner>> makeWidgetClassPartitioners();

}  // namespace vt
