#include "dart_syntax.h"

namespace vt::dart_syntax {

std::string_view type(TSNode node) { return ts_node_is_null(node) ? std::string_view() : ts_node_type(node); }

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
