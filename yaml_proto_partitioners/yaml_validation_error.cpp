#include "yaml_proto_partitioners/yaml_validation_error.h"

#include "yaml_proto_partitioners/yaml_message.h"
#include "yaml_proto_partitioners/yaml_tree.h"

namespace vt {

std::string YamlLocation::toString() const {
  if (lineNumber && startColumnNumber) {
    return " (" + std::to_string(*lineNumber) + ":" + std::to_string(*startColumnNumber) + "): ";
  }
  if (lineNumber) return " (" + std::to_string(*lineNumber) + "): ";
  return {};
}

std::string YamlValidationError::toString() const {
  return location ? location->toString() + message : message;
}

nlohmann::ordered_json YamlValidationError::toJson() const {
  nlohmann::ordered_json json;
  json["fileKey"] = fileKey ? nlohmann::ordered_json(*fileKey) : nlohmann::ordered_json(nullptr);
  json["message"] = message;
  json["location"] = location ? nlohmann::ordered_json(location->toString()) : nlohmann::ordered_json(nullptr);
  return json;
}

namespace {

std::vector<std::string> splitOn(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

nlohmann::ordered_json optionalInt(const std::optional<int>& v) {
  return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

}  // namespace

std::optional<YamlValidationError> YamlValidationError::fromFormatException(std::string_view fileKey,
                                                                            std::string_view fileText,
                                                                            std::string_view errorMessage) {
  if (errorMessage.substr(0, kYamlReadErrorPrefix.size()) != kYamlReadErrorPrefix) return std::nullopt;
  std::vector<std::string> parts = splitOn(errorMessage.substr(kYamlReadErrorPrefix.size()), ". ");
  if (parts.size() < 2) return std::nullopt;
  std::string keyPath;
  for (const std::string& step : splitOn(parts.front(), "][")) {
    std::string cleaned;
    for (char c : step) {
      if (c != '[' && c != ']' && c != '"') cleaned += c;
    }
    if (!keyPath.empty()) keyPath += '.';
    keyPath += cleaned;
  }
  YamlValidationError error{parts.back(), std::string(fileKey), std::nullopt};
  auto locations = parseYamlLocations(fileText, {keyPath});
  if (auto it = locations.find(keyPath); it != locations.end() && !it->second.empty()) {
    error.location = *it->second.begin();
  }
  return error;
}

std::optional<YamlSyntaxCheck> validateYaml(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return syntaxCheckOf(parseYamlTree(text));
}

std::optional<YamlSyntaxCheck> syntaxCheckOf(const YamlParseResult& parsed) {
  if (!parsed.error) return std::nullopt;
  YamlSyntaxCheck check;
  check.message = parsed.error->message;
  if (parsed.error->line) {
    YamlLocation location;
    location.lineNumber = *parsed.error->line + 1;
    location.startColumnNumber = parsed.error->column;
    if (parsed.error->endColumn) location.endColumnNumber = *parsed.error->endColumn + 1;
    check.location = location;
  }
  return check;
}

namespace {

bool anyStartsWith(const std::set<std::string>& paths, const std::string& prefix) {
  auto it = paths.lower_bound(prefix);
  return it != paths.end() && it->compare(0, prefix.size(), prefix) == 0;
}

void walkLocations(const YamlNode& node, const std::string& path, const std::set<std::string>& requested,
                   std::map<std::string, std::set<YamlLocation>>& out) {
  if (node.kind == YamlNode::Kind::Mapping) {
    for (size_t i = 0; i < node.keys.size(); ++i) {
      const YamlNode& key = node.keys[i];
      std::string entryPath = path.empty() ? key.text : path + "." + key.text;
      if (!anyStartsWith(requested, entryPath)) continue;
      if (requested.count(entryPath)) {
        YamlLocation location;
        location.lineNumber = key.line + 1;
        location.startColumnNumber = key.column + 1;
        int end = key.endColumn + 1;
        if (!key.sourceText.empty() && key.sourceText.back() == ':') --end;
        location.endColumnNumber = end;
        out[entryPath].insert(location);
      }
      const YamlNode& value = node.values[i];
      if (value.kind != YamlNode::Kind::Scalar) walkLocations(value, entryPath, requested, out);
    }
  } else if (node.kind == YamlNode::Kind::Sequence) {
    for (const YamlNode& item : node.values) walkLocations(item, path, requested, out);
  }
}

}  // namespace

std::map<std::string, std::set<YamlLocation>> parseYamlLocations(std::string_view text,
                                                                 const std::set<std::string>& keyPaths) {
  std::map<std::string, std::set<YamlLocation>> out;
  if (keyPaths.empty()) return out;
  YamlParseResult parsed = parseYamlTree(text);
  if (!parsed.root) return out;
  walkLocations(*parsed.root, "", keyPaths, out);
  return out;
}

nlohmann::ordered_json YamlDocumentation::toJson() const {
  nlohmann::ordered_json range;
  range["lineNumber"] = optionalInt(location.lineNumber);
  range["startColumnNumber"] = optionalInt(location.startColumnNumber);
  range["endColumnNumber"] = optionalInt(location.endColumnNumber);
  nlohmann::ordered_json json;
  json["range"] = range;
  json["documentation"] = documentation;
  return json;
}

std::vector<YamlDocumentation> parseYamlDocs(std::string_view text,
                                             const std::vector<std::pair<std::string, std::string>>& pathToDoc) {
  std::set<std::string> paths;
  for (const auto& [path, doc] : pathToDoc) paths.insert(path);
  auto locations = parseYamlLocations(text, paths);
  std::vector<YamlDocumentation> out;
  for (const auto& [path, doc] : pathToDoc) {
    auto it = locations.find(path);
    if (it == locations.end()) continue;
    for (const YamlLocation& location : it->second) out.push_back(YamlDocumentation{location, doc});
  }
  return out;
}

}  // namespace vt
