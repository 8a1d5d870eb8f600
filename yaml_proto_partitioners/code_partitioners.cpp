#include "yaml_proto_partitioners/code_partitioners.h"

#include "gen/message/message.h"
#include "gen/schema.h"
#include "yaml_proto_partitioners/section_partitioners.h"

namespace vt {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

// A file holding an item's source text as it is, never trimmed or checked.
class CodeProtoPartitioner : public YamlProtoPartitioner {
 public:
  CodeProtoPartitioner(std::string id, DiffedEditType type, const Descriptor* item, int codeTag, std::string extension)
      : id_(std::move(id)), type_(type), item_(item), codeTag_(codeTag), extension_(std::move(extension)) {}
  std::string id() const override { return id_; }
  DiffedEditType editType() const override { return type_; }
  std::string fileExtension() const override { return extension_; }
  bool isCodePartitioner() const override { return true; }
  bool containedInProject() const override { return false; }
  std::unique_ptr<Message> emptyYamlProto() const override { return newMessageOf(*item_); }
  std::optional<std::string> getDisplayName(const vantrel::VtProject&, const PartitionedFileIdentifiers&) const override {
    return "Code";
  }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override { return {borrowed(&containing)}; }
  virtual std::string getCode(const Message& item) const {
    return item.GetReflection()->GetString(item, item.GetDescriptor()->FindFieldByNumber(codeTag_));
  }
  void setCode(Message& item, std::string code) const {
    item.GetReflection()->SetString(&item, item.GetDescriptor()->FindFieldByNumber(codeTag_), std::move(code));
  }
  void getKeyToFileContent(const Message& containing, bool includeProto, const PartitionedFileCache*, const std::string& keyPrefix,
                           std::vector<PartitionedFile>& out, std::vector<YamlValidationError>*) const override {
    for (const ItemPtr& item : extractPartitionedProtos(const_cast<Message&>(containing))) {
      std::string code = getCode(*item);
      if (code.empty()) continue;
      PartitionedFile file{std::move(code), extension_, keyPrefix + generateYamlKey(*item), nullptr};
      if (includeProto) {
        std::shared_ptr<Message> copy(item->New());
        copy->CopyFrom(*item);
        file.proto = std::move(copy);
      }
      out.push_back(std::move(file));
    }
  }
  std::vector<YamlValidationError> validateAndMergeIntoContainingProto(const std::string& key, Message& containing,
                                                                       const RebuildInputs& inputs) const override {
    const std::string* text = inputs.texts.find(key);
    if (text == nullptr || text->empty()) return {};
    setCode(containing, *text);
    return {};
  }
  void setField(Message& containing, std::unique_ptr<Message> item) const override { setCode(containing, getCode(*item)); }

 private:
  std::string id_;
  DiffedEditType type_;
  const Descriptor* item_;
  int codeTag_;
  std::string extension_;
};

}  // namespace

const char* defaultCloudFunctionPackageText() {
  return
      "{\n"
      "  \"name\": \"functions\",\n"
      "  \"description\": \"Firebase Custom Cloud Functions\",\n"
      "  \"engines\": {\n"
      "    \"node\": \"20\"\n"
      "  },\n"
      "  \"main\": \"index.js\",\n"
      "  \"dependencies\": {\n"
      "    \"firebase-admin\": \"^11.8.0\",\n"
      "    \"firebase-functions\": \"^4.3.1\"\n"
      "  },\n"
      "  \"private\": true\n"
      "}";
}

namespace {

// The Node package description of the project's cloud functions, a file of
// its own below the project; a project with functions but no stored text
// gets the default description.
class CloudFunctionPackagePartitioner : public CodeProtoPartitioner {
 public:
  CloudFunctionPackagePartitioner()
      : CodeProtoPartitioner("cloud-functions-package-json", DiffedEditType::DIFFED_CLOUD_FUNCTION_PACKAGE_JSON,
                             vantrel::VtCustomFile::descriptor(), vantrel::VtCustomFile::kFullContentFieldNumber, ".json") {}
  bool containedInProject() const override { return true; }
  bool isDefinedFromProject() const override { return true; }
  std::optional<std::string> getDisplayName(const vantrel::VtProject&, const PartitionedFileIdentifiers&) const override {
    return "Cloud Functions Package JSON";
  }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override {
    auto& project = static_cast<vantrel::VtProject&>(containing);
    if (!project.has_backend() || !project.backend().has_custom_cloud_functions_config()) return {};
    auto* config = project.mutable_backend()->mutable_custom_cloud_functions_config();
    if (config->package_json_config().full_content().empty() && config->custom_cloud_functions().empty()) return {};
    // An absent description is read as an empty one, without adding it to the project.
    if (!config->has_package_json_config()) return {std::make_shared<vantrel::VtCustomFile>()};
    return {borrowed(config->mutable_package_json_config())};
  }
  std::string getCode(const Message& item) const override {
    const std::string& stored = static_cast<const vantrel::VtCustomFile&>(item).full_content();
    return stored.empty() ? defaultCloudFunctionPackageText() : stored;
  }
  std::vector<YamlValidationError> validateAndMergeIntoContainingProto(const std::string& key, Message& containing,
                                                                       const RebuildInputs& inputs) const override {
    const std::string* text = inputs.texts.find(key);
    if (text == nullptr || text->empty()) return {};
    auto file = std::make_unique<vantrel::VtCustomFile>();
    file->set_full_content(*text);
    setField(containing, std::move(file));
    return {};
  }
  void setField(Message& containing, std::unique_ptr<Message> item) const override {
    configOf(containing)->mutable_package_json_config()->CopyFrom(*item);
  }
  void removePartitionedProtos(vantrel::VtProject& project, const std::set<std::string>*) const override {
    configOf(project)->clear_package_json_config();
  }

