#include "dart_formatter.h"

#include <array>
#include <cctype>
#include <unordered_map>
#include <unordered_set>
#include <algorithm>

#include "dart_doc.h"
#include "dart_generic_calls.h"
#include "dart_repair.h"
#include "dart_syntax.h"
#include "dart_tokens.h"

namespace vt {

namespace ds = dart_syntax;

namespace {

constexpr int kBlockIndent = 2;
constexpr int kContinuationIndent = 4;
// The layout walk recurses once per level of the tree; deeper sources are refused.
constexpr uint32_t kMaxFormatDepth = 1000;

bool isOneOf(std::string_view value, std::initializer_list<std::string_view> options) {
  for (auto option : options) {
    if (value == option) return true;
  }
  return false;
}

bool isAssignmentOperator(std::string_view text) {
  return isOneOf(text, {"=", "=>", "+=", "-=", "*=", "/=", "~/=", "%=", "<<=", ">>=", ">>>=", "&=", "|=", "^=",
                        "??="});
}

bool isListNode(std::string_view type) {
  return isOneOf(type, {"arguments", "formal_parameter_list", "optional_formal_parameters", "list_literal",
                        "set_or_map_literal", "record_literal", "parameter_type_list",
                        "optional_positional_parameter_types", "named_parameter_types", "record_pattern",
                        "list_pattern", "map_pattern", "record_type", "assertion_arguments"});
}

bool isBinaryNode(std::string_view type) {
  return isOneOf(type, {"additive_expression", "multiplicative_expression", "logical_and_expression",
                        "logical_or_expression", "equality_expression", "relational_expression", "if_null_expression",
                        "bitwise_and_expression", "bitwise_or_expression", "bitwise_xor_expression",
                        "shift_expression"});
}

bool isBlockNode(std::string_view type) {
  return isOneOf(type, {"block", "class_body", "extension_body", "switch_block"});
}

bool isAssignmentParent(std::string_view type) {
  return isOneOf(type, {"initialized_variable_definition", "initialized_identifier", "static_final_declaration",
                        "assignment_expression", "function_body", "function_expression_body", "field_initializer",
                        "type_alias", "pattern_assignment", "pattern_variable_declaration",
                        "assignment_expression_without_cascade", "switch_expression_case"});
}

bool isKeywordBeforeParen(std::string_view text) {
  return isOneOf(text, {"if", "for", "while", "switch", "catch", "on", "await", "return", "in", "case", "when", "yield",
                        "else", "=>", "?", ":", "&&", "||", "throw"});
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || (c & 0x80); }

// Two tokens written without a space lex as the same two tokens: no word runs into
// another, and no two operator characters form a longer operator or a comment.
bool joinsSafely(std::string_view left, std::string_view right) {
  char a = left.back();
  char b = right.front();
  if (isWordChar(a) && isWordChar(b)) return false;
  bool number = std::isdigit(static_cast<unsigned char>(left.front())) || left.front() == '.';
  if (number && std::isdigit(static_cast<unsigned char>(a)) && b == '.') return false;
  if ((a == '\'' || a == '"') && (b == '\'' || b == '"')) return false;
  static constexpr std::string_view kPairs[] = {"==", "!=", "<=", ">=", "&&", "||", "??", "?.", "..", "++", "--",
                                                "+=", "-=", "*=", "/=", "%=", "~/", "<<", "&=", "|=", "^=",
                                                "=>", "//", "/*", "*/", "?[", ".?", "=="};
  const char pair[2] = {a, b};
  for (auto known : kPairs) {
    if (known == std::string_view(pair, 2)) return false;
  }
  return true;
}

class Builder {
 public:
  Builder(const DartSyntaxTree& tree, DartDoc& doc)
      : tree_(tree), source_(tree.source()), doc_(doc), cursor_(ts_tree_cursor_new(tree.root())) {}
  ~Builder() { ts_tree_cursor_delete(&cursor_); }
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  void program(TSNode root) {
    enter(root);
    items(root, 0, kidCount(root));
    flush();
    leave();
  }

  bool tooDeep() const { return tooDeep_; }

 private:
  // ---- token emission ----

  enum class Sep { None, Space, Soft, Line, Hard, Blank };

  void separator(Sep sep) {
    if (sep > pending_) pending_ = sep;
  }

  void flush() {
    switch (pending_) {
      case Sep::None:
        break;
      case Sep::Space:
        doc_.space();
        break;
      case Sep::Soft:
        doc_.softLine();
        break;
      case Sep::Line:
        doc_.line();
        break;
      case Sep::Hard:
        doc_.hardLine();
        break;
      case Sep::Blank:
        doc_.blankLine();
        break;
    }
    if (pending_ != Sep::None) separated_ = true;
    pending_ = Sep::None;
  }

  void groupBegin(bool hard = false) {
    flush();
    doc_.groupBegin(hard);
  }
  void groupEnd() {
    flush();
    doc_.groupEnd();
  }
  void indentBegin(int amount) {
    flush();
    doc_.indentBegin(amount);
  }
  void indentEnd() {
    flush();
    doc_.indentEnd();
  }

  std::string_view text(uint32_t start, uint32_t end) const { return source_.substr(start, end - start); }

  bool hadSpaceBefore(uint32_t start) const { return prevEnd_ < start && start <= source_.size() && prevEnd_ != kNone; }

  bool hadNewlineBefore(uint32_t start) const {
    if (prevEnd_ == kNone) return false;
    return text(prevEnd_, start).find('\n') != std::string_view::npos;
  }

  bool hadNewlineAfter(uint32_t end) const {
    while (end < source_.size() && (source_[end] == ' ' || source_[end] == '\t')) ++end;
    return end < source_.size() && (source_[end] == '\n' || source_[end] == '\r');
  }

  bool hadBlankLineBefore(uint32_t start) const {
    if (prevEnd_ == kNone) return false;
    std::string_view gap = text(prevEnd_, start);
    size_t first = gap.find('\n');
    return first != std::string_view::npos && gap.find('\n', first + 1) != std::string_view::npos;
  }

  // Whether two adjacent code tokens take a space between them; never joins two
  // tokens that would lex differently.
  bool spaceBetween(TSNode next, std::string_view nextText, uint32_t start) const {
    return spaceByRule(next, nextText, start) || (hadSpaceBefore(start) && !joinsSafely(prevText_, nextText));
  }

  bool spaceByRule(TSNode next, std::string_view nextText, uint32_t start) const {
    std::string_view p = prevText_;
    std::string_view n = nextText;
    std::string_view nParent = parentType(0);
    std::string_view pParent = prevParent_;
    if (genericAngle(next, n)) return false;
    // A dot shorthand (`.center`, `const .all(8)`) is spaced as the word it stands for.
    if (prevPlaceholder_ && n == ".") return !isOneOf(p, {"(", "[", "{", "...", "...?", "!", "-", "@", "."});
    if (p.starts_with("/*")) {
      if (isOneOf(n, {"(", "<"}) && !hadSpaceBefore(start)) return false;
      return !isOneOf(n, {")", "]", "}", ",", ";"});
    }
    std::string_view nextType = ds::type(next);
    if (nextType.ends_with("_operator") && !isOneOf(nextType, {"postfix_operator", "prefix_operator",
                                                               "negation_operator", "tilde_operator",
                                                               "minus_operator", "increment_operator"})) {
      return true;
    }
    if (prevType_.ends_with("_operator") && isOneOf(pParent, {"additive_expression", "multiplicative_expression",
                                                              "relational_expression", "equality_expression",
                                                              "shift_expression", "logical_and_expression",
                                                              "logical_or_expression", "bitwise_and_expression",
                                                              "bitwise_or_expression", "bitwise_xor_expression",
                                                              "type_test_expression", "type_cast_expression"})) {
      return true;
    }
    if (isOneOf(n, {",", ";", ")", "]", ".", "?.", "!.", "?.."}) || n == "..") return n == ".." ? true : false;
    if (isOneOf(p, {"(", "[", ".", "?.", "@", "...", "...?", "#", "..", "?.."})) return false;
    if (n == "?" && nParent == "nullable_type") return false;
    if (n == "*" && isOneOf(p, {"yield", "async", "sync"})) return false;
    if (n == "(" && parentType(1) == "operator_signature") return false;
    if (n == "<" && isOneOf(p, {"const", "new", "return", "=", "=>", ",", ":", "in", "yield", "await", "throw", "else"})) {
      return true;
    }
    if (n == "!" && (nParent == "selector" || nParent == "is_operator")) return false;
    if (isOneOf(n, {"++", "--"}) && nParent == "postfix_operator") return false;
    if (isOneOf(p, {"++", "--"}) && pParent == "unary_expression") return false;
    if (isOneOf(pParent, {"prefix_operator", "negation_operator", "tilde_operator"})) return false;
    if (isAssignmentOperator(n) || isAssignmentOperator(p)) return true;
    if (p == ",") return true;
    if (n == "<" && (nParent == "type_arguments" || nParent == "type_parameters")) return false;
    if (p == "<" && (pParent == "type_arguments" || pParent == "type_parameters")) return false;
    if (n == ">" && (nParent == "type_arguments" || nParent == "type_parameters")) return false;
    if (n == ":") return nParent == "initializers" || nParent == "redirection" || pParent == "conditional_expression";
    if (p == ":") return !isOneOf(prev2Text_, {"(", ","});
    if (n == "(") {
      if (isKeywordBeforeParen(p) && prevType_ != "identifier") return true;
      if (p == "const") return true;
      if (prevNamedLeaf_ || p == ">" || p == ")" || p == "]" || p == "Function" || p == "?" || p == "!") return false;
    }
    if (n == "{" && !isOneOf(p, {"(", "[", "{", "$"})) {
      return !(p == ">" && pParent == "type_arguments" && nParent == "set_or_map_literal");
    }
    if (n == "}" && p == "{") return false;
    if (n == "}" && isListNode(nParent)) return false;
    if (p == "{" && isListNode(pParent)) return false;
    if (p == ">" && pParent == "type_arguments" && n == "[") return false;
    if ((n == "[" || n == "?[") && nParent == "index_selector") return false;
    if (isOneOf(pParent, {"additive_operator", "multiplicative_operator", "relational_operator", "equality_operator",
                          "logical_and_operator", "logical_or_operator", "shift_operator", "bitwise_operator",
                          "is_operator", "as_operator"}) ||
        isOneOf(nParent, {"additive_operator", "multiplicative_operator", "relational_operator", "equality_operator",
                          "logical_and_operator", "logical_or_operator", "shift_operator", "bitwise_operator",
                          "is_operator", "as_operator"})) {
      return true;
    }
    if (isOneOf(n, {"??", "&&", "||", "==", "!=", "is", "as", "when"}) ||
        isOneOf(p, {"??", "&&", "||", "==", "!=", "is", "as", "when", "return", "else", "case", "new", "const",
                    "final", "var", "late", "required", "await", "yield", "throw", "extends", "with", "implements",
                    "class", "mixin", "enum", "import", "export", "library", "part", "show", "hide", "typedef",
                    "async", "async*", "sync*", "get", "set", "operator", "static", "factory", "abstract", "sealed",
                    "base", "interface", "covariant", "external", "in", "on", "switch", "default"})) {
      return true;
    }
    if (isOneOf(n, {"else", "in", "on", "async", "async*", "sync*", "extends", "with", "implements", "show", "hide",
                    "catch", "finally"})) {
      return true;
    }
    return hadSpaceBefore(start);
  }

