#pragma once
// A search of a message tree for the messages that some test accepts, each
// hit with the key of the node it sits in.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

namespace vt::update_project {

using MessageTest = std::function<bool(const google::protobuf::Message&)>;

struct MatchingProto {
  // The hit itself, inside the searched tree.
  const google::protobuf::Message* proto = nullptr;
  // The key of the nearest enclosing node (the hit itself when it is one),
  // else the key the caller passed in.
  std::optional<std::string> nodeKey;
};

// Depth first, pre-order; a message accepted by several matchers is one hit.
// A message `stopCondition` accepts may still be a hit, but is not searched inside.
std::vector<MatchingProto> findMatchingProtos(const google::protobuf::Message& message,
                                              const std::map<std::string, MessageTest>& matchers,
                                              const std::optional<std::string>& lastNodeKey = std::nullopt,
                                              const MessageTest& stopCondition = {});

// Calls `visit` with every message held directly by `message`: set fields in
// declaration order, list elements and map values in order. Lists and maps of
// other values are skipped.
void forEachChildMessage(
    const google::protobuf::Message& message,
    const std::function<void(const google::protobuf::FieldDescriptor*, const google::protobuf::Message&)>& visit);

}  // namespace vt::update_project
