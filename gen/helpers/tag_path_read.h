#pragma once
// Reading the value at a tag path (field numbers from a message down),
// without writing. Every step must be a present singular field.

#include <optional>
#include <span>

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

namespace vt {

struct TagPathValue {
  const google::protobuf::Message* holder = nullptr;      // null for the empty path
  const google::protobuf::FieldDescriptor* field = nullptr;
  const google::protobuf::Message* message = nullptr;     // the value when it is a message
};

// None as soon as a step is absent, unknown or repeated.
std::optional<TagPathValue> valueAtTagPath(const google::protobuf::Message& root, std::span<const int> path);

}  // namespace vt
