#pragma once
// Per-type plans that the runtime's walks follow: fields in ascending tag
// order with what each walk needs to know, built once per type and linked to
// the plans of the field types. Plans are immutable once published.

#include <google/protobuf/descriptor.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vt::detail {

struct MessagePlan;

struct FieldPlan {
  const google::protobuf::FieldDescriptor* field = nullptr;
  int number = 0;
  google::protobuf::FieldDescriptor::CppType cppType{};
  bool repeated = false;
  bool isMap = false;
  bool inOneof = false;
  // Message fields: the field type's plan; map fields: the entry's plan.
  const MessagePlan* message = nullptr;
  std::string jsonName;
  std::string namedKey;     // "\"jsonName\":"
  std::string numberedKey;  // "\"12\":"
};

struct MessagePlan {
  const google::protobuf::Descriptor* descriptor = nullptr;
  std::vector<FieldPlan> fields;  // ascending tag order
  // Some field, at any depth, is a map field.
  bool reachesMap = false;
  bool isTimestamp = false;
  // Lookup for readers: JSON names first, then schema names; and by tag.
  std::unordered_map<std::string, const FieldPlan*> byJsonName;
  std::unordered_map<std::string, const FieldPlan*> bySchemaName;
  std::unordered_map<int, const FieldPlan*> byNumber;

  const FieldPlan* findByName(std::string_view name) const;
  const FieldPlan* findByNumber(int number) const;
};

// The plan of `descriptor`, with the plans of every type it reaches.
const MessagePlan& planFor(const google::protobuf::Descriptor* descriptor);

}  // namespace vt::detail
