#pragma once
// Documentation sentences for fields of the project model, shown in the YAML
// editor.

#include <map>
#include <set>
#include <string>

namespace google::protobuf {
class Message;
}

namespace vt {

// Simple names of the message types that have documentation.
const std::set<std::string>& protoDocumentationTypes();

// Tag to sentence for `message`'s type (empty when none). An enum field's
// sentence is followed by its values, the first declared one left out.
std::map<int, std::string> getFieldNumberToDocumentation(const google::protobuf::Message& message);

}  // namespace vt
