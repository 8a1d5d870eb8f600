#pragma once
// Map fields are declared as repeated entry messages named after the field
// ("<Field>Entry" with `key` = 1 and `value` = 2) to keep insertion order.

namespace google::protobuf {
class FieldDescriptor;
}

namespace vt {

// True when `field` is such an ordered map field.
bool isMapField(const google::protobuf::FieldDescriptor* field);

}  // namespace vt
