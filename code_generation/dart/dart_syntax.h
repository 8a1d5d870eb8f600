#pragma once

#include <string_view>
#include <vector>

#include <tree_sitter/api.h>

// Small helpers over tree-sitter nodes of the Dart grammar.
namespace vt::dart_syntax {

std::string_view type(TSNode node);
bool is(TSNode node, std::string_view nodeType);
// Children in order (a tree cursor walk: linear in their number, unlike ts_node_child).
std::vector<TSNode> children(TSNode node);
// The same, with the field name of each child (nullptr when it has none).
void children(TSNode node, std::vector<TSNode>& nodes, std::vector<const char*>& fields);
// The same, reusing a cursor (reset to the node) to spare its allocation.
void children(TSTreeCursor& cursor, TSNode node, std::vector<TSNode>& nodes, std::vector<const char*>& fields);
// The first direct child of the given type, or a null node.
TSNode childOfType(TSNode node, std::string_view nodeType);
TSNode field(TSNode node, std::string_view name);

}  // namespace vt::dart_syntax
