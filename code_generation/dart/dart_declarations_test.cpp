#include "dart_declarations.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

std::vector<std::string> texts(const std::vector<DartTypeEntity>& entities) {
  std::vector<std::string> out;
  for (const auto& e : entities) out.push_back(e.text);
  return out;
}

using Strings = std::vector<std::string>;

TEST(DartDeclarations, TopLevelFunctionParameters) {
  auto unit = parseDartDeclarations(
      "Future<String> fetchGreeting(BuildContext context, int count, List<String>? tags) async {}\n");
  ASSERT_TRUE(unit);
  const DartFunction* fn = unit->function("fetchGreeting");
  ASSERT_NE(fn, nullptr);
  EXPECT_TRUE(fn->isAsync);
  ASSERT_TRUE(fn->returnType);
  EXPECT_EQ(fn->returnType->text, "Future<String>");
  EXPECT_EQ(texts(fn->returnType->entities), (Strings{"Future", "<String>"}));
  ASSERT_EQ(fn->parameters.size(), 3u);
  const Strings names{"context", "count", "tags"};
  const Strings types{"BuildContext", "int", "List<String>?"};
  const bool nullable[] = {false, false, true};
  for (size_t i = 0; i < 3; ++i) {
    const DartParameter& p = fn->parameters[i];
    EXPECT_EQ(p.name, names[i]);
    EXPECT_EQ(p.kind, DartParameterKind::RequiredPositional);
    EXPECT_TRUE(p.isSimple);
    ASSERT_TRUE(p.type);
    EXPECT_EQ(p.type->text, types[i]);
    EXPECT_EQ(p.type->nullable, nullable[i]);
  }
  EXPECT_EQ(texts(fn->parameters[2].type->entities), (Strings{"List", "<String>", "?"}));
  ASSERT_TRUE(fn->block);
  EXPECT_EQ(fn->block->end - fn->block->start, 2u);
}

TEST(DartDeclarations, ParameterKinds) {
  auto unit = parseDartDeclarations(
      "void a(int x, [int y = 2]) {}\n"
      "void b(String s, {required int n, bool? flag = false, c}) {}\n"
      "void c(void callback(int v)) {}\n");
  ASSERT_TRUE(unit);
  const auto& a = unit->function("a")->parameters;
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[1].kind, DartParameterKind::OptionalPositional);
  EXPECT_EQ(a[1].defaultValue, "2");
  const auto& b = unit->function("b")->parameters;
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[1].kind, DartParameterKind::RequiredNamed);
  EXPECT_TRUE(b[1].isNamed());
  EXPECT_FALSE(b[1].isOptional());
  EXPECT_EQ(b[2].kind, DartParameterKind::Named);
  EXPECT_EQ(b[2].type->text, "bool?");
  EXPECT_EQ(b[2].defaultValue, "false");
  EXPECT_EQ(b[3].name, "c");
  EXPECT_FALSE(b[3].type);
  const auto& c = unit->function("c")->parameters;
  ASSERT_EQ(c.size(), 1u);
  EXPECT_TRUE(c[0].isFunctionTyped);
  EXPECT_FALSE(c[0].isSimple);
}

TEST(DartDeclarations, TypeEntities) {
  auto unit = parseDartDeclarations(
      "void f(lib_data_schema.ItemStruct a, List<lib_data_schema.ItemStruct>? b,\n"
      "       Future Function(int, String name)? c, Map<String, List<int>> d) {}\n");
  ASSERT_TRUE(unit);
  const auto& ps = unit->function("f")->parameters;
  ASSERT_EQ(ps.size(), 4u);

  const auto& a = ps[0].type->entities;
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].kind, DartTypeEntityKind::ImportPrefix);
  EXPECT_EQ(a[0].text, "lib_data_schema.");
  EXPECT_EQ(a[1].text, "ItemStruct");

  const auto& b = ps[1].type->entities;
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[1].kind, DartTypeEntityKind::TypeArguments);
  EXPECT_EQ(b[1].text, "<lib_data_schema.ItemStruct>");
  ASSERT_EQ(b[1].entities.size(), 3u);
  EXPECT_EQ(b[1].entities[1].kind, DartTypeEntityKind::Type);
  EXPECT_EQ(texts(b[1].entities[1].entities), (Strings{"lib_data_schema.", "ItemStruct"}));

  const DartType& c = *ps[2].type;
  EXPECT_TRUE(c.isFunction);
  EXPECT_TRUE(c.nullable);
  EXPECT_EQ(texts(c.entities), (Strings{"Future", "Function", "(int, String name)", "?"}));
  EXPECT_EQ(c.entities[0].kind, DartTypeEntityKind::ReturnType);
  const auto& list = c.entities[2];
  ASSERT_EQ(list.kind, DartTypeEntityKind::ParameterList);
  EXPECT_EQ(texts(list.entities), (Strings{"(", "int", ",", "String name", ")"}));
  EXPECT_EQ(list.entities[1].kind, DartTypeEntityKind::Parameter);
  EXPECT_EQ(list.entities[1].name, "");
  EXPECT_EQ(texts(list.entities[1].entities), (Strings{"int"}));
  EXPECT_EQ(list.entities[3].name, "name");
  EXPECT_EQ(texts(list.entities[3].entities), (Strings{"String"}));

  const auto& d = ps[3].type->entities;
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(texts(d[1].entities), (Strings{"<", "String", ",", "List<int>", ">"}));
}

