#include "dart_formatter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "dart_test_support.h"
#include "dart_tokens.h"

namespace vt {
namespace {

std::string format(const std::string& source) {
  DartFormatResult result = formatDartSource(source);
  EXPECT_TRUE(result.ok()) << (result.errors.empty() ? std::string() : result.errors[0].toString()) << "\n" << source;
  return result.text.value_or("");
}

std::vector<std::string> tokenTexts(const std::string& source) {
  DartSyntaxTree tree = DartSyntaxTree::parse(source);
  auto tokens = dartTokens(tree);
  EXPECT_TRUE(tokens.has_value());
  std::vector<std::string> out;
  for (auto text : dartTokenTexts(tree, tokens.value_or(std::vector<DartToken>{}))) out.emplace_back(text);
  return out;
}

// Only a line holding an unbreakable string or comment may pass the page width.
void expectLinesFit(const std::string& formatted) {
  std::istringstream lines(formatted);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() > 80) {
      EXPECT_TRUE(line.find('\'') != std::string::npos || line.find("//") != std::string::npos) << line;
    }
    EXPECT_TRUE(line.empty() || line.back() != ' ') << "trailing space: " << line;
  }
}

TEST(DartFormatter, CorpusIsIdempotentAndKeepsEveryToken) {
  for (const auto& file : testing::corpusFiles()) {
    SCOPED_TRACE(file.filename().string());
    std::string source = testing::readFile(file);
    std::string once = format(source);
    EXPECT_EQ(format(once), once);
    EXPECT_EQ(tokenTexts(once), tokenTexts(source));
    expectLinesFit(once);
  }
}

// The source with its comments left out and every run of whitespace between tokens replaced,
// except between adjacent strings, whose line breaks the layout keeps.
std::string rejoined(const std::string& source, const std::string& separator) {
  DartSyntaxTree tree = DartSyntaxTree::parse(source);
  auto tokens = dartTokens(tree).value_or(std::vector<DartToken>{});
  std::string out;
  uint32_t previousEnd = 0;
  DartTokenKind previousKind = DartTokenKind::Code;
  for (const auto& token : tokens) {
    if (token.kind == DartTokenKind::Comment) continue;
    bool adjacentStrings = token.kind == DartTokenKind::String && previousKind == DartTokenKind::String;
    previousKind = token.kind;
    if (adjacentStrings) {
      out += source.substr(previousEnd, token.start - previousEnd);
    } else if (!out.empty() && token.start > previousEnd) {
      out += separator;
    }
    out += source.substr(token.start, token.end - token.start);
    previousEnd = token.end;
  }
  return out;
}

TEST(DartFormatter, LayoutDoesNotDependOnTheInputLineBreaks) {
  auto files = testing::corpusFiles();
  for (const auto& entry : std::filesystem::directory_iterator(testing::dartTestdata() / "golden")) {
    if (entry.path().string().ends_with(".input.dart")) files.push_back(entry.path());
  }
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::string source = testing::readFile(file);
    std::string spaced = format(rejoined(source, " "));
    EXPECT_EQ(format(rejoined(source, "\n")), spaced);
    EXPECT_EQ(format(rejoined(source, "\n \t ")), spaced);
  }
}

TEST(DartFormatter, GoldenFiles) {
  bool update = std::getenv("VT_UPDATE_GOLDEN") != nullptr;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(testing::dartTestdata() / "golden")) {
    std::string name = entry.path().filename().string();
    if (!name.ends_with(".input.dart")) continue;
    ++count;
    SCOPED_TRACE(name);
    std::string formatted = format(testing::readFile(entry.path()));
    auto golden = entry.path().parent_path() / (name.substr(0, name.size() - 11) + ".golden.dart");
    if (update) std::ofstream(golden, std::ios::binary) << formatted;
    EXPECT_EQ(formatted, testing::readFile(golden));
    EXPECT_EQ(format(formatted), formatted);
    EXPECT_EQ(tokenTexts(formatted), tokenTexts(testing::readFile(entry.path())));
    expectLinesFit(formatted);
  }
  EXPECT_GE(count, 3);
}

