#include "dart_repair.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "dart_syntax.h"

namespace vt {

namespace ds = dart_syntax;

namespace {

// Spaced so that it never joins a neighbouring word.
constexpr std::string_view kPlaceholder = " _ ";

struct Token {
  uint32_t start = 0;
  uint32_t end = 0;
  std::string_view text;
  bool inError = false;
  bool missing = false;
  int open = -1;   // for a closer: its opener; for an opener: its closer
  int outer = -1;  // the innermost bracket around the token
};

bool isComment(TSNode node) { return ds::is(node, "comment") || ds::is(node, "documentation_comment"); }

// The leaves of the tree in order (a string literal as one token, comments left out).
std::vector<Token> tokensOf(TSNode root, std::string_view text) {
  std::vector<Token> out;
  std::vector<bool> errorAt{false};
  TSTreeCursor cursor = ts_tree_cursor_new(root);
  while (true) {
    TSNode node = ts_tree_cursor_current_node(&cursor);
    bool inError = errorAt.back() || ts_node_is_error(node);
    bool descend = false;
    if (isComment(node)) {
    } else if (ds::is(node, "string_literal") || ts_node_child_count(node) == 0) {
      uint32_t start = ts_node_start_byte(node);
      uint32_t end = ts_node_end_byte(node);
      bool missing = ts_node_is_missing(node);
      if (end > start || missing) {
        std::string_view shown = missing ? std::string_view(ts_node_type(node)) : text.substr(start, end - start);
        out.push_back(Token{start, end, shown, inError, missing});
      }
    } else {
      descend = true;
    }
    if (descend && ts_tree_cursor_goto_first_child(&cursor)) {
      errorAt.push_back(inError);
      continue;
    }
    while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
      if (!ts_tree_cursor_goto_parent(&cursor)) {
        ts_tree_cursor_delete(&cursor);
        goto done;
      }
      errorAt.pop_back();
    }
  }
done:
  std::vector<int> stack;
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    Token& token = out[i];
    if (token.missing) continue;
    token.outer = stack.empty() ? -1 : stack.back();
    char c = token.text.size() == 1 ? token.text[0] : (token.text == "${" ? '{' : '\0');
    if (c == '(' || c == '[' || c == '{') {
      stack.push_back(i);
    } else if ((c == ')' || c == ']' || c == '}') && !stack.empty()) {
      out[stack.back()].open = i;
      token.open = stack.back();
      stack.pop_back();
    }
  }
  return out;
}

bool isWord(std::string_view text) {
  return !text.empty() && (std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_' || text[0] == '$');
}

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), text) != set.end();
}

// Tokens after which an expression starts (not a selector or an operand's end).
bool startsExpressionAfter(std::string_view text) {
  return isOneOf(text, {"(", "[", "{", ",", ":", "=", "==", "!=", "=>", "return", "const", "?", "case", "&&", "||",
                        "??", "in", "when", "yield", "await", "!", "<", "<=", ">=", "+", "-", "*", "/", "?\?=",
                        "+=", "-=", "...", "...?", "throw", "else", "final", "var"});
}

class Finder {
 public:
  Finder(std::vector<Token> tokens, std::string_view text) : t_(std::move(tokens)), text_(text) {}

  std::vector<std::pair<uint32_t, DartRepairEdit>> run() {
    for (int i = 0; i < static_cast<int>(t_.size()); ++i) {
      if (t_[i].missing) {
        missingIdentifier(i);
        continue;
      }
      std::string_view s = t_[i].text;
      if (s == ";") emptyStatement(i);
      else if (s == "(") emptyRecord(i);
      else if (s == ".") dotShorthand(i);
      else if (s == "?") nullAwareElement(i);
      else if (s == "set" || s == "get") accessorLabel(i);
      else if (s == "external" || s == "abstract") fieldModifier(i);
      else if (s == "macro" || s == "mixin") classModifier(i);
      else if (s == "sync" || s == "async") spacedGenerator(i);
      else if (s == "switch") emptySwitchExpression(i);
      else if (s == "of") partOf(i);
      else if (s == "@") annotation(i);
      else if (isWord(s)) statementLabel(i);
    }
    return std::move(edits_);
  }

