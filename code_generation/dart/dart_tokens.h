#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dart_parser.h"

namespace vt {

enum class DartTokenKind { Code, String, Comment, DocCommentLine };

// One lexical token of a parsed source: a leaf of the tree, one part of a
// string literal (adjacent strings are separate parts), or a comment.
struct DartToken {
  DartTokenKind kind = DartTokenKind::Code;
  uint32_t start = 0;
  uint32_t end = 0;
  TSNode node{};  // the leaf, string literal or comment it comes from
};

// The tokens in source order; nothing when the tree has text outside any token.
// depth, when given, receives the number of levels of the tree.
std::optional<std::vector<DartToken>> dartTokens(const DartSyntaxTree& tree, uint32_t* depth = nullptr);

// The token texts, with documentation comment lines trimmed: what the formatter must keep.
std::vector<std::string_view> dartTokenTexts(const DartSyntaxTree& tree, const std::vector<DartToken>& tokens);

// Whether a node is kept as one or more whole tokens rather than walked into.
bool isAtomicDartNode(TSNode node);

// The words of a leaf: `sync*`, `async*` and `part of` leaves (which may span spaces) are
// split into their keyword, `*` and `of`; any other leaf is one word.
std::vector<std::pair<uint32_t, uint32_t>> dartLeafWords(TSNode leaf, std::string_view source);

// The parts of a string literal: each quoted string of an adjacent-string sequence.
std::vector<std::pair<uint32_t, uint32_t>> dartStringParts(TSNode literal);

}  // namespace vt
