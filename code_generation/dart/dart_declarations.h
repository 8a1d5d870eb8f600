#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dart_parser.h"

namespace vt {

// One syntactic entity of a type annotation, in source order, with its exact source text.
enum class DartTypeEntityKind {
  ImportPrefix,   // "prefix."
  Name,           // the type name ("List", "Function" of a bare function type, "void")
  TypeArguments,  // "<...>"; entities: "<", Type, ",", Type, ">"
  Question,       // "?"
  ReturnType,     // a function type's return type; entities: its own
  FunctionKeyword,
  ParameterList,  // "(...)"; entities: "(", Parameter, ",", ..., ")" ("[", "{" and their closers included)
  Type,           // a nested type; entities: its own
  Parameter,      // a parameter of a function type; entities: its Type (when written)
  Token,          // punctuation and anything else
};

struct DartTypeEntity {
  DartTypeEntityKind kind = DartTypeEntityKind::Token;
  std::string text;
  std::vector<DartTypeEntity> entities;
  // For a Parameter: its name (empty when unnamed) and whether it is optional or named.
  std::string name;
  bool isOptional = false;
  bool isNamed = false;
};

struct DartType {
  std::string text;
  std::vector<DartTypeEntity> entities;
  bool nullable = false;
  bool isFunction = false;
};

enum class DartParameterKind { RequiredPositional, OptionalPositional, Named, RequiredNamed };

struct DartParameter {
  std::string name;
  DartParameterKind kind = DartParameterKind::RequiredPositional;
  std::optional<DartType> type;  // absent when none is written
  bool isFieldFormal = false;    // this.name
  bool isSuperFormal = false;    // super.name
  bool isFunctionTyped = false;  // void f(int a)
  bool isSimple = true;          // a plain type and name (not this., super. or function-typed)
  std::string defaultValue;
  std::string text;

  bool isNamed() const { return kind == DartParameterKind::Named || kind == DartParameterKind::RequiredNamed; }
  bool isOptional() const { return kind == DartParameterKind::OptionalPositional || kind == DartParameterKind::Named; }
};

struct DartSourceRange {
  uint32_t start = 0;
  uint32_t end = 0;
};

struct DartFunction {
  std::string name;
  std::optional<DartType> returnType;
  std::vector<DartParameter> parameters;
  bool isAsync = false;
  bool isStatic = false;
  bool isGetter = false;
  bool isSetter = false;
  DartSourceRange range;                 // signature and body
  std::optional<DartSourceRange> block;  // the body's braces, when the body is a block
};

struct DartConstructor {
  std::string name;  // "W" or "W.named"
  bool isConst = false;
  bool isFactory = false;
  std::vector<DartParameter> parameters;
};

struct DartField {
  std::string name;
  std::optional<DartType> type;
  bool isStatic = false;
  bool isFinal = false;
  bool isConst = false;
  bool isLate = false;
};

enum class DartClassKind { Class, Mixin, Enum, Extension };

struct DartClass {
  std::string name;
  DartClassKind kind = DartClassKind::Class;
  bool isAbstract = false;
  bool isBase = false;
  bool isFinal = false;
  bool isInterface = false;
  bool isSealed = false;
  bool isMixinClass = false;
  std::optional<DartType> superclass;
  std::vector<DartType> mixins;
  std::vector<DartType> interfaces;
  std::vector<DartConstructor> constructors;
  std::vector<DartField> fields;
  std::vector<DartFunction> methods;
  DartSourceRange range;
};

enum class DartDirectiveKind { Import, Export, Part, PartOf, Library };

struct DartDirective {
  DartDirectiveKind kind = DartDirectiveKind::Import;
  std::string uri;  // the string's value, without quotes
  std::string prefix;
  bool isDeferred = false;
  uint32_t line = 0;  // 1-based
  DartSourceRange range;
};

struct DartCompilationUnit {
  std::vector<DartDirective> directives;
  std::vector<DartFunction> functions;
  std::vector<DartClass> classes;

  const DartFunction* function(std::string_view name) const;
  const DartClass* findClass(std::string_view name) const;
};

// The body of a function, method, getter, setter or local function.
struct DartFunctionBody {
  DartSourceRange range;  // a block: its braces; an expression body: from "=>" to its end, ";" included
  bool isBlock = false;
};

// Every function body at any depth (functions inside bodies included), in source order.
std::vector<DartFunctionBody> readFunctionBodies(const DartSyntaxTree& tree);

// The declarations of a parsed source. Parts that do not parse are skipped.
DartCompilationUnit readDeclarations(const DartSyntaxTree& tree);

// Parses a source and reads its declarations; nothing when it has a syntax error.
std::optional<DartCompilationUnit> parseDartDeclarations(std::string source);

}  // namespace vt
