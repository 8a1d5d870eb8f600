#pragma once
// Walks over action trees: the action nodes of a tree, the actions of a node's
// triggers, and the trees an action holds in its action parameters.

#include <vector>

#include "gen/schema.h"

namespace vt {

// The kind of an action: its oneof case.
using ActionKind = vantrel::VtAction::ActionCase;

// The nodes of one tree, each before the nodes below it.
void collectActionNodes(const vantrel::VtActionNode& root, std::vector<const vantrel::VtActionNode*>& out);
// The trees held in an action's parameters (callbacks passed to pages, components,
// custom code), outermost first.
std::vector<const vantrel::VtTriggerActions*> actionParameterTrees(const vantrel::VtAction& action);
// The actions of one tree; with `includeNested`, each followed by the actions in its parameters.
void collectActions(const vantrel::VtActionNode& root, bool includeNested, std::vector<const vantrel::VtAction*>& out);
// The action and every action nested in its parameters, the action first.
std::vector<const vantrel::VtAction*> actionWithNestedActions(const vantrel::VtAction& action);
// The action nodes inside an action's parameters.
std::vector<const vantrel::VtActionNode*> actionParameterActionNodes(const vantrel::VtAction& action);

// Every action of a node's triggers.
std::vector<const vantrel::VtAction*> nodeActions(const vantrel::VtNode& node, bool includeNested = true);
// Every action node of a node's triggers (not those in action parameters).
std::vector<const vantrel::VtActionNode*> nodeActionNodes(const vantrel::VtNode& node);
// The actions of an action block, nested ones included.
std::vector<const vantrel::VtAction*> actionComponentActions(const vantrel::VtActionComponent& block);
std::vector<const vantrel::VtActionNode*> actionComponentActionNodes(const vantrel::VtActionComponent& block);

// Node kinds.
bool isComponentInstance(const vantrel::VtNode& node);
bool isPageRoot(const vantrel::VtNode& node);
// A node that generates its children from data.
bool generatesChildren(const vantrel::VtNode& node);

}  // namespace vt
