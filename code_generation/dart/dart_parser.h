#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tree_sitter/api.h>

namespace vt {

// A located syntax error: byte offset, 1-based line and column (column in bytes).
struct DartSyntaxError {
  uint32_t offset = 0;
  uint32_t line = 0;
  uint32_t column = 0;
  std::string message;

  std::string toString() const;  // "line:column: message"
};

// A parsed Dart source. Owns the text and the tree; nodes stay valid as long as it lives.
class DartSyntaxTree {
 public:
  static DartSyntaxTree parse(std::string source);

  const std::string& source() const { return *source_; }
  TSNode root() const;
  bool hasErrors() const;
  // Every ERROR and MISSING node, in source order.
  std::vector<DartSyntaxError> errors() const;

  std::string_view text(TSNode node) const;
  DartSyntaxError locate(uint32_t offset, std::string message) const;

 private:
  struct TreeDeleter {
    void operator()(TSTree* tree) const;
  };
  std::shared_ptr<const std::string> source_;
  std::shared_ptr<TSTree> tree_;
};

// The Dart grammar's language object.
const TSLanguage* dartLanguage();

}  // namespace vt
