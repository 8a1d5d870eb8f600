#pragma once
// The text forms over an already parsed JSON value (nlohmann::ordered_json,
// which keeps the order of keys: it decides map entry order and which oneof
// member stays set). For readers that build JSON from another format (YAML,
// backend documents) and should not print and re-parse it.

#include <nlohmann/json.hpp>

#include "gen/message/json_options.h"
#include "gen/message/result.h"

namespace google::protobuf {
class Message;
}

namespace vt {

Status fromNamedJsonValue(const nlohmann::ordered_json& json, google::protobuf::Message& message,
                          const JsonReadOptions& options = {});
Status fromNumberedJsonValue(const nlohmann::ordered_json& json, google::protobuf::Message& message,
                             const JsonReadOptions& options = {});

nlohmann::ordered_json toNamedJsonValue(const google::protobuf::Message& message);
nlohmann::ordered_json toNumberedJsonValue(const google::protobuf::Message& message);

}  // namespace vt