  // A generic call the grammar reads as two comparisons (`a.b<int>(y)`): its angle brackets,
  // and what follows each, take no spaces.
  bool genericAngle(TSNode next, std::string_view n) const {
    if (prevGenericAngle_) return true;
    if (n != "<" && n != ">") return false;
    TSNode op = ds::is(next, "relational_operator") ? next : parent(0);
    return ds::is(op, "relational_operator") && isTypeArgumentBracket(op, tree_.source());
  }
  bool isNestedRelational(TSNode inner, TSNode outer) const {
    return ds::is(inner, "relational_expression") && ds::is(outer, "relational_expression") &&
           ts_node_eq(ts_node_child(outer, 0), inner);
  }
  bool startsWithRelational(TSNode n) const {
    return ds::is(n, "relational_expression") && ds::is(ts_node_child(n, 0), "relational_expression");
  }


  void emitCode(uint32_t start, uint32_t end, TSNode node, bool isString) {
    std::string_view tokenText = text(start, end);
    if (pending_ == Sep::None && prevEnd_ != kNone && !separated_) {
      if ((isString && prevIsString_) || spaceBetween(node, tokenText, start)) separator(Sep::Space);
    }
    flush();
    doc_.text(tokenText);
    separated_ = false;
    prevEnd_ = end;
    prev2Text_ = prevText_;
    prevText_ = tokenText;
    prevParent_ = parentType(0);
    prevType_ = ds::type(node);
    prevNamedLeaf_ = ts_node_is_named(node) && !isString;
    prevIsString_ = isString;
    prevGenericAngle_ = false;
    prevGenericAngle_ = genericAngle(node, tokenText);
    prevPlaceholder_ = false;
  }

  void comment(TSNode node) {
    uint32_t start = ts_node_start_byte(node);
    uint32_t end = ts_node_end_byte(node);
    std::string_view commentText = text(start, end);
    while (!commentText.empty() && std::isspace(static_cast<unsigned char>(commentText.back()))) {
      commentText.remove_suffix(1);
      --end;
    }
    bool lineComment = commentText.starts_with("//");
    uint32_t nextStart = end;
    while (nextStart < source_.size() && (source_[nextStart] == ' ' || source_[nextStart] == '\t')) ++nextStart;
    bool newlineAfter = nextStart >= source_.size() || source_[nextStart] == '\n' || source_[nextStart] == '\r';
    bool trailing = prevEnd_ != kNone && !hadNewlineBefore(start);
    // A comment ending the line of an opening brace goes on a line of its own.
    if (trailing && ((pending_ >= Sep::Hard && prevText_ == "{") || leavesStatementLine(commentText, end))) {
      trailing = false;
    }
    bool keepBreak = !commentText.starts_with("//") && (pending_ == Sep::Soft || pending_ == Sep::Line);
    if (trailing && keepBreak) {
      flush();
    } else if (trailing) {
      pending_ = Sep::None;
      // A block comment is spaced from the code before it, except after an opening bracket
      // and for a type written as a comment ("f/*<T>*/(").
      bool typeComment = commentText.starts_with("/*<") || commentText.starts_with("/*=");
      bool afterOpening = isOneOf(prevText_, {"(", "[", "{", "<"});
      bool spaced = lineComment || (afterOpening ? hadSpaceBefore(start) : !typeComment || hadSpaceBefore(start));
      if (spaced) doc_.space();
    } else {
      bool blank = hadBlankLineBefore(start) && !isOneOf(prevText_, {"{", "[", "("});
      separator(blank ? Sep::Blank : Sep::Hard);
      flush();
    }
    // A line comment written at the start of its line stays there.
    bool flushLeft = !trailing && lineComment && !commentText.starts_with("///") &&
                     (start == 0 || source_[start - 1] == '\n');
    doc_.text(commentText, flushLeft);
    prevEnd_ = end;
    prev2Text_ = {};
    prevText_ = commentText;
    prevParent_ = {};
    prevType_ = {};
    prevNamedLeaf_ = false;
    prevIsString_ = false;
    separated_ = false;
    // Code after a line comment, or after a comment that stood on its own line, starts a new line.
    bool multiline = commentText.find('\n') != std::string_view::npos;
    if (lineComment || (newlineAfter && !trailing) || (multiline && !trailing)) {
      separator(Sep::Hard);
      separated_ = true;
    } else {
      separated_ = false;
    }
  }

  // Whether a comment after a statement's ";" or "}" on the same line moves to a line of
  // its own: a doc comment, and a block comment that leads into code on that line.
  bool leavesStatementLine(std::string_view commentText, uint32_t end) const {
    if (!isOneOf(prevText_, {"}", ";"})) return false;
    if (commentText.starts_with("///") || commentText.starts_with("/**")) return true;
    if (commentText.starts_with("//")) return false;
    uint32_t next = end;
    while (next < source_.size() && (source_[next] == ' ' || source_[next] == '\t')) ++next;
    bool newlineAfter = next >= source_.size() || source_[next] == '\n' || source_[next] == '\r';
    return !newlineAfter && source_.compare(next, 2, "//") != 0 && source_.compare(next, 2, "/*") != 0;
  }

  // ---- nodes ----

  void node(TSNode n) {
    if (path_.size() >= kMaxFormatDepth || tooDeep_) {
      tooDeep_ = true;
      return;
    }
    enter(n);
    nodeBody(n);
    leave();
    forgetKids(n);
  }

  // The children of a node and their types, read once with a cursor (ts_node_child is
  // linear in the index); their field names only when asked for, as few layouts need them.
  // Entries of nodes laid out are recycled, sparing an allocation per node.
  struct Kid {
    TSNode node;
    std::string_view type;
  };
  struct Kids {
    std::vector<Kid> items;
    std::vector<const char*> fields;
    bool fieldsRead = false;
  };
  using KidsTable = std::unordered_map<const void*, Kids>;
  Kids& kids(TSNode n) {
    if (lastKids_ && n.id == lastKidsId_) return *lastKids_;
    auto it = kids_.find(n.id);
    if (it == kids_.end()) {
      if (spareKids_.empty()) {
        it = kids_.try_emplace(n.id).first;
      } else {
        KidsTable::node_type spare = std::move(spareKids_.back());
        spareKids_.pop_back();
        spare.key() = n.id;
        it = kids_.insert(std::move(spare)).position;
      }
      readKids(n, it->second);
    }
    lastKidsId_ = n.id;
    lastKids_ = &it->second;
    return it->second;
  }
  void forgetKids(TSNode n) {
    if (n.id == lastKidsId_) lastKids_ = nullptr;
    KidsTable::node_type entry = kids_.extract(n.id);
    if (entry.empty()) return;
    entry.mapped().items.clear();
    entry.mapped().fields.clear();
    entry.mapped().fieldsRead = false;
    spareKids_.push_back(std::move(entry));
  }
  void readKids(TSNode n, Kids& k) {
    if (ts_node_is_null(n) || ts_node_child_count(n) == 0) return;
    ts_tree_cursor_reset(&cursor_, n);
    if (!ts_tree_cursor_goto_first_child(&cursor_)) return;
    do {
      TSNode child = ts_tree_cursor_current_node(&cursor_);
      k.items.push_back(Kid{child, ds::type(child)});
    } while (ts_tree_cursor_goto_next_sibling(&cursor_));
  }
  std::string_view kidType(TSNode n, uint32_t i) {
    const Kids& k = kids(n);
    return i < k.items.size() ? k.items[i].type : std::string_view();
  }
  uint32_t kidCount(TSNode n) { return static_cast<uint32_t>(kids(n).items.size()); }
  TSNode kid(TSNode n, uint32_t i) {
    const Kids& k = kids(n);
    return i < k.items.size() ? k.items[i].node : TSNode{};
  }
  const char* kidField(TSNode n, uint32_t i) {
    Kids& k = kids(n);
    if (!k.fieldsRead) {
      std::vector<TSNode> nodes;
      ds::children(cursor_, n, nodes, k.fields);
      k.fieldsRead = true;
    }
    return i < k.fields.size() ? k.fields[i] : nullptr;
  }
  // The node whose children are being laid out (0), its parent (1), ...; for a leaf being
  // emitted, 0 is the leaf's parent.
  TSNode parent(size_t up) const {
    size_t depth = path_.size() - (leafOnPath_ ? 1 : 0);
    return up < depth ? path_[depth - 1 - up] : TSNode{};
  }
  std::string_view parentType(size_t up) const {
    size_t depth = path_.size() - (leafOnPath_ ? 1 : 0);
    return up < depth ? pathTypes_[depth - 1 - up] : std::string_view();
  }
  void enter(TSNode n) {
    path_.push_back(n);
    pathTypes_.push_back(ds::type(n));
  }
  void leave() {
    path_.pop_back();
    pathTypes_.pop_back();
  }

