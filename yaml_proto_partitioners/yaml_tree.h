#pragma once
// A YAML document read by libfyaml into a plain tree that keeps each node's
// position and whether a scalar was written plain or quoted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct YamlNode {
  enum class Kind { Scalar, Mapping, Sequence };
  Kind kind = Kind::Scalar;
  std::string text;    // scalar value
  bool plain = true;   // a plain scalar (may resolve to null, bool, number)
  int line = 0;        // start, counted from 0
  int column = 0;
  int endLine = 0;     // end, counted from 0
  int endColumn = 0;
  std::string sourceText;  // the scalar as written, for keys
  std::vector<YamlNode> keys;    // mapping keys, in document order
  std::vector<YamlNode> values;  // mapping values (same index) or sequence items

  YamlNode() = default;
  YamlNode(const YamlNode&) = default;
  YamlNode(YamlNode&&) noexcept = default;
  YamlNode& operator=(const YamlNode&) = default;
  YamlNode& operator=(YamlNode&&) noexcept = default;
  ~YamlNode();  // without recursion, however deep the tree

  bool isNull() const {
    return kind == Kind::Scalar && plain && (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL");
  }
};

struct YamlSyntaxError {
  std::string message;
  // Counted from 0; none when the parser gave no place.
  std::optional<int> line;
  std::optional<int> column;
  std::optional<int> endColumn;
};

struct YamlParseResult {
  std::optional<YamlNode> root;  // none for an empty document
  std::optional<YamlSyntaxError> error;
};

// Deepest nesting of collections parseYamlTree accepts.
inline constexpr int kMaxYamlNesting = 1000;

// Parses one YAML document. Duplicate keys in one mapping, anchors and
// aliases, more than one document, nesting deeper than kMaxYamlNesting and a
// `%` line that is not a well-formed directive are reported as errors.
YamlParseResult parseYamlTree(std::string_view text);

}  // namespace vt
