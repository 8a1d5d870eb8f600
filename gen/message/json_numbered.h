#pragma once
// The numbered text form: a JSON object keyed by tag numbers in decimal
// ("1", "2"); enums as numbers, 64-bit integers as decimal strings, repeated
// fields as arrays, map fields as arrays of {"1": key, "2": value}. Numbers,
// presence and order as in the named form.

#include <string>
#include <string_view>

#include "gen/message/json_options.h"
#include "gen/message/result.h"

namespace google::protobuf {
class Message;
}

namespace vt {

std::string toNumberedJson(const google::protobuf::Message& message, const JsonWriteOptions& options = {});

// Merges the object in `json` into `message`; a key that is not a declared
// tag fails with its path unless `ignoreUnknownFields` is set.
Status fromNumberedJson(std::string_view json, google::protobuf::Message& message,
                        const JsonReadOptions& options = {});

}  // namespace vt
