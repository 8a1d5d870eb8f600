#pragma once
// Pieces of JSON text shared by the two text forms.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt::detail {

void appendJsonString(std::string& out, std::string_view text);
// Integral values as integers (2.0 as 2), others in the shortest form that
// reads back to the same double; NaN and the infinities as strings.
void appendJsonDouble(std::string& out, double value);
void appendJsonFloat(std::string& out, float value);

std::string base64Encode(std::string_view bytes);
std::optional<std::string> base64Decode(std::string_view text);

// RFC 3339 in UTC with 0, 3, 6 or 9 fractional digits ("1972-01-01T10:00:20.021Z").
std::string formatTimestamp(int64_t seconds, int32_t nanos);
// Accepts any offset ("Z", "+01:00") and up to 9 fractional digits.
bool parseTimestamp(std::string_view text, int64_t& seconds, int32_t& nanos);

}  // namespace vt::detail
