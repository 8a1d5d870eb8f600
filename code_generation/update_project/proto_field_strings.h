#pragma once
// Rewrites messages found in singular message fields of a tree.

#include <functional>
#include <map>
#include <string>

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace vt::update_project {

using StringReplacements = std::map<std::string, std::string>;
using ProtoFieldTest = std::function<bool(const google::protobuf::Message&)>;
using ProtoFieldReplacement = std::function<void(google::protobuf::Message&, const StringReplacements&)>;

// For each set field of `root` in declaration order: the value of a singular
// message field is offered to `test`, replaced when it passes, then searched;
// elements of repeated fields and values of maps are searched but not offered.
// The root itself is not offered.
void replaceProtoFieldStrings(google::protobuf::Message& root, const ProtoFieldTest& test,
                              const ProtoFieldReplacement& replace, const StringReplacements& replacements);

}  // namespace vt::update_project
