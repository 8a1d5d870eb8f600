#pragma once
// Per-type plans that the runtime's walks follow: fields in ascending tag
// order with what each walk needs to know, built once per type and linked to
// the plans of the field types. Plans are immutable once published.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vt::detail {

struct MessagePlan;

struct FieldPlan {
  const google::protobuf::FieldDescriptor* field = nullptr;
  // The reflection of the message that holds the field.
  const google::protobuf::Reflection* reflection = nullptr;
  int number = 0;
  google::protobuf::FieldDescriptor::CppType cppType{};
  bool repeated = false;
  bool isMap = false;
  bool inOneof = false;
  int oneofIndex = -1;  // index of the containing oneof in the message
  // Message fields: the field type's plan; map fields: the entry's plan.
  const MessagePlan* message = nullptr;
  std::string jsonName;
  std::string namedKey;     // "\"jsonName\":"
  std::string numberedKey;  // "\"12\":"
};

struct MessagePlan {
  const google::protobuf::Descriptor* descriptor = nullptr;
  // The reflection of the type's generated class (asking a message for it
  // costs a virtual call and a once-check each time).
  const google::protobuf::Reflection* reflection = nullptr;
  std::vector<FieldPlan> fields;  // ascending tag order
  // Fields outside oneofs, ascending tag order.
  std::vector<const FieldPlan*> plain;
  // The message's oneofs; of each, at most one member is set.
  std::vector<const google::protobuf::OneofDescriptor*> oneofs;
  // By FieldDescriptor::index().
  std::vector<const FieldPlan*> byIndex;
  // Presence is cheaper to test field by field (plain fields, then the set
  // member of each oneof) than to list: types whose fields are mostly oneof members.
  bool testPresenceByField = false;
  // Some field, at any depth, is a map field.
  bool reachesMap = false;
  // Fields outside oneofs that are map fields or lead to one, and the oneofs
  // with such a member: what a walk looking for map fields must visit.
  std::vector<const FieldPlan*> mapPaths;
  std::vector<const google::protobuf::OneofDescriptor*> mapPathOneofs;
  bool isTimestamp = false;
  // Lookup for readers: JSON names first, then schema names; and by tag.
  std::unordered_map<std::string, const FieldPlan*> byJsonName;
  std::unordered_map<std::string, const FieldPlan*> bySchemaName;
  std::unordered_map<int, const FieldPlan*> byNumber;

  // By tag, for tags up to kDenseTags; findByNumber for any tag.
  static constexpr int kDenseTags = 4096;
  std::vector<const FieldPlan*> byNumberDense;
  const FieldPlan* fieldAt(int number) const {
    if (number >= 0 && number < static_cast<int>(byNumberDense.size())) return byNumberDense[number];
    return number >= kDenseTags ? findByNumber(number) : nullptr;
  }

  const FieldPlan* findByName(std::string_view name) const;
  const FieldPlan* findByNumber(int number) const;
  // The plan of the member of `oneof` set in `message`, or null.
  const FieldPlan* setMember(const google::protobuf::Message& message,
                             const google::protobuf::OneofDescriptor* oneof) const;
};

// The fields present in a message (non-empty for repeated fields), in
// ascending tag order, extensions left out. The buffer is reused across calls on one thread.
class PresentFields {
 public:
  explicit PresentFields(const google::protobuf::Message& message);
  PresentFields(const google::protobuf::Message& message, const google::protobuf::Reflection* reflection);
  ~PresentFields();
  PresentFields(const PresentFields&) = delete;
  PresentFields& operator=(const PresentFields&) = delete;

  size_t size() const { return fields_->size(); }
  const google::protobuf::FieldDescriptor* operator[](size_t i) const { return (*fields_)[i]; }
  auto begin() const { return fields_->begin(); }
  auto end() const { return fields_->end(); }

 private:
  std::vector<const google::protobuf::FieldDescriptor*>* fields_;
};

// The plan of `descriptor`, with the plans of every type it reaches.
const MessagePlan& planFor(const google::protobuf::Descriptor* descriptor);
// The plan of `message`'s type. Walks that follow plans need messages of
// generated classes; a dynamic message is refused (null).
const MessagePlan* planOf(const google::protobuf::Message& message);
// A copy of a dynamic message as its type's generated class; null when the
// type has no generated class.
std::unique_ptr<google::protobuf::Message> generatedCopy(const google::protobuf::Message& message);

}  // namespace vt::detail
