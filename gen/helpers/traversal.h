#pragma once
// Finding every message of one type inside a message tree, by reflection.
// Per-type field lists are computed once; a walk for one type skips the
// fields whose types cannot hold that type.

#include <functional>
#include <vector>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace vt {

struct ProtoTypeMetadata {
  // Fields outside every oneof that hold a message, a list of messages or a
  // map from string keys to messages, by declaration index.
  std::vector<int> messageFieldIndexes;
  int oneofCount = 0;
  // Field index by tag; -1 where no field has the tag.
  std::vector<int> tagToIndex;
};

// Cached per message type for the calling thread.
const ProtoTypeMetadata& messageMetadata(const google::protobuf::Descriptor* type);
// The fields to visit in `message`: the message fields, then the set member of each oneof.
std::vector<int> protoMessageFieldIndexes(const google::protobuf::Message& message);

using MessageTest = std::function<bool(const google::protobuf::Message&)>;

struct ProtoWalkOptions {
  MessageTest where;              // only matches it accepts are returned
  bool ignoreFirst = false;       // the starting message is never returned
  bool includeActions = true;     // false: a starting node's trigger actions are not searched
  bool includeTheme = true;       // false: a theme held by the starting message is not searched
  bool recurseOnNodes = true;     // false: node lists held by the starting message are not searched
  bool recurseOnVariables = true; // false: a matching variable is not entered once results exist
  MessageTest shouldRecurse;      // a single held message it rejects is skipped whole
  MessageTest shouldRecurseFrom;  // a visited message it rejects is not searched inside
};

// Every message of type `target` in and under `root`, depth first, pre-order.
// A null `target` matches every message.
std::vector<const google::protobuf::Message*> allProtosOfType(const google::protobuf::Descriptor* target,
                                                              const google::protobuf::Message& root,
                                                              const ProtoWalkOptions& options = {});

template <typename T>
std::vector<const T*> allProtosOfType(const google::protobuf::Message& root, const ProtoWalkOptions& options = {}) {
  std::vector<const T*> out;
  for (const auto* m : allProtosOfType(T::descriptor(), root, options)) out.push_back(static_cast<const T*>(m));
  return out;
}

// The same over a tree the caller may change: the results point into it.
template <typename T>
std::vector<T*> allProtosOfType(google::protobuf::Message& root, const ProtoWalkOptions& options = {}) {
  std::vector<T*> out;
  for (const auto* m : allProtosOfType(T::descriptor(), root, options)) out.push_back(const_cast<T*>(static_cast<const T*>(m)));
  return out;
}

}  // namespace vt
