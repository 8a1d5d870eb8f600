#include "gen/helpers/traversal.h"

#include <google/protobuf/descriptor.h>

#include <bitset>
#include <unordered_map>
#include <unordered_set>

#include "gen/helpers/trigger_actions.h"
#include "gen/message/map_field.h"
#include "gen/schema.h"

namespace vt {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;

// The message type a field leads the walk into: the value type of a map
// from string keys to messages, the element or field type otherwise; null for
// scalar fields and other maps.
const Descriptor* walkedType(const FieldDescriptor* field) {
  if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return nullptr;
  if (isMapField(field)) {
    const auto* key = field->message_type()->FindFieldByNumber(1);
    const auto* value = field->message_type()->FindFieldByNumber(2);
    if (key->type() != FieldDescriptor::TYPE_STRING || value->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
      return nullptr;
    }
    return value->message_type();
  }
  return field->message_type();
}

ProtoTypeMetadata buildMetadata(const Descriptor* type) {
  ProtoTypeMetadata metadata;
  int maxTag = 0;
  for (int i = 0; i < type->field_count(); ++i) maxTag = std::max(maxTag, type->field(i)->number());
  metadata.tagToIndex.assign(static_cast<std::size_t>(maxTag) + 1, -1);
  for (int i = 0; i < type->field_count(); ++i) {
    const FieldDescriptor* field = type->field(i);
    metadata.tagToIndex[static_cast<std::size_t>(field->number())] = i;
    if (field->containing_oneof() != nullptr) {
      metadata.oneofCount = std::max(metadata.oneofCount, field->containing_oneof()->index() + 1);
      continue;
    }
    if (walkedType(field) != nullptr) metadata.messageFieldIndexes.push_back(i);
  }
  return metadata;
}

// Which message types can hold a given type somewhere below them, from the
// descriptors of the files seen so far.
class Reachability {
 public:
  bool canHold(const Descriptor* holder, const Descriptor* target) {
    addFile(holder->file());
    auto it = holders_.find(target);
    if (it == holders_.end()) it = holders_.emplace(target, holdersOf(target)).first;
    return it->second.count(holder) > 0;
  }

 private:
  void addFile(const FileDescriptor* file) {
    if (!files_.insert(file).second) return;
    for (int i = 0; i < file->dependency_count(); ++i) addFile(file->dependency(i));
    for (int i = 0; i < file->message_type_count(); ++i) addType(file->message_type(i));
    holders_.clear();  // new types may open new routes
  }

  void addType(const Descriptor* type) {
    for (int i = 0; i < type->nested_type_count(); ++i) addType(type->nested_type(i));
    for (int i = 0; i < type->field_count(); ++i) {
      const FieldDescriptor* field = type->field(i);
      if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        heldBy_[field->message_type()].push_back(type);
        if (const Descriptor* walked = walkedType(field)) heldBy_[walked].push_back(type);
      }
    }
  }

  std::unordered_set<const Descriptor*> holdersOf(const Descriptor* target) {
    std::unordered_set<const Descriptor*> seen{target};
    std::vector<const Descriptor*> queue{target};
    while (!queue.empty()) {
      const Descriptor* type = queue.back();
      queue.pop_back();
      auto it = heldBy_.find(type);
      if (it == heldBy_.end()) continue;
      for (const Descriptor* holder : it->second) {
        if (seen.insert(holder).second) queue.push_back(holder);
      }
    }
    return seen;
  }

  std::unordered_set<const FileDescriptor*> files_;
  std::unordered_map<const Descriptor*, std::vector<const Descriptor*>> heldBy_;
  std::unordered_map<const Descriptor*, std::unordered_set<const Descriptor*>> holders_;
};

struct TypePair {
  const Descriptor* type;
  const Descriptor* target;
  bool operator==(const TypePair&) const = default;
};
struct TypePairHash {
  std::size_t operator()(const TypePair& p) const {
    return std::hash<const void*>()(p.type) * 31 + std::hash<const void*>()(p.target);
  }
};

// What a walk for one target does in messages of one type: the message
// fields worth entering, and which oneof members can hold the target. Plans
// link to the plans of the types they lead into, resolved on first use, so a
// walk looks nothing up per message.
struct VisitPlan;
struct VisitField {
  const FieldDescriptor* field;
  const FieldDescriptor* mapValue;  // the value field of a map entry; null otherwise
  const Descriptor* walked;
  int index;  // the field's declaration index
  const VisitPlan* walkedPlan = nullptr;
};
struct VisitPlan {
  const Descriptor* type = nullptr;
  const google::protobuf::Reflection* reflection = nullptr;  // shared by every message of the type
  std::vector<VisitField> fields;
  std::vector<bool> oneofMemberHolds;  // by field index
  std::vector<const VisitPlan*> oneofMemberPlans;  // by field index, resolved on first use
  // Many candidate fields: one read of the presence bits beats a presence
  // call per field.
  bool listFields = false;
};

