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

enum class DiffedEditType {
  DIFFED_FOLDER, DIFFED_APP_DETAIL, DIFFED_APP_ASSET, DIFFED_DATA_STRUCT, DIFFED_ENUM, DIFFED_COLLECTION,
  DIFFED_APP_CONSTANT, DIFFED_APP_STATE_VARIABLE, DIFFED_API, DIFFED_PAGE, DIFFED_COMPONENT, DIFFED_NODE,
  DIFFED_ACTION, DIFFED_ACTION_COMPONENT, DIFFED_LANGUAGE, DIFFED_WEB_DEPLOYMENT, DIFFED_MOBILE_DEPLOYMENT,
  DIFFED_PLATFORM_SETTING, DIFFED_AUTHENTICATION, DIFFED_PERMISSION, DIFFED_ALGOLIA, DIFFED_GOOGLE_MAP,
  DIFFED_MUX_BROADCAST, DIFFED_ADMOB, DIFFED_WALKTHROUGH, DIFFED_NAV_APP_BAR, DIFFED_CUSTOM_CODE_DEPENDENCY,
  DIFFED_CUSTOM_FILE, DIFFED_CUSTOM_FUNCTION, DIFFED_CUSTOM_WIDGET, DIFFED_CUSTOM_ACTION, DIFFED_CUSTOM_CODE_FILE,
  DIFFED_CLOUD_FUNCTION, DIFFED_CLOUD_FUNCTION_PACKAGE_JSON, DIFFED_FIREBASE, DIFFED_FIREBASE_ANALYTIC,
  DIFFED_SUPABASE, DIFFED_POSTGRES, DIFFED_SQLITE, DIFFED_BRAINTREE, DIFFED_REVENUE_CAT, DIFFED_STRIPE,
  DIFFED_RAZORPAY, DIFFED_TEST, DIFFED_PROJECT_DEPENDENCY, DIFFED_PUSH_NOTIFICATION, DIFFED_THEME,
  DIFFED_ENVIRONMENT_SETTING, DIFFED_STORYBOARD, DIFFED_MISCELLANEOUS, DIFFED_PROJECT_PUBLISHING,
  DIFFED_ONE_SIGNAL, DIFFED_GEMINI, DIFFED_AI_AGENT,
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
