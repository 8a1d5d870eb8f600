#include "dart_syntax.h"

#include "dart_parser.h"

namespace vt::dart_syntax {

namespace {

// The Dart grammar's type names by symbol, measured once: ts_node_type answers a C string
// whose length every comparison would measure again.
const std::vector<std::string_view>& dartSymbolNames() {
  static const std::vector<std::string_view> names = [] {
    const TSLanguage* language = dartLanguage();
    std::vector<std::string_view> out;
    uint32_t count = ts_language_symbol_count(language);
    out.reserve(count);
    for (uint32_t symbol = 0; symbol < count; ++symbol) {
      const char* name = ts_language_symbol_name(language, static_cast<TSSymbol>(symbol));
      out.emplace_back(name ? name : "");
    }
    return out;
  }();
  return names;
}

}  // namespace

std::string_view type(TSNode node) {
  if (ts_node_is_null(node)) return {};
  const auto& names = dartSymbolNames();
  TSSymbol symbol = ts_node_symbol(node);
  return symbol < names.size() ? names[symbol] : std::string_view(ts_node_type(node));
}

bool is(TSNode node, std::string_view nodeType) { return type(node) == nodeType; }

std::vector<TSNode> children(TSNode node) {
  std::vector<TSNode> out;
  if (ts_node_is_null(node)) return out;
  TSTreeCursor cursor = ts_tree_cursor_new(node);
  if (ts_tree_cursor_goto_first_child(&cursor)) {
    do {
      out.push_back(ts_tree_cursor_current_node(&cursor));
    } while (ts_tree_cursor_goto_next_sibling(&cursor));
  }
  ts_tree_cursor_delete(&cursor);
  return out;
}

void children(TSNode node, std::vector<TSNode>& nodes, std::vector<const char*>& fields) {
  if (ts_node_is_null(node)) {
    nodes.clear();
    fields.clear();
    return;
  }
  TSTreeCursor cursor = ts_tree_cursor_new(node);
  children(cursor, node, nodes, fields);
  ts_tree_cursor_delete(&cursor);
}

void children(TSTreeCursor& cursor, TSNode node, std::vector<TSNode>& nodes, std::vector<const char*>& fields) {
  nodes.clear();
  fields.clear();
  if (ts_node_is_null(node)) return;
  ts_tree_cursor_reset(&cursor, node);
  if (ts_tree_cursor_goto_first_child(&cursor)) {
    do {
      nodes.push_back(ts_tree_cursor_current_node(&cursor));
      fields.push_back(ts_tree_cursor_current_field_name(&cursor));
    } while (ts_tree_cursor_goto_next_sibling(&cursor));
  }
}

TSNode childOfType(TSNode node, std::string_view nodeType) {
  for (TSNode child : children(node)) {
    if (type(child) == nodeType) return child;
  }
  return TSNode{};
}

TSNode field(TSNode node, std::string_view name) {
  return ts_node_child_by_field_name(node, name.data(), static_cast<uint32_t>(name.size()));
}

}  // namespace vt::dart_syntax
