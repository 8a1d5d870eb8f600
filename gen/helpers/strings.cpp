#include "gen/helpers/strings.h"

#include "gen/helpers/case_conversion.h"
#include "gen/schema.h"

namespace vt {

std::optional<std::string> nullIfEmpty(std::string_view text) {
  if (trimWhitespace(text).empty()) return std::nullopt;
  return std::string(text);
}

std::vector<std::string> withoutEmpties(const std::vector<std::optional<std::string>>& texts) {
  std::vector<std::string> out;
  for (const auto& text : texts) {
    if (text && !text->empty()) out.push_back(*text);
  }
  return out;
}

std::string maybePlural(std::string_view text, bool plural) {
  std::string out(text);
  if (plural) out += 's';
  return out;
}

std::string withFirstLetterUpperCase(std::string_view text) {
  std::string out(text);
  if (!out.empty()) out[0] = toUpperAscii(out.substr(0, 1))[0];
  return out;
}

std::string capitalize(std::string_view text) {
  if (text.empty()) return {};
  return toUpperAscii(text.substr(0, 1)) + toLowerAscii(text.substr(1));
}

std::string vtTitleCase(std::string_view text) {
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('_', start);
    const std::string_view piece = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    out += withFirstLetterUpperCase(piece);
    if (end == std::string_view::npos) break;
    out += ' ';
    start = end + 1;
  }
  return out;
}

std::string escapeForCodegenComment(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/') {
      ++i;
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string removeTrailingSubstring(std::string_view text, std::string_view suffix) {
  if (!suffix.empty() && text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix) {
    return std::string(text.substr(0, text.size() - suffix.size()));
  }
  return std::string(text);
}

std::string removeTrailingComma(std::string_view text) { return removeTrailingSubstring(text, ","); }

vantrel::VtValue stringVtValue(std::string_view text) {
  vantrel::VtValue value;
  value.mutable_input_value()->set_serialized_value(std::string(text));
  return value;
}

}  // namespace vt