constexpr int kMaxListedFields = 1024;

// Per thread: metadata, and a visit plan per (type, target).
struct WalkCaches {
  std::unordered_map<const Descriptor*, ProtoTypeMetadata> metadata;
  std::unordered_map<TypePair, VisitPlan, TypePairHash> plans;  // node-based: plans never move
  Reachability reachability;
};

WalkCaches& caches() {
  thread_local WalkCaches c;
  return c;
}

bool canHold(const Descriptor* type, const Descriptor* target) {
  return target == nullptr || caches().reachability.canHold(type, target);
}

VisitPlan& visitPlan(WalkCaches& c, const Descriptor* type, const Descriptor* target) {
  auto it = c.plans.find({type, target});
  if (it != c.plans.end()) return it->second;
  VisitPlan plan;
  plan.type = type;
  for (int index : messageMetadata(type).messageFieldIndexes) {
    const FieldDescriptor* field = type->field(index);
    const Descriptor* walked = walkedType(field);
    if (!canHold(walked, target)) continue;
    plan.fields.push_back(
        {field, isMapField(field) ? field->message_type()->FindFieldByNumber(2) : nullptr, walked, index});
  }
  plan.listFields = plan.fields.size() > 8 && type->field_count() <= kMaxListedFields;
  plan.oneofMemberHolds.assign(static_cast<std::size_t>(type->field_count()), false);
  plan.oneofMemberPlans.assign(static_cast<std::size_t>(type->field_count()), nullptr);
  for (int i = 0; i < type->field_count(); ++i) {
    const FieldDescriptor* field = type->field(i);
    plan.oneofMemberHolds[static_cast<std::size_t>(i)] = field->containing_oneof() != nullptr &&
                                                         field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE &&
                                                         canHold(field->message_type(), target);
  }
  return c.plans.emplace(TypePair{type, target}, std::move(plan)).first->second;
}

class Walker {
 public:
  Walker(const Descriptor* target, const ProtoWalkOptions& options, std::vector<const Message*>& out)
      : target_(target), options_(options), out_(out), caches_(caches()) {}

  void start(const Message& root) { visit(root, planOf(root.GetDescriptor()), true, false); }

 private:
  // `start`: the starting message, where the start-only options apply.
  // `whereOnly`: inside a held trigger tree, where only `where` carries.
  void visit(const Message& m, const VisitPlan& plan, bool start, bool whereOnly) {
    const Descriptor* type = plan.type;
    const bool isTarget = target_ == nullptr || type == target_;
    if (isTarget && !(start && options_.ignoreFirst)) {
      if (!options_.where || options_.where(m)) out_.push_back(&m);
    }
    if (isTarget && type == variableType_ && !whereOnly && !options_.recurseOnVariables &&
        !out_.empty()) {
      return;
    }
    if (!whereOnly && options_.shouldRecurseFrom && !options_.shouldRecurseFrom(m)) return;

    if (type == actionType_) {
      visitAction(static_cast<const vantrel::VtAction&>(m), plan, whereOnly);
      return;
    }

    const auto* reflection = reflectionOf(plan, m);
    std::bitset<kMaxListedFields> present;
    if (plan.listFields) {
      // Read into the bitset before going deeper, so one buffer serves every level.
      reflection->ListFields(m, &listed_);
      for (const FieldDescriptor* field : listed_) present.set(static_cast<std::size_t>(field->index()));
    }
    for (const VisitField& visitField : plan.fields) {
      const FieldDescriptor* field = visitField.field;
      if (plan.listFields && !present.test(static_cast<std::size_t>(visitField.index))) continue;
      if (start && !allowedAtStart(type, visitField)) continue;
      if (type == nodeType_ && field->number() == vantrel::VtNode::kLegacyActionsFieldNumber) {
        continue;
      }
      if (field->is_repeated()) {
        const int size = reflection->FieldSize(m, field);
        if (size == 0) continue;
        const VisitPlan& walkedPlan = walkedPlanOf(visitField);
        for (int i = 0; i < size; ++i) {
          const Message& element = reflection->GetRepeatedMessage(m, field, i);
          if (visitField.mapValue == nullptr) {
            visit(element, walkedPlan, false, whereOnly);
            continue;
          }
          const auto* entryReflection = element.GetReflection();
          if (entryReflection->HasField(element, visitField.mapValue)) {
            visit(entryReflection->GetMessage(element, visitField.mapValue), walkedPlan, false, whereOnly);
          }
        }
      } else if (reflection->HasField(m, field)) {
        const Message& held = reflection->GetMessage(m, field);
        if (!whereOnly && options_.shouldRecurse && !options_.shouldRecurse(held)) continue;
        visit(held, walkedPlanOf(visitField), false, whereOnly);
      }
    }
    // The set member of each oneof, after the other fields.
    for (int i = 0; i < type->oneof_decl_count(); ++i) {
      const FieldDescriptor* field = reflection->GetOneofFieldDescriptor(m, type->oneof_decl(i));
      if (field == nullptr || !plan.oneofMemberHolds[static_cast<std::size_t>(field->index())]) continue;
      visitOneofMember(m, plan, field, whereOnly);
    }
  }

