#pragma once
// The difference between two messages of one type as a ProtoUpdate: applying
// it to a copy of `before` (applyProtoUpdate) gives a message equal to `after`.

#include <optional>
#include <string>

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf
namespace project_update {
class ProtoListUpdate;
class ProtoMapUpdate;
class ProtoUpdate;
}  // namespace project_update

namespace vt {

project_update::ProtoUpdate computeProtoUpdate(const google::protobuf::Message& before,
                                               const google::protobuf::Message& after);

// The change of the repeated field `field` from `before`'s list to `after`'s.
project_update::ProtoListUpdate computeProtoListUpdate(const google::protobuf::Message& before,
                                                       const google::protobuf::Message& after,
                                                       const google::protobuf::FieldDescriptor* field);

// The change of the map field `field` from `before`'s map to `after`'s.
project_update::ProtoMapUpdate computeProtoMapUpdate(const google::protobuf::Message& before,
                                                     const google::protobuf::Message& after,
                                                     const google::protobuf::FieldDescriptor* field);

// The key that identifies a list item across edits, or none.
std::optional<std::string> getListItemPrimaryKey(const google::protobuf::Message& item,
                                                 bool useEditMetadataKey = true);

}  // namespace vt
