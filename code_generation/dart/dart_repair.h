#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <tree_sitter/api.h>

// Valid Dart that the grammar lacks is parsed from a repaired copy of the source, and the tree
// is then mapped back onto the source exactly (tree-sitter's edit of the tree):
// - an inserted placeholder becomes a zero-width node: `{;}` is read as a statement whose
//   expression is an empty identifier, `case Foo():` and `library;` get an empty identifier,
//   `.center` an empty receiver, `[?x]` an empty `...`, `()` an empty field and `,`,
//   `switch (x) {}` an empty case, and `@override (int, int) f()` empty arguments of the
//   annotation (by Dart's rule a `(` after a space there begins a record type);
// - source the grammar does not know in its place (`external`/`abstract` of a field, `macro`,
//   the `mixin` of a class alias, a statement label, the type arguments of `@A<T>.named()`,
//   metadata before a for-in pattern) is read as a comment node holding that text:
//   isHiddenDartSyntax tells it from a real comment; `external final a, b;` also gets an
//   empty `late`;
// - `set`/`get` as a label is read as an identifier;
// - `sync *` and `async *` are read as one `sync*`/`async*` token that spans the spaces, and
//   `part  of` as one `part of` token.
// Repairs other than the annotation's are made only where the tree has an error, in rounds
// (an error can hide the next).
namespace vt {

// One change of the parse text: `removed` bytes of the source at `offset` are read as `inserted`.
struct DartRepairEdit {
  uint32_t offset = 0;  // in the source
  uint32_t removed = 0;
  std::string inserted;
};

// The repairs that the tree of `text` (the source with `applied` already made) asks for,
// in source offsets.
std::vector<DartRepairEdit> findDartRepairs(TSNode root, std::string_view text,
                                            const std::vector<DartRepairEdit>& applied);

// The source with the edits made (edits sorted by offset, not overlapping).
std::string applyDartRepairs(std::string_view source, const std::vector<DartRepairEdit>& edits);

// Maps a tree parsed from applyDartRepairs(source, edits) back onto the source.
void mapDartTreeToSource(TSTree* tree, std::string_view source, const std::vector<DartRepairEdit>& edits);

// A comment node that holds source text the grammar lacks (a modifier or a label), not a comment.
bool isHiddenDartSyntax(TSNode node, std::string_view source);

// Whether a node is an empty placeholder of a repair (an identifier, `...`, `,`, `=>`, `(`,
// `)` or `late` that the source does not have).
bool isDartPlaceholder(TSNode node);

// For a remaining error at `offset`: the name of valid syntax there that this version of the
// grammar cannot read, or empty when the error is the source's own.
std::string unsupportedDartSyntaxAt(std::string_view source, uint32_t offset, uint32_t end);

}  // namespace vt
