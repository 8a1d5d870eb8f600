#include "dart_syntax.h"

namespace vt::dart_syntax {

std::string_view type(TSNode node) { return ts_node_is_null(node) ? std::string_view() : ts_node_type(node); }

bool is(TSNode node, std::string_view nodeType) { return type(node) == nodeType; }

std::vector<TSNode> children(TSNode node) {
  std::vector<TSNode> out;
  uint32_t count = ts_node_child_count(node);
  out.reserve(count);
  for (uint32_t i = 0; i < count; ++i) out.push_back(ts_node_child(node, i));
  return out;
}

TSNode childOfType(TSNode node, std::string_view nodeType) {
  uint32_t count = ts_node_child_count(node);
  for (uint32_t i = 0; i < count; ++i) {
    TSNode child = ts_node_child(node, i);
    if (type(child) == nodeType) return child;
  }
  return TSNode{};
}

TSNode field(TSNode node, std::string_view name) {
  return ts_node_child_by_field_name(node, name.data(), static_cast<uint32_t>(name.size()));
}

}  // namespace vt::dart_syntax
