#include "dart_parser.h"

#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace vt
