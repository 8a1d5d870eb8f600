#pragma once
// Case conversion of names: one word splitter for every case.
// A word ends at a space, ".", "/", "_", "\" or "-" (dropped) and before an
// upper-case letter A to Z, unless the whole text is in upper case.

#include <string>
#include <string_view>
#include <vector>

namespace vt {

std::vector<std::string> splitWords(std::string_view text);

std::string toCamelCase(std::string_view text);     // homePage
std::string toPascalCase(std::string_view text);    // HomePage
std::string toSnakeCase(std::string_view text);     // home_page
std::string toConstantCase(std::string_view text);  // HOME_PAGE

// Name cleaning: keeps ASCII letters, digits and "_", then drops leading digits.
std::string cleanIdentifierCharacters(std::string_view text);

// ASCII case mapping; other characters are kept.
std::string toLowerAscii(std::string_view text);
std::string toUpperAscii(std::string_view text);
// Trims ASCII white space at both ends.
std::string_view trimWhitespace(std::string_view text);

}  // namespace vt