  void visitOneofMember(const Message& m, const VisitPlan& plan, const FieldDescriptor* field, bool whereOnly) {
    const Message& held = reflectionOf(plan, m)->GetMessage(m, field);
    if (!whereOnly && options_.shouldRecurse && !options_.shouldRecurse(held)) return;
    auto& memberPlan = const_cast<VisitPlan&>(plan).oneofMemberPlans[static_cast<std::size_t>(field->index())];
    if (memberPlan == nullptr) memberPlan = &planOf(field->message_type());
    visit(held, *memberPlan, false, whereOnly);
  }

  VisitPlan& planOf(const Descriptor* type) { return visitPlan(caches_, type, target_); }

  const VisitPlan& walkedPlanOf(const VisitField& visitField) {
    auto& walked = const_cast<VisitField&>(visitField).walkedPlan;
    if (walked == nullptr) walked = &planOf(visitField.walked);
    return *walked;
  }

  static const google::protobuf::Reflection* reflectionOf(const VisitPlan& plan, const Message& m) {
    if (plan.reflection == nullptr) const_cast<VisitPlan&>(plan).reflection = m.GetReflection();
    return plan.reflection;
  }

  // False when a start-only option excludes the field of the starting message.
  bool allowedAtStart(const Descriptor* type, const VisitField& visitField) const {
    const FieldDescriptor* field = visitField.field;
    const Descriptor* walked = visitField.walked;
    if (!options_.recurseOnNodes && field->is_repeated() && walked == nodeType_) return false;
    if (!options_.includeActions && type == nodeType_ &&
        field->number() == vantrel::VtNode::kTriggerActionsFieldNumber) {
      return false;
    }
    if (!options_.includeTheme && !field->is_repeated() && walked == themeType_) return false;
    return true;
  }

  void visitAction(const vantrel::VtAction& action, const VisitPlan& plan, bool whereOnly) {
    if (target_ != actionType_) {
      static const auto* kKind = actionType_->FindOneofByName("action");
      const auto* field = reflectionOf(plan, action)->GetOneofFieldDescriptor(action, kKind);
      if (field == nullptr || !plan.oneofMemberHolds[static_cast<std::size_t>(field->index())]) return;
      visitOneofMember(action, plan, field, whereOnly);
      return;
    }
    if (action.has_snack_bar() && action.snack_bar().sub_action().show_sub_action()) {
      const auto& sub = action.snack_bar().sub_action();
      visit(sub, planOf(sub.GetDescriptor()), false, whereOnly);
    }
    for (const vantrel::VtTriggerActions* tree : getTriggerActions(action)) {
      visit(*tree, planOf(vantrel::VtTriggerActions::descriptor()), false, true);
    }
  }

  const Descriptor* target_;
  const ProtoWalkOptions& options_;
  std::vector<const FieldDescriptor*> listed_;
  std::vector<const Message*>& out_;
  WalkCaches& caches_;
  const Descriptor* const nodeType_ = vantrel::VtNode::descriptor();
  const Descriptor* const variableType_ = vantrel::VtVariable::descriptor();
  const Descriptor* const actionType_ = vantrel::VtAction::descriptor();
  const Descriptor* const themeType_ = vantrel::VtTheme::descriptor();
};

}  // namespace

const ProtoTypeMetadata& messageMetadata(const Descriptor* type) {
  auto& metadata = caches().metadata;
  auto it = metadata.find(type);
  if (it == metadata.end()) it = metadata.emplace(type, buildMetadata(type)).first;
  return it->second;
}

std::vector<int> protoMessageFieldIndexes(const Message& message) {
  const Descriptor* type = message.GetDescriptor();
  const ProtoTypeMetadata& metadata = messageMetadata(type);
  std::vector<int> indexes = metadata.messageFieldIndexes;
  const auto* reflection = message.GetReflection();
  for (int i = 0; i < type->oneof_decl_count(); ++i) {
    if (const FieldDescriptor* field = reflection->GetOneofFieldDescriptor(message, type->oneof_decl(i))) {
      indexes.push_back(metadata.tagToIndex[static_cast<std::size_t>(field->number())]);
    }
  }
  return indexes;
}

std::vector<const Message*> allProtosOfType(const Descriptor* target, const Message& root,
                                            const ProtoWalkOptions& options) {
  std::vector<const Message*> out;
  Walker(target, options, out).start(root);
  return out;
}

}  // namespace vt