 private:
  int prev(int i) const {
    for (--i; i >= 0; --i)
      if (!t_[i].missing) return i;
    return -1;
  }
  int next(int i) const {
    for (++i; i < static_cast<int>(t_.size()); ++i)
      if (!t_[i].missing) return i;
    return -1;
  }
  std::string_view at(int i) const { return i < 0 ? std::string_view() : t_[i].text; }
  bool nearError(int i) const {
    for (int j : {prev(i), i, next(i)})
      if (j >= 0 && t_[j].inError) return true;
    return i > 0 && t_[i - 1].missing;
  }
  bool inBlock(int i) const { return t_[i].outer >= 0 && t_[t_[i].outer].text == "{"; }
  void insert(uint32_t offset, std::string text) { edits_.push_back({offset, DartRepairEdit{offset, 0, std::move(text)}}); }
  void hide(uint32_t start, uint32_t end) {
    insert(start, "/*");
    insert(end, "*/");
  }

  // `{;}`, `a;;`, `while (x);`, `else;`
  void emptyStatement(int i) {
    if (!inBlock(i) || !nearError(i)) return;
    int p = prev(i);
    std::string_view before = at(p);
    bool header = before == ")" && t_[p].open > 0 && isOneOf(at(prev(t_[p].open)), {"for", "while", "if"});
    if (isOneOf(before, {"{", ";", "else", "do"}) || header) insert(t_[i].start, std::string(kPlaceholder));
  }

  // `library;`, `case Foo():`, `case ():`, `case const []:`
  void missingIdentifier(int i) {
    if (t_[i].text != "identifier") return;
    int p = prev(i), n = next(i);
    std::string_view before = at(p), after = at(n);
    bool bracketed = (before == "(" && after == ")") || (before == "[" && after == "]") || (before == "{" && after == "}");
    bool empty = (bracketed && inPattern(p)) ||
                 (before == "library" && after == ";");
    // Before the next token: the missing node may sit at the end of a line comment.
    if (empty) return insert(t_[n].start, std::string(kPlaceholder));
    // `case ():` is read as an empty record type before a missing variable name.
    if (before == ")" && t_[p].open >= 0 && t_[p].open == prev(p) && inPattern(p)) {
      insert(t_[p].start, std::string(kPlaceholder));
    }
  }

  // Whether the token is in the pattern of a `case` or of a switch expression's case.
  bool inPattern(int i) const {
    for (int j = prev(i); j >= 0; j = prev(j)) {
      std::string_view s = t_[j].text;
      if (s == "case") return true;
      if (isOneOf(s, {";", "}", "=>"})) return false;
      if (s == "{" || (s == "," && t_[j].outer >= 0 && at(t_[j].outer) == "{")) {
        int brace = s == "{" ? j : t_[j].outer;
        int close = prev(brace);
        return at(close) == ")" && t_[close].open >= 0 && at(prev(t_[close].open)) == "switch";
      }
    }
    return false;
  }

  // `var r = ();`: a record with no field.
  void emptyRecord(int i) {
    int n = t_[i].open;
    if (n != next(i) || !nearError(i)) return;
    if (!startsExpressionAfter(at(prev(i))) && at(prev(i)) != "=>") return;
    if (isOneOf(at(next(n)), {"{", "=>", "async", "sync", "sync*", "async*"})) return;
    insert(t_[i].end, std::string(kPlaceholder) + ",");
  }

  // `alignment: .center`, `const .all(8)`, `case .red:`
  void dotShorthand(int i) {
    int n = next(i);
    if (n < 0 || t_[n].start != t_[i].end || !isWord(t_[n].text) || !nearError(i)) return;
    if (startsExpressionAfter(at(prev(i)))) insert(t_[i].start, std::string(kPlaceholder));
  }

  // `[?x]`: read as a spread whose `...` is empty.
  void nullAwareElement(int i) {
    int outer = t_[i].outer;
    if (!t_[i].inError || outer < 0 || !isOneOf(at(outer), {"[", "{"})) return;
    if (isOneOf(at(prev(i)), {"[", "{", ","})) insert(t_[i].start, "...");
  }