  // Source the grammar reads as a comment but that is code (`external`, `abstract` of a
  // field, `macro`, `mixin`, the type arguments of `@A<T>.named()`): written as code. Hidden
  // labels and metadata keep lines of their own, as comments do.
  bool isHiddenModifier(TSNode n) const {
    if (!ds::is(n, "comment") || !isHiddenDartSyntax(n, tree_.source())) return false;
    std::string_view text = tree_.text(n);
    return !text.empty() && !text.ends_with(':') && !text.starts_with('@');
  }

  // Lays out the node on top of the path.
  void nodeBody(TSNode n) {
    std::string_view type = pathTypes_.back();
    if (isHiddenModifier(n)) {
      leafOnPath_ = true;
      emitCode(ts_node_start_byte(n), ts_node_end_byte(n), n, false);
      leafOnPath_ = false;
    } else if (type == "comment" || type == "documentation_comment") {
      comment(n);
    } else if (type == "string_literal") {
      stringLiteral(n);
    } else if (type == "script_tag") {
      // "#!..." stands alone, a blank line after it.
      std::string_view tag = tree_.text(n);
      while (!tag.empty() && std::isspace(static_cast<unsigned char>(tag.back()))) tag.remove_suffix(1);
      leafOnPath_ = true;
      emitCode(ts_node_start_byte(n), ts_node_start_byte(n) + static_cast<uint32_t>(tag.size()), n, false);
      leafOnPath_ = false;
      separator(Sep::Blank);
    } else if (kidCount(n) == 0) {
      leafOnPath_ = true;
      for (auto [start, end] : dartLeafWords(n, tree_.source())) emitCode(start, end, n, false);
      if (ts_node_end_byte(n) == ts_node_start_byte(n) && isDartPlaceholder(n)) prevPlaceholder_ = true;
      leafOnPath_ = false;
    } else if (isBlockNode(type)) {
      block(n);
    } else if (isListNode(type)) {
      list(n);
    } else if (type == "enum_body") {
      enumBody(n);
    } else if (type == "switch_expression") {
      switchExpression(n);
    } else if (isBinaryNode(type) && !startsWithRelational(n) && !isNestedRelational(n, parent(1))) {
      binary(n);
    } else if (type == "conditional_expression") {
      conditional(n);
    } else if ((type == "if_element" || type == "for_element") && !holdsComment(n)) {
      collectionElement(n);
    } else if (isOneOf(type, {"initialized_identifier_list", "static_final_declaration_list",
                              "initialized_variable_definition"}) &&
               declaratorComma(n) < kidCount(n)) {
      declarators(n, declaratorComma(n));
    } else if ((type == "type_arguments" || type == "type_parameters") && kidCount(n) > 3 && !holdsComment(n)) {
      typeArguments(n);
    } else if (type == "formal_parameter" && kidType(n, 0) == "annotation") {
      groupBegin();
      children(n, 0, kidCount(n));
      groupEnd();
    } else if (type == "type_test_expression" || type == "type_cast_expression") {
      typeTest(n);
    } else if (type == "import_specification" || type == "library_export") {
      directive(n);
    } else if (type == "initializers") {
      initializers(n);
    } else {
      children(n, 0, kidCount(n));
    }
  }

  void children(TSNode n, uint32_t from, uint32_t to) {
    std::string_view type = ds::type(n);
    bool assignment = isAssignmentParent(type);
    uint32_t cascades = 0;
    for (uint32_t i = from; i < to; ++i) cascades += kidType(n, i) == "cascade_section" ? 1 : 0;
    uint32_t seenCascades = 0;
    bool controlled = isOneOf(type, {"if_element", "for_element", "if_statement", "for_statement", "while_statement"});
    bool header = isOneOf(type, {"class_definition", "mixin_declaration", "enum_declaration", "extension_declaration"});
    bool headerOpen = false;
    bool clausesOpen = false;  // the "with" and "implements" clauses of a class
    std::vector<uint32_t> chain = chainBreaks(n, from, to);
    size_t nextBreak = 0;
    uint32_t chainEnd = chain.empty() ? 0 : lastSelector(n, chain.back(), to);
    // The chain's head: the expression before its selectors.
    uint32_t chainStart = chain.empty() ? 0 : chain.front();
    while (chainStart > from && kidType(n, chainStart - 1) == "selector") --chainStart;
    if (chainStart > from) --chainStart;
    // A head that always splits (a trailing comma) is left out: the chain splits only
    // when what follows it does not fit.
    for (uint32_t k = chainStart; !chain.empty() && k < chain.front(); ++k) {
      if (holdsTrailingComma(kid(n, k), 0)) {
        chainStart = chain.front();
        break;
      }
    }
    bool guardOpen = false;
    for (uint32_t i = from; i < to; ++i) {
      TSNode child = kid(n, i);
      std::string_view childType = kidType(n, i);
      if (!chain.empty() && i == chainStart) {
        // A method chain, its head included: each call after the head on a line of its
        // own when the whole does not fit; a head that splits splits the chain.
        if (chainHoldsBlockFunction(n, chain, to)) {
          flush();
          doc_.brokenGroupBegin();
        } else {
          groupBegin();
        }
        indentBegin(kContinuationIndent);
      }
      if (nextBreak < chain.size() && chain[nextBreak] == i) {
        ++nextBreak;
        separator(Sep::Soft);
      }
      if (!chain.empty() && i == chainEnd + 1 && nextBreak == chain.size()) {
        indentEnd();
        groupEnd();
        chain.clear();
      }
      if (type == "class_definition" && isOneOf(childType, {"superclass", "interfaces"})) {
        // "extends" stays on the line or moves down; "with" and "implements" move down together.
        if (!headerOpen) {
          flush();
          doc_.listGroupBegin();
          indentBegin(kContinuationIndent);
          headerOpen = true;
        }
        separator(Sep::Line);
        if (childType == "superclass") {
          superclass(child, clausesOpen);
        } else {
          if (!clausesOpen) {
            flush();
            doc_.namedGroupBegin();
            clausesOpen = true;
          }
          typeClause(child);
        }
        continue;
      }
      if (header) {
        bool clause = isOneOf(childType, {"superclass", "interfaces", "mixins", "on"});
        if (clause && !headerOpen) {
          groupBegin();
          indentBegin(kContinuationIndent);
          headerOpen = true;
        }
        if (headerOpen && isOneOf(childType, {"class_body", "enum_body", "extension_body"})) {
          if (clausesOpen) groupEnd();
          clausesOpen = false;
          indentEnd();
          groupEnd();
          headerOpen = false;
        }
        if (clause) {
          separator(Sep::Line);
          if (childType == "superclass") {
            superclass(child, clausesOpen);
            continue;
          }
        }
      }
      uint32_t bodyAt = i;
      while (controlled && bodyAt + 1 < to && kidType(n, bodyAt) == "comment") ++bodyAt;
      if (controlled && i > from && bodyAt > i && isControlledBody(n, bodyAt) &&
          isOneOf(kidType(n, i - 1), {")", "else", "for_loop_parts"})) {
        // Comments between a condition and its statement go with the statement.
        groupBegin();
        indentBegin(kBlockIndent);
        for (uint32_t k = i; k < bodyAt; ++k) node(kid(n, k));
        separator(Sep::Line);
        node(kid(n, bodyAt));
        indentEnd();
        groupEnd();
        i = bodyAt;
        continue;
      }
      if (controlled && i > from && isControlledBody(n, i)) {
        // A statement or element after its condition: on the same line, or on the next one indented.
        groupBegin();
        indentBegin(kBlockIndent);
        separator(Sep::Line);
        const char* fieldName = kidField(n, i);
        uint32_t last = i;
        while (fieldName && last + 1 < to) {
          const char* nextField = kidField(n, last + 1);
          if (!nextField || std::string_view(nextField) != fieldName) break;
          ++last;
        }
        for (uint32_t k = i; k <= last; ++k) node(kid(n, k));
        indentEnd();
        groupEnd();
        i = last;
        continue;
      }
      if (type == "switch_expression_case" && childType == "when") {
        guardOpen = guardBegin(n, i, "=>");
      } else if (guardOpen && childType == "=>") {
        indentEnd();
        groupEnd();
        guardOpen = false;
      }
      if (type == "if_statement" && childType == "else" && i > from && kidType(n, i - 1) != "block") {
        separator(Sep::Hard);
      }
      if (ds::is(child, "cascade_section")) {
        if (seenCascades == 0) {
          groupBegin(cascades >= 2);
          indentBegin(kBlockIndent);
        }
        separator(Sep::Soft);
        node(child);
        if (++seenCascades == cascades) {
          indentEnd();
          groupEnd();
        }
        continue;
      }
      node(child);
      if (!chain.empty() && i == chainEnd && nextBreak == chain.size()) {
        indentEnd();
        groupEnd();
        chain.clear();
      }
      if (ds::is(child, "annotation")) {
        // Metadata of a declaration stands on its own line; of a parameter, before it or,
        // when the parameter does not fit, on lines of their own.
        bool inParameters = isOneOf(type, {"formal_parameter", "optional_formal_parameters", "formal_parameter_list"});
        bool inlined = isOneOf(type, {"enum_constant", "type_parameter"});
        separator(inlined ? Sep::Space : inParameters ? Sep::Line : Sep::Hard);
      }
      if (assignment && !ts_node_is_named(child) && isAssignmentOperator(ds::type(child)) && i + 1 < to) {
        if (Inside inside = breaksInside(n, i + 1, to); inside != Inside::None) {
          // A call goes to the next line when it fits there whole, else it breaks inside
          // itself; a collection or a function breaks inside. Either moves after the
          // operator when even its text up to the first break inside does not fit.
          flush();
          if (inside == Inside::Call) {
            doc_.headGroupBegin();
          } else {
            doc_.hugGroupBegin();
          }
          indentBegin(kContinuationIndent);
          separator(Sep::Line);
          children(n, i + 1, to);
          indentEnd();
          groupEnd();
          return;
        }
        // The rest of the node continues after the operator, on the next line when it does not fit.
        groupBegin();
        indentBegin(type == "switch_expression_case" ? kBlockIndent : kContinuationIndent);
        separator(Sep::Line);
        children(n, i + 1, to);
        indentEnd();
        groupEnd();
        return;
      }
    }
  }

