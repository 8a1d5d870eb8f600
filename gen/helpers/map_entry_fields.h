#pragma once
// Recognises the schema's map fields, declared as `repeated <Field>Entry`
// with a nested entry message holding `key = 1` and `value = 2`.

namespace google::protobuf {
class FieldDescriptor;
}

namespace vt {

bool isMapEntryField(const google::protobuf::FieldDescriptor* field);

}  // namespace vt
