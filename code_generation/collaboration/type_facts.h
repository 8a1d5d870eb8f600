#pragma once
// What the diff and the apply need to know about a message type, worked out
// once per type and kept for the life of the process.

#include <atomic>
#include <string>
#include <vector>

namespace google::protobuf {
class Descriptor;
class FieldDescriptor;
class Reflection;
}  // namespace google::protobuf

namespace vt {

struct TypeFacts;

struct FieldFacts {
  const google::protobuf::FieldDescriptor* field = nullptr;
  int number = 0;
  bool repeated = false;
  bool isMap = false;
  bool isMessage = false;  // singular or element type is a message
  // Map fields: the entry's key and value fields.
  const google::protobuf::FieldDescriptor* mapKey = nullptr;
  const google::protobuf::FieldDescriptor* mapValue = nullptr;

  // The facts of the message type (map fields: of the map's value type), or null.
  const TypeFacts* messageFacts() const;

 private:
  mutable std::atomic<const TypeFacts*> messageFacts_{nullptr};

 public:
  FieldFacts() = default;
  FieldFacts(const FieldFacts& o) { *this = o; }
  FieldFacts& operator=(const FieldFacts& o) {
    field = o.field;
    number = o.number;
    repeated = o.repeated;
    isMap = o.isMap;
    isMessage = o.isMessage;
    mapKey = o.mapKey;
    mapValue = o.mapValue;
    messageFacts_.store(o.messageFacts_.load());
    return *this;
  }
};

struct TypeFacts {
  const google::protobuf::Descriptor* descriptor = nullptr;
  const google::protobuf::Reflection* reflection = nullptr;  // of the generated class
  // Any difference replaces the message whole.
  bool wholeValue = false;
  bool isNode = false;
  bool isActionNode = false;
  // First message field of type VtIdentifier named "identifier", or null.
  const google::protobuf::FieldDescriptor* identifier = nullptr;
  // Field of type VtEditMetadata named "edit_metadata", or null.
  const google::protobuf::FieldDescriptor* editMetadata = nullptr;
  // Whether a change of the edit-metadata key is diffed rather than replacing the message.
  bool exemptFromEditMetadataKey = false;
  // Tag 1 when it is a VtParameter named "parameter", or null.
  const google::protobuf::FieldDescriptor* parameterAtTag1 = nullptr;
  // Inside `identifier` (VtIdentifier): its key and name; inside `parameter`: its identifier.
  const google::protobuf::FieldDescriptor* identifierKey = nullptr;
  const google::protobuf::FieldDescriptor* identifierName = nullptr;
  const google::protobuf::FieldDescriptor* parameterIdentifier = nullptr;
  // The `key` of the edit metadata.
  const google::protobuf::FieldDescriptor* editMetadataKey = nullptr;
  // The `key` field of nodes and action nodes, or null.
  const google::protobuf::FieldDescriptor* keyField = nullptr;
  // Fields in declaration order.
  std::vector<FieldFacts> fields;

  const FieldFacts* byNumber(int number) const;

 private:
  friend const TypeFacts& typeFactsOf(const google::protobuf::Descriptor* descriptor);
  std::vector<int> indexByNumber_;  // number -> index into fields, -1 when absent (small tags only)
};

const TypeFacts& typeFactsOf(const google::protobuf::Descriptor* descriptor);

}  // namespace vt