struct LayoutCase {
  const char* name;
  const char* input;
  const char* expected;
};

TEST(DartFormatter, Layout) {
  const LayoutCase cases[] = {
      {"spacing is normalised", "int  f( int a,int b ){return a+b ;}",
       "int f(int a, int b) {\n  return a + b;\n}\n"},
      {"trailing comma puts one argument per line", "var w = Padding(padding: p, child: c,);",
       "var w = Padding(\n  padding: p,\n  child: c,\n);\n"},
      {"trailing comma in a nested list",
       "var w = Column(children: [a, b,],);",
       "var w = Column(\n  children: [\n    a,\n    b,\n  ],\n);\n"},
      {"no trailing comma keeps a short list on the line", "var w = Padding(\n  padding: p,\n  child: c\n);",
       "var w = Padding(padding: p, child: c);\n"},
      {"a long argument list moves to a continuation line",
       "void f() { callSomething(firstArgument, secondArgument, thirdArgument, fourthArgumentXYZ); }",
       "void f() {\n  callSomething(\n      firstArgument, secondArgument, thirdArgument, fourthArgumentXYZ);\n}\n"},
      {"arguments that fit on two lines break before the last ones",
       "void f() { callSomething(firstArgument, secondArgument, thirdArgument, fourthArgument, fifthArgument); }",
       "void f() {\n  callSomething(firstArgument, secondArgument, thirdArgument, fourthArgument,\n"
       "      fifthArgument);\n}\n"},
      {"arguments that need more than two lines go one per line",
       "void f() { callSomething(firstArgument, secondArgument, thirdArgument, fourthArgument, fifthArgument, "
       "sixthArgument, seventhArgument, eighthArgument, ninthArgument); }",
       "void f() {\n  callSomething(\n      firstArgument,\n      secondArgument,\n      thirdArgument,\n"
       "      fourthArgument,\n      fifthArgument,\n      sixthArgument,\n      seventhArgument,\n"
       "      eighthArgument,\n      ninthArgument);\n}\n"},
      {"one directive per line", "import 'a.dart'; import 'b.dart' as b;export 'c.dart';",
       "import 'a.dart';\nimport 'b.dart' as b;\nexport 'c.dart';\n"},
      {"blank lines are kept, at most one", "int a = 1;\n\n\n\nint b = 2;\nint c = 3;\n",
       "int a = 1;\n\nint b = 2;\nint c = 3;\n"},
      {"no blank line opens a body or follows metadata",
       "class A {\n\n  @override\n\n  int get x => 1;\n\n  void f() {\n\n    g();\n  }\n}\n",
       "class A {\n  @override\n  int get x => 1;\n\n  void f() {\n    g();\n  }\n}\n"},
      {"comments keep their place", "void f() {\n  a(); // after a\n  // before b\n  b(/* inline */ 1);\n}\n",
       "void f() {\n  a(); // after a\n  // before b\n  b(/* inline */ 1);\n}\n"},
      {"line comment inside a list breaks it", "var l = [1, // one\n 2];",
       "var l = [\n  1, // one\n  2\n];\n"},
      {"long condition breaks after each operator",
       "bool f() => someLongCondition && anotherLongCondition && yetAnotherCondition && lastCondition;",
       "bool f() =>\n    someLongCondition &&\n    anotherLongCondition &&\n    yetAnotherCondition &&\n"
       "    lastCondition;\n"},
      {"a long method chain puts each call on its own line",
       "var names = people.where((p) => p.isActive && p.age > 18).map((p) => p.displayName).toList();",
       "var names = people\n    .where((p) => p.isActive && p.age > 18)\n    .map((p) => p.displayName)\n"
       "    .toList();\n"},
      {"a call that fits on the next line whole moves after =",
       "final controller = TextEditingController(text: widget.initialValue, selection: sel);",
       "final controller =\n    TextEditingController(text: widget.initialValue, selection: sel);\n"},
      {"a call too long for the next line breaks its arguments, not after =",
       "final controller = TextEditingController(text: widget.initialValue, selection: selection, x: 1);",
       "final controller = TextEditingController(\n    text: widget.initialValue, selection: selection, x: 1);\n"},
      {"a long value without calls breaks after =",
       "final description = firstPartOfTheText + secondPartOfTheText + thirdPartOfTheText;",
       "final description =\n    firstPartOfTheText + secondPartOfTheText + thirdPartOfTheText;\n"},
      {"a widget expression wrapped in a function body",
       "void thing() {Container(width: 100.0, child: Text('Hello'),);}",
       "void thing() {\n  Container(\n    width: 100.0,\n    child: Text('Hello'),\n  );\n}\n"},
      {"a long initializer list puts each entry on its own line",
       "class P { P(int x, int y) : assert(x >= 0, 'x must not be negative'), _x = x, _y = y, super(); }",
       "class P {\n  P(int x, int y)\n      : assert(x >= 0, 'x must not be negative'),\n        _x = x,\n"
       "        _y = y,\n        super();\n}\n"},
      {"a short initializer list stays on the line", "class P { P(int x) : _x = x; }",
       "class P {\n  P(int x) : _x = x;\n}\n"},
      {"prefix operators that would fuse keep a space", "var a = - -1; var b = !!c; var d = -(-e);",
       "var a = - -1;\nvar b = !!c;\nvar d = -(-e);\n"},
      {"short sum stays on the line", "var x = a+b*c-d;", "var x = a + b * c - d;\n"},
      {"cascade of two sections splits", "var b = StringBuffer()..write('a')..write('b');",
       "var b = StringBuffer()\n  ..write('a')\n  ..write('b');\n"},
      {"short switch expression stays on the line", "var s = switch (x) { 1 => 'one', _ => 'other' };",
       "var s = switch (x) { 1 => 'one', _ => 'other' };\n"},
      {"switch expression with a trailing comma puts cases on their own lines",
       "var s = switch (x) { 1 => 'one', _ => 'other', };",
       "var s = switch (x) {\n  1 => 'one',\n  _ => 'other',\n};\n"},
      {"short enum stays on one line", "enum E {a,b}", "enum E { a, b }\n"},
      {"else if chain", "void f() { if (a) { b(); } else if (c) { d(); } else { e(); } }",
       "void f() {\n  if (a) {\n    b();\n  } else if (c) {\n    d();\n  } else {\n    e();\n  }\n}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string once = format(c.input);
    EXPECT_EQ(once, c.expected);
    EXPECT_EQ(format(once), once);
  }
}

TEST(DartFormatter, ImportBlockAloneAndInContextGivesTheSameLines) {
  const std::string imports =
      "import 'package:flutter/material.dart';import '/van_trel/van_trel_util.dart'  as util;\n"
      "import 'package:a_very_long_package_name/with/a/long/path/inside/it/that_goes_on.dart' show A, B;\n";
  std::string alone = format(imports);
  std::string inContext = format(imports + "\nclass A {}\n");
  EXPECT_TRUE(inContext.starts_with(alone)) << alone << "\n---\n" << inContext;
}

TEST(DartFormatter, RefusesSourceThatDoesNotParse) {
  for (const char* source : {"void f() { foo(a: ); }", "var s = 'abc;", "class A {\n  _SENTINEL}\n}\n"}) {
    DartFormatResult result = formatDartSource(source);
    EXPECT_FALSE(result.ok()) << source;
    ASSERT_FALSE(result.errors.empty()) << source;
    EXPECT_GE(result.errors[0].line, 1u);
    EXPECT_FALSE(isDartCodeFormattable(source));
  }
  EXPECT_TRUE(isDartCodeFormattable("void main() {}"));

  // Deep nesting is refused with a message, not a crash.
  std::string deep = "var x = " + std::string(20000, '(') + "1" + std::string(20000, ')') + ";";
  DartFormatResult result = formatDartSource(deep);
  EXPECT_FALSE(result.ok());
  ASSERT_FALSE(result.errors.empty());
  EXPECT_EQ(result.errors[0].message, "The source nests too deeply to format");
}

}  // namespace
}  // namespace vt
