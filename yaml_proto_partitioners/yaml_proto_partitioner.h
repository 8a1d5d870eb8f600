#pragma once
// The base of every partitioner: where a section's items live in a
// containing message, how each is keyed, written as YAML, read back and put
// back, and which partitioners nest below it. Partitioners hold no state.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "yaml_proto_partitioners/file_key.h"
#include "yaml_proto_partitioners/keyed_files.h"
#include "yaml_proto_partitioners/yaml_tree.h"
#include "yaml_proto_partitioners/yaml_validation_error.h"

namespace google::protobuf {
class Message;
}
namespace vantrel {
class VtProject;
}

namespace vt {

using google::protobuf::Message;

// The kind of a changed file, as the branch views group it (stored numbers).
enum class DiffedEditType {
  DIFFED_MISCELLANEOUS = 1,
  DIFFED_FOLDER = 2,
  DIFFED_PAGE = 3,
  DIFFED_COMPONENT = 4,
  DIFFED_COLLECTION = 5,
  DIFFED_DATA_STRUCT = 6,
  DIFFED_ENUM = 7,
  DIFFED_FIRESTORE_SETTING = 8,
  DIFFED_API = 9,
  DIFFED_APP_STATE_VARIABLE = 10,
  DIFFED_APP_CONSTANT = 11,
  DIFFED_TEST = 12,
  DIFFED_CUSTOM_FUNCTION = 13,
  DIFFED_CUSTOM_WIDGET = 14,
  DIFFED_CUSTOM_ACTION = 15,
  DIFFED_CUSTOM_FILE = 16,
  DIFFED_CLOUD_FUNCTION = 17,
  DIFFED_ACTION = 18,
  DIFFED_ACTION_COMPONENT = 19,
  DIFFED_APP_DETAIL = 20,
  DIFFED_APP_ASSET = 21,
  DIFFED_NAV_APP_BAR = 22,
  DIFFED_WALKTHROUGH = 23,
  DIFFED_LANGUAGE = 24,
  DIFFED_PLATFORM_SETTING = 25,
  DIFFED_PERMISSION = 26,
  DIFFED_FIREBASE = 27,
  DIFFED_AUTHENTICATION = 28,
  DIFFED_MOBILE_DEPLOYMENT = 29,
  DIFFED_WEB_DEPLOYMENT = 30,
  DIFFED_PROJECT_PUBLISHING = 31,
  DIFFED_STRIPE = 32,
  DIFFED_BRAINTREE = 33,
  DIFFED_REVENUE_CAT = 34,
  DIFFED_ALGOLIA = 35,
  DIFFED_FIREBASE_ANALYTIC = 36,
  DIFFED_GOOGLE_MAP = 37,
  DIFFED_ADMOB = 38,
  DIFFED_MUX_BROADCAST = 39,
  DIFFED_SUPABASE = 40,
  DIFFED_POSTGRES = 41,
  DIFFED_SQLITE = 42,
  DIFFED_RAZORPAY = 43,
  DIFFED_PUSH_NOTIFICATION = 44,
  DIFFED_THEME = 45,
  DIFFED_PROJECT_DEPENDENCY = 46,
  DIFFED_ENVIRONMENT_SETTING = 47,
  DIFFED_STORYBOARD = 48,
  DIFFED_CUSTOM_CODE_DEPENDENCY = 49,
  DIFFED_NODE = 50,
  DIFFED_CLOUD_FUNCTION_PACKAGE_JSON = 51,
  DIFFED_ONE_SIGNAL = 52,
  DIFFED_GEMINI = 53,
  DIFFED_AI_AGENT = 54,
  DIFFED_CUSTOM_CODE_FILE = 55,
};

// One file of a split project.
struct PartitionedFile {
  std::string content;
  std::string fileExtension;
  std::string key;
  std::shared_ptr<const Message> proto;  // only when asked for
};

using FileTextMap = KeyedFiles<std::string>;
using HiddenFieldMap = KeyedFiles<std::shared_ptr<const Message>>;
using KeyToProto = KeyedFiles<std::shared_ptr<const Message>>;
// An item of a section: a message inside the containing message, or one built for the file.
using ItemPtr = std::shared_ptr<Message>;
inline ItemPtr borrowed(Message* message) { return ItemPtr(std::shared_ptr<void>(), message); }
// An earlier split, keyed for reuse.
using PartitionedFileCache = KeyedFiles<const PartitionedFile*>;

struct ValidationRecord {
  std::string message;
  std::optional<std::string> path;
};

// What the reading of one file gives.
struct LoadResult {
  std::unique_ptr<Message> item;       // none for an empty text or an error
  std::optional<std::string> error;    // the reader's text
  bool formatError = false;            // the error has the reader's located form
  std::optional<YamlSyntaxCheck> syntax;
};

// Inputs shared by the whole rebuild, read only.
struct RebuildInputs {
  const FileTextMap& texts;
  const HiddenFieldMap& hidden;
  const std::set<std::string>& skippedKeys;
};

class YamlProtoPartitioner;

// A partitioner nested below another. Without a getter, the parent's item is
// the nested partitioner's containing message.
struct NestingEntry {
  const YamlProtoPartitioner* partitioner = nullptr;
  std::function<std::vector<Message*>(Message& item)> getter;
};

class YamlProtoPartitioner {
 public:
  virtual ~YamlProtoPartitioner() = default;

