#include "dart_syntax.h"

#include <mutex>
#include <unordered_map>

namespace vt::dart_syntax {

namespace {

// The type names of a language by symbol, measured once: ts_node_type answers a C string
// whose length every comparison would measure again.
const std::vector<std::string_view>& symbolNames(const TSLanguage* language) {
  static std::mutex mutex;
  static std::unordered_map<const TSLanguage*, std::vector<std::string_view>> names;
  static thread_local const TSLanguage* lastLanguage = nullptr;
  static thread_local const std::vector<std::string_view>* lastNames = nullptr;
  if (language == lastLanguage) return *lastNames;
  std::lock_guard lock(mutex);
  auto [it, inserted] = names.try_emplace(language);
  if (inserted) {
    uint32_t count = ts_language_symbol_count(language);
    it->second.reserve(count);
    for (uint32_t symbol = 0; symbol < count; ++symbol) {
      const char* name = ts_language_symbol_name(language, static_cast<TSSymbol>(symbol));
      it->second.emplace_back(name ? name : "");
    }
  }
  lastLanguage = language;
  lastNames = &it->second;
  return it->second;
}

}  // namespace

std::string_view type(TSNode node) {
  if (ts_node_is_null(node)) return {};
  const auto& names = symbolNames(node.tree ? ts_tree_language(node.tree) : nullptr);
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
