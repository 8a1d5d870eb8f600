#include "dart_parser.h"

#include <algorithm>

#include "dart_repair.h"

extern "C" const TSLanguage* tree_sitter_dart();

namespace vt {

namespace {

constexpr size_t kMaxQuotedText = 24;

std::string quoted(std::string_view text) {
  std::string shown(text.substr(0, kMaxQuotedText));
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  if (text.size() > kMaxQuotedText) shown += "...";
  return "'" + shown + "'";
}

constexpr uint32_t kMaxErrorDepth = 1000;
// Each round of repairs can uncover the next (an error hides what follows it).
constexpr int kMaxRepairRounds = 8;

TSTree* parseText(TSParser* parser, const std::string& text) {
  return ts_parser_parse_string(parser, nullptr, text.data(), static_cast<uint32_t>(text.size()));
}

// An error of valid syntax the grammar cannot read is named as such, not as the source's fault.
DartSyntaxError located(const DartSyntaxTree& tree, TSNode node, std::string message) {
  std::string unsupported =
      unsupportedDartSyntaxAt(tree.source(), ts_node_start_byte(node), ts_node_end_byte(node));
  if (!unsupported.empty()) message = "Syntax not supported by this version: " + unsupported;
  return tree.locate(ts_node_start_byte(node), std::move(message));
}

void collectErrors(const DartSyntaxTree& tree, TSNode node, std::vector<DartSyntaxError>& out, uint32_t depth = 0) {
  if (!ts_node_has_error(node)) return;
  if (ts_node_is_missing(node)) {
    std::string what = ts_node_type(node);
    out.push_back(located(tree, node, "Missing " + (ts_node_is_named(node) ? what : "'" + what + "'")));
    return;
  }
  if (ts_node_is_error(node) || depth > kMaxErrorDepth) {
    // A nested error locates the fault more closely than the region around it.
    bool nested = false;
    TSTreeCursor inner = ts_tree_cursor_new(node);
    if (ts_tree_cursor_goto_first_child(&inner)) {
      do {
        nested = nested || ts_node_has_error(ts_tree_cursor_current_node(&inner));
      } while (!nested && ts_tree_cursor_goto_next_sibling(&inner));
    }
    ts_tree_cursor_delete(&inner);
    if (nested && depth <= kMaxErrorDepth) {
      size_t before = out.size();
      TSTreeCursor cursor = ts_tree_cursor_new(node);
      if (ts_tree_cursor_goto_first_child(&cursor)) {
        do {
          collectErrors(tree, ts_tree_cursor_current_node(&cursor), out, depth + 1);
        } while (ts_tree_cursor_goto_next_sibling(&cursor));
      }
      ts_tree_cursor_delete(&cursor);
      if (out.size() > before) return;
    }
    std::string_view text = tree.text(node);
    out.push_back(located(tree, node, text.empty() ? std::string("Unexpected end of input") : "Unexpected " + quoted(text)));
    return;
  }
  TSTreeCursor cursor = ts_tree_cursor_new(node);
  if (ts_tree_cursor_goto_first_child(&cursor)) {
    do {
      collectErrors(tree, ts_tree_cursor_current_node(&cursor), out, depth + 1);
    } while (ts_tree_cursor_goto_next_sibling(&cursor));
  }
  ts_tree_cursor_delete(&cursor);
}

}  // namespace

std::string DartSyntaxError::toString() const {
  return std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

const TSLanguage* dartLanguage() { return tree_sitter_dart(); }

void DartSyntaxTree::TreeDeleter::operator()(TSTree* tree) const { ts_tree_delete(tree); }

DartSyntaxTree DartSyntaxTree::parse(std::string source) {
  DartSyntaxTree result;
  result.source_ = std::make_shared<const std::string>(std::move(source));
  TSParser* parser = ts_parser_new();
  ts_parser_set_language(parser, dartLanguage());
  const std::string& text = *result.source_;
  TSTree* tree = parseText(parser, text);
  std::vector<DartRepairEdit> edits;
  for (int round = 0; round < kMaxRepairRounds; ++round) {
    std::string repaired = edits.empty() ? text : applyDartRepairs(text, edits);
    auto more = findDartRepairs(ts_tree_root_node(tree), repaired, edits);
    size_t before = edits.size();
    edits.insert(edits.end(), more.begin(), more.end());
    std::stable_sort(edits.begin(), edits.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
    // An edit that would start inside text another one removes is dropped.
    edits.erase(std::unique(edits.begin(), edits.end(),
                            [](const auto& kept, const auto& next) { return next.offset < kept.offset + kept.removed; }),
                edits.end());
    if (edits.size() == before) break;
    ts_tree_delete(tree);
    tree = parseText(parser, applyDartRepairs(text, edits));
  }
  ts_parser_delete(parser);
  if (!edits.empty()) mapDartTreeToSource(tree, text, edits);
  result.tree_ = std::shared_ptr<TSTree>(tree, TreeDeleter{});
  return result;
}

TSNode DartSyntaxTree::root() const { return ts_tree_root_node(tree_.get()); }

bool DartSyntaxTree::hasErrors() const { return ts_node_has_error(root()); }

std::vector<DartSyntaxError> DartSyntaxTree::errors() const {
  std::vector<DartSyntaxError> out;
  collectErrors(*this, root(), out);
  return out;
}

std::string_view DartSyntaxTree::text(TSNode node) const {
  uint32_t start = ts_node_start_byte(node);
  uint32_t end = ts_node_end_byte(node);
  return std::string_view(*source_).substr(start, end - start);
}

DartSyntaxError DartSyntaxTree::locate(uint32_t offset, std::string message) const {
  const std::string& text = *source_;
  offset = std::min<uint32_t>(offset, static_cast<uint32_t>(text.size()));
  uint32_t line = 1;
  uint32_t lineStart = 0;
  for (uint32_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return DartSyntaxError{offset, line, offset - lineStart + 1, std::move(message)};
}

}  // namespace vt
