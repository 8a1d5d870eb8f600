#include "dart_tokens.h"

#include <algorithm>
#include <cctype>

#include "dart_syntax.h"

namespace vt {

namespace ds = dart_syntax;

namespace {

bool isCommentType(std::string_view type) { return type == "comment" || type == "documentation_comment"; }

bool isComment(TSNode node) { return isCommentType(ds::type(node)); }

// The script tag's text after `#!` is in no leaf of the grammar: the tag is one token,
// up to its line break.
bool isScriptTag(TSNode node) { return ds::is(node, "script_tag"); }

uint32_t scriptTagEnd(TSNode tag) {
  uint32_t count = ts_node_child_count(tag);
  TSNode last = ts_node_child(tag, count - 1);
  return count > 1 && ds::is(last, "\n") ? ts_node_start_byte(last) : ts_node_end_byte(tag);
}

// A preorder walk with a cursor (no recursion: deeply nested sources stay safe).
uint32_t collect(const DartSyntaxTree& tree, std::vector<DartToken>& out) {
  TSNode root = tree.root();
  TSTreeCursor cursor = ts_tree_cursor_new(root);
  uint32_t level = 1;
  uint32_t deepest = 1;
  while (true) {
    TSNode node = ts_tree_cursor_current_node(&cursor);
    std::string_view type = ds::type(node);
    bool descend = false;
    if (type == "string_literal") {
      for (auto [start, end] : dartStringParts(node)) out.push_back(DartToken{DartTokenKind::String, start, end, node});
    } else if (isCommentType(type)) {
      out.push_back(DartToken{DartTokenKind::Comment, ts_node_start_byte(node), ts_node_end_byte(node), node});
    } else if (type == "script_tag") {
      out.push_back(DartToken{DartTokenKind::Code, ts_node_start_byte(node), scriptTagEnd(node), node});
    } else if (ts_node_child_count(node) == 0) {
      for (auto [start, end] : dartLeafWords(node, tree.source())) {
        out.push_back(DartToken{DartTokenKind::Code, start, end, node});
      }
    } else {
      descend = true;
    }
    if (descend && ts_tree_cursor_goto_first_child(&cursor)) {
      deepest = std::max(deepest, ++level);
      continue;
    }
    while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
      if (!ts_tree_cursor_goto_parent(&cursor)) {
        ts_tree_cursor_delete(&cursor);
        return deepest;
      }
      --level;
    }
  }
}

bool onlySpace(std::string_view text) {
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

bool isAtomicDartNode(TSNode node) { return ds::is(node, "string_literal") || isComment(node) || isScriptTag(node); }

std::vector<std::pair<uint32_t, uint32_t>> dartStringParts(TSNode literal) {
  // Each part opens with a quote token ("'", "r'", "\"\"\"", ...) and closes at the next
  // token that is the same quote; quote characters inside a part are tokens of their own.
  std::vector<std::pair<uint32_t, uint32_t>> parts;
  std::string delimiter;
  uint32_t start = 0;
  for (TSNode child : ds::children(literal)) {
    if (ts_node_is_named(child)) {
      if (isComment(child)) return {{ts_node_start_byte(literal), ts_node_end_byte(literal)}};
      continue;
    }
    std::string_view type = ds::type(child);
    if (delimiter.empty()) {
      std::string_view quote = type.starts_with("r") ? type.substr(1) : type;
      if (quote.empty() || (quote[0] != '\'' && quote[0] != '"')) continue;
      delimiter = std::string(quote);
      start = ts_node_start_byte(child);
    } else if (type == delimiter) {
      parts.emplace_back(start, ts_node_end_byte(child));
      delimiter.clear();
    }
  }
  if (!delimiter.empty() || parts.empty()) return {{ts_node_start_byte(literal), ts_node_end_byte(literal)}};
  return parts;
}

std::optional<std::vector<DartToken>> dartTokens(const DartSyntaxTree& tree, uint32_t* depth) {
  std::vector<DartToken> tokens;
  tokens.reserve(tree.source().size() / 4);
  uint32_t levels = collect(tree, tokens);
  if (depth) *depth = levels;
  std::string_view source = tree.source();
  uint32_t at = 0;
  for (auto& token : tokens) {
    if (token.start < at || !onlySpace(source.substr(at, token.start - at))) return std::nullopt;
    at = token.end;
  }
  if (!onlySpace(source.substr(at))) return std::nullopt;
  return tokens;
}

std::vector<std::pair<uint32_t, uint32_t>> dartLeafWords(TSNode leaf, std::string_view source) {
  uint32_t start = ts_node_start_byte(leaf);
  uint32_t end = ts_node_end_byte(leaf);
  if (end == start) return {};
  std::string_view type = ds::type(leaf);
  if (type != "sync*" && type != "async*" && type != "part_of_builtin") return {{start, end}};
  std::vector<std::pair<uint32_t, uint32_t>> words;
  uint32_t at = start;
  while (at < end) {
    while (at < end && std::isspace(static_cast<unsigned char>(source[at]))) ++at;
    uint32_t wordEnd = at;
    if (wordEnd < end && source[wordEnd] == '*') {
      ++wordEnd;
    } else {
      while (wordEnd < end && !std::isspace(static_cast<unsigned char>(source[wordEnd])) && source[wordEnd] != '*') ++wordEnd;
    }
    if (wordEnd > at) words.emplace_back(at, wordEnd);
    at = wordEnd;
  }
  return words;
}

std::vector<std::string_view> dartTokenTexts(const DartSyntaxTree& tree, const std::vector<DartToken>& tokens) {
  std::vector<std::string_view> texts;
  std::string_view source = tree.source();
  for (const auto& token : tokens) {
    std::string_view text = source.substr(token.start, token.end - token.start);
    if (token.kind == DartTokenKind::Comment && text.starts_with("///")) {
      size_t at = 0;
      while (at <= text.size()) {
        size_t nl = text.find('\n', at);
        std::string_view line = trimmed(text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at));
        if (!line.empty()) texts.push_back(line);
        if (nl == std::string_view::npos) break;
        at = nl + 1;
      }
    } else {
      texts.push_back(text);
    }
  }
  return texts;
}

}  // namespace vt
