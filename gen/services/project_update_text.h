#pragma once
// Helpers of the project-update delta messages: the texts that carry an update
// inside a stored record, emptiness of a message change, and the text form of
// a oneof case.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "gen/services/service_result.h"

namespace google::protobuf {
class Message;
}
namespace project_update {
class ProjectUpdate;
class ProtoUpdate;
}  // namespace project_update

namespace vt {

// Longest text of one update that a record stores.
inline constexpr std::size_t kMaxProjectUpdateTextLength = 990000;

// The text of one update inside a record: base64 of the binary encoding or,
// when that is longer than the limit, base64 of the gzip-compressed encoding
// (level 1). Nothing when even that is longer than the limit: the record is
// then marked as exceeding the allowed length.
std::optional<std::string> projectUpdateText(const project_update::ProjectUpdate& update);

// Reads a text written by projectUpdateText: first as the plain encoding, then
// as the compressed one, both with a nesting limit of 512. A text that is
// neither gives the error of the plain attempt.
ServiceResult<project_update::ProjectUpdate> readProjectUpdateText(std::string_view text);

// A change of a message is empty when it has no field updates and no
// whole-value replacement.
bool isEmpty(const project_update::ProtoUpdate& update);
inline bool isNotEmpty(const project_update::ProtoUpdate& update) { return !isEmpty(update); }

// The text form of the case of a oneof: the case enumeration's name, a point
// and the member's camel-case name, or "notSet" ("FieldUpdate_Update.valueUpdate",
// "ProtoListUpdate_ItemUpdate_Update.notSet"). Empty when the message has no
// oneof of that name.
std::string oneofCaseText(const google::protobuf::Message& message, std::string_view oneofName);

}  // namespace vt