  static bool isMemberSelector(TSNode selector) {
    if (!ds::is(selector, "selector")) return false;
    TSNode first = ts_node_child(selector, 0);
    if (!ds::is(first, "unconditional_assignable_selector") && !ds::is(first, "conditional_assignable_selector")) {
      return false;
    }
    TSNode dot = ts_node_child(first, 0);
    return ds::is(dot, ".") || ds::is(dot, "?.");
  }

  static bool isCallSelector(TSNode selector) {
    return ds::is(selector, "selector") && ds::is(ts_node_child(selector, 0), "argument_part");
  }

  std::string_view memberName(TSNode selector) {
    TSNode access = ts_node_child(selector, 0);
    TSNode name = ts_node_named_child(access, 0);
    return ts_node_is_null(name) ? std::string_view() : tree_.text(name);
  }

  static bool isCapitalized(std::string_view name) {
    return !name.empty() && std::isupper(static_cast<unsigned char>(name[0]));
  }

  // Where a chain of two or more method calls may break: before each ".name" from the
  // first call on. Properties before the first call stay with the head, and so does a
  // type ("Theme.of(context)", "prefix.Foo.named()").
  std::vector<uint32_t> chainBreaks(TSNode n, uint32_t from, uint32_t to) {
    std::vector<uint32_t> members;
    uint32_t calls = 0;
    for (uint32_t i = from + 1; i < to; ++i) {
      if (!isMemberSelector(kid(n, i))) continue;
      bool call = i + 1 < to && isCallSelector(kid(n, i + 1));
      if (members.empty() && !call) continue;
      members.push_back(i);
      calls += call ? 1 : 0;
    }
    if (calls < 2) return {};
    uint32_t headIndex = from;
    while (headIndex + 1 < to && kidType(n, headIndex + 1) != "selector") ++headIndex;
    uint32_t first = members.front();
    bool typeHead = (first == headIndex + 1 && isCapitalized(tree_.text(kid(n, headIndex)))) ||
                    isCapitalized(memberName(kid(n, first))) ||
                    (first > headIndex + 1 && isCapitalized(memberName(kid(n, first - 1))));
    if (typeHead) {
      members.erase(members.begin());
      --calls;
    }
    if (calls < 2) return {};
    return members;
  }

  // Whether a call selector passes a function with a non-empty block body.
  bool passesBlockFunction(TSNode selector) {
    TSNode arguments = ds::childOfType(ts_node_child(selector, 0), "arguments");
    uint32_t count = ts_node_named_child_count(arguments);
    for (uint32_t i = 0; i < count; ++i) {
      TSNode argument = ts_node_named_child(arguments, i);
      TSNode value = ts_node_named_child(argument, ts_node_named_child_count(argument) - 1);
      if (ds::is(argument, "function_expression")) value = argument;
      if (!ds::is(value, "function_expression")) continue;
      TSNode body = ds::childOfType(value, "function_expression_body");
      TSNode block = ds::childOfType(body, "block");
      if (!ts_node_is_null(block) && ts_node_child_count(block) > 2) return true;
    }
    return false;
  }

  // A block function passed before the last call of a chain splits the chain.
  bool chainHoldsBlockFunction(TSNode n, const std::vector<uint32_t>& breaks, uint32_t to) {
    uint32_t lastCall = 0;
    for (uint32_t at : breaks) {
      if (at + 1 < to && isCallSelector(kid(n, at + 1))) lastCall = at + 1;
    }
    for (uint32_t i = breaks.front(); i < lastCall; ++i) {
      if (isCallSelector(kid(n, i)) && passesBlockFunction(kid(n, i))) return true;
    }
    return false;
  }

  uint32_t lastSelector(TSNode n, uint32_t at, uint32_t to) {
    while (at + 1 < to && kidType(n, at + 1) == "selector") ++at;
    return at;
  }

  // Whether an expression written after "=" or "=>" has breaks of its own that
  // serve better than a break after the operator: a call, a collection or a function.
  enum class Inside { None, Call, Block };
  Inside breaksInside(TSNode n, uint32_t from, uint32_t to) {
    for (uint32_t i = from; i < to; ++i) {
      TSNode child = kid(n, i);
      std::string_view type = ds::type(child);
      if (i == from && i + 1 == to && isOneOf(type, {"conditional_expression", "string_literal"})) {
        return Inside::Block;
      }
      if (i == from && isOneOf(type, {"list_literal", "set_or_map_literal", "switch_expression",
                                      "function_expression"})) {
        return Inside::Block;
      }
      if (isCallSelector(child) ||
          isOneOf(type, {"list_literal", "set_or_map_literal", "record_literal", "switch_expression",
                         "function_expression", "const_object_expression", "new_expression"})) {
        return Inside::Call;
      }
      if (i == from && isOneOf(type, {"await_expression", "unary_expression"}) && i + 1 == to) {
        return breaksInside(child, 0, kidCount(child));
      }
    }
    return Inside::None;
  }

  bool isControlledBody(TSNode n, uint32_t i) {
    std::string_view prev = kidType(n, i - 1);
    const char* fieldName = kidField(n, i);
    std::string_view field = fieldName ? fieldName : "";
    if (prev != ")" && prev != "else" && field != "body" && field != "consequence" && field != "alternative") {
      return false;
    }
    TSNode child = kid(n, i);
    std::string_view type = ds::type(child);
    return type != "block" && type != "if_statement" && type != "comment" && type != "else" && type != ";";
  }

  bool holdsComment(TSNode n) {
    uint32_t count = kidCount(n);
    for (uint32_t i = 0; i < count; ++i) {
      if (kidType(n, i) == "comment") return true;
    }
    return false;
  }

  // Whether a bracketed list with a trailing comma (which always splits) appears inside.
  static bool holdsTrailingComma(TSNode n, int depth) {
    if (depth > 8) return false;
    uint32_t count = ts_node_child_count(n);
    if (isListNode(ds::type(n)) && count >= 3 && ds::is(ts_node_child(n, count - 2), ",")) return true;
    for (uint32_t i = 0; i < count; ++i) {
      if (holdsTrailingComma(ts_node_child(n, i), depth + 1)) return true;
    }
    return false;
  }

