// Valid Dart that the grammar lacks: each class parses without error, every token is kept at
// its place, and the declarations read from it are right.

#include "dart_repair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "dart_declarations.h"
#include "dart_generic_calls.h"
#include "dart_parser.h"
#include "dart_syntax.h"
#include "dart_tokens.h"

namespace vt {
namespace {

std::string withoutSpace(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  }
  return out;
}

struct ParseCase {
  const char* name;
  const char* source;
  const char* anchor;  // the last occurrence is a node of this type with exactly this text
  const char* type;
};

TEST(DartRepair, ValidSyntaxTheGrammarLacksParsesWithExactPositions) {
  const ParseCase cases[] = {
      {"unnamed library", "library;\nimport 'a.dart';\nvoid main() {}\n", "main", "identifier"},
      {"unnamed library with a comment", "library /* c */ ;\nvoid main() {}\n", "main", "identifier"},
      {"dot shorthand argument", "var a = Align(alignment: .center, b: x ? .start : .end);\n", "end", "identifier"},
      {"dot shorthand constructor", "var p = Padding(padding: const .all(8));\n", "8", "decimal_integer_literal"},
      {"dot shorthand case", "void f(Color c) {\n  switch (c) {\n    case .red:\n      g();\n  }\n}\n", "g", "identifier"},
      {"object pattern without fields", "void f(Object o) {\n  switch (o) {\n    case Foo():\n      break;\n  }\n}\n",
       "Foo", "type_identifier"},
      {"empty record pattern", "void f(Object o) {\n  if (o case ()) {}\n  if (o case Foo(/* c */)) {}\n}\n", "Foo",
       "type_identifier"},
      {"empty constant collection patterns", "void f(o) {\n  switch (o) {\n    case const []:\n    case const {}:\n      g();\n  }\n}\n",
       "g", "identifier"},
      {"external fields", "external int a;\nclass A {\n  external int x;\n  external static final b, c;\n  int y = 0;\n}\n", "y",
       "identifier"},
      {"abstract fields", "abstract class A {\n  abstract int x;\n  abstract final String name;\n  void f();\n}\n", "f",
       "identifier"},
      {"null-aware elements", "var l = [?a, b, ?c];\nvar s = {?a};\n", "c", "identifier"},
      {"record return types after annotations",
       "@override\n(int, String) pair() => (1, '');\nclass A {\n  @a\n  (int, int)? b() => null;\n  @a ({int x}) get c => (x: 1);\n}\n",
       "c", "identifier"},
      {"set and get as labels", "var x = f(set: 1, get: 2);\n", "get", "identifier"},
      {"empty statements", "void f() {;}\nvoid g(x) {\n  for (;;);\n  while (x);\n  if (x) {} else;\n  x;;\n}\n", "g",
       "identifier"},
      {"script tag", "#!/usr/bin/env dart\nvoid main() {}\n", "main", "identifier"},
      {"empty record", "var r = ();\nvar s = (/* none */);\n", "s", "identifier"},
      {"switch expression without cases", "var s = switch (x) {};\nvar last = switch (x) {\n  // none\n};\n", "last",
       "identifier"},
      {"labels", "void f() {\n  outer:\n  for (;;) {\n    inner: while (true) {\n      break outer;\n    }\n  }\n}\n",
       "break", "break_builtin"},
      {"generators written with spaces", "Iterable<int> f() sync * {}\nStream<int> g() async  * {}\n", "g", "identifier"},
      {"part of with spaces", "part  of 'a.dart';\n", "'a.dart'", "string_literal"},
      {"configurable import", "import 'a.dart' if (dart.library.io) 'b.dart' as b;\n", "b", "identifier"},
      {"mixin class alias", "mixin class M {}\nmixin class N = Object with M;\n", "M", "type_identifier"},
      {"metadata on a for variable", "void f(y) {\n  for (@a final x in y) {}\n  for (@A<int>() var z in y) {}\n}\n", "z",
       "identifier"},
      {"annotation with type arguments and a constructor", "@A<int, String>.named()\nint x;\n", "x", "identifier"},
      {"metadata on a for-in pattern", "void f(xs) {\n  for (@a @B(1) var [i] in xs) {}\n}\n", "xs", "identifier"},
      {"type arguments before a selector", "var l = List<int>.filled(3, 0);\nvar m = [?l];\n", "filled", "identifier"},
      {"covariant field", "class A {\n  covariant int x = 0;\n}\n", "x", "identifier"},
      {"native body", "class A {\n  int f() native 'x';\n}\n", "'x'", "string_literal"},
  };
  for (const auto& c : cases) {
    DartSyntaxTree tree = DartSyntaxTree::parse(c.source);
    std::string errors;
    for (const auto& e : tree.errors()) errors += e.toString() + "\n";
    EXPECT_TRUE(errors.empty()) << c.name << "\n" << errors;
    EXPECT_FALSE(tree.hasErrors()) << c.name;

    // Every character is in a token, in order, and the tree's text is the source's.
    auto tokens = dartTokens(tree);
    ASSERT_TRUE(tokens) << c.name;
    std::string joined;
    for (auto text : dartTokenTexts(tree, *tokens)) joined += text;
    EXPECT_EQ(withoutSpace(joined), withoutSpace(c.source)) << c.name;
    EXPECT_EQ(ts_node_end_byte(tree.root()), std::string_view(c.source).size()) << c.name;

    std::string_view source = c.source;
    uint32_t start = static_cast<uint32_t>(source.rfind(c.anchor));
    uint32_t end = start + static_cast<uint32_t>(std::string_view(c.anchor).size());
    TSNode node = ts_node_descendant_for_byte_range(tree.root(), start, end);
    EXPECT_EQ(dart_syntax::type(node), c.type) << c.name;
    EXPECT_EQ(tree.text(node), c.anchor) << c.name;
  }
}

TEST(DartRepair, DeclarationsOfRepairedSources) {
  auto unit = parseDartDeclarations(
      "library;\n"
      "import 'a.dart';\n"
      "abstract class A {\n"
      "  external int x;\n"
      "  abstract final String name;\n"
      "  void f() {;}\n"
      "  Iterable<int> g() sync * {}\n"
      "}\n"
      "Widget build() => Align(alignment: .center);\n"
      "@override\n"
      "(int, String) pair() => (1, '');\n");
  ASSERT_TRUE(unit);
  ASSERT_EQ(unit->directives.size(), 2u);
  EXPECT_EQ(unit->directives[0].kind, DartDirectiveKind::Library);
  EXPECT_EQ(unit->directives[1].kind, DartDirectiveKind::Import);
  EXPECT_EQ(unit->directives[1].uri, "a.dart");
  EXPECT_EQ(unit->directives[1].line, 2u);
  const DartClass* a = unit->findClass("A");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->fields.size(), 2u);
  EXPECT_EQ(a->fields[0].name, "x");
  ASSERT_TRUE(a->fields[0].type);
  EXPECT_EQ(a->fields[0].type->text, "int");
  EXPECT_EQ(a->fields[1].name, "name");
  EXPECT_TRUE(a->fields[1].isFinal);
  ASSERT_EQ(a->methods.size(), 2u);
  EXPECT_EQ(a->methods[0].name, "f");
  ASSERT_TRUE(a->methods[0].block);
  EXPECT_EQ(a->methods[0].block->end - a->methods[0].block->start, 3u);  // "{;}"
  EXPECT_EQ(a->methods[1].name, "g");
  const DartFunction* pair = unit->function("pair");
  ASSERT_NE(pair, nullptr);
  ASSERT_TRUE(pair->returnType);
  EXPECT_EQ(pair->returnType->text, "(int, String)");
  const DartFunction* build = unit->function("build");
  ASSERT_NE(build, nullptr);
  std::string_view source = "Widget build() => Align(alignment: .center);";
  EXPECT_EQ(build->range.end - build->range.start, source.size());
}

