#pragma once
// Field values inside update deltas: a field's value encoded as a ProtoValue
// by the field's declared type, and decoded back into a message.
//
// Whole repeated field: listValue with one element per item; whole map field:
// mapValue from the key's text form to the value encoded by the map's value
// field; message: serializedProto (binary encoding); enum: enumValue (the
// number); every other type: the ProtoValue member of the same type.

#include "gen/services/service_result.h"

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf
namespace project_update {
class ProtoValue;
}

namespace vt {

// The whole value of `field` in `message` (for a singular field: its value,
// set or not).
project_update::ProtoValue serializeProtoField(const google::protobuf::Message& message,
                                               const google::protobuf::FieldDescriptor* field);

// Item `index` of a repeated field, encoded by the element type alone.
project_update::ProtoValue serializeProtoElement(const google::protobuf::Message& message,
                                                 const google::protobuf::FieldDescriptor* field, int index);

// Replaces the whole value of `field` with the decoded `value`. An error when
// the value's member does not fit the field's type, when an enum number is not
// declared by the field's enum, or when a message encoding does not parse
// (nesting limit 512); the field is then left unchanged.
ServiceStatus deserializeProtoField(const project_update::ProtoValue& value, google::protobuf::Message& message,
                             const google::protobuf::FieldDescriptor* field);

// Inserts the decoded item at `index` of a repeated field (0 to its size).
ServiceStatus insertProtoElement(const project_update::ProtoValue& value, google::protobuf::Message& message,
                          const google::protobuf::FieldDescriptor* field, int index);

// Replaces item `index` of a repeated field with the decoded item.
ServiceStatus replaceProtoElement(const project_update::ProtoValue& value, google::protobuf::Message& message,
                           const google::protobuf::FieldDescriptor* field, int index);

}  // namespace vt