  // An "if" or "for" element splits when a body (not a spread) is another such element,
  // a block function or a list that always splits.
  bool elementForcesSplit(TSNode n) {
    uint32_t count = kidCount(n);
    for (uint32_t i = 0; i < count; ++i) {
      const char* fieldName = kidField(n, i);
      std::string_view field = fieldName ? fieldName : "";
      if (field != "consequence" && field != "alternative" && field != "body") continue;
      TSNode body = kid(n, i);
      if (isSpreadCollection(body)) continue;
      std::string_view type = ds::type(body);
      if (field == "alternative" && type == "if_element") {
        if (elementForcesSplit(body)) return true;
        continue;
      }
      if (type == "if_element" || type == "for_element" || holdsTrailingComma(body, 0)) return true;
      if (type == "function_expression") {
        TSNode block = ds::childOfType(ds::childOfType(body, "function_expression_body"), "block");
        if (!ts_node_is_null(block) && ts_node_child_count(block) > 2) return true;
      }
    }
    return false;
  }

  static bool isSpreadCollection(TSNode n) {
    return ds::is(n, "spread_element") && isCollectionLiteral(ds::type(ts_node_named_child(n, 0)));
  }

  // An "if" or "for" element: its bodies on the line, or each on a line of its own
  // under the head with "else" back at the head's indent. Spread collections hug the head.
  void collectionElement(TSNode n) {
    groupBegin(elementForcesSplit(n));
    // When one spread collection of the chain must split, all of them do.
    std::vector<TSNode> spreads;
    spreadBodies(n, spreads);
    bool spreadSplits = std::any_of(spreads.begin(), spreads.end(), [](TSNode spread) {
      return holdsTrailingComma(ts_node_named_child(spread, 0), 0);
    });
    for (TSNode spread : spreads) {
      (spreadSplits ? forcedSplit_ : followSplit_).insert(ts_node_named_child(spread, 0).id);
    }
    elementParts(n);
    groupEnd();
  }

  // The spread collections among the bodies of an if/for element and its else-if chain.
  void spreadBodies(TSNode n, std::vector<TSNode>& out) {
    uint32_t count = kidCount(n);
    for (uint32_t i = 0; i < count; ++i) {
      const char* fieldName = kidField(n, i);
      std::string_view field = fieldName ? fieldName : "";
      TSNode child = kid(n, i);
      if (field == "alternative" && ds::is(child, "if_element")) spreadBodies(child, out);
      if ((field == "consequence" || field == "alternative" || field == "body") && isSpreadCollection(child)) {
        out.push_back(child);
      }
    }
  }

  // The head and bodies of an if/for element, in the group of the chain's first element.
  void elementParts(TSNode n) {
    uint32_t count = kidCount(n);
    for (uint32_t i = 0; i < count; ++i) {
      TSNode child = kid(n, i);
      const char* fieldName = kidField(n, i);
      std::string_view field = fieldName ? fieldName : "";
      if (field == "alternative" && ds::is(child, "if_element") && !holdsComment(child)) {
        separator(Sep::Space);  // "else if" chains stay at one indent and split together
        enter(child);
        elementParts(child);
        leave();
        forgetKids(child);
        continue;
      }
      if (field == "consequence" || field == "alternative" || field == "body") {
        if (isSpreadCollection(child)) {
          separator(Sep::Space);
          node(child);
        } else {
          indentBegin(kBlockIndent);
          separator(Sep::Line);
          node(child);
          indentEnd();
        }
        continue;
      }
      if (ds::is(child, "else")) separator(isSpreadCollection(kid(n, i - 1)) ? Sep::Space : Sep::Line);
      node(child);
    }
  }

  void superclass(TSNode n, bool& clausesOpen) {
    enter(n);
    uint32_t count = kidCount(n);
    for (uint32_t i = 0; i < count; ++i) {
      TSNode child = kid(n, i);
      if (ds::is(child, "mixins")) {
        separator(Sep::Line);
        flush();
        doc_.namedGroupBegin();
        clausesOpen = true;
        typeClause(child);
        continue;
      }
      node(child);
    }
    leave();
  }

  // A keyword and its list ("implements A, B", "show x, y"): on the line, or one per line.
  void typeClause(TSNode n) {
    if (holdsComment(n)) {
      node(n);
      return;
    }
    enter(n);
    uint32_t count = kidCount(n);
    node(kid(n, 0));
    groupBegin();
    indentBegin(kContinuationIndent);
    separator(Sep::Line);
    for (uint32_t i = 1; i < count; ++i) {
      TSNode child = kid(n, i);
      node(child);
      if (ds::is(child, ",")) separator(Sep::Line);
    }
    indentEnd();
    groupEnd();
    leave();
  }

  void stringLiteral(TSNode n) {
    leafOnPath_ = true;
    stringParts(n);
    leafOnPath_ = false;
  }

  void stringParts(TSNode n) {
    auto parts = dartStringParts(n);
    if (parts.size() == 1) {
      emitCode(parts[0].first, parts[0].second, n, true);
      return;
    }
    // Adjacent strings written on several lines stand one per line.
    bool apart = false;
    for (size_t i = 1; i < parts.size() && !apart; ++i) {
      apart = text(parts[i - 1].second, parts[i].first).find('\n') != std::string_view::npos;
    }
    flush();
    if (apart) {
      doc_.brokenGroupBegin();
    } else {
      doc_.groupBegin();
    }
    adjacentStringsIndent(n);
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) separator(Sep::Line);
      emitCode(parts[i].first, parts[i].second, n, true);
    }
    indentEnd();
    groupEnd();
  }

  // Type arguments or parameters break like positional arguments.
  void typeArguments(TSNode n) {
    uint32_t count = kidCount(n);
    node(kid(n, 0));
    listBody(n, 0, count - 1, count - 1, true);
  }

  // "x is T" and "x as T": on the line, or the type test on a continuation line.
  void typeTest(TSNode n) {
    uint32_t count = kidCount(n);
    groupBegin();
    indentBegin(kContinuationIndent);
    for (uint32_t i = 0; i < count; ++i) {
      TSNode child = kid(n, i);
      if (i > 0 && (ds::is(child, "type_test") || ds::is(child, "type_cast"))) separator(Sep::Line);
      node(child);
    }
    indentEnd();
    groupEnd();
  }

  uint32_t declaratorComma(TSNode n) {
    uint32_t count = kidCount(n);
    for (uint32_t i = 0; i < count; ++i) {
      if (kidType(n, i) == ",") return i;
    }
    return count;
  }

  // Several variables in one declaration: all on the line, or one per line after the first.
  void declarators(TSNode n, uint32_t firstComma) {
    uint32_t count = kidCount(n);
    groupBegin();
    indentBegin(kContinuationIndent);
    // A local declaration holds its first variable's parts directly.
    bool local = ds::is(n, "initialized_variable_definition");
    if (local) children(n, 0, firstComma);
    for (uint32_t i = local ? firstComma : 0; i < count; ++i) {
      TSNode child = kid(n, i);
      node(child);
      if (ds::is(child, ",")) separator(Sep::Line);
    }
    indentEnd();
    groupEnd();
  }

  // An import or export: its prefix, "show" and "hide" clauses all stay on the line, or
  // each starts a line of its own; a clause's names then go on the line or one per line.
  void directive(TSNode n) {
    uint32_t count = kidCount(n);
    bool open = false;
    for (uint32_t i = 0; i < count; ++i) {
      TSNode child = kid(n, i);
      std::string_view type = ds::type(child);
      bool clause = type == "deferred" || type == "combinator" || (type == "as" && kidType(n, i - 1) != "deferred");
      if (clause && !open) {
        groupBegin();
        indentBegin(kContinuationIndent);
        open = true;
      }
      if (open && type == ";") {
        indentEnd();
        groupEnd();
        open = false;
      }
      if (clause) separator(Sep::Line);
      if (type == "combinator") {
        typeClause(child);
      } else {
        node(child);
      }
      if (type == "annotation") separator(Sep::Hard);
    }
    if (open) {
      indentEnd();
      groupEnd();
    }
  }

  static bool isDirective(std::string_view type) {
    return isOneOf(type, {"library_name", "import_or_export", "part_directive", "part_of_directive"});
  }

  static bool isTypeDeclaration(std::string_view type) {
    return isOneOf(type, {"class_definition", "enum_declaration", "mixin_declaration", "extension_declaration",
                          "extension_type_declaration"});
  }

  // Whether a function body is a block with something inside.
  bool isNonEmptyBlockBody(TSNode n) {
    if (!ds::is(n, "function_body")) return false;
    TSNode body = ds::childOfType(n, "block");
    return !ts_node_is_null(body) && ts_node_child_count(body) > 2;
  }

  // Whether a blank line must separate two items: after directives, around type
  // declarations and after a member with a non-empty block body.
  static bool blankRequired(std::string_view previousFirst, bool previousBlockBody, std::string_view nextFirst) {
    if (previousFirst.empty()) return false;
    if (isDirective(previousFirst) && (!isDirective(nextFirst) || previousFirst == "library_name")) return true;
    return isTypeDeclaration(previousFirst) || isTypeDeclaration(nextFirst) || previousBlockBody;
  }

  // Whether the comments from `i` on lead into the next item, with no blank line before it.
  bool commentsAttachToNext(TSNode n, uint32_t i, uint32_t to) {
    for (; i + 1 < to; ++i) {
      TSNode next = kid(n, i + 1);
      if (ds::is(next, "comment") || ds::is(next, "documentation_comment")) continue;
      std::string_view gap = text(ts_node_end_byte(kid(n, i)), ts_node_start_byte(next));
      size_t first = gap.find('\n');
      return first == std::string_view::npos || gap.find('\n', first + 1) == std::string_view::npos;
    }
    return false;
  }

