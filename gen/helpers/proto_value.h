#pragma once
// Text to field value, as the AI text forms write single values.

#include <string_view>

#include "gen/message/result.h"

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

namespace vt {

// Sets the singular `field` of `message` from `text`: bool ("true" only),
// string, double and float (a decimal number, else an error), enum (by value
// name), int32 (an integer). True when set; false for "none": another kind, a
// repeated or required field, an unknown enum name or a text that is no int32.
Result<bool> deserializeProtoValue(std::string_view text, google::protobuf::Message& message,
                                   const google::protobuf::FieldDescriptor* field);

}  // namespace vt
