#pragma once
// The named text form: a JSON object keyed by the fields' JSON names.
//
// Writing: fields in ascending tag order; every present field, also one that
// holds its default; empty repeated fields left out; enums by value name;
// 64-bit integers as decimal strings; doubles without a fraction as integers
// (2.0 as 2, -0.0 as -0), NaN and the infinities as "NaN", "Infinity",
// "-Infinity"; strings with invalid UTF-8 bytes written with U+FFFD in their
// place (the text is always valid JSON); bytes in base64; map fields as objects
// keyed by the key's text; Timestamp as RFC 3339 text; unknown fields left out.
// A field whose schema name differs from its declared name (see schemaNameOf)
// is written under the JSON name of its schema name.
//
// Reading: keys match JSON names, then schema names; null values are skipped;
// enums by name or number; message fields already present are merged into;
// map entries are put. Refused: a number too large for its field (a float that
// would round to infinity), a string that is not a JSON number, "NaN",
// "Infinity" or "-Infinity" where a number is expected, a date that does not
// exist, base64 with more padding than its last group needs. An unknown key or enum value fails with the path to it
// unless `ignoreUnknownFields` is set.

#include <string>
#include <string_view>

#include "gen/message/json_options.h"
#include "gen/message/result.h"

namespace google::protobuf {
class Message;
}

namespace vt {

std::string toNamedJson(const google::protobuf::Message& message, const JsonWriteOptions& options = {});

// Merges the object in `json` into `message`. On failure the message may hold
// part of the input; read into a fresh message when that matters.
Status fromNamedJson(std::string_view json, google::protobuf::Message& message,
                     const JsonReadOptions& options = {});

}  // namespace vt
