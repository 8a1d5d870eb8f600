#include "yaml_proto_partitioners/widget_class_partitioners.h"

#include <unordered_map>
#include <unordered_set>

#include "gen/helpers/keyboard_keys.h"
#include "gen/message/message.h"
#include "gen/schema.h"
#include "gen/services/service_messages.h"
#include "yaml_proto_partitioners/section_partitioners.h"
#include "yaml_proto_partitioners/yaml_message.h"

namespace vt {

using google::protobuf::FieldDescriptor;
using vantrel::VtAction;
using vantrel::VtActionNode;
using vantrel::VtNode;
using merge::VtNodeOutline;
using vantrel::VtTriggerActions;
using vantrel::VtWidgetClass;

// ---------------------------------------------------------------- outline

namespace {

NodeOutlineResult outlineOf(const VtNode& node, std::unordered_map<std::string, const VtNodeOutline*>& seen,
                            std::vector<std::unique_ptr<VtNodeOutline>>& keepAlive) {
  if (auto it = seen.find(node.key()); it != seen.end()) {
    return {std::make_unique<VtNodeOutline>(*it->second), std::nullopt};
  }
  auto outline = std::make_unique<VtNodeOutline>();
  outline->set_key(node.key());
  std::unordered_map<std::string, std::string> slotOf;
  for (const auto& entry : node.child_property_map()) {
    for (const auto& ref : entry.value().key_refs()) slotOf[ref.key()] = entry.key();
  }
  const auto* type = VtNodeOutline::descriptor();
  const auto* reflection = outline->GetReflection();
  for (const VtNode& child : node.children()) {
    NodeOutlineResult childOutline = outlineOf(child, seen, keepAlive);
    if (childOutline.error) return childOutline;
    auto slot = slotOf.find(child.key());
    if (slot == slotOf.end()) {
      *outline->add_children() = std::move(*childOutline.outline);
      continue;
    }
    const FieldDescriptor* field = nullptr;
    if (auto tag = findTagByJsonName(*type, slot->second)) field = type->FindFieldByNumber(*tag);
    if (field == nullptr || slot->second == "key" || slot->second == "children") {
      return {nullptr, "Field " + slot->second + " not found in VtNodeOutline when converting child property map."};
    }
    if (field->is_repeated()) {
      reflection->AddMessage(outline.get(), field)->CopyFrom(*childOutline.outline);
    } else if (!reflection->HasField(*outline, field)) {
      reflection->MutableMessage(outline.get(), field)->CopyFrom(*childOutline.outline);
    } else {
      return {nullptr, "Field " + slot->second + " is a singular VtNodeOutline and already has a value."};
    }
  }
  seen[node.key()] = outline.get();
  keepAlive.push_back(std::make_unique<VtNodeOutline>(*outline));
  seen[node.key()] = keepAlive.back().get();
  return {std::move(outline), std::nullopt};
}

}  // namespace

NodeOutlineResult getNodeTreeOutline(const VtNode& node) {
  std::unordered_map<std::string, const VtNodeOutline*> seen;
  std::vector<std::unique_ptr<VtNodeOutline>> keepAlive;
  return outlineOf(node, seen, keepAlive);
}

std::unique_ptr<VtNode> fromNodeTreeOutline(const VtNodeOutline& outline) {
  auto node = std::make_unique<VtNode>();
  node->set_key(outline.key());
  for (const VtNodeOutline& child : outline.children()) *node->add_children() = std::move(*fromNodeTreeOutline(child));
  const auto* type = VtNodeOutline::descriptor();
  const auto* reflection = outline.GetReflection();
  for (int i = 0; i < type->field_count(); ++i) {
    const FieldDescriptor* field = type->field(i);
    if (field->json_name() == "children" || field->json_name() == "key") continue;
    std::vector<const VtNodeOutline*> slotted;
    if (field->is_repeated()) {
      for (int j = 0; j < reflection->FieldSize(outline, field); ++j) {
        slotted.push_back(static_cast<const VtNodeOutline*>(&reflection->GetRepeatedMessage(outline, field, j)));
      }
    } else if (reflection->HasField(outline, field)) {
      slotted.push_back(static_cast<const VtNodeOutline*>(&reflection->GetMessage(outline, field)));
    }
    if (slotted.empty()) continue;
    vantrel::VtChildrenKeys keys;
    for (const VtNodeOutline* child : slotted) keys.add_key_refs()->set_key(child->key());
    mapPut(node->mutable_child_property_map(), field->json_name(), std::move(keys));
    for (const VtNodeOutline* child : slotted) *node->add_children() = std::move(*fromNodeTreeOutline(*child));
  }
  return node;
}

namespace {

std::unique_ptr<VtNode> structureOf(const VtNode& node, std::unordered_map<std::string, const VtNode*>& seen,
                                    std::vector<std::unique_ptr<VtNode>>& keepAlive) {
  if (auto it = seen.find(node.key()); it != seen.end()) return std::make_unique<VtNode>(*it->second);
  auto skeleton = std::make_unique<VtNode>();
  skeleton->set_key(node.key());
  if (node.child_property_map_size() > 0) *skeleton->mutable_child_property_map() = node.child_property_map();
  for (const VtNode& child : node.children()) *skeleton->add_children() = std::move(*structureOf(child, seen, keepAlive));
  keepAlive.push_back(std::make_unique<VtNode>(*skeleton));
  seen[node.key()] = keepAlive.back().get();
  return skeleton;
}

}  // namespace

std::unique_ptr<VtNode> getNodeTreeStructure(const VtNode& node) {
  std::unordered_map<std::string, const VtNode*> seen;
  std::vector<std::unique_ptr<VtNode>> keepAlive;
  return structureOf(node, seen, keepAlive);
}

std::vector<VtNode*> allNodes(VtNode& root) {
  std::vector<VtNode*> out;
  std::vector<VtNode*> stack{&root};
  while (!stack.empty()) {
    VtNode* node = stack.back();
    stack.pop_back();
    out.push_back(node);
    for (int i = node->children_size() - 1; i >= 0; --i) stack.push_back(node->mutable_children(i));
  }
  return out;
}

std::vector<VtAction*> allActions(VtActionNode& root) {
  std::vector<VtAction*> out;
  std::vector<VtActionNode*> stack{&root};
  while (!stack.empty()) {
    VtActionNode* node = stack.back();
    stack.pop_back();
    if (node->has_action()) out.push_back(node->mutable_action());
    // Pushed in reverse of the visiting order.
    std::vector<VtActionNode*> next;
    if (node->has_parallel_actions()) {
      for (auto& branch : *node->mutable_parallel_actions()->mutable_actions()) next.push_back(&branch);
    }
    if (node->has_condition_actions()) {
      auto* condition = node->mutable_condition_actions();
      for (auto& branch : *condition->mutable_true_actions()) {
        if (branch.has_true_action()) next.push_back(branch.mutable_true_action());
      }
      if (condition->has_false_action()) next.push_back(condition->mutable_false_action());
    }
    if (node->has_loop_action() && node->loop_action().has_action()) next.push_back(node->mutable_loop_action()->mutable_action());
    if (node->has_follow_up_action()) next.push_back(node->mutable_follow_up_action());
    for (auto it = next.rbegin(); it != next.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

namespace {

// Two trigger actions of one kind are written once.
std::string triggerKind(const VtTriggerActions& trigger) {
  const auto& t = trigger.trigger();
  if (t.trigger_type() == vantrel::CALLBACK) return "C:" + t.parameter_identifier().key();
  if (t.trigger_type() == vantrel::ON_SHORTCUT_PRESS) {
    std::string kind = "S:";
    for (int64_t code : t.shortcut_info().keyboard_keys()) kind += std::to_string(code) + ",";
    return kind;
  }
  return "T:" + std::to_string(t.trigger_type());
}

ActionTriggerId triggerIdOf(const vantrel::VtActionTrigger& t) {
  ActionTriggerId id;
  id.triggerType = t.trigger_type();
  if (t.trigger_type() == vantrel::CALLBACK) id.parameterKey = t.parameter_identifier().key();
  if (t.trigger_type() == vantrel::ON_SHORTCUT_PRESS) {
    id.keyboardKeys = std::vector<int64_t>(t.shortcut_info().keyboard_keys().begin(), t.shortcut_info().keyboard_keys().end());
  }
  return id;
}

// FNV-1a, stable across runs and machines.
uint64_t stableHash(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

std::string triggerUniqueKey(const VtTriggerActions& trigger) {
  return ActionTriggerPartitionedFileIdParser::textOfTrigger(triggerIdOf(trigger.trigger()));
}

std::vector<VtTriggerActions*> filterTriggerActions(VtNode& node) {
  std::vector<VtTriggerActions*> out;
  std::unordered_set<std::string> kinds;
  for (VtTriggerActions& trigger : *node.mutable_trigger_actions()) {
    if (!trigger.has_root_action()) continue;
    if (!kinds.insert(triggerKind(trigger)).second) continue;
    out.push_back(&trigger);
  }
  return out;
}

std::vector<YamlValidationError> droppedTriggerTrees(VtNode& root, const std::string& outlineKey) {
  std::vector<YamlValidationError> out;
  for (VtNode* node : allNodes(root)) {
    std::unordered_set<std::string> kinds;
    for (const VtTriggerActions& trigger : node->trigger_actions()) {
      if (!trigger.has_root_action() || kinds.insert(triggerKind(trigger)).second) continue;
      const std::string written = triggerUniqueKey(trigger);
      out.push_back(YamlValidationError{
          "Node " + node->key() + " has more than one " + written + " trigger action; only the first is written",
          outlineKey + "/node/id-" + node->key() + "/trigger_actions/id-" + written, std::nullopt});
    }
  }
  return out;
}

void assignMissingActionKeys(VtNode& root, const std::string& seed) {
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (VtNode* node : allNodes(root)) {
    for (VtTriggerActions* trigger : filterTriggerActions(*node)) {
      std::vector<VtAction*> actions = allActions(*trigger->mutable_root_action());
      std::unordered_set<std::string> used;
      for (VtAction* action : actions) used.insert(action->key());
      for (size_t i = 0; i < actions.size(); ++i) {
        if (!actions[i]->key().empty()) continue;
        // Seeded by where the action sits, so every split names it alike.
        for (uint64_t attempt = 0;; ++attempt) {
          uint64_t h = stableHash(seed + "/" + node->key() + "/" + triggerUniqueKey(*trigger) + "/" + std::to_string(i) +
                                  "/" + std::to_string(attempt));
          std::string key;
          for (int c = 0; c < 8; ++c, h /= alphabet.size()) key += alphabet[h % alphabet.size()];
          if (used.insert(key).second) {
            actions[i]->set_key(key);
            break;
          }
        }
      }
    }
  }
}

bool isPageWidgetClass(const Message& project, const std::string& key, const Message& widgetClass) {
  const auto& wc = static_cast<const VtWidgetClass&>(widgetClass);
  if (wc.node().type() == vantrel::Scaffold) return true;
  for (const std::string& pageKey : static_cast<const vantrel::VtProject&>(project).page_keys()) {
    if (pageKey == key) return true;
  }
  return false;
}

// ---------------------------------------------------------------- partitioners

namespace {

template <typename T>
std::unique_ptr<T> copyAs(const Message& m) {
  auto copy = std::make_unique<T>();
  copy->CopyFrom(m);
  return copy;
}

template <typename T>
std::unique_ptr<T> downcast(std::unique_ptr<Message> m) {
  return std::unique_ptr<T>(static_cast<T*>(m.release()));
}

const VtNode* findNode(const vantrel::VtProject& project, const std::string& key) {
  for (const auto& entry : project.widget_classes()) {
    std::vector<const VtNode*> stack{&entry.value().node()};
    while (!stack.empty()) {
      const VtNode* node = stack.back();
      stack.pop_back();
      if (node->key() == key) return node;
      for (const VtNode& child : node->children()) stack.push_back(&child);
    }
  }
  return nullptr;
}

class ActionPartitioner : public YamlProtoPartitioner {
 public:
  std::string id() const override { return "action"; }
  DiffedEditType editType() const override { return DiffedEditType::DIFFED_ACTION; }
  std::unique_ptr<Message> emptyYamlProto() const override { return std::make_unique<VtAction>(); }
  const PartitionedFileIdParser* getFileIdentifierParser() const override { return &parser_; }
  std::optional<std::string> getUniqueProtoIdentifier(const Message& item) const override {
    return static_cast<const VtAction&>(item).key();
  }
  std::optional<std::string> getDisplayName(const vantrel::VtProject& project, const PartitionedFileIdentifiers& ids) const override {
    if (!ids.actionKey) return std::nullopt;
    for (const auto& entry : project.widget_classes()) {
      VtNode root = entry.value().node();
      for (VtNode* node : allNodes(root)) {
        for (VtTriggerActions& trigger : *node->mutable_trigger_actions()) {
          if (!trigger.has_root_action()) continue;
          for (VtAction* action : allActions(*trigger.mutable_root_action())) {
            if (action->key() == *ids.actionKey) return action->action_name().empty() ? "Action" : action->action_name();
          }
        }
      }
    }
    return std::nullopt;
  }
  bool containedInProject() const override { return false; }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override { return {borrowed(&containing)}; }
  void setField(Message& containing, std::unique_ptr<Message> item) const override { mergeMessage(containing, *item); }

 private:
  StringPartitionedFileIdParser parser_{&PartitionedFileIdentifiers::actionKey};
};

class TriggerActionsPartitioner : public YamlProtoPartitioner {
 public:
  explicit TriggerActionsPartitioner(const YamlProtoPartitioner* action) : action_(action) {}
  std::string id() const override { return "trigger_actions"; }
  DiffedEditType editType() const override { return DiffedEditType::DIFFED_ACTION; }
  std::unique_ptr<Message> emptyYamlProto() const override { return std::make_unique<VtTriggerActions>(); }
  const PartitionedFileIdParser* getFileIdentifierParser() const override { return &parser_; }
  std::optional<std::string> getUniqueProtoIdentifier(const Message& item) const override {
    return triggerUniqueKey(static_cast<const VtTriggerActions&>(item));
  }
  std::optional<std::string> getDisplayName(const vantrel::VtProject& project, const PartitionedFileIdentifiers& ids) const override {
    if (!ids.actionTrigger) return std::nullopt;
    const auto* value = vantrel::VtActionTriggerType_descriptor()->FindValueByNumber(ids.actionTrigger->triggerType);
    const std::string typeName = value ? value->name() : std::to_string(ids.actionTrigger->triggerType);
    if (ids.actionTrigger->triggerType == vantrel::CALLBACK) {
      const std::string parameterKey = ids.actionTrigger->parameterKey.value_or("");
      std::string name = parameterKey;
      if (ids.nodeKey) {
        if (const VtNode* node = findNode(project, *ids.nodeKey)) {
          for (const auto& t : node->trigger_actions()) {
            if (t.trigger().trigger_type() == vantrel::CALLBACK && t.trigger().parameter_identifier().key() == parameterKey) {
              if (!t.trigger().parameter_identifier().name().empty()) name = t.trigger().parameter_identifier().name();
              break;
            }
          }
        }
      }
      return "Trigger: " + typeName + " - " + name;
    }
    if (ids.actionTrigger->triggerType == vantrel::ON_SHORTCUT_PRESS) {
      // A code without a readable name is shown as its number.
      std::string keys;
      for (int64_t code : ids.actionTrigger->keyboardKeys.value_or(std::vector<int64_t>{})) {
        keys += (keys.empty() ? "" : " + ") + friendlyKeyName(code).value_or(std::to_string(code));
      }
      return "Trigger: " + typeName + " - " + keys;
    }
    return "Trigger: " + typeName;
  }
  bool containedInProject() const override { return false; }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override {
    std::vector<ItemPtr> out;
    for (VtTriggerActions* t : filterTriggerActions(static_cast<VtNode&>(containing))) out.push_back(borrowed(t));
    return out;
  }
  std::unique_ptr<Message> getProtoToDisplay(const Message& item) const override {
    auto copy = copyAs<VtTriggerActions>(item);
    if (copy->has_root_action()) {
      for (VtAction* action : allActions(*copy->mutable_root_action())) {
        std::string key = action->key();
        action->Clear();
        action->set_key(key);
      }
    }
    return copy;
  }
  std::vector<NestingEntry> getPartitionersAndNestedContainingProtoGetters() const override {
    return {NestingEntry{action_, [](Message& item) {
                           std::vector<Message*> out;
                           auto& trigger = static_cast<VtTriggerActions&>(item);
                           if (!trigger.has_root_action()) return out;
                           for (VtAction* a : allActions(*trigger.mutable_root_action())) out.push_back(a);
                           return out;
                         }}};
  }
  void setField(Message& containing, std::unique_ptr<Message> item) const override {
    static_cast<VtNode&>(containing).mutable_trigger_actions()->AddAllocated(downcast<VtTriggerActions>(std::move(item)).release());
  }

 private:
  const YamlProtoPartitioner* action_;
  ActionTriggerPartitionedFileIdParser parser_;
};

class NodePartitioner : public YamlProtoPartitioner {
 public:
  explicit NodePartitioner(const YamlProtoPartitioner* trigger) : trigger_(trigger) {}
  std::string id() const override { return "node"; }
  DiffedEditType editType() const override { return DiffedEditType::DIFFED_NODE; }
  std::unique_ptr<Message> emptyYamlProto() const override { return std::make_unique<VtNode>(); }
  const PartitionedFileIdParser* getFileIdentifierParser() const override { return &parser_; }
  std::optional<std::string> getUniqueProtoIdentifier(const Message& item) const override {
    return static_cast<const VtNode&>(item).key();
  }
  std::optional<std::string> getDisplayName(const vantrel::VtProject& project, const PartitionedFileIdentifiers& ids) const override {
    if (!ids.nodeKey) return std::nullopt;
    const VtNode* node = findNode(project, *ids.nodeKey);
    if (node == nullptr) return std::nullopt;
    if (!node->name().empty()) return node->name();
    const auto* type = vantrel::VtWidgetType_descriptor()->FindValueByNumber(node->type());
    return type ? type->name() : node->key();
  }
  bool containedInProject() const override { return false; }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override { return {borrowed(&containing)}; }
  std::unique_ptr<Message> getProtoToDisplay(const Message& item) const override {
    return copyWithout(item, {VtNode::kChildrenFieldNumber, VtNode::kChildPropertyMapFieldNumber,
                              VtNode::kTriggerActionsFieldNumber});
  }
  std::vector<NestingEntry> getPartitionersAndNestedContainingProtoGetters() const override {
    return {NestingEntry{trigger_, nullptr}};
  }
  void setField(Message& containing, std::unique_ptr<Message> item) const override { mergeMessage(containing, *item); }
  std::vector<ValidationRecord> validate(const Message& item) const override {
    if (const auto& check = partitionerChecks().validateNode) return check(item);
    return {};
  }

 private:
  const YamlProtoPartitioner* trigger_;
  StringPartitionedFileIdParser parser_{&PartitionedFileIdentifiers::nodeKey};
};

class OutlinePartitioner : public YamlProtoPartitioner {
 public:
  OutlinePartitioner(std::string id, DiffedEditType type, const YamlProtoPartitioner* node)
      : id_(std::move(id)), type_(type), node_(node) {}
  std::string id() const override { return id_; }
  DiffedEditType editType() const override { return type_; }
  std::unique_ptr<Message> emptyYamlProto() const override { return std::make_unique<VtWidgetClass>(); }
  std::optional<std::string> getDisplayName(const vantrel::VtProject&, const PartitionedFileIdentifiers&) const override {
    return "Widget Tree Outline";
  }
  bool containedInProject() const override { return false; }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override { return {borrowed(&containing)}; }
  std::unique_ptr<Message> getProtoToDisplay(const Message& item) const override {
    auto shown = std::make_unique<VtWidgetClass>();
    const auto& wc = static_cast<const VtWidgetClass&>(item);
    if (wc.has_node()) shown->set_allocated_node(getNodeTreeStructure(wc.node()).release());
    return shown;
  }
  // A tree whose slots cannot be written is reported by the split.
  FileContent fileContentOf(const Message& item) const override {
    NodeOutlineResult outline = outlineOfItem(item);
    if (outline.error) return {{}, outline.error};
    if (!outline.outline) return {};
    merge::VtWidgetClassOutline file;
    file.set_allocated_node(outline.outline.release());
    return {messageToYaml(file), std::nullopt};
  }
  NodeOutlineResult outlineOfItem(const Message& item) const {
    const auto& wc = static_cast<const VtWidgetClass&>(item);
    if (!wc.has_node()) return {};
    return getNodeTreeOutline(wc.node());
  }
  std::unique_ptr<Message> emptyIntermediaryMessage() const override { return std::make_unique<merge::VtWidgetClassOutline>(); }
  std::unique_ptr<Message> fromIntermediaryMessage(std::unique_ptr<Message> read) const override {
    auto outline = downcast<merge::VtWidgetClassOutline>(std::move(read));
    auto wc = std::make_unique<VtWidgetClass>();
    if (outline->has_node()) wc->set_allocated_node(fromNodeTreeOutline(outline->node()).release());
    return wc;
  }
  std::unique_ptr<Message> mergeWithHiddenFields(std::unique_ptr<Message> read, std::unique_ptr<Message> hidden) const override {
    auto& wc = static_cast<VtWidgetClass&>(*hidden);
    if (wc.has_node()) {
      wc.mutable_node()->clear_children();
      wc.mutable_node()->clear_child_property_map();
    }
    return YamlProtoPartitioner::mergeWithHiddenFields(std::move(read), std::move(hidden));
  }
  std::vector<NestingEntry> getPartitionersAndNestedContainingProtoGetters() const override {
    return {NestingEntry{node_, [](Message& item) {
                           std::vector<Message*> out;
                           auto& wc = static_cast<VtWidgetClass&>(item);
                           if (!wc.has_node()) return out;
                           for (VtNode* n : allNodes(*wc.mutable_node())) out.push_back(n);
                           return out;
                         }}};
  }
  void setField(Message& containing, std::unique_ptr<Message> item) const override { mergeMessage(containing, *item); }
  std::vector<ValidationRecord> validate(const Message&) const override { return {}; }

 private:
  std::string id_;
  DiffedEditType type_;
  const YamlProtoPartitioner* node_;
};

class WidgetClassActionComponentPartitioner : public ListSectionPartitioner {
 public:
  WidgetClassActionComponentPartitioner()
      : ListSectionPartitioner({"widget-class-action-components", DiffedEditType::DIFFED_ACTION_COMPONENT,
                                vantrel::VtActionComponent::descriptor(), ""},
                               {13, 3, 1},
                               [](const Message& m) { return static_cast<const vantrel::VtActionComponent&>(m).identifier().key(); },
                               std::make_unique<StringPartitionedFileIdParser>(&PartitionedFileIdentifiers::actionComponentKey),
                               Store::Append, /*fromProject=*/false) {}
  std::optional<std::string> getDisplayName(const vantrel::VtProject& project, const PartitionedFileIdentifiers& ids) const override {
    if (!ids.actionComponentKey) return std::nullopt;
    for (const auto& entry : project.widget_classes()) {
      for (const auto& block : entry.value().class_model().action_components_config().action_components()) {
        if (block.identifier().key() == *ids.actionComponentKey) return block.identifier().name();
      }
    }
    return std::nullopt;
  }
};

class AppActionComponentPartitioner : public ListSectionPartitioner {
 public:
  AppActionComponentPartitioner()
      : ListSectionPartitioner({"app-action-components", DiffedEditType::DIFFED_ACTION_COMPONENT,
                                vantrel::VtActionComponent::descriptor(), ""},
                               {16, 5, 1},
                               [](const Message& m) { return static_cast<const vantrel::VtActionComponent&>(m).identifier().key(); },
                               std::make_unique<StringPartitionedFileIdParser>(&PartitionedFileIdentifiers::actionComponentKey),
                               Store::Append) {}
  std::optional<std::string> getDisplayName(const vantrel::VtProject& project, const PartitionedFileIdentifiers& ids) const override {
    if (!ids.actionComponentKey) return std::nullopt;
    for (const auto& block : project.app_state().action_components_config().action_components()) {
      if (block.identifier().key() == *ids.actionComponentKey) return block.identifier().name();
    }
    return std::nullopt;
  }
  void removePartitionedProtos(vantrel::VtProject& project, const std::set<std::string>* fileKeys) const override {
    ListSectionPartitioner::removePartitionedProtos(project, fileKeys);
    auto* state = project.mutable_app_state();
    if (state->action_components_config().action_components_size() == 0) state->clear_action_components_config();
    if (!hasAnyFieldSet(*state)) project.clear_app_state();
  }
};

class WidgetClassPartitioner : public YamlProtoPartitioner {
 public:
  WidgetClassPartitioner(bool pages, const YamlProtoPartitioner* outline, const YamlProtoPartitioner* blocks)
      : pages_(pages), outline_(outline), blocks_(blocks) {}
  std::string id() const override { return pages_ ? "page" : "component"; }
  DiffedEditType editType() const override { return pages_ ? DiffedEditType::DIFFED_PAGE : DiffedEditType::DIFFED_COMPONENT; }
  std::unique_ptr<Message> emptyYamlProto() const override { return std::make_unique<VtWidgetClass>(); }
  const PartitionedFileIdParser* getFileIdentifierParser() const override { return &parser_; }
  std::optional<std::string> getUniqueProtoIdentifier(const Message& item) const override {
    return static_cast<const VtWidgetClass&>(item).node().key();
  }
  std::optional<std::string> getDisplayName(const vantrel::VtProject& project, const PartitionedFileIdentifiers& ids) const override {
    if (!ids.widgetClassKey) return std::nullopt;
    if (const auto* entry = mapFind(project.widget_classes(), *ids.widgetClassKey)) return entry->value().name();
    return std::nullopt;
  }
  bool isDefinedFromProject() const override { return true; }
  bool containedInProject() const override { return true; }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override {
    auto& project = static_cast<vantrel::VtProject&>(containing);
    std::vector<ItemPtr> out;
    for (auto& entry : *project.mutable_widget_classes()) {
      if (isPageWidgetClass(project, entry.key(), entry.value()) == pages_) out.push_back(borrowed(entry.mutable_value()));
    }
    return out;
  }
  std::unique_ptr<Message> getProtoToDisplay(const Message& item) const override {
    const auto& wc = static_cast<const VtWidgetClass&>(item);
    auto copy = downcast<VtWidgetClass>(copyWithout(item, {VtWidgetClass::kNodeFieldNumber, VtWidgetClass::kClassModelFieldNumber}));
    if (wc.has_class_model()) {
      copy->set_allocated_class_model(static_cast<vantrel::VtWidgetClassModel*>(
          copyWithout(wc.class_model(), {vantrel::VtWidgetClassModel::kActionComponentsConfigFieldNumber}).release()));
    }
    if (wc.has_node()) copy->mutable_node()->set_key(wc.node().key());
    return copy;
  }
  std::vector<NestingEntry> getPartitionersAndNestedContainingProtoGetters() const override {
    return {NestingEntry{outline_, nullptr}, NestingEntry{blocks_, nullptr}};
  }
  // Reported before the files, which may come from the cache.
  void getKeyToFileContent(const Message& containing, bool includeProto, const PartitionedFileCache* cache,
                           const std::string& keyPrefix, std::vector<PartitionedFile>& out,
                           std::vector<YamlValidationError>* errors) const override {
    if (errors != nullptr) {
      for (const ItemPtr& item : extractPartitionedProtos(const_cast<Message&>(containing))) {
        auto& wc = static_cast<VtWidgetClass&>(*item);
        if (!wc.has_node()) continue;
        const std::string outlineKey = keyPrefix + generateYamlKey(wc) + "/" + outline_->id();
        for (YamlValidationError& e : droppedTriggerTrees(*wc.mutable_node(), outlineKey)) errors->push_back(std::move(e));
      }
    }
    YamlProtoPartitioner::getKeyToFileContent(containing, includeProto, cache, keyPrefix, out, errors);
  }
  void finishLoadedProto(Message& item) const override {
    if (pages_) static_cast<VtWidgetClass&>(item).mutable_node()->set_type(vantrel::Scaffold);
  }
  std::unique_ptr<Message> mergeWithHiddenFields(std::unique_ptr<Message> read, std::unique_ptr<Message> hidden) const override {
    static_cast<VtWidgetClass&>(*hidden).clear_node();
    return YamlProtoPartitioner::mergeWithHiddenFields(std::move(read), std::move(hidden));
  }
  void setField(Message& containing, std::unique_ptr<Message> item) const override {
    auto& project = static_cast<vantrel::VtProject&>(containing);
    auto wc = downcast<VtWidgetClass>(std::move(item));
    const std::string key = trimmed(wc->node().key()) .empty() ? std::string() : wc->node().key();
    if (key.empty()) return;
    if (pages_) wc->mutable_node()->set_type(vantrel::Scaffold);
    mapPut(project.mutable_widget_classes(), key, std::move(*wc));
    auto* keys = pages_ ? project.mutable_page_keys() : project.mutable_component_keys();
    for (const std::string& k : *keys) {
      if (k == key) return;
    }
    keys->Add(std::string(key));
  }
  void removePartitionedProtos(vantrel::VtProject& project, const std::set<std::string>* fileKeys) const override {
    auto* keys = pages_ ? project.mutable_page_keys() : project.mutable_component_keys();
    std::set<std::string> ids;
    if (fileKeys != nullptr) {
      for (const std::string& key : *fileKeys) {
        if (auto id = getUniqueProtoIdFromFileKey(key)) ids.insert(*id);
      }
    }
    auto* classes = project.mutable_widget_classes();
    int out = 0;
    const int n = classes->size();
    for (int i = 0; i < n; ++i) {
      const auto& entry = classes->Get(i);
      const bool remove = fileKeys == nullptr ? (entry.value().node().type() == vantrel::Scaffold) == pages_
                                              : ids.count(entry.value().node().key()) > 0;
      if (remove) continue;
      if (out != i) classes->SwapElements(out, i);
      ++out;
    }
    classes->DeleteSubrange(out, n - out);
    if (fileKeys == nullptr) {
      keys->Clear();
      return;
    }
    int kept = 0;
    for (int i = 0; i < keys->size(); ++i) {
      if (ids.count(keys->Get(i))) continue;
      if (kept != i) keys->SwapElements(kept, i);
      ++kept;
    }
    keys->DeleteSubrange(kept, keys->size() - kept);
  }

 private:
  bool pages_;
  const YamlProtoPartitioner* outline_;
  const YamlProtoPartitioner* blocks_;
  StringPartitionedFileIdParser parser_{&PartitionedFileIdentifiers::widgetClassKey};
};

}  // namespace

std::map<std::string, std::unique_ptr<YamlProtoPartitioner>> makeWidgetClassPartitioners() {
  std::map<std::string, std::unique_ptr<YamlProtoPartitioner>> out;
  auto action = std::make_unique<ActionPartitioner>();
  auto trigger = std::make_unique<TriggerActionsPartitioner>(action.get());
  auto node = std::make_unique<NodePartitioner>(trigger.get());
  auto pageOutline = std::make_unique<OutlinePartitioner>("page-widget-tree-outline", DiffedEditType::DIFFED_PAGE, node.get());
  auto componentOutline =
      std::make_unique<OutlinePartitioner>("component-widget-tree-outline", DiffedEditType::DIFFED_COMPONENT, node.get());
  auto blocks = std::make_unique<WidgetClassActionComponentPartitioner>();
  auto page = std::make_unique<WidgetClassPartitioner>(true, pageOutline.get(), blocks.get());
  auto component = std::make_unique<WidgetClassPartitioner>(false, componentOutline.get(), blocks.get());
  auto appBlocks = std::make_unique<AppActionComponentPartitioner>();
  out["action"] = std::move(action);
  out["trigger_actions"] = std::move(trigger);
  out["node"] = std::move(node);
  out["page-widget-tree-outline"] = std::move(pageOutline);
  out["component-widget-tree-outline"] = std::move(componentOutline);
  out["widget-class-action-components"] = std::move(blocks);
  out["page"] = std::move(page);
  out["component"] = std::move(component);
  out["app-action-components"] = std::move(appBlocks);
  return out;
}

}  // namespace vt
