#include "code_generation/utils/index_names.h"

#include <cctype>
#include <vector>

namespace vt::index_names {
namespace {

bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool isUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Words split at non-alphanumerics and at lower-to-upper changes.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!isAlnum(c)) {
      if (!current.empty()) out.push_back(std::move(current)), current.clear();
      continue;
    }
    if (isUpper(c) && !current.empty() && !isUpper(current.back())) out.push_back(std::move(current)), current.clear();
    current += c;
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

}  // namespace

std::string snakeCase(std::string_view text) {
  std::string out;
  for (const std::string& word : words(text)) {
    if (!out.empty()) out += '_';
    for (char c : word) out += lower(c);
  }
  return out;
}

std::string pascalCase(std::string_view text) {
  std::string out;
  for (const std::string& word : words(text)) {
    out += upper(word[0]);
    for (std::size_t i = 1; i < word.size(); ++i) out += lower(word[i]);
  }
  return out;
}

std::string camelCase(std::string_view text) {
  std::string out = pascalCase(text);
  if (!out.empty()) out[0] = lower(out[0]);
  return out;
}

std::string libraryDirName(std::string_view projectId) {
  std::string id(projectId);
  const auto first = id.find_first_not_of(" \t\n");
  const auto last = id.find_last_not_of(" \t\n");
  id = first == std::string::npos ? std::string() : id.substr(first, last - first + 1);
  if (!id.empty() && std::isdigit(static_cast<unsigned char>(id[0]))) id = "library_" + id;
  for (char& c : id)
    if (c == '-') c = '_';
  return snakeCase(id);
}

}  // namespace vt::index_names
