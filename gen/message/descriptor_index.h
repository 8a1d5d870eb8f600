#pragma once
// The descriptor index: every message of vantrel.proto by its simple name,
// and the questions the custom options answer over it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gen/message/result.h"

namespace google::protobuf {
class Descriptor;
class EnumDescriptor;
class FieldDescriptor;
class FileDescriptor;
class Message;
}  // namespace google::protobuf

namespace vt {

using DescriptorMap = std::unordered_map<std::string, const google::protobuf::Descriptor*>;

class DescriptorIndex {
 public:
  // Indexes `file`: each top-level message in declaration order, then the
  // messages nested in it at any depth. A nested simple name met twice fails
  // with "Duplicate message name found in vantrel.proto: <name>".
  static Result<DescriptorIndex> build(const google::protobuf::FileDescriptor& file);

  const google::protobuf::Descriptor* find(std::string_view simpleName) const;
  const DescriptorMap& all() const { return byName_; }
  // Simple names in the order they were entered.
  const std::vector<std::string>& names() const { return order_; }

 private:
  DescriptorMap byName_;
  std::vector<std::string> order_;
};

// The index of vantrel.proto, built on first use and never changed.
const DescriptorIndex& descriptorIndex();
// The whole index, read-only.
const DescriptorMap& getProtoMessageToDescriptor();

// The indexed descriptor of `message`'s type; null for types of other files.
const google::protobuf::Descriptor* indexedDescriptor(const google::protobuf::Message& message);

// ---- Option queries (false / none when the type is not indexed or no field has the tag) ----

bool isFieldDeprecated(const google::protobuf::Message& message, int tag);
bool shouldHideFromUserTag(const google::protobuf::Message& message, int tag);
// `override_migration_tag` when greater than 0.
std::optional<int> getMigrationTag(const google::protobuf::Message& message, int tag);
// `id_field_tag` (0 when unset); none when the type is not indexed.
std::optional<int> getIdFieldTag(const google::protobuf::Message& message);
bool isTypedVtValue(const google::protobuf::Message& message);
// For a typed value: the first field (declaration order) not of type VtVariable.
std::optional<int> getTypedValueInputValueTag(const google::protobuf::Message& message);
// For a typed value: the first field of type VtVariable.
std::optional<int> getTypedValueVariableTag(const google::protobuf::Message& message);

// The same questions by descriptor, for code that walks descriptors.
bool isFieldDeprecated(const google::protobuf::FieldDescriptor& field);
bool shouldHideFromUser(const google::protobuf::FieldDescriptor& field);
std::optional<int> getMigrationTag(const google::protobuf::FieldDescriptor& field);
std::optional<int> getIdFieldTag(const google::protobuf::Descriptor& type);  // none when unset or 0
bool isTypedVtValue(const google::protobuf::Descriptor& type);
std::optional<int> getTypedValueInputValueTag(const google::protobuf::Descriptor& type);
std::optional<int> getTypedValueVariableTag(const google::protobuf::Descriptor& type);

// The tag of the field whose JSON name is `jsonName`, or none.
std::optional<int> findTagByJsonName(const google::protobuf::Descriptor& type, std::string_view jsonName);

// ---- Describing a message type ----

enum class FieldKind { Singular, Repeated, Map };

struct FieldDescription {
  int tag = 0;
  std::string jsonName;
  std::string schemaName;
  FieldKind kind = FieldKind::Singular;
  // Scalar kind ("int32", "string", ...), or the full name of the enum or
  // message type; for a map, of the value.
  std::string valueType;
  std::string keyType;  // maps only
  // Default as text: "0", "", "false", the enum's first value name; empty for messages and lists.
  std::string defaultValue;
  std::string oneof;  // the oneof it belongs to, if any
  const google::protobuf::FieldDescriptor* field = nullptr;
  // The message type for message fields and message-valued maps; `newMessageOf` creates one.
  const google::protobuf::Descriptor* messageType = nullptr;
  // The enum type for enum fields and enum-valued maps (FindValueByNumber looks a number up),
  // and its values in declaration order (name, number).
  const google::protobuf::EnumDescriptor* enumType = nullptr;
  std::vector<std::pair<std::string, int>> enumValues;
};

struct MessageDescription {
  std::string fullName;    // "vantrel.VtEditMetadata.RecentlyDeleted"
  std::string simpleName;  // "RecentlyDeleted"
  std::vector<std::string> oneofs;
  std::vector<FieldDescription> fields;  // ascending tag order
};

MessageDescription describeMessage(const google::protobuf::Descriptor& type);

// A new empty message of a generated type; null for types without a generated class.
std::unique_ptr<google::protobuf::Message> newMessageOf(const google::protobuf::Descriptor& type);

}  // namespace vt