  // `f(set: 1)`
  void accessorLabel(int i) {
    if (at(next(i)) != ":" || !isOneOf(at(prev(i)), {"(", ","}) || !nearError(i)) return;
    edits_.push_back({t_[i].start, DartRepairEdit{t_[i].start, 1, "_"}});
  }

  // `external int x;`, `abstract final int y;`
  void fieldModifier(int i) {
    if (!nearError(i)) return;
    for (int j = next(i); j >= 0; j = next(j)) {
      std::string_view s = t_[j].text;
      if (s == ";") {
        hide(t_[i].start, t_[i].end);
        // `external final a, b;` has no initializers, which the grammar allows only after `late`.
        int n = next(i);
        if (at(n) == "static") n = next(n);
        if (t_[i].text == "external" && at(n) == "final") insert(t_[n].start, "late ");
        return;
      }
      if (isOneOf(s, {"(", "{", "=>", "class", "mixin", "get", "set", "operator", "factory"})) return;
    }
  }

  // `macro class C {}`, `mixin class M = Object with A;`
  void classModifier(int i) {
    int n = next(i);
    if (at(n) != "class" || !nearError(i)) return;
    if (t_[i].text == "mixin") {
      for (int j = next(n); j >= 0 && at(j) != "{" && at(j) != ";"; j = next(j)) {
        if (at(j) == "=") return hide(t_[i].start, t_[i].end);
      }
      return;
    }
    hide(t_[i].start, t_[i].end);
  }

  // `sync *`, `async  *`
  void spacedGenerator(int i) {
    int n = next(i);
    if (at(n) != "*" || t_[n].start == t_[i].end || !nearError(i)) return;
    std::string_view gap = text_.substr(t_[i].end, t_[n].start - t_[i].end);
    if (std::all_of(gap.begin(), gap.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); })) {
      edits_.push_back({t_[i].end, DartRepairEdit{t_[i].end, static_cast<uint32_t>(gap.size()), ""}});
    }
  }

  // `switch (x) {}` as an expression.
  void emptySwitchExpression(int i) {
    std::string_view before = at(prev(i));
    if (!startsExpressionAfter(before) || isOneOf(before, {"{", ":", "else"}) || !nearError(i)) return;
    int open = next(i);
    if (at(open) != "(" || t_[open].open < 0) return;
    int brace = next(t_[open].open);
    if (at(brace) == "{" && t_[brace].open == next(brace)) insert(t_[brace].end, " _ => _ ");
  }

  // The token after the annotation at `i` (`@name`, `@p.name`, type arguments, arguments);
  // `typeArguments` receives the `<` and `>` of type arguments followed by `.name`.
  int annotationEnd(int i, std::pair<int, int>* typeArguments = nullptr) const {
    int j = next(i);
    if (!isWord(at(j))) return -1;
    if (at(next(j)) == "." && isWord(at(next(next(j))))) j = next(next(j));
    int k = next(j);
    if (at(k) == "<") {
      int depth = 0, close = k;
      for (; close >= 0; close = next(close)) {
        std::string_view s = at(close);
        depth += s == "<" ? 1 : s == ">" ? -1 : s == ">>" ? -2 : 0;
        if (depth <= 0 || isOneOf(s, {";", "{", "("})) break;
      }
      if (close < 0 || depth != 0) return -1;
      if (typeArguments && at(next(close)) == ".") *typeArguments = {k, close};
      k = next(close);
      if (at(k) == "." && isWord(at(next(k)))) k = next(next(k));
    }
    if (at(k) == "(" && t_[k].open >= 0) k = next(t_[k].open);
    return k;
  }

  // `@A<int>.named()`: its type arguments hidden.
  // `for (@a var [x] in xs)`: the annotations hidden (the grammar has no metadata before a pattern).
  void annotation(int i) {
    std::pair<int, int> typeArguments{-1, -1};
    int k = annotationEnd(i, &typeArguments);
    if (k < 0 || std::none_of(t_.begin() + i, t_.begin() + k + 1, [](const Token& t) { return t.inError; })) return;
    if (typeArguments.first >= 0) return hide(t_[typeArguments.first].start, t_[typeArguments.second].end);
    int header = prev(i);
    if (at(header) != "(" || at(prev(header)) != "for") return;
    while (k >= 0 && at(k) == "@") k = annotationEnd(k);
    if (k >= 0 && isOneOf(at(k), {"var", "final"}) && isOneOf(at(next(k)), {"[", "(", "{"})) {
      hide(t_[i].start, t_[prev(k)].end);
    }
  }

  // `part  of 'uri.dart';`: the grammar's `part of` is one token with one space.
  void partOf(int i) {
    int p = prev(i);
    if (at(p) != "part" || !nearError(i)) return;
    std::string_view gap = text_.substr(t_[p].end, t_[i].start - t_[p].end);
    if (gap != " " && std::all_of(gap.begin(), gap.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); })) {
      edits_.push_back({t_[p].end, DartRepairEdit{t_[p].end, static_cast<uint32_t>(gap.size()), " "}});
    }
  }

  // `outer: while (true) { ... }`
  void statementLabel(int i) {
    int n = next(i);
    if (at(n) != ":" || !inBlock(i) || !nearError(i)) return;
    if (isOneOf(at(prev(i)), {"{", ";", "}", ":"}) && isWord(at(next(n))) && !isOneOf(t_[i].text, {"default", "case"})) {
      hide(t_[i].start, t_[n].end);
    }
  }

  std::vector<Token> t_;
  std::string_view text_;
  std::vector<std::pair<uint32_t, DartRepairEdit>> edits_;  // parse-text offset, edit
};