 private:
  static vantrel::VtCustomCloudFunctionsConfig* configOf(Message& project) {
    return static_cast<vantrel::VtProject&>(project).mutable_backend()->mutable_custom_cloud_functions_config();
  }
};

std::string identifierKeyAt(const Message& m, int tag) {
  const auto& identifier = static_cast<const vantrel::VtIdentifier&>(m.GetReflection()->GetMessage(m, m.GetDescriptor()->FindFieldByNumber(tag)));
  return identifier.key();
}

}  // namespace

namespace {

// An item list with its code file below each item.
void addItemWithCode(std::vector<std::unique_ptr<YamlProtoPartitioner>>& out, std::string id, std::string codeId,
                     DiffedEditType type, const Descriptor* descriptor, std::vector<int> path, int identifierTag, int codeTag,
                     std::string extension, std::unique_ptr<PartitionedFileIdParser> parser,
                     std::function<std::string(const Message&)> uniqueId) {
  auto code = std::make_unique<CodeProtoPartitioner>(std::move(codeId), type, descriptor, codeTag, std::move(extension));
  if (!uniqueId) uniqueId = [identifierTag](const Message& m) { return identifierKeyAt(m, identifierTag); };
  auto list = std::make_unique<ListSectionPartitioner>(PartitionerFacts{std::move(id), type, descriptor, ""}, std::move(path),
                                                       std::move(uniqueId), std::move(parser), ListSectionPartitioner::Store::Append);
  list->setOwnedElsewhere({codeTag});
  list->setNested({NestingEntry{code.get(), nullptr}});
  out.push_back(std::move(list));
  out.push_back(std::move(code));
}

}  // namespace

std::vector<std::unique_ptr<YamlProtoPartitioner>> makeCloudFunctionPartitioners() {
  std::vector<std::unique_ptr<YamlProtoPartitioner>> out;
  addItemWithCode(out, "cloud-functions-fn", "cloud-function-code", DiffedEditType::DIFFED_CLOUD_FUNCTION,
                  vantrel::VtCustomCloudFunction::descriptor(), {10, 15, 1}, 6, 4, ".js",
                  std::make_unique<StringPartitionedFileIdParser>(&PartitionedFileIdentifiers::cloudFunctionKey), nullptr);
  out.push_back(std::make_unique<CloudFunctionPackagePartitioner>());
  return out;
}

std::vector<std::unique_ptr<YamlProtoPartitioner>> makeCustomCodePartitioners() {
  using D = DiffedEditType;
  std::vector<std::unique_ptr<YamlProtoPartitioner>> out;
  out.push_back(std::make_unique<SingleSectionPartitioner>(
      PartitionerFacts{"custom-code-dependencies", D::DIFFED_CUSTOM_CODE_DEPENDENCY, vantrel::VtPubspecPackageInfo::descriptor(),
                       "Custom Code Dependencies"},
      std::vector<int>{15, 9}));

  auto item = [&](std::string id, std::string codeId, D type, const Descriptor* descriptor, std::vector<int> path, int identifierTag,
                  int codeTag, std::unique_ptr<PartitionedFileIdParser> parser, std::function<std::string(const Message&)> uniqueId) {
    addItemWithCode(out, std::move(id), std::move(codeId), type, descriptor, std::move(path), identifierTag, codeTag, ".dart",
                    std::move(parser), std::move(uniqueId));
  };
  auto customCodeKey = [] { return std::make_unique<StringPartitionedFileIdParser>(&PartitionedFileIdentifiers::customCodeKey); };
  item("custom-file", "custom-file-code", D::DIFFED_CUSTOM_FILE, vantrel::VtCustomFile::descriptor(), {15, 7, 3}, 0, 9,
       std::make_unique<CustomFileTypePartitionedFileIdParser>(),
       [](const Message& m) { return CustomFileTypePartitionedFileIdParser::typeName(static_cast<const vantrel::VtCustomFile&>(m).type()); });
  item("custom-functions", "function-code", D::DIFFED_CUSTOM_FUNCTION, vantrel::VtCustomFunction::descriptor(), {15, 1}, 1, 4,
       customCodeKey(), nullptr);
  item("custom-widgets", "widget-code", D::DIFFED_CUSTOM_WIDGET, vantrel::VtCustomWidget::descriptor(), {15, 2}, 1, 3, customCodeKey(),
       nullptr);
  item("custom-actions", "action-code", D::DIFFED_CUSTOM_ACTION, vantrel::VtCustomAction::descriptor(), {15, 3}, 1, 4, customCodeKey(),
       nullptr);
  item("custom-code-files", "code-file-code", D::DIFFED_CUSTOM_CODE_FILE, vantrel::VtCustomCodeFile::descriptor(), {15, 11, 1}, 5, 2,
       customCodeKey(), nullptr);
  return out;
}

}  // namespace vt
