#pragma once
// Map fields are stored as ordered repeated entry messages: a repeated field
// whose type is the nested `<UpperCamelFieldName>Entry` with `key` = 1 and
// `value` = 2. Everything that treats such a field as a map asks here.

#include <string>
#include <string_view>

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

namespace vt {

// True when `field` is a map field kept as ordered entries.
bool isMapField(const google::protobuf::FieldDescriptor* field);

// The JSON name of a schema field name: underscores dropped, the character
// after each upper-cased ("send_SMS" -> "sendSMS").
std::string jsonNameOf(std::string_view fieldName);

// The field's name in the schema: the declared name, or the `json_name` option where the
// schema sets one because the declared name would clash in generated code.
const std::string& schemaNameOf(const google::protobuf::FieldDescriptor* field);

// "parameter_passes" -> "ParameterPasses".
std::string upperCamelOf(std::string_view fieldName);

// The key of a map entry as text (decimal for numbers, "true"/"false").
std::string mapEntryKeyText(const google::protobuf::Message& entry);

}  // namespace vt
