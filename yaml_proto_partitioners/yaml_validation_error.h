#pragma once
// Located reading errors of project files, the YAML syntax check, the search
// of key paths in a YAML text, and the small value types kept beside them.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace vt {

struct YamlLocation {
  std::optional<int> lineNumber;         // from 1
  std::optional<int> startColumnNumber;
  std::optional<int> endColumnNumber;

  // " (line:column): ", " (line): " or "".
  std::string toString() const;
  auto operator<=>(const YamlLocation&) const = default;
};

struct YamlValidationError {
  std::string message;
  std::optional<std::string> fileKey;  // none for project-wide problems
  std::optional<YamlLocation> location;

  std::string toString() const;
  nlohmann::ordered_json toJson() const;
  bool operator==(const YamlValidationError&) const = default;

  // A located error for a reading error of the reader's form; none for any other text.
  static std::optional<YamlValidationError> fromFormatException(std::string_view fileKey, std::string_view fileText,
                                                                std::string_view errorMessage);
};

struct YamlSyntaxCheck {
  std::optional<YamlLocation> location;
  std::string message;
};

// None when `text` is empty or valid YAML.
std::optional<YamlSyntaxCheck> validateYaml(std::string_view text);
struct YamlParseResult;
std::optional<YamlSyntaxCheck> syntaxCheckOf(const YamlParseResult& parsed);

// Where each requested key path (mapping keys joined by "."; sequences add no
// step) occurs in `text`. Paths that do not occur have no entry.
std::map<std::string, std::set<YamlLocation>> parseYamlLocations(std::string_view text,
                                                                 const std::set<std::string>& keyPaths);

struct YamlDocumentation {
  YamlLocation location;
  std::string documentation;
  nlohmann::ordered_json toJson() const;
};

// One documentation record per occurrence of each documented path, in the map's order.
std::vector<YamlDocumentation> parseYamlDocs(std::string_view text,
                                             const std::vector<std::pair<std::string, std::string>>& pathToDoc);

}  // namespace vt
