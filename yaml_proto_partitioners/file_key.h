#pragma once
// File keys of a split project: "/"-joined segments, where a segment that
// starts with "id-" is an item identifier and every other one a partitioner
// id (page/id-K/page-widget-tree-outline/node/id-N). The identifiers a key
// names are read back into PartitionedFileIdentifiers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// A trigger as a file identifier: its type number, and the callback
// parameter key or the shortcut key codes that tell two triggers apart.
struct ActionTriggerId {
  int triggerType = 0;
  std::optional<std::string> parameterKey;           // CALLBACK
  std::optional<std::vector<int64_t>> keyboardKeys;  // ON_SHORTCUT_PRESS
  bool operator==(const ActionTriggerId&) const = default;
};

struct PartitionedFileIdentifiers {
  std::optional<std::string> nodeKey;
  std::optional<std::string> apiEndpointKey;
  std::optional<std::string> apiGroupKey;
  std::optional<std::string> actionComponentKey;
  std::optional<std::string> cloudFunctionKey;
  std::optional<std::string> collectionKey;
  std::optional<std::string> widgetClassKey;
  std::optional<std::string> customCodeKey;
  std::optional<std::string> dataStructKey;
  std::optional<std::string> enumKey;
  std::optional<std::string> walkthroughKey;
  std::optional<std::string> actionKey;
  std::optional<ActionTriggerId> actionTrigger;
  std::optional<std::string> agentKey;
  std::optional<int> customFileType;  // VtCustomFile.Type number
  std::optional<std::string> libraryConfigurationKey;
  bool operator==(const PartitionedFileIdentifiers&) const = default;
};

// Bridges one slot of the identifiers and the identifier text of a key.
class PartitionedFileIdParser {
 public:
  enum class Kind { String, CustomFileType, ActionTrigger };
  virtual ~PartitionedFileIdParser() = default;
  virtual Kind kind() const = 0;
  // Stores the value that `text` names into the slot; false when it names none.
  virtual bool storeIdentifier(std::string_view text, PartitionedFileIdentifiers& ids) const = 0;
  // The key text of the slot's value, or none when the slot is empty.
  virtual std::optional<std::string> uniqueKeyOf(const PartitionedFileIdentifiers& ids) const = 0;
};

// Text slots: the value is the text itself.
class StringPartitionedFileIdParser final : public PartitionedFileIdParser {
 public:
  using Slot = std::optional<std::string> PartitionedFileIdentifiers::*;
  explicit StringPartitionedFileIdParser(Slot slot) : slot_(slot) {}
  Kind kind() const override { return Kind::String; }
  bool storeIdentifier(std::string_view text, PartitionedFileIdentifiers& ids) const override;
  std::optional<std::string> uniqueKeyOf(const PartitionedFileIdentifiers& ids) const override;

 private:
  Slot slot_;
};

// VtCustomFile.Type by value name; reading compares in capitals.
class CustomFileTypePartitionedFileIdParser final : public PartitionedFileIdParser {
 public:
  Kind kind() const override { return Kind::CustomFileType; }
  bool storeIdentifier(std::string_view text, PartitionedFileIdentifiers& ids) const override;
  std::optional<std::string> uniqueKeyOf(const PartitionedFileIdentifiers& ids) const override;
  static std::optional<int> typeFromText(std::string_view text);
  static std::string typeName(int type);
};

// Triggers: "ON_TAP", "CALLBACK-<parameter key>", "ON_SHORTCUT_PRESS-<codes joined by _>".
class ActionTriggerPartitionedFileIdParser final : public PartitionedFileIdParser {
 public:
  Kind kind() const override { return Kind::ActionTrigger; }
  bool storeIdentifier(std::string_view text, PartitionedFileIdentifiers& ids) const override;
  std::optional<std::string> uniqueKeyOf(const PartitionedFileIdentifiers& ids) const override;
  static std::optional<ActionTriggerId> triggerFromText(std::string_view text);
  static std::string textOfTrigger(const ActionTriggerId& trigger);
};

std::vector<std::string> splitFileKey(std::string_view key);
// The last segment that does not start with "id-" ("" when there is none).
std::string getDirectPartitionerIdFromPath(std::string_view key);
// The text after "id-" of the last segment, when that segment is an identifier.
std::optional<std::string> getUniqueProtoIdFromFileKey(std::string_view key);
PartitionedFileIdentifiers getFileIdentifiersFromKey(std::string_view key);
bool isNestedFile(std::string_view key, std::string_view parentKey);
bool isNodeYaml(std::string_view key);
bool isActionYaml(std::string_view key);
bool isWidgetClassYaml(std::string_view key);

}  // namespace vt