  // The type of the first node of the item that starts at or after `i`, past comments and metadata.
  std::string_view itemKind(TSNode n, uint32_t i, uint32_t to) {
    for (; i < to; ++i) {
      std::string_view type = kidType(n, i);
      if (type != "comment" && type != "documentation_comment" && type != "annotation") return type;
    }
    return {};
  }

  // Adjacent strings indent under the first, except after a broken "=" or "=>" and as
  // an argument when no other argument is a string.
  void adjacentStringsIndent(TSNode literal) {
    TSNode context = parent(0);
    if (isAssignmentParent(ds::type(context))) {
      flush();
      doc_.indentUnlessOuterBrokenBegin(kContinuationIndent);
      return;
    }
    TSNode list = ds::is(context, "argument") ? parent(1) : context;
    if (ds::is(list, "arguments") || ds::is(list, "assertion_arguments")) {
      bool otherString = false;
      uint32_t count = ts_node_named_child_count(list);
      for (uint32_t i = 0; i < count && !otherString; ++i) {
        TSNode argument = ts_node_named_child(list, i);
        TSNode value = ds::is(argument, "argument") ? ts_node_named_child(argument, 0) : argument;
        otherString = ds::is(value, "string_literal") && !ts_node_eq(value, literal);
      }
      indentBegin(otherString ? kContinuationIndent : 0);
      return;
    }
    indentBegin(kContinuationIndent);
  }

  // Statements or members between braces (or the whole file), one per line.
  void items(TSNode n, uint32_t from, uint32_t to) {
    bool lineStart = true;  // the next child begins a statement or member
    bool afterAnnotation = false;
    bool itemOpen = false;            // some item has been written
    bool blankPlaced = false;         // the blank line before the coming item is placed
    std::string_view previousKind;    // the first node of the previous item
    bool previousBlockBody = false;   // the previous item ended with a non-empty block body
    for (uint32_t i = from; i < to; ++i) {
      TSNode child = kid(n, i);
      std::string_view type = ds::type(child);
      uint32_t start = ts_node_start_byte(child);
      if ((type == "comment" && !isHiddenModifier(child)) || type == "documentation_comment") {
        std::string_view commentText = tree_.text(child);
        bool doc = commentText.starts_with("///") || commentText.starts_with("/**");
        bool ownLine = prevEnd_ == kNone || hadNewlineBefore(start) ||
                       leavesStatementLine(commentText, ts_node_end_byte(child));
        if (lineStart && !afterAnnotation && itemOpen && ownLine && !blankPlaced) {
          if (doc || (commentsAttachToNext(n, i, to) && blankRequired(previousKind, previousBlockBody,
                                                                    itemKind(n, i, to)))) {
            separator(Sep::Blank);
            blankPlaced = true;
          }
        }
        node(child);
        continue;
      }
      if (type == ";") {
        node(child);
        lineStart = true;
        itemOpen = true;
        blankPlaced = false;
        previousBlockBody = false;
        continue;
      }
      if (lineStart) {
        // Blank lines are kept between items, never at the start of a body or after metadata.
        bool blank = i > from && !afterAnnotation && hadBlankLineBefore(start);
        if (!afterAnnotation && itemOpen && !blankPlaced) {
          blank = blank || blankRequired(previousKind, previousBlockBody, itemKind(n, i, to));
        }
        bool afterInlineComment = prevText_.starts_with("/*") && !prevText_.starts_with("/**") &&
                                  prevText_.find('\n') == std::string_view::npos && !hadNewlineBefore(start);
        if (afterInlineComment) {
          separator(Sep::Space);
        } else if (prevEnd_ != kNone) {
          separator(blank ? Sep::Blank : Sep::Hard);
        }
        if (!afterAnnotation) previousKind = itemKind(n, i, to);
        if (type == "switch_statement_case" || type == "switch_statement_default") {
          switchCase(child);
        } else {
          node(child);
        }
      } else {
        if (type == "function_body") separator(Sep::Space);
        node(child);
      }
      std::string_view childText = tree_.text(child);
      afterAnnotation = type == "annotation";
      lineStart = type == "annotation" || type == "switch_statement_case" || type == "switch_statement_default" ||
                  (!childText.empty() && (childText.back() == ';' || childText.back() == '}'));
      if (lineStart && !afterAnnotation) {
        itemOpen = true;
        blankPlaced = false;
        previousBlockBody = isNonEmptyBlockBody(child);
      }
    }
  }

  void block(TSNode n) {
    uint32_t count = kidCount(n);
    TSNode open = kid(n, 0);
    TSNode close = kid(n, count - 1);
    if (count < 2 || !ds::is(open, "{") || !ds::is(close, "}")) {
      children(n, 0, count);
      return;
    }
    node(open);
    if (count == 2) {
      node(close);
      return;
    }
    groupBegin(true);
    indentBegin(kBlockIndent);
    separator(Sep::Hard);
    items(n, 1, count - 1);
    indentEnd();
    separator(Sep::Hard);
    groupEnd();
    node(close);
  }

  void switchCase(TSNode n) {
    uint32_t count = kidCount(n);
    uint32_t i = 0;
    bool guard = false;
    for (; i < count; ++i) {
      TSNode child = kid(n, i);
      if (ds::is(child, "when")) guard = guardBegin(n, i, ":");
      if (guard && ds::is(child, ":")) {
        indentEnd();
        groupEnd();
        guard = false;
      }
      node(child);
      if (ds::is(child, ":") && ts_node_is_null(ts_node_parent(child)) == false) {
        // The first colon at this level ends the case head.
        ++i;
        break;
      }
    }
    if (i >= count) return;
    indentBegin(kBlockIndent);
    separator(Sep::Hard);
    items(n, i, count);
    indentEnd();
  }

  // A case guard: on the line, or from "when" on a continuation line. It moves there
  // when a list inside it always splits.
  bool guardBegin(TSNode n, uint32_t when, std::string_view end) {
    bool forced = false;
    uint32_t count = kidCount(n);
    for (uint32_t k = when + 1; k < count && kidType(n, k) != end && !forced; ++k) {
      forced = holdsTrailingComma(kid(n, k), 0);
    }
    groupBegin(forced);
    indentBegin(kContinuationIndent);
    separator(Sep::Line);
    return true;
  }

  void switchExpression(TSNode n) {
    uint32_t count = kidCount(n);
    uint32_t i = 0;
    for (; i < count; ++i) {
      TSNode child = kid(n, i);
      if (ds::is(child, "{")) break;
      node(child);
    }
    if (i >= count) return;
    node(kid(n, i));
    if (i + 2 == count) {
      node(kid(n, i + 1));
      return;
    }
    // The cases stay on the line when they all fit; otherwise one per line.
    bool trailingComma = i + 2 < count && kidType(n, count - 2) == ",";
    bool headSplits = false;
    for (uint32_t k = 0; k < count && !headSplits; ++k) headSplits = holdsTrailingComma(kid(n, k), 0);
    groupBegin(holdsComment(n) || trailingComma || headSplits);
    indentBegin(kBlockIndent);
    for (++i; i + 1 < count; ++i) {
      TSNode child = kid(n, i);
      if (ds::is(child, ",") || ds::type(child) == "comment") {
        node(child);
      } else {
        separator(Sep::Line);
        node(child);
      }
    }
    indentEnd();
    separator(Sep::Line);
    groupEnd();
    node(kid(n, count - 1));
  }

  void enumBody(TSNode n) {
    uint32_t count = kidCount(n);
    bool hasMembers = false;
    bool hasComment = false;
    TSNode lastBeforeClose{};
    for (uint32_t i = 1; i + 1 < count; ++i) {
      TSNode child = kid(n, i);
      if (ds::is(child, ";")) hasMembers = true;
      if (ds::is(child, "comment")) hasComment = true;
      lastBeforeClose = child;
    }
    bool trailingComma = ds::is(lastBeforeClose, ",");
    node(kid(n, 0));
    if (count == 2) {
      node(kid(n, 1));
      return;
    }
    bool hard = hasMembers || hasComment || trailingComma;
    groupBegin(hard);
    indentBegin(kBlockIndent);
    separator(Sep::Line);
    uint32_t i = 1;
    for (; i + 1 < count; ++i) {
      TSNode child = kid(n, i);
      if (ds::is(child, ";")) {
        node(child);
        ++i;
        break;
      }
      node(child);
      if (ds::is(child, ",")) separator(Sep::Line);
    }
    if (i + 1 < count) {
      separator(Sep::Blank);
      items(n, i, count - 1);
    }
    indentEnd();
    separator(Sep::Line);
    groupEnd();
    node(kid(n, count - 1));
  }

