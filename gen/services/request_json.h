#pragma once
// The two forms in which a request travels to a backend function or endpoint.
//
// JSON form: one entry per set field, keyed by the declared snake-case name;
// 64-bit integers as JSON numbers; enums by member name; timestamps as
// RFC 3339 text; bytes as base64; maps as objects; repeated fields as lists.
// Binary form: {"request": base64 of the binary encoding}.

#include <nlohmann/json.hpp>

#include "gen/services/service_result.h"

namespace google::protobuf {
class Message;
}

namespace vt {

enum class RequestEncoding { Json, Binary };

nlohmann::json asJson(const google::protobuf::Message& message);

// Fills `message` from a JSON map keyed by snake-case or camel-case field
// names; keys that name no field are ignored, null values are skipped. A
// value of the wrong kind is an error naming the field; `message` is then
// left partly filled and should be dropped.
ServiceStatus asProto(const nlohmann::json& map, google::protobuf::Message& message);

// The data map sent for `message` in the given encoding.
nlohmann::json requestData(const google::protobuf::Message& message, RequestEncoding encoding);

}  // namespace vt
