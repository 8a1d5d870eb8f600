// The action index: action blocks, actions with action parameters, the infos of
// one pass over the project's nodes.
#include <algorithm>

#include "code_generation/utils/project_info.h"

namespace vt {

bool passesActionParamTest(const vantrel::VtAction& action, ActionKind kind) {
  switch (kind) {
    case vantrel::VtAction::kAlertDialog:
      return action.has_alert_dialog() && action.alert_dialog().has_custom_dialog();
    case vantrel::VtAction::kBottomSheet:
      return action.has_bottom_sheet();
    case vantrel::VtAction::kCustomAction:
      return action.has_custom_action();
    case vantrel::VtAction::kDatabase:
      return action.has_database() && action.database().has_api_call();
    default:
      return false;
  }
}

void ProjectInfo::buildActionComponentMaps() {
  actionComponentMap_.clear();
  actionComponentWidgetClassMap_.clear();
  for (const auto& block : project_->app_state().action_components_config().action_components())
    actionComponentMap_.put(block.identifier().key(), &block);
  for (const auto& entry : project_->widget_classes()) {
    for (const auto& block : entry.value().class_model().action_components_config().action_components()) {
      actionComponentMap_.put(block.identifier().key(), &block);
      actionComponentWidgetClassMap_.put(block.identifier().key(), &entry.value());
    }
  }
  for (const auto& block :
       project_->app_settings().library_settings().library_action_components_config().action_components())
    actionComponentMap_.put(block.identifier().key(), &block);
}

void ProjectInfo::buildActionsWithActionParamMap() {
  // Each class's nodes contribute the entries gathered while its node maps were
  // built, so a refresh of one class does not walk the others.
  actionsWithActionParamMap_.clear();
  for (int k = 0; k < kActionParamKindCount; ++k) {
    for (const auto& entry : project_->widget_classes()) {
      const ClassNodes* classNodes = classNodes_[0].find(entry.key());
      if (!classNodes) continue;
      for (const ActionParamEntry& item : classNodes->actionParams[k])
        actionsWithActionParamMap_.put(item.actionKey, ActionContext::fromAction(*item.action, nullptr, item.node));
    }
    for (const auto& [blockKey, block] : actionComponentMap_) {
      const vantrel::VtNode* root = nullptr;
      if (const vantrel::VtWidgetClass* const* declaring = actionComponentWidgetClassMap_.find(blockKey))
        root = &(*declaring)->node();
      for (const vantrel::VtAction* action : actionComponentActions(*block))
        if (passesActionParamTest(*action, kActionParamKinds[k]))
          actionsWithActionParamMap_.put(action->key(), ActionContext::fromAction(*action, block, root));
    }
  }
}

NodeRequestAndActionInfos::NodeRequestAndActionInfos(const ProjectInfo& index) {
  for (const vantrel::VtNode* node : index.allNodes()) {
    widgetTypesPresent[node->type()] = true;
    if (node->trigger_actions_size() > 0) {
      for (const vantrel::VtAction* action : nodeActions(*node, true)) {
        const ActionKind kind = action->action_case();
        actionsMap.put(action->key(), action);
        actionTypeToNodes[kind].push_back(node);
        actionTypeToActions[kind].push_back(action);
        if (action->has_auth()) authActions.push_back(action);
      }
    }
    if (node->has_database_request()) {
      const auto& request = node->database_request();
      if (request.has_firestore()) firestoreQueryNodes.push_back(node);
      const auto& settings = request.request_manager_settings();
      if (settings.use_request_manager() && !settings.manager_identifier().key().empty())
        requestManagerNodes[settings.manager_identifier().key()].push_back(node);
    }
  }
  for (const vantrel::VtActionComponent* block : index.allActionComponents()) {
    for (const vantrel::VtAction* action : actionComponentActions(*block)) {
      const ActionKind kind = action->action_case();
      actionsMap.put(action->key(), action);
      actionTypeToActionComponent[kind].push_back(block);
      actionTypeToActions[kind].push_back(action);
    }
  }
  indexActionNodes(index);
  // The manager's original node first.
  for (auto& [managerKey, nodes] : requestManagerNodes) {
    const vantrel::VtDatabaseRequestManager* manager = nullptr;
    auto search = [&](const auto& managers) {
      for (const auto& candidate : managers)
        if (candidate.identifier().key() == managerKey) manager = &candidate;
    };
    search(index.project().app_state().database_request_managers());
    if (!manager && !nodes.empty())
      if (const vantrel::VtWidgetClass* owner = index.containingWidgetClass(nodes.front()->key()))
        search(owner->class_model().database_request_managers());
    if (!manager) continue;
    const std::string& original = manager->original_node_key_ref().key();
    std::stable_sort(nodes.begin(), nodes.end(), [&](const vantrel::VtNode* a, const vantrel::VtNode* b) {
      return (a->key() == original) > (b->key() == original);
    });
  }
}

void NodeRequestAndActionInfos::indexActionNodes(const ProjectInfo& index) {
  actionNodesMap.clear();
  for (const vantrel::VtActionNode* actionNode : index.allActionNodes())
    if (!actionNode->key().empty()) actionNodesMap.put(actionNode->key(), actionNode);
}

const NodeRequestAndActionInfos& ProjectInfo::nodeRequestAndActionInfos() const {
  if (!infos_) infos_ = std::make_unique<NodeRequestAndActionInfos>(*this);
  return *infos_;
}

const vantrel::VtAction* ProjectInfo::getAction(std::optional<std::string_view> key) const {
  if (!key) return nullptr;
  const auto* found = actionsMap().find(*key);
  return found ? *found : nullptr;
}

const vantrel::VtActionNode* ProjectInfo::getActionNode(std::string_view key) const {
  const auto* found = actionNodesMap().find(key);
  return found ? *found : nullptr;
}

std::vector<const vantrel::VtActionNode*> ProjectInfo::allActionNodes() const {
  std::vector<const vantrel::VtActionNode*> out;
  for (const vantrel::VtNode* node : allNodes())
    if (node->trigger_actions_size() > 0)
      for (const auto* actionNode : nodeActionNodes(*node)) out.push_back(actionNode);
  for (const auto& [key, block] : actionComponentMap_)
    for (const auto* actionNode : actionComponentActionNodes(*block)) out.push_back(actionNode);
  for (const auto& [key, context] : actionsWithActionParamMap_)
    if (context.action)
      for (const auto* actionNode : actionParameterActionNodes(*context.action)) out.push_back(actionNode);
  return out;
}

std::vector<const vantrel::VtActionComponent*> ProjectInfo::allActionComponents() const {
  std::vector<const vantrel::VtActionComponent*> out;
  out.reserve(actionComponentMap_.size());
  for (const auto& [key, block] : actionComponentMap_) out.push_back(block);
  return out;
}

const vantrel::VtActionComponent* ProjectInfo::actionComponent(std::optional<std::string_view> key) const {
  if (!key) return nullptr;
  const auto* found = actionComponentMap_.find(*key);
  return found ? *found : nullptr;
}

const vantrel::VtWidgetClass* ProjectInfo::actionComponentWidgetClass(const vantrel::VtActionComponent* block) const {
  if (!block) return nullptr;
  const auto* found = actionComponentWidgetClassMap_.find(block->identifier().key());
  return found ? *found : nullptr;
}

const vantrel::VtAction* ProjectInfo::actionWithActionParam(std::optional<std::string_view> key) const {
  if (!key) return nullptr;
  const ActionContext* context = actionsWithActionParamMap_.find(*key);
  return context ? context->action : nullptr;
}

bool ProjectInfo::projectHasAction(ActionKind kind) const {
  const auto& nodes = actionTypeToNodes();
  auto n = nodes.find(kind);
  if (n != nodes.end() && !n->second.empty()) return true;
  const auto& blocks = actionTypeToActionComponent();
  auto b = blocks.find(kind);
  return b != blocks.end() && !b->second.empty();
}

NodeList ProjectInfo::getContainingClassNodesWithAction(const vantrel::VtNode* node, ActionKind kind) const {
  if (!node) return {};
  const vantrel::VtNode* root = containingClass(node->key());
  if (!root) return {};
  if (!classActionNodesCache_) classActionNodesCache_.emplace();
  auto it = classActionNodesCache_->find(root->key());
  if (it == classActionNodesCache_->end()) {
    std::map<ActionKind, NodeList> byKind;
    for (const vantrel::VtNode* classNode : descendents(root)) {
      std::set<ActionKind> kinds;
      for (const vantrel::VtAction* action : nodeActions(*classNode, true)) kinds.insert(action->action_case());
      for (ActionKind k : kinds) byKind[k].push_back(classNode);
    }
    it = classActionNodesCache_->emplace(root->key(), std::move(byKind)).first;
  }
  auto found = it->second.find(kind);
  return found == it->second.end() ? NodeList{} : found->second;
}

std::vector<const vantrel::VtAction*> ProjectInfo::allDescendentActions(const vantrel::VtNode& node,
                                                                        bool includeNested) const {
  std::vector<const vantrel::VtAction*> out = nodeActions(node, includeNested);
  for (const auto& child : node.children()) {
    auto childActions = allDescendentActions(child, includeNested);
    out.insert(out.end(), childActions.begin(), childActions.end());
  }
  return out;
}

std::vector<const vantrel::VtAnimation*> ProjectInfo::allDescendentAnimations(const vantrel::VtNode& node) const {
  std::vector<const vantrel::VtAnimation*> out;
  for (const auto& animation : node.animations()) out.push_back(&animation);
  for (const auto& child : node.children()) {
    auto childAnimations = allDescendentAnimations(child);
    out.insert(out.end(), childAnimations.begin(), childAnimations.end());
  }
  return out;
}

const vantrel::VtProjectWalkthrough* ProjectInfo::getWalkthrough(const vantrel::VtIdentifier& identifier) const {
  for (const auto& walkthrough : project_->walkthroughs().walkthroughs())
    if (walkthrough.identifier().key() == identifier.key()) return &walkthrough;
  return nullptr;
}

const std::unordered_set<std::string>& ProjectInfo::nodeKeysWithFindByKeyTests() const {
  if (!nodeKeysWithFindByKeyTests_) {
    nodeKeysWithFindByKeyTests_.emplace();
    // Every by-key finder anywhere in the tests, nested finders included.
    std::function<void(const google::protobuf::Message&)> visit = [&](const google::protobuf::Message& message) {
      if (message.GetDescriptor() == vantrel::VtTestFinder::ByNodeKey::descriptor()) {
        nodeKeysWithFindByKeyTests_->insert(static_cast<const vantrel::VtTestFinder::ByNodeKey&>(message).key());
        return;
      }
      const auto* reflection = message.GetReflection();
      std::vector<const google::protobuf::FieldDescriptor*> fields;
      reflection->ListFields(message, &fields);
      for (const auto* field : fields) {
        if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
        if (field->is_repeated()) {
          for (int i = 0; i < reflection->FieldSize(message, field); ++i)
            visit(reflection->GetRepeatedMessage(message, field, i));
        } else {
          visit(reflection->GetMessage(message, field));
        }
      }
    };
    visit(project_->tests());
  }
  return *nodeKeysWithFindByKeyTests_;
}

}  // namespace vt