TEST(DartRepair, PlaceholdersAndHiddenWordsAreMarked) {
  std::string source = "class A {\n  external int x; // real\n  void f() {;}\n}\n";
  DartSyntaxTree tree = DartSyntaxTree::parse(source);
  ASSERT_FALSE(tree.hasErrors());
  int hidden = 0, comments = 0, placeholders = 0;
  std::vector<TSNode> stack{tree.root()};
  while (!stack.empty()) {
    TSNode node = stack.back();
    stack.pop_back();
    if (dart_syntax::is(node, "comment")) (isHiddenDartSyntax(node, source) ? hidden : comments)++;
    if (isDartPlaceholder(node)) {
      ++placeholders;
      EXPECT_EQ(ts_node_start_byte(node), source.find(';', source.find("{;")));
    }
    for (TSNode child : dart_syntax::children(node)) stack.push_back(child);
  }
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(comments, 1);
  EXPECT_EQ(placeholders, 1);
}

struct BrokenCase {
  const char* name;
  const char* source;
  uint32_t line;
  uint32_t column;
  const char* message;  // the start of the first error's message
};

TEST(DartRepair, ErrorsOfTheSourceStayErrors) {
  const BrokenCase cases[] = {
      {"missing initializer", "var x = ;\n", 1, 7, "Unexpected"},
      {"empty catch", "void f() {\n  try {} catch () {}\n}\n", 2, 10, "Unexpected"},
      {"unclosed call", "void f() {\n  foo(;\n}\n", 2, 6, "Unexpected"},
      {"empty parentheses outside a pattern", "void f() {\n  if () {}\n}\n", 2, 7, "Missing"},
      {"empty element", "var l = [?];\n", 1, 0, ""},
      {"configuration after the prefix", "import 'a.dart' as a if (x) 'b.dart';\n", 1, 0,
       "Syntax not supported by this version: a configuration after the prefix"},
      {"augmentation", "augment class A {}\n", 1, 1, "Syntax not supported by this version: augmentations"},
      {"native class", "class A extends B native \"A\" {}\n", 1, 0, "Syntax not supported by this version: native clauses"},
      {"nullable function-typed formal", "class A {\n  A(this.f()?);\n}\n", 2, 0,
       "Syntax not supported by this version: nullable function-typed parameters"},
  };
  for (const auto& c : cases) {
    DartSyntaxTree tree = DartSyntaxTree::parse(c.source);
    auto errors = tree.errors();
    ASSERT_FALSE(errors.empty()) << c.name;
    EXPECT_TRUE(tree.hasErrors()) << c.name;
    EXPECT_TRUE(errors[0].message.starts_with(c.message)) << c.name << ": " << errors[0].toString();
    EXPECT_EQ(errors[0].line, c.line) << c.name << ": " << errors[0].toString();
    if (c.column != 0) {
      EXPECT_EQ(errors[0].column, c.column) << c.name << ": " << errors[0].toString();
    }
  }
}

