#pragma once
// The YAML text form of a message: the named JSON form (fields in ascending
// tag order, enums by name, 64-bit integers as text), with the type's
// identifying field moved to the front, written by our block-style emitter.
// Reading is driven by the message type and reports content errors in the
// reader's fixed form:
//   Protobuf JSON decoding failed at: root["a"]["0"]["b"]. <reason>
#include <optional>
#include <string>
#include <string_view>

#include "yaml_proto_partitioners/yaml_tree.h"

namespace google::protobuf {
class Message;
}

namespace vt {

inline constexpr std::string_view kYamlReadErrorPrefix = "Protobuf JSON decoding failed at: root";

// The YAML text of `message`; empty when no field is set (no file).
std::string messageToYaml(const google::protobuf::Message& message);

// Why a text could not be read into a message.
struct YamlReadError {
  enum class Kind { Syntax, NotAMapping, Content };
  Kind kind = Kind::Content;
  std::string message;  // for Content: the reader's full text with the path
  std::optional<YamlSyntaxError> syntax;
};

// Reads `text` into `message` (merging into what it holds). None on success.
std::optional<YamlReadError> readMessageFromYaml(std::string_view text, google::protobuf::Message& message);

// Reads an already parsed mapping into `message`; the error text has the form above.
std::optional<std::string> readMessageFromYamlNode(const YamlNode& mapping, google::protobuf::Message& message);

}  // namespace vt
