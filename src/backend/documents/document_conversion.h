#pragma once
// Messages to stored documents and back, over reflection into the document
// store's value model. Keys are the fields' declared names ("project_id",
// "_extras"); only present fields are written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/value.h"

namespace google::protobuf {
class Message;
}

namespace vt::documents {

// The document form of a message:
// - enumerations by value name; a field holding value 0 is left out;
// - `google.protobuf.Timestamp` fields as timestamps, and only those (text that
//   looks like a date stays text);
// - a singular 64-bit integer as an integer, repeated ones as decimal texts;
// - bytes as base64 text;
// - messages and map fields as maps, repeated fields as arrays;
// - a map whose only keys are "latitude" and "longitude" becomes a geographic
//   point, one whose only key is "path" a document reference.
ValueMap toMap(const google::protobuf::Message& message);

// Merges a document into `message`. Keys may be the declared or the camel-case
// name; keys that name no field and null entries are skipped. Database objects
// are read as their JSON forms (a reference as {"path"}, a point as
// {"latitude", "longitude"}); the server-time marker reads as `nowMicros`.
// Answers the reason when a value has the wrong kind for its field.
std::optional<std::string> fromMap(const ValueMap& document, google::protobuf::Message& message,
                                   int64_t nowMicros = 0);

// The key under which the JSON form's camel-case key is stored: every capital
// letter becomes "_" and the lower-case letter ("projectId" -> "project_id",
// "Extras" -> "_extras").
std::string snakeCaseKey(std::string_view jsonName);

// RFC 3339 text in UTC of microseconds since the epoch, as the JSON form of a
// timestamp writes it ("2024-01-31T00:00:00Z", fractions only when present).
std::string timestampText(int64_t micros);
std::optional<int64_t> parseTimestampText(std::string_view text);

}  // namespace vt::documents
