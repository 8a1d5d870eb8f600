#include "yaml_proto_partitioners/yaml_proto_partitioner.h"

#include "gen/message/message.h"
#include "gen/schema.h"
#include "yaml_proto_partitioners/partitioner_registry.h"
#include "yaml_proto_partitioners/yaml_message.h"

namespace vt {

std::string trimmed(std::string_view text) {
  const char* spaces = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(spaces);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(spaces);
  return std::string(text.substr(first, last - first + 1));
}

PartitionerChecks& partitionerChecks() {
  static PartitionerChecks checks;
  return checks;
}

std::optional<std::string> YamlProtoPartitioner::getDisplayKey(const PartitionedFileIdentifiers& ids) const {
  const PartitionedFileIdParser* parser = getFileIdentifierParser();
  if (parser == nullptr) return std::nullopt;
  return parser->uniqueKeyOf(ids);
}

std::string YamlProtoPartitioner::generateYamlKey(const Message& item) const {
  std::string key = id();
  if (std::optional<std::string> unique = getUniqueProtoIdentifier(item)) key += "/id-" + *unique;
  return key;
}

std::unique_ptr<Message> YamlProtoPartitioner::getProtoToDisplay(const Message& item) const {
  std::unique_ptr<Message> copy(item.New());
  copy->CopyFrom(item);
  return copy;
}

YamlProtoPartitioner::FileContent YamlProtoPartitioner::fileContentOf(const Message& item) const {
  std::unique_ptr<Message> shown = toIntermediaryMessage(getProtoToDisplay(item));
  return {shown ? messageToYaml(*shown) : std::string(), std::nullopt};
}

void YamlProtoPartitioner::getKeyToFileContent(const Message& containing, bool includeProto,
                                               const PartitionedFileCache* cache, const std::string& keyPrefix,
                                               std::vector<PartitionedFile>& out,
                                               std::vector<YamlValidationError>* errors) const {
  std::vector<NestingEntry> nesting = getPartitionersAndNestedContainingProtoGetters();
  for (const ItemPtr& itemPtr : extractPartitionedProtos(const_cast<Message&>(containing))) {
    Message* item = itemPtr.get();
    const std::string key = keyPrefix + generateYamlKey(*item);
    const PartitionedFileCache* nestedCache = nullptr;
    if (cache != nullptr) {
      if (const PartitionedFile* const* cached = cache->find(key)) {
        if ((*cached)->proto && messagesEqual(*(*cached)->proto, *item)) {
          out.push_back(**cached);
          for (size_t position : cache->nestedPositions(key)) out.push_back(*cache->at(position).second);
          continue;
        }
        nestedCache = cache;
      }
    }
    FileContent shown = fileContentOf(*item);
    if (shown.error) {
      if (errors != nullptr) errors->push_back(YamlValidationError{*shown.error, key, std::nullopt});
      continue;
    }
    std::string content = trimmed(shown.text);
    if (content.empty()) continue;
    PartitionedFile file{std::move(content), fileExtension(), key, nullptr};
    if (includeProto) {
      std::unique_ptr<Message> copy(item->New());
      copy->CopyFrom(*item);
      file.proto = std::move(copy);
    }
    out.push_back(std::move(file));
    for (const NestingEntry& entry : nesting) {
      std::vector<Message*> containers = entry.getter ? entry.getter(*item) : std::vector<Message*>{item};
      for (Message* nested : containers) {
        entry.partitioner->getKeyToFileContent(*nested, includeProto, nestedCache, key + "/", out, errors);
      }
    }
  }
}

namespace {

bool hasAnyFieldOf(const Message& message) {
  std::vector<const google::protobuf::FieldDescriptor*> fields;
  message.GetReflection()->ListFields(message, &fields);
  return !fields.empty();
}

}  // namespace

void YamlProtoPartitioner::getKeyToProto(const Message& containing, const std::string& keyPrefix, KeyToProto& out,
                                         const std::function<bool(const std::string&)>& wanted) const {
  std::vector<NestingEntry> nesting = getPartitionersAndNestedContainingProtoGetters();
  for (const ItemPtr& itemPtr : extractPartitionedProtos(const_cast<Message&>(containing))) {
    Message* item = itemPtr.get();
    if (!hasAnyFieldOf(*item)) continue;
    const std::string key = keyPrefix + generateYamlKey(*item);
    if (wanted && !wanted(key)) continue;
    std::shared_ptr<Message> copy(item->New());
    copy->CopyFrom(*item);
    out.put(key, std::move(copy));
    for (const NestingEntry& entry : nesting) {
      std::vector<Message*> containers = entry.getter ? entry.getter(*item) : std::vector<Message*>{item};
      for (Message* nested : containers) entry.partitioner->getKeyToProto(*nested, key + "/", out);
    }
  }
}

LoadResult YamlProtoPartitioner::loadProtoFromFileContent(std::string_view text) const {
  return loadProtoFromParsedYaml(parseYamlTree(text));
}

LoadResult YamlProtoPartitioner::loadProtoFromParsedYaml(const YamlParseResult& parsed) const {
  LoadResult result;
  if (parsed.error) {
    result.error = parsed.error->message;
    return result;
  }
  std::unique_ptr<Message> read = emptyIntermediaryMessage();
  if (parsed.root && !parsed.root->isNull()) {
    if (parsed.root->kind != YamlNode::Kind::Mapping) {
      result.error = "The file must hold a YAML mapping";
      return result;
    }
    if (std::optional<std::string> error = readMessageFromYamlNode(*parsed.root, *read)) {
      result.error = *error;
      result.formatError = true;
      return result;
    }
  }
  result.item = fromIntermediaryMessage(std::move(read));
  finishLoadedProto(*result.item);
  return result;
}

LoadResult YamlProtoPartitioner::loadCleanedProtoFromFile(std::string_view text) const {
  if (trimmed(text).empty()) return {};
  LoadResult result = loadProtoFromFileContent(text);
  if (result.item) result.item = getProtoToDisplay(*result.item);
  return result;
}

std::unique_ptr<Message> YamlProtoPartitioner::mergeWithHiddenFields(std::unique_ptr<Message> read,
                                                                     std::unique_ptr<Message> hidden) const {
  std::unique_ptr<Message> merged = getProtoToDisplay(*hidden);
  mergeMessage(*merged, *read);
  return merged;
}

std::vector<ValidationRecord> YamlProtoPartitioner::validate(const Message& item) const {
  std::vector<ValidationRecord> records;
  if (const auto& check = partitionerChecks().validateIdentifiers) {
    for (std::string& message : check(item)) records.push_back({std::move(message), std::nullopt});
  }
  return records;
}

void YamlProtoPartitioner::removePartitionedProtos(vantrel::VtProject&, const std::set<std::string>*) const {}

std::vector<YamlValidationError> YamlProtoPartitioner::validateAndMergeIntoContainingProto(
    const std::string& key, Message& containing, const RebuildInputs& inputs) const {
  std::vector<YamlValidationError> errors;
  const std::string* text = inputs.texts.find(key);
  const std::shared_ptr<const Message>* hidden = inputs.hidden.find(key);
  auto copyOf = [](const Message& m) {
    std::unique_ptr<Message> copy(m.New());
    copy->CopyFrom(m);
    return copy;
  };

  if (text == nullptr || text->empty()) {
    const bool isProject = containing.GetDescriptor() == vantrel::VtProject::descriptor();
    if (!isProject || hidden == nullptr || key.find("/id-") != std::string::npos) return errors;
    setField(containing, mergeWithHiddenFields(emptyYamlProto(), copyOf(**hidden)));
    return errors;
  }
  const YamlParseResult parsed = parseYamlTree(*text);
  if (std::optional<YamlSyntaxCheck> syntax = syntaxCheckOf(parsed)) {
    return {YamlValidationError{syntax->message, key, syntax->location}};
  }
  LoadResult loaded;
  if (!trimmed(*text).empty()) {
    loaded = loadProtoFromParsedYaml(parsed);
    if (loaded.item) loaded.item = getProtoToDisplay(*loaded.item);
  }
  if (loaded.error) {
    std::optional<YamlValidationError> located;
    if (loaded.formatError) located = YamlValidationError::fromFormatException(key, *text, *loaded.error);
    errors.push_back(located ? *located : YamlValidationError{*loaded.error, key, std::nullopt});
  }
  std::unique_ptr<Message> item = std::move(loaded.item);
  if (hidden != nullptr && item) item = mergeWithHiddenFields(std::move(item), copyOf(**hidden));
  if (!item) return errors;

  if (!inputs.skippedKeys.count(key) && getFileIdentifierParser() != nullptr) {
    std::optional<std::string> fromKey = getUniqueProtoIdFromFileKey(key);
    std::optional<std::string> fromItem = getUniqueProtoIdentifier(*item);
    if (fromKey != fromItem) {
      errors.push_back(YamlValidationError{
          "Cannot change the key \"" + fromKey.value_or("") + "\" to \"" + fromItem.value_or("") + "\"", key,
          YamlLocation{}});
      return errors;
    }
  }

  for (const NestingEntry& entry : getPartitionersAndNestedContainingProtoGetters()) {
    const YamlProtoPartitioner& nested = *entry.partitioner;
    if (entry.getter) {
      for (Message* container : entry.getter(*item)) {
        for (const ItemPtr& nestedItem : nested.extractPartitionedProtos(*container)) {
          const std::string nestedKey = key + "/" + nested.generateYamlKey(*nestedItem);
          const std::string* nestedText = inputs.texts.find(nestedKey);
          if (nestedText != nullptr && !nestedText->empty()) {
            auto more = nested.validateAndMergeIntoContainingProto(nestedKey, *container, inputs);
            errors.insert(errors.end(), more.begin(), more.end());
          } else {
            errors.push_back(YamlValidationError{"File is referenced but is empty", nestedKey, std::nullopt});
          }
        }
      }
    } else {
      for (size_t position : inputs.texts.nestedPositions(key)) {
        const std::string& nestedKey = inputs.texts.at(position).first;
        if (getDirectPartitionerIdFromPath(nestedKey) != nested.id()) continue;
        auto more = nested.validateAndMergeIntoContainingProto(nestedKey, *item, inputs);
        errors.insert(errors.end(), more.begin(), more.end());
      }
    }
  }

  std::vector<ValidationRecord> records = inputs.skippedKeys.count(key) ? std::vector<ValidationRecord>{} : validate(*item);
  setField(containing, std::move(item));
  if (records.empty()) return errors;
  std::set<std::string> paths;
  for (const ValidationRecord& r : records) {
    if (r.path) paths.insert(*r.path);
  }
  auto locations = parseYamlLocations(*text, paths);
  for (const ValidationRecord& r : records) {
    std::optional<YamlLocation> location;
    if (r.path) {
      auto it = locations.find(*r.path);
      if (it != locations.end() && it->second.size() == 1) location = *it->second.begin();
    }
    errors.push_back(YamlValidationError{r.message, key, location});
  }
  return errors;
}

std::set<std::string> YamlProtoPartitioner::getDirectNestedKeysDefinedInFile(const std::string& key,
                                                                             std::string_view text) const {
  std::set<std::string> keys;
  LoadResult loaded = loadCleanedProtoFromFile(text);
  if (!loaded.item) return keys;
  for (const NestingEntry& entry : getPartitionersAndNestedContainingProtoGetters()) {
    if (!entry.getter) continue;
    for (Message* container : entry.getter(*loaded.item)) {
      for (const ItemPtr& nestedItem : entry.partitioner->extractPartitionedProtos(*container)) {
        keys.insert(key + "/" + entry.partitioner->generateYamlKey(*nestedItem));
      }
    }
  }
  return keys;
}

bool YamlProtoPartitioner::isDirectNestedKey(std::string_view parentKey, bool withGetter, std::string_view key) const {
  if (key.substr(0, parentKey.size()) != parentKey) return false;
  const std::string partitionerId = getDirectPartitionerIdFromPath(key);
  for (const NestingEntry& entry : getPartitionersAndNestedContainingProtoGetters()) {
    if (static_cast<bool>(entry.getter) == withGetter && entry.partitioner->id() == partitionerId) return true;
  }
  return false;
}

}  // namespace vt
