#include "gen/helpers/trigger_actions.h"

#include "gen/message/equality.h"
#include "gen/message/ordered_map.h"
#include "gen/schema.h"

namespace vt {
namespace {

using vantrel::VtAction;
using vantrel::VtIdentifier;
using vantrel::VtTriggerActions;

bool sameIdentifier(const VtIdentifier& a, const VtIdentifier& b) { return messagesEqual(a, b); }

VtIdentifier identifierWithKey(const std::string& key) {
  VtIdentifier identifier;
  identifier.set_key(key);
  return identifier;
}

Status refused(std::string message) { return Status(MessageError{MessageErrorCode::WrongType, std::move(message), ""}); }

Status noTriggerActions(const std::string& kind) { return refused("no trigger actions for " + kind); }

std::string alertKindName(const vantrel::VtAlertDialogAction& dialog) {
  const auto* oneof = dialog.GetDescriptor()->FindOneofByName("alert");
  const auto* field = dialog.GetReflection()->GetOneofFieldDescriptor(dialog, oneof);
  return field == nullptr ? "notSet" : field->camelcase_name();
}

}  // namespace

std::string actionKindName(const VtAction& action) {
  const auto* oneof = action.GetDescriptor()->FindOneofByName("action");
  const auto* field = action.GetReflection()->GetOneofFieldDescriptor(action, oneof);
  return field == nullptr ? "notSet" : field->camelcase_name();
}

HeldTrees customCallTriggerActionsMap(const vantrel::VtCustomActionCall& call) {
  HeldTrees out;
  for (const auto& entry : call.argument_values().arguments()) {
    if (entry.value().has_action()) out.emplace_back(identifierWithKey(entry.key()), &entry.value().action());
  }
  return out;
}

void customCallAddToTriggerActions(vantrel::VtCustomActionCall& call, const std::string& argumentKey,
                                   const VtTriggerActions& tree) {
  vantrel::VtFunctionCallValues::VtArgument argument;
  *argument.mutable_action() = tree;
  mapPut(call.mutable_argument_values()->mutable_arguments(), argumentKey, std::move(argument));
}

void customCallRemoveTriggerActions(vantrel::VtCustomActionCall& call, const std::string& argumentKey) {
  if (!call.has_argument_values()) return;
  mapErase(call.mutable_argument_values()->mutable_arguments(), argumentKey);
}

HeldTrees passedParametersTriggerActionsMap(const vantrel::VtPassedParameters& passed) {
  HeldTrees out;
  for (const auto& entry : passed.parameter_passes()) {
    if (!entry.value().has_action()) continue;
    const VtIdentifier& identifier = entry.value().param_identifier();
    bool seen = false;
    for (const auto& [existing, tree] : out) seen = seen || sameIdentifier(existing, identifier);
    if (!seen) out.emplace_back(identifier, &entry.value().action());
  }
  return out;
}

void passedParametersAddToTriggerActions(vantrel::VtPassedParameters& passed, const VtIdentifier& identifier,
                                         const VtTriggerActions& tree) {
  if (auto* entry = mapFindMutable(passed.mutable_parameter_passes(), identifier.key())) {
    *entry->mutable_value()->mutable_action() = tree;
  }
}

void passedParametersRemoveTriggerActionsWhere(vantrel::VtPassedParameters& passed, const TriggerActionsTest& test) {
  for (auto& entry : *passed.mutable_parameter_passes()) {
    if (entry.value().has_action() && test(entry.value().action())) entry.mutable_value()->clear_action();
  }
}

HeldTrees streamedResponseTriggerActionsMap(const vantrel::VtStreamedResponseProcessorValue& processor) {
  HeldTrees out;
  auto put = [&out](const VtTriggerActions& tree) {
    const VtIdentifier& identifier = tree.trigger().parameter_identifier();
    for (auto& [existing, stored] : out) {
      if (sameIdentifier(existing, identifier)) {
        stored = &tree;
        return;
      }
    }
    out.emplace_back(identifier, &tree);
  };
  if (processor.has_on_message_action()) put(processor.on_message_action());
  if (processor.has_on_error_action()) put(processor.on_error_action());
  if (processor.has_on_close_action()) put(processor.on_close_action());
  return out;
}

Status streamedResponseAddToTriggerActions(vantrel::VtStreamedResponseProcessorValue& processor,
                                                const VtIdentifier& identifier, const VtTriggerActions& tree) {
  const std::string& name = identifier.name();
  if (name == "onMessage") {
    *processor.mutable_on_message_action() = tree;
  } else if (name == "onError") {
    *processor.mutable_on_error_action() = tree;
  } else if (name == "onClose") {
    *processor.mutable_on_close_action() = tree;
  } else {
    return refused("no StreamResponseProcessorValue trigger actions for " + name);
  }
  return Status();
}

HeldTrees getTriggerActionsMap(const VtAction& action) {
  switch (action.action_case()) {
    case VtAction::kDatabase:
      if (action.database().api_call().has_streamed_response_processor_value()) {
        return streamedResponseTriggerActionsMap(action.database().api_call().streamed_response_processor_value());
      }
      return {};
    case VtAction::kBottomSheet:
      return passedParametersTriggerActionsMap(action.bottom_sheet().passed_parameters());
    case VtAction::kAlertDialog:
      if (action.alert_dialog().has_custom_dialog()) {
        return passedParametersTriggerActionsMap(action.alert_dialog().custom_dialog().passed_parameters());
      }
      return {};
    case VtAction::kCustomAction:
      return customCallTriggerActionsMap(action.custom_action());
    default:
      return {};
  }
}

std::vector<const VtTriggerActions*> getTriggerActions(const VtAction& action) {
  std::vector<const VtTriggerActions*> out;
  for (const auto& [identifier, tree] : getTriggerActionsMap(action)) out.push_back(tree);
  return out;
}

std::vector<VtTriggerActions*> getTriggerActions(VtAction& action) {
  // The trees live in `action`, which the caller may change.
  std::vector<VtTriggerActions*> out;
  for (const auto& [identifier, tree] : getTriggerActionsMap(action)) out.push_back(const_cast<VtTriggerActions*>(tree));
  return out;
}

Status addToTriggerActions(VtAction& action, const VtIdentifier& identifier, const VtTriggerActions& tree) {
  switch (action.action_case()) {
    case VtAction::kAlertDialog:
      if (!action.alert_dialog().has_custom_dialog()) return noTriggerActions(alertKindName(action.alert_dialog()));
      passedParametersAddToTriggerActions(
          *action.mutable_alert_dialog()->mutable_custom_dialog()->mutable_passed_parameters(), identifier, tree);
      return Status();
    case VtAction::kCustomAction:
      customCallAddToTriggerActions(*action.mutable_custom_action(), identifier.key(), tree);
      return Status();
    case VtAction::kBottomSheet:
      passedParametersAddToTriggerActions(*action.mutable_bottom_sheet()->mutable_passed_parameters(), identifier,
                                          tree);
      return Status();
    case VtAction::kDatabase:
      if (!action.database().api_call().has_streamed_response_processor_value()) {
        return refused("the API call has no streamed response to hold trigger actions");
      }
      return streamedResponseAddToTriggerActions(
          *action.mutable_database()->mutable_api_call()->mutable_streamed_response_processor_value(), identifier,
          tree);
    default:
      return noTriggerActions(actionKindName(action));
  }
}

Status removeTriggerActionsWhere(VtAction& action, const TriggerActionsTest& test) {
  switch (action.action_case()) {
    case VtAction::kAlertDialog:
      if (!action.alert_dialog().has_custom_dialog()) return noTriggerActions(alertKindName(action.alert_dialog()));
      if (action.alert_dialog().custom_dialog().has_passed_parameters()) {
        passedParametersRemoveTriggerActionsWhere(
            *action.mutable_alert_dialog()->mutable_custom_dialog()->mutable_passed_parameters(), test);
      }
      return Status();
    case VtAction::kCustomAction: {
      std::vector<std::string> keys;
      for (const auto& [identifier, tree] : customCallTriggerActionsMap(action.custom_action())) {
        if (test(*tree)) keys.push_back(tree->trigger().parameter_identifier().key());
      }
      for (const auto& key : keys) customCallRemoveTriggerActions(*action.mutable_custom_action(), key);
      return Status();
    }
    case VtAction::kBottomSheet:
      if (action.bottom_sheet().has_passed_parameters()) {
        passedParametersRemoveTriggerActionsWhere(*action.mutable_bottom_sheet()->mutable_passed_parameters(), test);
      }
      return Status();
    case VtAction::kDatabase: {
      if (!action.database().api_call().has_streamed_response_processor_value()) return Status();
      auto* processor = action.mutable_database()->mutable_api_call()->mutable_streamed_response_processor_value();
      for (VtTriggerActions* tree : {processor->has_on_message_action() ? processor->mutable_on_message_action() : nullptr,
                                     processor->has_on_error_action() ? processor->mutable_on_error_action() : nullptr,
                                     processor->has_on_close_action() ? processor->mutable_on_close_action() : nullptr}) {
        if (tree != nullptr && test(*tree)) tree->Clear();
      }
      return Status();
    }
    default:
      return noTriggerActions(actionKindName(action));
  }
}

}  // namespace vt
