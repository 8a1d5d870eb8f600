#pragma once
// Standard base64 (with padding), as the backend's texts carry binary data.

#include <optional>
#include <string>
#include <string_view>

namespace vt {

std::string base64Encode(std::string_view bytes);

// The bytes of a standard base64 text, or nothing when the text is not one:
// characters outside the alphabet (blanks included), a length that is not a
// multiple of four, or padding anywhere but at the end.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace vt