TEST(DartRepair, GenericCallsReadAsComparisonsAreTypeArguments) {
  struct Case {
    const char* source;
    bool generic;
  };
  const Case cases[] = {
      {"var x = a.b<int>(y);", true},
      {"var x = f<T>(x: 1);", true},
      {"var x = f<p.T>(x: 1).length;", true},
      {"void g() { foo(a.b<int>(y)); }", true},
      {"var x = a < b;", false},
      {"var x = (a < b) > (c);", false},
      {"var x = a < b.c() > (d);", false},
  };
  for (const auto& c : cases) {
    DartSyntaxTree tree = DartSyntaxTree::parse(c.source);
    std::string_view source = c.source;
    int brackets = 0, relational = 0;
    std::vector<TSNode> stack{tree.root()};
    while (!stack.empty()) {
      TSNode node = stack.back();
      stack.pop_back();
      if (auto found = misreadTypeArguments(node, source)) {
        EXPECT_EQ(tree.text(found->open), "<") << c.source;
        EXPECT_EQ(tree.text(found->close), ">") << c.source;
        EXPECT_EQ(ts_node_start_byte(found->open), source.find('<')) << c.source;
        EXPECT_EQ(ts_node_start_byte(found->close), source.find('>')) << c.source;
      }
      if (dart_syntax::is(node, "relational_operator")) {
        ++relational;
        if (isTypeArgumentBracket(node, source)) ++brackets;
      }
      for (TSNode child : dart_syntax::children(node)) stack.push_back(child);
    }
    EXPECT_EQ(brackets, c.generic ? 2 : 0) << c.source << " (" << relational << " relational operators)";
  }
}

}  // namespace
}  // namespace vt