TEST(DartDeclarations, WidgetClass) {
  auto unit = parseDartDeclarations(R"(
import 'package:flutter/material.dart';
import '../util.dart' as util;

class Other extends StatelessWidget {}

class MyWidget extends StatefulWidget {
  const MyWidget({super.key, this.width, this.height, required this.label, this.onTap});

  MyWidget.named(int a);

  final double? width;
  final double? height;
  final String label;
  final Future Function(int count)? onTap;
  static const int limit = 3, other = 4;

  @override
  State<MyWidget> createState() => _MyWidgetState();
}
)");
  ASSERT_TRUE(unit);
  ASSERT_EQ(unit->directives.size(), 2u);
  EXPECT_EQ(unit->directives[0].uri, "package:flutter/material.dart");
  EXPECT_EQ(unit->directives[0].line, 2u);
  EXPECT_EQ(unit->directives[1].prefix, "util");
  const DartClass* cls = unit->findClass("MyWidget");
  ASSERT_NE(cls, nullptr);
  ASSERT_TRUE(cls->superclass);
  EXPECT_EQ(cls->superclass->text, "StatefulWidget");
  ASSERT_EQ(cls->constructors.size(), 2u);
  EXPECT_EQ(cls->constructors[0].name, "MyWidget");
  EXPECT_TRUE(cls->constructors[0].isConst);
  EXPECT_EQ(cls->constructors[1].name, "MyWidget.named");
  const auto& params = cls->constructors[0].parameters;
  ASSERT_EQ(params.size(), 5u);
  EXPECT_EQ(params[0].name, "key");
  EXPECT_TRUE(params[0].isSuperFormal);
  EXPECT_EQ(params[1].name, "width");
  EXPECT_TRUE(params[1].isFieldFormal);
  EXPECT_EQ(params[3].name, "label");
  EXPECT_EQ(params[3].kind, DartParameterKind::RequiredNamed);
  EXPECT_EQ(params[4].kind, DartParameterKind::Named);

  ASSERT_EQ(cls->fields.size(), 6u);
  EXPECT_EQ(cls->fields[0].name, "width");
  EXPECT_TRUE(cls->fields[0].isFinal);
  EXPECT_EQ(cls->fields[0].type->text, "double?");
  EXPECT_EQ(cls->fields[3].type->text, "Future Function(int count)?");
  EXPECT_EQ(cls->fields[5].name, "other");
  EXPECT_TRUE(cls->fields[5].isStatic);
  EXPECT_TRUE(cls->fields[5].isConst);
  ASSERT_EQ(cls->methods.size(), 1u);
  EXPECT_EQ(cls->methods[0].name, "createState");
  EXPECT_EQ(cls->methods[0].returnType->text, "State<MyWidget>");
}

TEST(DartDeclarations, ClassModifiersAndClauses) {
  auto unit = parseDartDeclarations(
      "sealed class A {}\n"
      "abstract base class B extends A with M, N implements I, J<int> {}\n"
      "abstract interface class C {}\n"
      "final class D {}\n"
      "mixin class E {}\n"
      "enum F { x, y }\n");
  ASSERT_TRUE(unit);
  ASSERT_EQ(unit->classes.size(), 6u);
  EXPECT_TRUE(unit->classes[0].isSealed);
  const DartClass& b = unit->classes[1];
  EXPECT_TRUE(b.isAbstract);
  EXPECT_TRUE(b.isBase);
  EXPECT_EQ(b.superclass->text, "A");
  ASSERT_EQ(b.mixins.size(), 2u);
  EXPECT_EQ(b.mixins[1].text, "N");
  ASSERT_EQ(b.interfaces.size(), 2u);
  EXPECT_EQ(b.interfaces[1].text, "J<int>");
  EXPECT_TRUE(unit->classes[2].isInterface);
  EXPECT_TRUE(unit->classes[3].isFinal);
  EXPECT_TRUE(unit->classes[4].isMixinClass);
  EXPECT_EQ(unit->classes[5].kind, DartClassKind::Enum);
}

TEST(DartDeclarations, FunctionBodiesAtAnyDepth) {
  const std::string source =
      "import 'a.dart';\n"
      "class A {\n"
      "  int f() => 1; // c\n"
      "  void g() {\n"
      "    int local() { return 2; }\n"
      "    var h = () {};\n"
      "  }\n"
      "  int get x => 3;\n"
      "  void abstractOne();\n"
      "}\n"
      "int top() => 3;\n";
  DartSyntaxTree tree = DartSyntaxTree::parse(source);
  ASSERT_FALSE(tree.hasErrors());
  auto bodies = readFunctionBodies(tree);
  std::vector<std::string> texts;
  for (const auto& body : bodies) {
    texts.push_back((body.isBlock ? "block " : "expr ") + source.substr(body.range.start, body.range.end - body.range.start));
  }
  EXPECT_EQ(texts, (Strings{"expr => 1;", "block {\n    int local() { return 2; }\n    var h = () {};\n  }",
                            "block { return 2; }", "expr => 3;", "expr => 3;"}));
}

TEST(DartDeclarations, UnparsableSourceGivesNothing) {
  EXPECT_FALSE(parseDartDeclarations("void f( {"));
}

}  // namespace
}  // namespace vt