// `@override (int, int) f()`: the grammar reads the record type as the annotation's
// arguments. By Dart's rule a `(` after a space begins a record type: the annotation gets
// empty arguments of its own.
std::vector<std::pair<uint32_t, DartRepairEdit>> recordTypesAfterAnnotations(TSNode root, std::string_view text) {
  std::vector<std::pair<uint32_t, DartRepairEdit>> out;
  for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    TSNode sign = ts_node_descendant_for_byte_range(root, static_cast<uint32_t>(at), static_cast<uint32_t>(at + 1));
    TSNode annotation = ts_node_parent(sign);
    if (!ds::is(sign, "@") || !ds::is(annotation, "annotation")) continue;
    TSNode arguments = ds::childOfType(annotation, "arguments");
    if (ts_node_is_null(arguments)) continue;
    TSNode name = ts_node_prev_sibling(arguments);
    uint32_t nameEnd = ts_node_end_byte(name);
    uint32_t open = ts_node_start_byte(arguments);
    if (open > nameEnd && std::isspace(static_cast<unsigned char>(text[nameEnd]))) {
      out.push_back({nameEnd, DartRepairEdit{nameEnd, 0, "()"}});
    }
  }
  return out;
}

// A parse-text offset as a source offset (inside inserted text: where it was inserted).
uint32_t toSource(uint32_t offset, const std::vector<DartRepairEdit>& applied) {
  int64_t delta = 0;
  for (const auto& edit : applied) {
    int64_t start = edit.offset + delta;
    if (offset < start) break;
    if (offset < start + static_cast<int64_t>(edit.inserted.size())) {
      return edit.offset + std::min<uint32_t>(static_cast<uint32_t>(offset - start), edit.removed);
    }
    delta += static_cast<int64_t>(edit.inserted.size()) - edit.removed;
  }
  return static_cast<uint32_t>(offset - delta);
}

TSPoint pointAfter(TSPoint point, std::string_view text) {
  for (char c : text) {
    if (c == '\n') {
      ++point.row;
      point.column = 0;
    } else {
      ++point.column;
    }
  }
  return point;
}

}  // namespace

