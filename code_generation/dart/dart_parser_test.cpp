#include "dart_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dart_style_cases.h"
#include "dart_tokens.h"
#include "dart_test_support.h"

namespace vt {
namespace {

TEST(DartParser, CorpusParsesWithoutErrors) {
  auto files = testing::corpusFiles();
  ASSERT_GE(files.size(), 5u);
  for (const auto& file : files) {
    DartSyntaxTree tree = DartSyntaxTree::parse(testing::readFile(file));
    std::string all;
    for (const auto& error : tree.errors()) all += error.toString() + "\n";
    EXPECT_FALSE(tree.hasErrors()) << file.filename() << "\n" << all;
  }
}

struct BrokenCase {
  const char* name;
  const char* source;
  uint32_t line;
  uint32_t column;
};

TEST(DartParser, BrokenInputsAreRefusedWithALocatedError) {
  const BrokenCase cases[] = {
      {"empty named argument", "void f() {\n  foo(a: );\n}\n", 2, 8},
      {"unterminated string", "var s = 'abc;\nvoid g() {}\n", 1, 9},
      {"placeholder in class body", "class A {\n  int x = 1;\n  _SENTINEL\n}\n", 3, 3},
      {"interpolation placeholder in class body", "class A {\n  ${_SENTINEL}\n}\n", 2, 4},
      {"placeholder inside a widget argument",
       "class A {\n  Widget build(BuildContext c) {\n    return Column(\n      children: [\n"
       "        Text('a'),\n        Text(_SENTINEL}),\n      ],\n    );\n  }\n}\n",
       6, 23},
      {"unclosed call in a widget tree",
       "class A {\n  Widget build(BuildContext c) {\n    return Column(\n      children: [\n"
       "        Text('a',\n      ],\n    );\n  }\n}\n",
       5, 18},
      {"extra closing brace", "void f() {\n  a();\n}\n}\nvoid g() {}\n", 4, 1},
      {"missing semicolon", "void f() {\n  var a = 1\n  print(a);\n}\n", 0, 0},
  };
  for (const auto& c : cases) {
    DartSyntaxTree tree = DartSyntaxTree::parse(c.source);
    auto errors = tree.errors();
    ASSERT_TRUE(tree.hasErrors()) << c.name;
    ASSERT_FALSE(errors.empty()) << c.name;
    const DartSyntaxError& first = errors.front();
    EXPECT_FALSE(first.message.empty()) << c.name;
    EXPECT_LE(first.offset, std::string(c.source).size()) << c.name;
    if (c.line != 0) {
      EXPECT_EQ(first.line, c.line) << c.name << ": " << first.toString();
      EXPECT_EQ(first.column, c.column) << c.name << ": " << first.toString();
    }
  }
}

TEST(DartParser, MissingTokenIsNamedAndLocated) {
  DartSyntaxTree tree = DartSyntaxTree::parse("int f() {\n  return 1\n}\n");
  auto errors = tree.errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "Missing ';'");
  EXPECT_EQ(errors[0].line, 2u);
  EXPECT_EQ(errors[0].column, 11u);
  EXPECT_EQ(errors[0].offset, 20u);
}

TEST(DartParser, TextOfNodesIsTheExactSource) {
  DartSyntaxTree tree = DartSyntaxTree::parse("int  answer()  =>  42 ;");
  TSNode root = tree.root();
  EXPECT_EQ(tree.text(root), "int  answer()  =>  42 ;");
  EXPECT_EQ(tree.text(ts_node_named_child(root, 0)), "int  answer()");
}

// Inputs of the standard formatter's expectations that are not read, each with its reason.
const std::pair<const char*, const char*> kUnreadStyleInputs[] = {
    {"splitting/function_types.unit:42", "a function-typed parameter inside a function type"},
    {"splitting/function_types.unit:47", "a function-typed parameter inside a function type"},
    {"splitting/patterns.stmt:387", "a record constant `const (...)` in a pattern"},
    {"splitting/patterns.stmt:488", "a record constant `const (...)` in a pattern"},
    {"splitting/patterns.stmt:617", "a record constant `const (...)` in a pattern"},
    {"whitespace/classes.unit:57", "a `native` clause of a class"},
    {"whitespace/native.unit:22", "a `native` clause of a class"},
    {"whitespace/constructors.unit:72", "a nullable function-typed `super.` parameter"},
    {"whitespace/functions.unit:199", "a nullable function-typed `this.` parameter"},
    {"whitespace/directives.unit:69", "not valid Dart: a configuration after the prefix"},
    {"whitespace/functions.unit:75", "not valid Dart: a generator with an arrow body"},
    {"whitespace/functions.unit:79", "not valid Dart: a generator with an arrow body"},
    {"whitespace/functions.unit:83", "not valid Dart: a generator with an arrow body"},
    {"whitespace/functions.unit:87", "not valid Dart: a generator with an arrow body"},
    {"whitespace/methods.unit:52", "not valid Dart: `covariant` on an initializing formal"},
    {"whitespace/switch.stmt:230", "not valid Dart: cases that are not patterns"},
};

TEST(DartParser, StandardFormatterInputsParse) {
  auto cases = testing::readDartStyleCases();
  ASSERT_GT(cases.size(), 1000u) << testing::dartStyleFolder();
  std::set<std::string> unread;
  for (const auto& [where, reason] : kUnreadStyleInputs) unread.insert(where);
  for (const auto& c : cases) {
    std::string where = c.file + ":" + std::to_string(c.line);
    DartSyntaxTree tree = DartSyntaxTree::parse(c.unit());
    bool parses = !tree.hasErrors() && dartTokens(tree).has_value();
    if (unread.erase(where)) {
      EXPECT_FALSE(parses) << where << " now parses: take it off the list";
      continue;
    }
    std::string errors;
    for (const auto& error : tree.errors()) errors += error.toString() + "\n";
    EXPECT_TRUE(parses) << where << c.description << "\n" << c.unit() << "\n" << errors;
  }
  EXPECT_TRUE(unread.empty()) << "listed cases not found: " << *unread.begin();
}

}  // namespace
}  // namespace vt
