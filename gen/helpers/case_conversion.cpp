#include "gen/helpers/case_conversion.h"

namespace vt {
namespace {

bool isSeparator(char c) { return c == ' ' || c == '.' || c == '/' || c == '_' || c == '\\' || c == '-'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
char lower(char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// First character upper-cased, the rest lower-cased.
std::string capitalized(std::string_view word) {
  std::string out = toLowerAscii(word);
  if (!out.empty()) out[0] = upper(out[0]);
  return out;
}

std::string joined(const std::vector<std::string>& words, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += separator;
    out += words[i];
  }
  return out;
}

}  // namespace

std::string cleanIdentifierCharacters(std::string_view text) {
  std::string out;
  for (char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') out.push_back(c);
  }
  std::size_t digits = 0;
  while (digits < out.size() && out[digits] >= '0' && out[digits] <= '9') ++digits;
  return out.substr(digits);
}

std::string toLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

std::string toUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper(c);
  return out;
}

std::string_view trimWhitespace(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string> splitWords(std::string_view text) {
  const bool allUpper = toUpperAscii(text) == text;
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (isSeparator(c)) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
      continue;
    }
    if (!allUpper && isUpper(c) && !word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
    word.push_back(c);
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::string toCamelCase(std::string_view text) {
  const auto words = splitWords(text);
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) out += i == 0 ? toLowerAscii(words[i]) : capitalized(words[i]);
  return out;
}

std::string toPascalCase(std::string_view text) {
  std::string out;
  for (const auto& word : splitWords(text)) out += capitalized(word);
  return out;
}

std::string toSnakeCase(std::string_view text) {
  auto words = splitWords(text);
  for (auto& word : words) word = toLowerAscii(word);
  return joined(words, "_");
}

std::string toConstantCase(std::string_view text) {
  auto words = splitWords(text);
  for (auto& word : words) word = toUpperAscii(word);
  return joined(words, "_");
}

}  // namespace vt
