#include "yaml_proto_partitioners/file_key.h"

#include <charconv>

#include "gen/schema.h"
#include "yaml_proto_partitioners/partitioner_registry.h"

namespace vt {

bool StringPartitionedFileIdParser::storeIdentifier(std::string_view text, PartitionedFileIdentifiers& ids) const {
  ids.*slot_ = std::string(text);
  return true;
}

std::optional<std::string> StringPartitionedFileIdParser::uniqueKeyOf(const PartitionedFileIdentifiers& ids) const {
  return ids.*slot_;
}

std::optional<int> CustomFileTypePartitionedFileIdParser::typeFromText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto* type = vantrel::VtCustomFile_Type_descriptor();
  for (int i = 0; i < type->value_count(); ++i) {
    if (type->value(i)->name() == upper) return type->value(i)->number();
  }
  return std::nullopt;
}

std::string CustomFileTypePartitionedFileIdParser::typeName(int type) {
  const auto* value = vantrel::VtCustomFile_Type_descriptor()->FindValueByNumber(type);
  return value ? value->name() : std::to_string(type);
}

bool CustomFileTypePartitionedFileIdParser::storeIdentifier(std::string_view text, PartitionedFileIdentifiers& ids) const {
  ids.customFileType = typeFromText(text);
  return ids.customFileType.has_value();
}

std::optional<std::string> CustomFileTypePartitionedFileIdParser::uniqueKeyOf(const PartitionedFileIdentifiers& ids) const {
  if (!ids.customFileType) return std::nullopt;
  return typeName(*ids.customFileType);
}

std::optional<ActionTriggerId> ActionTriggerPartitionedFileIdParser::triggerFromText(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t dash = text.find('-', start);
    parts.push_back(text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  const auto* value = vantrel::VtActionTriggerType_descriptor()->FindValueByName(std::string(parts[0]));
  if (value == nullptr) return std::nullopt;
  ActionTriggerId trigger;
  trigger.triggerType = value->number();
  if (parts.size() < 2) return trigger;
  if (trigger.triggerType == vantrel::CALLBACK) {
    trigger.parameterKey = std::string(parts[1]);
  } else if (trigger.triggerType == vantrel::ON_SHORTCUT_PRESS) {
    // "ON_SHORTCUT_PRESS-" with no codes is a shortcut trigger without keys.
    if (parts[1].empty()) return trigger;
    std::vector<int64_t> keys;
    size_t s = 0;
    while (true) {
      size_t underscore = parts[1].find('_', s);
      std::string_view codeText = parts[1].substr(s, underscore == std::string_view::npos ? std::string_view::npos : underscore - s);
      int64_t code = 0;
      auto [ptr, ec] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
      if (ec != std::errc() || ptr != codeText.data() + codeText.size()) return std::nullopt;
      keys.push_back(code);
      if (underscore == std::string_view::npos) break;
      s = underscore + 1;
    }
    trigger.keyboardKeys = std::move(keys);
  }
  return trigger;
}

std::string ActionTriggerPartitionedFileIdParser::textOfTrigger(const ActionTriggerId& trigger) {
  const auto* value = vantrel::VtActionTriggerType_descriptor()->FindValueByNumber(trigger.triggerType);
  std::string text = value ? value->name() : std::to_string(trigger.triggerType);
  if (trigger.triggerType == vantrel::CALLBACK) {
    text += "-" + trigger.parameterKey.value_or("");
  } else if (trigger.triggerType == vantrel::ON_SHORTCUT_PRESS) {
    text += "-";
    if (trigger.keyboardKeys) {
      for (size_t i = 0; i < trigger.keyboardKeys->size(); ++i) {
        if (i) text += "_";
        text += std::to_string((*trigger.keyboardKeys)[i]);
      }
    }
  }
  return text;
}

bool ActionTriggerPartitionedFileIdParser::storeIdentifier(std::string_view text, PartitionedFileIdentifiers& ids) const {
  ids.actionTrigger = triggerFromText(text);
  return ids.actionTrigger.has_value();
}

std::optional<std::string> ActionTriggerPartitionedFileIdParser::uniqueKeyOf(const PartitionedFileIdentifiers& ids) const {
  if (!ids.actionTrigger) return std::nullopt;
  return textOfTrigger(*ids.actionTrigger);
}

std::vector<std::string> splitFileKey(std::string_view key) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t slash = key.find('/', start);
    parts.emplace_back(key.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

std::string getDirectPartitionerIdFromPath(std::string_view key) {
  std::vector<std::string> parts = splitFileKey(key);
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (it->rfind("id-", 0) != 0) return *it;
  }
  return {};
}

std::optional<std::string> getUniqueProtoIdFromFileKey(std::string_view key) {
  size_t slash = key.rfind('/');
  std::string_view last = slash == std::string_view::npos ? key : key.substr(slash + 1);
  if (last.substr(0, 3) != "id-") return std::nullopt;
  return std::string(last.substr(3));
}

PartitionedFileIdentifiers getFileIdentifiersFromKey(std::string_view key) {
  PartitionedFileIdentifiers ids;
  std::vector<std::string> parts = splitFileKey(key);
  size_t position = 0;
  while (position < parts.size()) {
    if (position + 1 < parts.size() && parts[position + 1].rfind("id-", 0) == 0) {
      if (const YamlProtoPartitioner* partitioner = findPartitionerById(parts[position])) {
        if (const PartitionedFileIdParser* parser = partitioner->getFileIdentifierParser()) {
          parser->storeIdentifier(std::string_view(parts[position + 1]).substr(3), ids);
        }
      }
      position += 2;
    } else {
      position += 1;
    }
  }
  return ids;
}

bool isNestedFile(std::string_view key, std::string_view parentKey) {
  return key.size() > parentKey.size() + 1 && key.substr(0, parentKey.size()) == parentKey && key[parentKey.size()] == '/';
}

bool isNodeYaml(std::string_view key) { return getDirectPartitionerIdFromPath(key) == "node"; }
bool isActionYaml(std::string_view key) { return getDirectPartitionerIdFromPath(key) == "action"; }
bool isWidgetClassYaml(std::string_view key) {
  const std::string id = getDirectPartitionerIdFromPath(key);
  return id == "component" || id == "page";
}

}  // namespace vt