  // A bracketed, comma-separated list. A trailing comma puts one element per line as a
  // block; otherwise the elements stay on the line, or break with a continuation indent.
  void list(TSNode n) {
    uint32_t count = kidCount(n);
    uint32_t open = count;
    uint32_t close = count;
    for (uint32_t i = 0; i < count; ++i) {
      if (isOneOf(kidType(n, i), {"(", "[", "{"})) {
        open = i;
        break;
      }
    }
    for (uint32_t i = count; i-- > 0;) {
      if (isOneOf(kidType(n, i), {")", "]", "}"})) {
        close = i;
        break;
      }
    }
    if (open >= count || close >= count || close <= open) {
      children(n, 0, count);
      return;
    }
    children(n, 0, open);
    node(kid(n, open));
    if (close == open + 1) {
      node(kid(n, close));
      children(n, close + 1, count);
      return;
    }
    bool trailingComma = false;
    for (uint32_t i = close; i-- > open + 1;) {
      TSNode child = kid(n, i);
      if (ds::type(child) == "comment") continue;
      trailingComma = ds::is(child, ",");
      break;
    }
    if (isCollectionLiteral(ds::type(n)) || isDelimitedLikeCollection(ds::type(n))) {
      collectionBody(n, open, close, trailingComma);
      children(n, close + 1, count);
      return;
    }
    bool split = trailingComma || hasBlockFunctionBeforeLast(n, open, close);
    if (!split && isOneOf(ds::type(n), {"optional_formal_parameters", "optional_positional_parameter_types",
                                        "named_parameter_types"})) {
      // Optional parameters keep their bracket by the first one and break one per line.
      groupBegin();
      for (uint32_t i = open + 1; i < close; ++i) {
        TSNode child = kid(n, i);
        node(child);
        if (ds::is(child, ",")) separator(Sep::Line);
      }
      groupEnd();
      node(kid(n, close));
      children(n, close + 1, count);
      return;
    }
    if (!split && isOneOf(ds::type(n), {"arguments", "formal_parameter_list", "parameter_type_list"})) {
      arguments(n, open, close);
      children(n, close + 1, count);
      return;
    }
    // Without a trailing comma the list first moves to the next line as a whole, and
    // only splits one element per line when it does not fit there either.
    groupBegin(split);
    indentBegin(trailingComma ? kBlockIndent : kContinuationIndent);
    separator(Sep::Soft);
    if (!trailingComma) groupBegin(split);
    for (uint32_t i = open + 1; i < close; ++i) {
      TSNode child = kid(n, i);
      node(child);
      if (ds::is(child, ",") && !(trailingComma && lastComma(n, i, close))) separator(Sep::Line);
    }
    if (!trailingComma) groupEnd();
    indentEnd();
    if (trailingComma) separator(Sep::Soft);
    groupEnd();
    node(kid(n, close));
    children(n, close + 1, count);
  }

  // Arguments without a trailing comma: on the line, or broken at the fewest places that
  // let them fit, or one per line. Collection arguments at either end hug the parentheses.
  void arguments(TSNode n, uint32_t open, uint32_t close) {
    markHuggedArguments(n, open, close);
    listBody(n, open, close, firstTrailingNamed(n, open, close));
  }

  // The elements between two brackets as a list group; from `named` on, as its named block.
  void listBody(TSNode n, uint32_t open, uint32_t close, uint32_t named, bool middleFirst = false) {
    flush();
    doc_.listGroupBegin(middleFirst);
    indentBegin(kContinuationIndent);
    separator(Sep::Soft);
    for (uint32_t i = open + 1; i < close; ++i) {
      TSNode child = kid(n, i);
      if (i == named) {
        flush();
        doc_.namedGroupBegin();
      }
      node(child);
      if (ds::is(child, ",")) separator(Sep::Line);
    }
    if (named < close) groupEnd();
    indentEnd();
    groupEnd();
    node(kid(n, close));
  }

  // Where the named arguments start; when a positional one follows a named one, all
  // of them count as named. Close when there are none.
  uint32_t firstTrailingNamed(TSNode n, uint32_t open, uint32_t close) {
    uint32_t first = close;
    uint32_t firstArgument = close;
    for (uint32_t i = open + 1; i < close; ++i) {
      std::string_view type = kidType(n, i);
      bool named = isOneOf(type, {"named_argument", "optional_formal_parameters", "optional_parameter_types"});
      bool positional = isOneOf(type, {"argument", "formal_parameter", "normal_parameter_type"});
      if (firstArgument == close && (named || positional)) firstArgument = i;
      if (named) {
        if (first == close) first = i;
      } else if (positional && first != close) {
        return firstArgument;
      }
    }
    return first;
  }

  // The collection literal an argument is, if any.
  TSNode argumentCollection(TSNode argument) {
    TSNode value = argument;
    if (ds::is(value, "named_argument") || ds::is(value, "argument")) {
      value = ts_node_named_child(value, ts_node_named_child_count(value) - 1);
    }
    return isCollectionLiteral(ds::type(value)) || ds::is(value, "record_literal") ? value : TSNode{};
  }

  // The collections in the leading or the trailing run of collection arguments hug the
  // call, when the other arguments are not collections.
  void markHuggedArguments(TSNode n, uint32_t open, uint32_t close) {
    std::vector<TSNode> collections;
    std::vector<bool> isCollection;
    for (uint32_t i = open + 1; i < close; ++i) {
      TSNode child = kid(n, i);
      if (!ts_node_is_named(child) || ds::is(child, "comment")) continue;
      TSNode collection = argumentCollection(child);
      collections.push_back(collection);
      isCollection.push_back(!ts_node_is_null(collection));
    }
    size_t count = isCollection.size();
    size_t leading = 0;
    while (leading < count && isCollection[leading]) ++leading;
    size_t trailing = 0;
    while (trailing < count && isCollection[count - 1 - trailing]) ++trailing;
    size_t total = static_cast<size_t>(std::count(isCollection.begin(), isCollection.end(), true));
    if (total == 0 || (leading != total && trailing != total)) return;
    for (TSNode collection : collections) {
      if (!ts_node_is_null(collection)) hugged_.insert(collection.id);
    }
  }

  // Records and collection patterns split like collections, but nothing inside forces them to.
  static bool isDelimitedLikeCollection(std::string_view type) {
    return isOneOf(type, {"record_literal", "list_pattern", "map_pattern", "record_pattern"});
  }

  static bool isCollectionLiteral(std::string_view type) {
    return type == "list_literal" || type == "set_or_map_literal";
  }

  // A collection literal splits like a block: one element per line, indented by two,
  // the closing bracket on a line of its own. It always splits when it holds a
  // non-empty collection or a block function.
  void collectionBody(TSNode n, uint32_t open, uint32_t close, bool trailingComma) {
    bool record = isDelimitedLikeCollection(ds::type(n));
    // A record of one field keeps its comma without splitting.
    bool single = isOneOf(ds::type(n), {"record_literal", "record_pattern"}) && ts_node_named_child_count(n) == 1;
    bool split = (trailingComma && !single) || hasBlockFunctionBeforeLast(n, open, close) ||
                 (!record && holdsSplittingElement(n, open, close));
    // A collection hugging a call indents from the call's line, not from its arguments.
    split = forcedSplit_.erase(n.id) > 0 || split;
    bool hugging = hugged_.erase(n.id) > 0;
    if (hugging) {
      flush();
      doc_.indentFromListBegin(0);
    }
    bool follow = followSplit_.erase(n.id) > 0;
    if (!split && hugging) {
      flush();
      doc_.blockGroupBegin();
    } else if (!split && follow) {
      // A spread collection in an if/for element splits when the element does.
      flush();
      doc_.followGroupBegin();
    } else {
      groupBegin(split);
    }
    indentBegin(kBlockIndent);
    separator(Sep::Soft);
    for (uint32_t i = open + 1; i < close; ++i) {
      TSNode child = kid(n, i);
      // One blank line between elements is kept.
      if (i > open + 1 && !ds::is(child, ",") && hadBlankLineBefore(ts_node_start_byte(child))) {
        separator(Sep::Blank);
      }
      node(child);
      if (ds::is(child, ",") && !(trailingComma && lastComma(n, i, close))) separator(Sep::Line);
    }
    indentEnd();
    separator(Sep::Soft);
    groupEnd();
    if (hugging) indentEnd();
    node(kid(n, close));
  }

  bool holdsSplittingElement(TSNode n, uint32_t open, uint32_t close) {
    for (uint32_t i = open + 1; i < close; ++i) {
      TSNode element = kid(n, i);
      if ((ds::is(element, "if_element") || ds::is(element, "for_element")) && elementForcesSplit(element)) {
        return true;
      }
      if (holdsNonEmptyCollection(kid(n, i), 0)) return true;
    }
    return false;
  }

  // Whether a non-empty collection literal appears inside an element, outside function bodies.
  bool holdsNonEmptyCollection(TSNode n, int depth) {
    std::string_view type = ds::type(n);
    if (isCollectionLiteral(type)) {
      return ts_node_named_child_count(n) > (ds::is(ts_node_named_child(n, 0), "type_arguments") ? 1u : 0u);
    }
    if (depth > 8 || ts_node_child_count(n) == 0 || type == "function_expression_body" || type == "function_body" ||
        type == "string_literal") {
      return false;
    }
    // A cursor of its own: this look-ahead must not fill the children cache far ahead.
    TSTreeCursor cursor = ts_tree_cursor_new(n);
    bool found = false;
    if (ts_tree_cursor_goto_first_child(&cursor)) {
      do {
        found = holdsNonEmptyCollection(ts_tree_cursor_current_node(&cursor), depth + 1);
      } while (!found && ts_tree_cursor_goto_next_sibling(&cursor));
    }
    ts_tree_cursor_delete(&cursor);
    return found;
  }


