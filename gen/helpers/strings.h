#pragma once
// Small string helpers for names, labels and generated text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {
class VtValue;
}

namespace vt {

// The text, or none when nothing is left after trimming white space.
std::optional<std::string> nullIfEmpty(std::string_view text);
// The texts that are present and not empty (white space alone counts as not empty).
std::vector<std::string> withoutEmpties(const std::vector<std::optional<std::string>>& texts);
std::string maybePlural(std::string_view text, bool plural);
std::string withFirstLetterUpperCase(std::string_view text);
// First character upper-cased, the rest lower-cased.
std::string capitalize(std::string_view text);
// "a_b" -> "A B"; empty pieces stay empty.
std::string vtTitleCase(std::string_view text);
// Removes every "*/".
std::string escapeForCodegenComment(std::string_view text);
std::string removeTrailingSubstring(std::string_view text, std::string_view suffix);
std::string removeTrailingComma(std::string_view text);
// A value whose literal input holds the text as its serialised value.
vantrel::VtValue stringVtValue(std::string_view text);

}  // namespace vt
