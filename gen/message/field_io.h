#pragma once
// Reading and writing one field as a FieldValue, with the type checked
// before anything is written. Shared by access by tag and by tag path.

#include <google/protobuf/message.h>

#include "gen/message/field_value.h"
#include "gen/message/result.h"

namespace vt::detail {

MessageError unknownTagError(const google::protobuf::Descriptor& type, int tag);

// The field with `tag`, or an unknown-tag error.
Result<const google::protobuf::FieldDescriptor*> fieldByTag(const google::protobuf::Descriptor& type, int tag);

// The value as stored: the default of an unset singular field; a list or map
// of the elements of a repeated or map field.
FieldValue readField(const google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field);
// A singular field's value (also a map entry's key or value).
FieldValue readSingular(const google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field);

// Whether `value` fits `field` as a whole (a list for repeated fields, a map
// for map fields, else one value).
Status checkFieldValue(const google::protobuf::FieldDescriptor* field, const FieldValue& value);
// Whether `value` fits one element of `field` (the field's own type, ignoring repetition).
Status checkElementValue(const google::protobuf::FieldDescriptor* field, const FieldValue& value);

// Writes a checked value: replaces a repeated field's elements and a map's entries.
void writeField(google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field,
                const FieldValue& value);
// Sets a singular field, or appends one element to a repeated field.
void writeElement(google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field,
                  const FieldValue& value);
// Puts a checked value under `key` of a map field.
Status putMapValue(google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field,
                   std::string_view key, const FieldValue& value);

bool fieldPresent(const google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field);

}  // namespace vt::detail
