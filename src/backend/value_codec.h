#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "backend/backend_error.h"
#include "backend/value.h"

namespace vt {

// Typed JSON form that keeps every value type, used on the wire and in storage:
// ["n"], ["b", true], ["i", 1], ["d", 1.5], ["t", micros], ["s", "x"], ["y", base64],
// ["r", path], ["g", lat, lng], ["a", [...]], ["m", {...}], and the transforms
// ["~st"], ["~del"], ["~inc", value], ["~au", [...]], ["~ar", [...]].
nlohmann::json encodeValue(const Value& value);
BackendResult<Value> decodeValue(const nlohmann::json& json);

nlohmann::json encodeMap(const ValueMap& map);
BackendResult<ValueMap> decodeMap(const nlohmann::json& json);

// Compact binary form of a document's fields (CBOR of the typed form).
std::string encodeDocument(const ValueMap& fields);
BackendResult<ValueMap> decodeDocument(const std::string& bytes);

// Plain JSON: null, bools, numbers, strings, arrays and objects map one to one. Timestamps
// become RFC 3339 text, references {"path": ...}, geo points {"latitude", "longitude"},
// bytes base64 text.
nlohmann::json toPlainJson(const Value& value);
nlohmann::json toPlainJson(const ValueMap& map);
Value fromPlainJson(const nlohmann::json& json);

std::string formatRfc3339(int64_t micros);

}  // namespace vt
