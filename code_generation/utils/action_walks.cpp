#include "code_generation/utils/action_walks.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace vt {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Message types from which a VtTriggerActions can be reached, computed once over
// the descriptors reachable from VtAction.
class TriggerReach {
 public:
  static const TriggerReach& instance() {
    static const TriggerReach reach;
    return reach;
  }
  bool canReach(const Descriptor* type) const { return reaching_.count(type) > 0; }

 private:
  TriggerReach() {
    const Descriptor* target = vantrel::VtTriggerActions::descriptor();
    std::vector<const Descriptor*> all;
    std::unordered_set<const Descriptor*> seen;
    std::vector<const Descriptor*> stack{vantrel::VtAction::descriptor()};
    while (!stack.empty()) {
      const Descriptor* type = stack.back();
      stack.pop_back();
      if (!seen.insert(type).second) continue;
      all.push_back(type);
      if (type == target) continue;
      for (int i = 0; i < type->field_count(); ++i)
        if (const Descriptor* sub = type->field(i)->message_type()) stack.push_back(sub);
    }
    reaching_.insert(target);
    for (bool changed = true; changed;) {
      changed = false;
      for (const Descriptor* type : all) {
        if (reaching_.count(type)) continue;
        for (int i = 0; i < type->field_count(); ++i) {
          const Descriptor* sub = type->field(i)->message_type();
          if (sub && reaching_.count(sub)) {
            reaching_.insert(type);
            changed = true;
            break;
          }
        }
      }
    }
  }
  std::unordered_set<const Descriptor*> reaching_;
};

void findTrees(const Message& message, const TriggerReach& reach, std::vector<const vantrel::VtTriggerActions*>& out) {
  const Reflection* reflection = message.GetReflection();
  std::vector<const FieldDescriptor*> fields;
  reflection->ListFields(message, &fields);
  for (const FieldDescriptor* field : fields) {
    const Descriptor* type = field->message_type();
    if (!type || !reach.canReach(type)) continue;
    const bool isTree = type == vantrel::VtTriggerActions::descriptor();
    auto visit = [&](const Message& sub) {
      if (isTree) out.push_back(static_cast<const vantrel::VtTriggerActions*>(&sub));
      else findTrees(sub, reach, out);
    };
    if (field->is_repeated()) {
      const int n = reflection->FieldSize(message, field);
      for (int i = 0; i < n; ++i) visit(reflection->GetRepeatedMessage(message, field, i));
    } else {
      visit(reflection->GetMessage(message, field));
    }
  }
}

template <typename F>
void forEachChildTree(const vantrel::VtActionNode& node, F&& f) {
  if (node.has_condition_actions()) {
    const auto& condition = node.condition_actions();
    for (const auto& branch : condition.true_actions())
      if (branch.has_true_action()) f(branch.true_action());
    if (condition.has_false_action()) f(condition.false_action());
  }
  if (node.has_loop_action()) {
    const auto& loop = node.loop_action();
    if (loop.has_loop_over_list() && loop.loop_over_list().has_action()) f(loop.loop_over_list().action());
    if (loop.has_action()) f(loop.action());
  }
  if (node.has_parallel_actions())
    for (const auto& branch : node.parallel_actions().actions()) f(branch);
  if (node.has_follow_up_action()) f(node.follow_up_action());
}

}  // namespace

void collectActionNodes(const vantrel::VtActionNode& root, std::vector<const vantrel::VtActionNode*>& out) {
  out.push_back(&root);
  forEachChildTree(root, [&](const vantrel::VtActionNode& child) { collectActionNodes(child, out); });
}

std::vector<const vantrel::VtTriggerActions*> actionParameterTrees(const vantrel::VtAction& action) {
  std::vector<const vantrel::VtTriggerActions*> trees;
  if (action.action_case() != vantrel::VtAction::ACTION_NOT_SET) findTrees(action, TriggerReach::instance(), trees);
  return trees;
}

void collectActions(const vantrel::VtActionNode& root, bool includeNested, std::vector<const vantrel::VtAction*>& out) {
  if (root.has_action()) {
    out.push_back(&root.action());
    if (includeNested)
      for (const auto* tree : actionParameterTrees(root.action()))
        if (tree->has_root_action()) collectActions(tree->root_action(), true, out);
  }
  forEachChildTree(root, [&](const vantrel::VtActionNode& child) { collectActions(child, includeNested, out); });
}

std::vector<const vantrel::VtAction*> actionWithNestedActions(const vantrel::VtAction& action) {
  std::vector<const vantrel::VtAction*> out{&action};
  for (const auto* tree : actionParameterTrees(action))
    if (tree->has_root_action()) collectActions(tree->root_action(), true, out);
  return out;
}

std::vector<const vantrel::VtActionNode*> actionParameterActionNodes(const vantrel::VtAction& action) {
  std::vector<const vantrel::VtActionNode*> out;
  for (const auto* tree : actionParameterTrees(action))
    if (tree->has_root_action()) collectActionNodes(tree->root_action(), out);
  return out;
}

std::vector<const vantrel::VtAction*> nodeActions(const vantrel::VtNode& node, bool includeNested) {
  std::vector<const vantrel::VtAction*> out;
  for (const auto& trigger : node.trigger_actions())
    if (trigger.has_root_action()) collectActions(trigger.root_action(), includeNested, out);
  return out;
}

std::vector<const vantrel::VtActionNode*> nodeActionNodes(const vantrel::VtNode& node) {
  std::vector<const vantrel::VtActionNode*> out;
  for (const auto& trigger : node.trigger_actions())
    if (trigger.has_root_action()) collectActionNodes(trigger.root_action(), out);
  return out;
}

std::vector<const vantrel::VtAction*> actionComponentActions(const vantrel::VtActionComponent& block) {
  std::vector<const vantrel::VtAction*> out;
  if (block.actions().has_root_action()) collectActions(block.actions().root_action(), true, out);
  return out;
}

std::vector<const vantrel::VtActionNode*> actionComponentActionNodes(const vantrel::VtActionComponent& block) {
  std::vector<const vantrel::VtActionNode*> out;
  if (block.actions().has_root_action()) collectActionNodes(block.actions().root_action(), out);
  return out;
}

bool isPageRoot(const vantrel::VtNode& node) { return node.type() == vantrel::Scaffold; }

bool isComponentInstance(const vantrel::VtNode& node) {
  return !node.component_class_key_ref().key().empty() && !isPageRoot(node);
}

bool generatesChildren(const vantrel::VtNode& node) { return node.has_generator_variable(); }

}  // namespace vt