std::vector<DartRepairEdit> findDartRepairs(TSNode root, std::string_view text,
                                            const std::vector<DartRepairEdit>& applied) {
  auto found = recordTypesAfterAnnotations(root, text);
  if (ts_node_has_error(root)) {
    auto more = Finder(tokensOf(root, text), text).run();
    found.insert(found.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  std::vector<DartRepairEdit> out;
  for (auto& [at, edit] : found) {
    edit.offset = toSource(at, applied);
    bool known = std::any_of(applied.begin(), applied.end(), [&](const DartRepairEdit& done) {
      return done.offset == edit.offset && done.removed == edit.removed && done.inserted == edit.inserted;
    });
    if (!known) out.push_back(std::move(edit));
  }
  return out;
}

std::string applyDartRepairs(std::string_view source, const std::vector<DartRepairEdit>& edits) {
  std::string out;
  out.reserve(source.size() + edits.size() * 8);
  uint32_t at = 0;
  for (const auto& edit : edits) {
    out.append(source.substr(at, edit.offset - at));
    out.append(edit.inserted);
    at = edit.offset + edit.removed;
  }
  out.append(source.substr(at));
  return out;
}

void mapDartTreeToSource(TSTree* tree, std::string_view source, const std::vector<DartRepairEdit>& edits) {
  // Points of each edit in the parse text, found in one pass; edits are then undone last first,
  // so the offsets before each one are still those of the parse text.
  std::vector<TSInputEdit> undo;
  undo.reserve(edits.size());
  TSPoint point{0, 0};
  uint32_t sourceAt = 0;
  int64_t delta = 0;
  for (const auto& edit : edits) {
    point = pointAfter(point, source.substr(sourceAt, edit.offset - sourceAt));
    uint32_t start = static_cast<uint32_t>(edit.offset + delta);
    TSPoint insertedEnd = pointAfter(point, edit.inserted);
    TSPoint removedEnd = pointAfter(point, source.substr(edit.offset, edit.removed));
    undo.push_back(TSInputEdit{start, start + static_cast<uint32_t>(edit.inserted.size()), start + edit.removed, point,
                               insertedEnd, removedEnd});
    point = insertedEnd;
    sourceAt = edit.offset + edit.removed;
    delta += static_cast<int64_t>(edit.inserted.size()) - edit.removed;
  }
  for (auto it = undo.rbegin(); it != undo.rend(); ++it) ts_tree_edit(tree, &*it);
}

bool isHiddenDartSyntax(TSNode node, std::string_view source) {
  if (!isComment(node)) return false;
  uint32_t start = ts_node_start_byte(node);
  return start < source.size() && source[start] != '/';
}

bool isDartPlaceholder(TSNode node) {
  return !ts_node_is_null(node) && !ts_node_is_missing(node) && ts_node_child_count(node) == 0 &&
         ts_node_start_byte(node) == ts_node_end_byte(node);
}

std::string unsupportedDartSyntaxAt(std::string_view source, uint32_t offset, uint32_t end) {
  std::string_view near = source.substr(offset, std::max<uint32_t>(end - offset, 1) + 16);
  struct Sign {
    std::string_view text;
    std::string_view name;
  };
  static constexpr std::array<Sign, 4> kSigns{{
      {"augment ", "augmentations"},
      {"macro ", "macros"},
      {"native ", "native clauses"},
      {"const (", "record constants in patterns"},
  }};
  for (const auto& sign : kSigns) {
    if (near.find(sign.text) != std::string_view::npos) return std::string(sign.name);
  }
  size_t line = source.rfind('\n', offset);
  std::string_view statement = source.substr(line == std::string_view::npos ? 0 : line + 1);
  statement = statement.substr(0, statement.find(';'));
  size_t prefix = statement.find(" as ");
  if ((statement.starts_with("import ") || statement.starts_with("export ")) && prefix != std::string_view::npos &&
      statement.find(" if ", prefix) != std::string_view::npos) {
    return "a configuration after the prefix";
  }
  size_t first = near.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && near[first] == '.' && first + 1 < near.size() &&
      (std::isalpha(static_cast<unsigned char>(near[first + 1])) || near[first + 1] == '_')) {
    return "dot shorthands";
  }
  size_t before = source.find_last_not_of(" \t\r\n", offset == 0 ? 0 : offset - 1);
  if (first != std::string_view::npos && near[first] == '?' && offset > 0 && before != std::string_view::npos &&
      source[before] == ')') {
    return "nullable function-typed parameters";
  }
  return {};
}

}  // namespace vt