  // A function with a block body that is not the last element splits the list.
  bool hasBlockFunctionBeforeLast(TSNode n, uint32_t open, uint32_t close) {
    uint32_t lastElement = close;
    for (uint32_t i = close; i-- > open + 1;) {
      std::string_view type = kidType(n, i);
      if (type != "," && type != "comment") {
        lastElement = i;
        break;
      }
    }
    for (uint32_t i = open + 1; i < lastElement; ++i) {
      TSNode element = kid(n, i);
      if (ds::is(element, "named_argument") || ds::is(element, "argument") || ds::is(element, "pair")) {
        element = ts_node_named_child(element, ts_node_named_child_count(element) - 1);
      }
      if (ds::is(element, "function_expression")) {
        TSNode body = ds::childOfType(element, "function_expression_body");
        if (!ts_node_is_null(ds::childOfType(body, "block")) && kidCount(ds::childOfType(body, "block")) > 2) {
          return true;
        }
      }
    }
    return false;
  }

  bool lastComma(TSNode n, uint32_t at, uint32_t close) {
    for (uint32_t i = at + 1; i < close; ++i) {
      if (kidType(n, i) != "comment") return false;
    }
    return true;
  }

  static bool isOperator(TSNode child) {
    std::string_view type = ds::type(child);
    if (type.ends_with("_operator")) return true;
    return !ts_node_is_named(child) &&
           isOneOf(type, {"??", "&&", "||", "==", "!=", "<", ">", "<=", ">=", "+", "-", "*", "/", "%", "~/", "|",
                          "&", "^", "<<", ">>", ">>>"});
  }

  // The index of a binary node's operator; its operands may span several children.
  uint32_t operatorIndex(TSNode n) {
    uint32_t count = kidCount(n);
    for (uint32_t i = 1; i < count; ++i) {
      if (isOperator(kid(n, i))) return i;
    }
    return count;
  }

  // A chain of binary operators: the operands after the first hang on a continuation
  // indent, all on one line or each after its operator on a line of its own.
  // After a broken "=>" of a function the operands line up under the first one.
  void binary(TSNode n) {
    groupBegin();
    binaryChain(n, ds::type(n), isOneOf(parentType(1), {"function_body", "function_expression_body"}));
    indentEnd();
    groupEnd();
  }

  void binaryChain(TSNode n, std::string_view type, bool afterAssignment) {
    uint32_t count = kidCount(n);
    uint32_t op = operatorIndex(n);
    auto operandIndent = [&] {
      flush();
      if (afterAssignment) {
        doc_.indentUnlessOuterBrokenBegin(kContinuationIndent);
      } else {
        doc_.indentBegin(kContinuationIndent);
      }
    };
    if (op >= count) {
      children(n, 0, count);
      operandIndent();
      return;
    }
    TSNode first = kid(n, 0);
    if (op == 1 && ds::type(first) == type) {
      binaryChain(first, type, afterAssignment);
    } else {
      for (uint32_t i = 0; i < op; ++i) node(kid(n, i));
      operandIndent();
    }
    binaryRest(n, op, type);
  }

  // The operator and right operand; a right operand of the same operator joins the chain.
  void binaryRest(TSNode n, uint32_t op, std::string_view type) {
    uint32_t count = kidCount(n);
    node(kid(n, op));
    separator(Sep::Line);
    TSNode right = kid(n, op + 1);
    if (op + 2 == count && ds::type(right) == type && operatorIndex(right) < kidCount(right)) {
      uint32_t rightOp = operatorIndex(right);
      for (uint32_t i = 0; i < rightOp; ++i) node(kid(right, i));
      binaryRest(right, rightOp, type);
      return;
    }
    for (uint32_t i = op + 1; i < count; ++i) node(kid(n, i));
  }

  // A constructor's initializer list: on the line, or from ":" on, one entry per line.
  void initializers(TSNode n) {
    uint32_t count = kidCount(n);
    // More than one initializer always puts each on its own line.
    bool several = false;
    for (uint32_t i = 0; i < count && !several; ++i) several = kidType(n, i) == ",";
    groupBegin(several);
    indentBegin(kContinuationIndent);
    separator(Sep::Line);
    for (uint32_t i = 0; i < count; ++i) {
      TSNode child = kid(n, i);
      node(child);
      if (ds::is(child, ",")) separator(Sep::Line);
      if (i == 0 && ds::is(child, ":")) indentBegin(2);
    }
    if (count > 0 && kidType(n, 0) == ":") indentEnd();
    indentEnd();
    groupEnd();
  }

  void conditional(TSNode n) {
    groupBegin();
    uint32_t count = kidCount(n);
    bool indented = false;
    for (uint32_t i = 0; i < count; ++i) {
      TSNode child = kid(n, i);
      if (!ts_node_is_named(child) && (ds::is(child, "?") || ds::is(child, ":"))) {
        if (!indented) {
          indentBegin(kContinuationIndent);
          indented = true;
        }
        separator(Sep::Line);
        node(child);
        separator(Sep::Space);
        separated_ = true;
        continue;
      }
      node(child);
    }
    if (indented) indentEnd();
    groupEnd();
  }

  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  const DartSyntaxTree& tree_;
  std::string_view source_;
  DartDoc& doc_;
  Sep pending_ = Sep::None;
  bool separated_ = false;
  uint32_t prevEnd_ = kNone;
  std::string_view prevText_;
  std::string_view prevParent_;
  std::string_view prev2Text_;
  std::string_view prevType_;
  std::vector<TSNode> path_;
  std::vector<std::string_view> pathTypes_;  // the types of path_
  bool leafOnPath_ = false;
  bool tooDeep_ = false;
  KidsTable kids_;  // element pointers stay valid until erased
  const void* lastKidsId_ = nullptr;
  Kids* lastKids_ = nullptr;  // the entry last looked up
  std::vector<KidsTable::node_type> spareKids_;
  TSTreeCursor cursor_;  // reused to read children
  bool prevNamedLeaf_ = false;
  bool prevIsString_ = false;
  bool prevGenericAngle_ = false;
  bool prevPlaceholder_ = false;  // an empty receiver or name of a repair stands before the next token
  std::unordered_set<const void*> hugged_;  // collection arguments that hug their call
  std::unordered_set<const void*> forcedSplit_;  // collections that split with their neighbours
  std::unordered_set<const void*> followSplit_;  // spread collections that split with their element
};

// Re-lexes the output against the source's tokens: the same texts in the same order,
// separated only by whitespace; tokens that were apart are only joined where that
// cannot change how they lex; a line comment still ends its line.
bool tokensSurvive(const DartSyntaxTree& tree, const std::vector<DartToken>& tokens, const std::string& out,
                   const std::vector<uint32_t>& offsets) {
  if (offsets.size() != tokens.size()) return false;
  std::string_view source = tree.source();
  std::string_view output = out;
  size_t previousEnd = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    std::string_view expected = source.substr(tokens[i].start, tokens[i].end - tokens[i].start);
    while (!expected.empty() && std::isspace(static_cast<unsigned char>(expected.back()))) expected.remove_suffix(1);
    if (offsets[i] < previousEnd || output.substr(offsets[i], expected.size()) != expected) return false;
    for (size_t k = previousEnd; k < offsets[i]; ++k) {
      if (!std::isspace(static_cast<unsigned char>(output[k]))) return false;
    }
    if (i > 0) {
      std::string_view previous = source.substr(tokens[i - 1].start, tokens[i - 1].end - tokens[i - 1].start);
      std::string_view gap = output.substr(previousEnd, offsets[i] - previousEnd);
      bool wasApart = tokens[i].start > tokens[i - 1].end;
      if (gap.empty() && wasApart && !joinsSafely(previous, expected)) return false;
      if (tokens[i - 1].kind == DartTokenKind::Comment && previous.starts_with("//") &&
          gap.find('\n') == std::string_view::npos) {
        return false;
      }
    }
    previousEnd = offsets[i] + expected.size();
  }
  for (size_t k = previousEnd; k < output.size(); ++k) {
    if (!std::isspace(static_cast<unsigned char>(output[k]))) return false;
  }
  return true;
}

}  // namespace

DartFormatResult formatDartSource(std::string source, int pageWidth) {
  DartFormatResult result;
  DartSyntaxTree tree = DartSyntaxTree::parse(std::move(source));
  if (tree.hasErrors()) {
    result.errors = tree.errors();
    if (result.errors.empty()) result.errors.push_back(tree.locate(0, "The source does not parse"));
    return result;
  }
  uint32_t depth = 0;
  auto tokens = dartTokens(tree, &depth);
  if (depth > kMaxFormatDepth) {
    result.errors.push_back(tree.locate(0, "The source nests too deeply to format"));
    return result;
  }
  if (!tokens) {
    result.errors.push_back(tree.locate(0, "The source has text the formatter cannot read"));
    return result;
  }
  DartDoc doc;
  Builder builder(tree, doc);
  builder.program(tree.root());
  if (builder.tooDeep()) {
    result.errors.push_back(tree.locate(0, "The source nests too deeply to format"));
    return result;
  }
  std::vector<uint32_t> offsets;
  std::string formatted = doc.print(pageWidth, &offsets);
  if (!tokensSurvive(tree, *tokens, formatted, offsets)) {
    result.errors.push_back(tree.locate(0, "Formatting would change the tokens of the source"));
    return result;
  }
  result.text = std::move(formatted);
  return result;
}

bool isDartCodeFormattable(std::string source) { return formatDartSource(std::move(source)).ok(); }

}  // namespace vt
