#include "dart_generic_calls.h"

#include <algorithm>
#include <vector>

#include "dart_syntax.h"

namespace vt {

namespace ds = dart_syntax;

namespace {

std::string_view textOf(TSNode node, std::string_view source) {
  uint32_t start = ts_node_start_byte(node);
  return source.substr(start, ts_node_end_byte(node) - start);
}

bool isOperator(TSNode node, std::string_view source, std::string_view op) {
  return ds::is(node, "relational_operator") && textOf(node, source) == op;
}

// A type name as the grammar reads it in an expression: `T` or `prefix.T`.
bool isTypeName(const std::vector<TSNode>& parts, std::string_view source) {
  if (parts.empty() || !ds::is(parts.front(), "identifier")) return false;
  for (size_t i = 1; i < parts.size(); ++i) {
    std::string_view text = textOf(parts[i], source);
    if (!ds::is(parts[i], "selector") || text.size() < 2 || text.front() != '.' || text.find('(') != text.npos) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<DartTypeArgumentBrackets> misreadTypeArguments(TSNode relational, std::string_view source) {
  if (!ds::is(relational, "relational_expression")) return std::nullopt;
  std::vector<TSNode> outer = ds::children(relational);
  if (outer.size() < 3 || !ds::is(outer[0], "relational_expression") || !isOperator(outer[1], source, ">")) {
    return std::nullopt;
  }
  if (ts_node_start_byte(outer[2]) >= source.size() || source[ts_node_start_byte(outer[2])] != '(') return std::nullopt;
  // The callee may be several nodes (`a` and its selector `.b`); the types follow the `<`.
  std::vector<TSNode> inner = ds::children(outer[0]);
  auto open = std::find_if(inner.begin(), inner.end(), [](TSNode n) { return ds::is(n, "relational_operator"); });
  if (open == inner.begin() || open == inner.end() || !isOperator(*open, source, "<")) return std::nullopt;
  if (!isTypeName(std::vector<TSNode>(open + 1, inner.end()), source)) return std::nullopt;
  return DartTypeArgumentBrackets{*open, outer[1]};
}

bool isTypeArgumentBracket(TSNode op, std::string_view source) {
  TSNode parent = ts_node_parent(op);
  TSNode outer = isOperator(op, source, "<") ? ts_node_parent(parent) : parent;
  auto brackets = misreadTypeArguments(outer, source);
  return brackets && (ts_node_eq(brackets->open, op) || ts_node_eq(brackets->close, op));
}

}  // namespace vt
