#pragma once
// Text forms of oneof cases: "VtAction_Action.sendSMS", "VtValue_Value.notSet".

#include <string>

namespace google::protobuf {
class Message;
class OneofDescriptor;
}  // namespace google::protobuf

namespace vt {

// The case enum's name: the message's class name, "_", the oneof in upper
// camel case ("VtEffect_Type", "VtEditMetadata_RecentlyDeleted_Kind").
std::string oneofCaseEnumName(const google::protobuf::OneofDescriptor& oneof);

// The member's plain name for `tag` (the field's JSON name), "notSet" for 0.
std::string oneofCaseMemberName(const google::protobuf::OneofDescriptor& oneof, int tag);

// "<case enum>.<member>" for the member set in `message`, or ".notSet".
std::string oneofCaseText(const google::protobuf::Message& message, const google::protobuf::OneofDescriptor& oneof);
// The same for the oneof named `oneofName` (schema name); "" when there is none.
std::string oneofCaseText(const google::protobuf::Message& message, const std::string& oneofName);

}  // namespace vt