  // ---- Identity and file form ----
  virtual std::string id() const = 0;
  virtual DiffedEditType editType() const = 0;
  virtual std::string fileExtension() const { return ".yaml"; }
  virtual std::unique_ptr<Message> emptyYamlProto() const = 0;
  virtual const PartitionedFileIdParser* getFileIdentifierParser() const { return nullptr; }
  virtual std::optional<std::string> getUniqueProtoIdentifier(const Message&) const { return std::nullopt; }
  // The name a file's item is shown under; `project` is the project it belongs to.
  virtual std::optional<std::string> getDisplayName(const vantrel::VtProject& project,
                                                    const PartitionedFileIdentifiers& ids) const = 0;
  std::optional<std::string> getDisplayKey(const PartitionedFileIdentifiers& ids) const;
  std::string generateYamlKey(const Message& item) const;
  // True for the sections the rebuild can clear and refill.
  virtual bool isDefinedFromProject() const { return false; }
  // True when the containing message is the project root.
  virtual bool containedInProject() const = 0;
  virtual bool isCodePartitioner() const { return false; }

  // ---- Writing ----
  virtual std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const = 0;
  virtual std::unique_ptr<Message> getProtoToDisplay(const Message& item) const;
  virtual std::unique_ptr<Message> toIntermediaryMessage(std::unique_ptr<Message> displayed) const { return displayed; }
  virtual std::vector<NestingEntry> getPartitionersAndNestedContainingProtoGetters() const { return {}; }
  virtual void getKeyToFileContent(const Message& containing, bool includeProto, const PartitionedFileCache* cache,
                                   const std::string& keyPrefix, std::vector<PartitionedFile>& out,
                                   std::vector<YamlValidationError>* errors = nullptr) const;

  // `wanted`, when given, chooses which of this partitioner's own items (by key) are entered, with the files below them.
  void getKeyToProto(const Message& containing, const std::string& keyPrefix, KeyToProto& out,
                     const std::function<bool(const std::string&)>& wanted = nullptr) const;
  // The file text of one item (before trimming; empty for no file), or why
  // the item cannot be written (its file and the files below it are left out).
  struct FileContent {
    std::string text;
    std::optional<std::string> error;
  };
  virtual FileContent fileContentOf(const Message& item) const;

  // ---- Reading ----
  virtual std::unique_ptr<Message> emptyIntermediaryMessage() const { return emptyYamlProto(); }
  virtual std::unique_ptr<Message> fromIntermediaryMessage(std::unique_ptr<Message> read) const { return read; }
  LoadResult loadProtoFromFileContent(std::string_view text) const;
  // The same over a text already parsed (the rebuild parses each file once).
  LoadResult loadProtoFromParsedYaml(const YamlParseResult& parsed) const;
  LoadResult loadCleanedProtoFromFile(std::string_view text) const;
  // Adjusts an item just read from its file (pages are Scaffold-rooted).
  virtual void finishLoadedProto(Message&) const {}
  virtual std::unique_ptr<Message> mergeWithHiddenFields(std::unique_ptr<Message> read, std::unique_ptr<Message> hidden) const;
  virtual void setField(Message& containing, std::unique_ptr<Message> item) const = 0;
  virtual std::vector<ValidationRecord> validate(const Message& item) const;
  virtual std::vector<YamlValidationError> validateAndMergeIntoContainingProto(const std::string& key, Message& containing,
                                                                               const RebuildInputs& inputs) const;
  // Sections of the project root only: removes the whole section, or the
  // items named by `fileKeys`.
  virtual void removePartitionedProtos(vantrel::VtProject& project, const std::set<std::string>* fileKeys) const;

  // ---- Merge-view helpers ----
  std::set<std::string> getDirectNestedKeysDefinedInFile(const std::string& key, std::string_view text) const;
  bool isDirectNestedKey(std::string_view parentKey, bool withGetter, std::string_view key) const;
};

// The project-wide hooks that later subsystems fill: identifier and node
// checks, and the checks run after every build.
struct PartitionerChecks {
  std::function<std::vector<std::string>(const Message&)> validateIdentifiers;
  std::function<std::vector<ValidationRecord>(const Message&)> validateNode;
  std::vector<std::function<std::vector<std::string>(const vantrel::VtProject&)>> postBuild;
};
PartitionerChecks& partitionerChecks();

std::string trimmed(std::string_view text);

}  // namespace vt
