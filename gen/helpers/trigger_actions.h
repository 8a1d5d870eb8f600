#pragma once
// The action trees that an action holds in its arguments: a custom action's
// callbacks, the action parameters passed to a bottom sheet or a custom
// dialog, and the three trees of a streamed API response.
//
// Reading never writes: a holder that is absent reads as holding nothing.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gen/message/result.h"

namespace vantrel {
class VtAction;
class VtCustomActionCall;
class VtIdentifier;
class VtPassedParameters;
class VtStreamedResponseProcessorValue;
class VtTriggerActions;
}  // namespace vantrel

namespace vt {

// Held trees in order, each under the identifier of the parameter holding it.
// The trees are the stored ones, not copies.
using HeldTrees = std::vector<std::pair<vantrel::VtIdentifier, const vantrel::VtTriggerActions*>>;
using TriggerActionsTest = std::function<bool(const vantrel::VtTriggerActions&)>;

HeldTrees getTriggerActionsMap(const vantrel::VtAction& action);
std::vector<const vantrel::VtTriggerActions*> getTriggerActions(const vantrel::VtAction& action);
std::vector<vantrel::VtTriggerActions*> getTriggerActions(vantrel::VtAction& action);
// Stores a copy of `tree` in the holder of the action's kind.
Status addToTriggerActions(vantrel::VtAction& action, const vantrel::VtIdentifier& identifier,
                                const vantrel::VtTriggerActions& tree);
Status removeTriggerActionsWhere(vantrel::VtAction& action, const TriggerActionsTest& test);

// "notSet" when no kind is chosen; otherwise the kind's field name, e.g. "navigate".
std::string actionKindName(const vantrel::VtAction& action);

HeldTrees customCallTriggerActionsMap(const vantrel::VtCustomActionCall& call);
void customCallAddToTriggerActions(vantrel::VtCustomActionCall& call, const std::string& argumentKey,
                                   const vantrel::VtTriggerActions& tree);
void customCallRemoveTriggerActions(vantrel::VtCustomActionCall& call, const std::string& argumentKey);

HeldTrees passedParametersTriggerActionsMap(const vantrel::VtPassedParameters& passed);
// Only a parameter that already has a pass can take a tree.
void passedParametersAddToTriggerActions(vantrel::VtPassedParameters& passed, const vantrel::VtIdentifier& identifier,
                                         const vantrel::VtTriggerActions& tree);
void passedParametersRemoveTriggerActionsWhere(vantrel::VtPassedParameters& passed, const TriggerActionsTest& test);

HeldTrees streamedResponseTriggerActionsMap(const vantrel::VtStreamedResponseProcessorValue& processor);
Status streamedResponseAddToTriggerActions(vantrel::VtStreamedResponseProcessorValue& processor,
                                                const vantrel::VtIdentifier& identifier,
                                                const vantrel::VtTriggerActions& tree);

}  // namespace vt
