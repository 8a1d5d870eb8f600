#include "dart_declarations.h"

#include <algorithm>

#include "dart_syntax.h"

namespace vt {

namespace ds = dart_syntax;

namespace {

using Nodes = std::vector<TSNode>;

bool isModifier(TSNode node) {
  static const std::string_view kModifiers[] = {"final_builtin", "const_builtin", "covariant", "inferred_type",
                                                "required",      "annotation",    "late",      "static",
                                                "var",           "final",         "const",     "external"};
  std::string_view type = ds::type(node);
  return std::find(std::begin(kModifiers), std::end(kModifiers), type) != std::end(kModifiers);
}

class Reader {
 public:
  explicit Reader(const DartSyntaxTree& tree) : tree_(tree) {}

  std::string text(TSNode node) const { return std::string(tree_.text(node)); }

  std::string text(const Nodes& nodes) const {
    if (nodes.empty()) return {};
    uint32_t start = ts_node_start_byte(nodes.front());
    uint32_t end = ts_node_end_byte(nodes.back());
    return tree_.source().substr(start, end - start);
  }

  DartTypeEntity token(TSNode node, DartTypeEntityKind kind = DartTypeEntityKind::Token) const {
    DartTypeEntity entity;
    entity.kind = kind;
    entity.text = text(node);
    return entity;
  }

  // A type written as a run of sibling nodes.
  std::optional<DartType> type(const Nodes& nodes) const {
    if (nodes.empty()) return std::nullopt;
    DartType result;
    result.text = text(nodes);
    if (nodes.size() == 1 && ds::is(nodes[0], "function_type")) {
      result.isFunction = true;
      result.entities = functionTypeEntities(nodes[0]);
    } else {
      result.entities = namedTypeEntities(nodes);
    }
    result.nullable = !result.entities.empty() && result.entities.back().kind == DartTypeEntityKind::Question;
    return result;
  }

  std::vector<DartTypeEntity> typeEntities(const Nodes& nodes) const {
    auto parsed = type(nodes);
    return parsed ? parsed->entities : std::vector<DartTypeEntity>{};
  }

  std::vector<DartTypeEntity> namedTypeEntities(const Nodes& nodes) const {
    std::vector<DartTypeEntity> out;
    for (size_t i = 0; i < nodes.size(); ++i) {
      TSNode node = nodes[i];
      std::string_view kind = ds::type(node);
      if (kind == "type_identifier" && i + 2 < nodes.size() && ds::is(nodes[i + 1], ".")) {
        DartTypeEntity prefix;
        prefix.kind = DartTypeEntityKind::ImportPrefix;
        prefix.text = text(Nodes{node, nodes[i + 1]});
        out.push_back(prefix);
        ++i;
      } else if (kind == "type_identifier" || kind == "void_type" || kind == "Function" || kind == "identifier") {
        out.push_back(token(node, DartTypeEntityKind::Name));
      } else if (kind == "type_arguments") {
        out.push_back(typeArguments(node));
      } else if (kind == "nullable_type") {
        out.push_back(token(node, DartTypeEntityKind::Question));
      } else if (kind == "function_type") {
        DartTypeEntity nested = token(node, DartTypeEntityKind::Type);
        nested.entities = functionTypeEntities(node);
        out.push_back(nested);
      } else {
        out.push_back(token(node));
      }
    }
    return out;
  }

  DartTypeEntity typeArguments(TSNode node) const {
    DartTypeEntity entity = token(node, DartTypeEntityKind::TypeArguments);
    Nodes run;
    auto flush = [&] {
      if (run.empty()) return;
      DartTypeEntity nested = token(run.front(), DartTypeEntityKind::Type);
      nested.text = text(run);
      nested.entities = typeEntities(run);
      entity.entities.push_back(nested);
      run.clear();
    };
    for (TSNode child : ds::children(node)) {
      std::string_view kind = ds::type(child);
      if (kind == "<" || kind == ">" || kind == ",") {
        flush();
        entity.entities.push_back(token(child));
      } else {
        run.push_back(child);
      }
    }
    flush();
    return entity;
  }

  std::vector<DartTypeEntity> functionTypeEntities(TSNode node) const {
    std::vector<DartTypeEntity> out;
    Nodes returnType;
    bool seenKeyword = false;
    for (TSNode child : ds::children(node)) {
      std::string_view kind = ds::type(child);
      if (!seenKeyword && kind != "Function") {
        returnType.push_back(child);
        continue;
      }
      if (kind == "Function" && !seenKeyword) {
        seenKeyword = true;
        if (!returnType.empty()) {
          DartTypeEntity ret = token(returnType.front(), DartTypeEntityKind::ReturnType);
          ret.text = text(returnType);
          ret.entities = typeEntities(returnType);
          out.push_back(ret);
        }
        out.push_back(token(child, DartTypeEntityKind::FunctionKeyword));
      } else if (kind == "parameter_type_list") {
        DartTypeEntity list = token(child, DartTypeEntityKind::ParameterList);
        parameterTypes(child, false, false, list.entities);
        out.push_back(list);
      } else if (kind == "nullable_type") {
        out.push_back(token(child, DartTypeEntityKind::Question));
      } else {
        out.push_back(token(child));
      }
    }
    return out;
  }

  void parameterTypes(TSNode node, bool optional, bool named, std::vector<DartTypeEntity>& out) const {
    for (TSNode child : ds::children(node)) {
      std::string_view kind = ds::type(child);
      if (kind == "optional_parameter_types") {
        parameterTypes(child, optional, named, out);
      } else if (kind == "optional_positional_parameter_types") {
        parameterTypes(child, true, false, out);
      } else if (kind == "named_parameter_types") {
        parameterTypes(child, false, true, out);
      } else if (ts_node_is_named(child)) {
        out.push_back(parameterType(child, optional, named));
      } else {
        out.push_back(token(child));
      }
    }
  }

  DartTypeEntity parameterType(TSNode node, bool optional, bool named) const {
    DartTypeEntity entity = token(node, DartTypeEntityKind::Parameter);
    entity.isOptional = optional;
    entity.isNamed = named;
    Nodes parts = ds::is(node, "normal_parameter_type") ? ds::children(node) : Nodes{node};
    if (parts.size() == 1 && ds::is(parts[0], "typed_identifier")) {
      Nodes inner = ds::children(parts[0]);
      if (!inner.empty() && ds::is(inner.back(), "identifier")) {
        entity.name = text(inner.back());
        inner.pop_back();
      }
      parts = inner;
    }
    if (auto parsed = type(parts)) {
      DartTypeEntity typeEntity;
      typeEntity.kind = DartTypeEntityKind::Type;
      typeEntity.text = parsed->text;
      typeEntity.entities = parsed->entities;
      entity.entities.push_back(typeEntity);
    }
    return entity;
  }

  std::vector<DartParameter> parameters(TSNode list) const {
    std::vector<DartParameter> out;
    if (ts_node_is_null(list)) return out;
    collectParameters(list, DartParameterKind::RequiredPositional, out);
    return out;
  }

  void collectParameters(TSNode node, DartParameterKind kind, std::vector<DartParameter>& out) const {
    bool required = false;
    for (TSNode child : ds::children(node)) {
      std::string_view type = ds::type(child);
      if (type == "optional_formal_parameters") {
        TSNode open = ts_node_child(child, 0);
        collectParameters(child, ds::is(open, "{") ? DartParameterKind::Named : DartParameterKind::OptionalPositional,
                          out);
      } else if (type == "required") {
        required = true;
      } else if (type == "formal_parameter") {
        DartParameter parameter = formalParameter(child);
        parameter.kind = required ? DartParameterKind::RequiredNamed : kind;
        out.push_back(std::move(parameter));
        required = false;
      } else if ((type == "=" || type == ":") && !out.empty()) {
        TSNode value = ts_node_next_sibling(child);
        if (!ts_node_is_null(value)) out.back().defaultValue = text(value);
      }
    }
  }

  DartParameter formalParameter(TSNode node) const {
    DartParameter parameter;
    parameter.text = text(node);
    Nodes typeNodes;
    for (TSNode child : ds::children(node)) {
      std::string_view kind = ds::type(child);
      if (kind == "constructor_param" || kind == "super_formal_parameter") {
        parameter.isFieldFormal = kind == "constructor_param";
        parameter.isSuperFormal = !parameter.isFieldFormal;
        parameter.isSimple = false;
        Nodes inner = ds::children(child);
        Nodes innerType;
        for (size_t i = 0; i < inner.size(); ++i) {
          std::string_view innerKind = ds::type(inner[i]);
          if (innerKind == "this" || innerKind == "super") {
            if (i + 2 < inner.size()) parameter.name = text(inner[i + 2]);
            break;
          }
          if (!isModifier(inner[i])) innerType.push_back(inner[i]);
        }
        parameter.type = type(innerType);
        parameter.isFunctionTyped = !ts_node_is_null(ds::childOfType(child, "formal_parameter_list"));
        return parameter;
      }
    }
    TSNode name = ds::field(node, "name");
    if (ts_node_is_null(name)) {
      // An untyped parameter is a lone identifier.
      TSNode last = ts_node_named_child(node, ts_node_named_child_count(node) - 1);
      if (ds::is(last, "identifier")) name = last;
    }
    for (TSNode child : ds::children(node)) {
      if (!ts_node_is_null(name) && ts_node_eq(child, name)) break;
      if (!isModifier(child)) typeNodes.push_back(child);
    }
    if (!ts_node_is_null(name)) parameter.name = text(name);
    parameter.type = type(typeNodes);
    if (!ts_node_is_null(ds::childOfType(node, "formal_parameter_list"))) {
      parameter.isFunctionTyped = true;
      parameter.isSimple = false;
    }
    return parameter;
  }

  // A function_signature, getter_signature or setter_signature.
  DartFunction function(TSNode signature, TSNode body) const {
    DartFunction fn;
    TSNode name = ds::field(signature, "name");
    fn.name = ts_node_is_null(name) ? std::string() : text(name);
    fn.isGetter = ds::is(signature, "getter_signature");
    fn.isSetter = ds::is(signature, "setter_signature");
    Nodes returnType;
    for (TSNode child : ds::children(signature)) {
      if (!ts_node_is_null(name) && ts_node_eq(child, name)) break;
      std::string_view kind = ds::type(child);
      if (kind == "get" || kind == "set") break;
      if (!isModifier(child)) returnType.push_back(child);
    }
    fn.returnType = type(returnType);
    fn.parameters = parameters(ds::childOfType(signature, "formal_parameter_list"));
    fn.range = {ts_node_start_byte(signature), ts_node_end_byte(signature)};
    if (!ts_node_is_null(body) && ds::is(body, "function_body")) {
      fn.range.end = ts_node_end_byte(body);
      for (TSNode child : ds::children(body)) {
        std::string_view kind = ds::type(child);
        if (kind == "async") fn.isAsync = true;
        if (kind == "block") fn.block = DartSourceRange{ts_node_start_byte(child), ts_node_end_byte(child)};
      }
    }
    return fn;
  }

  std::optional<DartConstructor> constructor(TSNode signature) const {
    std::string_view kind = ds::type(signature);
    if (kind != "constructor_signature" && kind != "constant_constructor_signature" &&
        kind != "factory_constructor_signature" && kind != "redirecting_factory_constructor_signature") {
      return std::nullopt;
    }
    DartConstructor ctor;
    TSNode list{};
    for (TSNode child : ds::children(signature)) {
      std::string_view childKind = ds::type(child);
      if (childKind == "formal_parameter_list") {
        list = child;
        break;
      }
      if (childKind == "const_builtin") ctor.isConst = true;
      if (childKind == "factory") ctor.isFactory = true;
      if (childKind == "identifier" || childKind == ".") ctor.name += text(child);
    }
    ctor.parameters = parameters(list);
    return ctor;
  }

  void fields(TSNode declaration, DartClass& owner) const {
    DartField base;
    Nodes typeNodes;
    TSNode names{};
    for (TSNode child : ds::children(declaration)) {
      std::string_view kind = ds::type(child);
      if (kind == "initialized_identifier_list" || kind == "static_final_declaration_list") {
        names = child;
        break;
      }
      std::string word = text(child);
      if (word == "static") base.isStatic = true;
      else if (word == "final") base.isFinal = true;
      else if (word == "const") base.isConst = true;
      else if (word == "late") base.isLate = true;
      else if (!isModifier(child)) typeNodes.push_back(child);
    }
    if (ts_node_is_null(names)) return;
    base.type = type(typeNodes);
    for (TSNode item : ds::children(names)) {
      if (!ts_node_is_named(item)) continue;
      TSNode id = ds::childOfType(item, "identifier");
      if (ts_node_is_null(id)) continue;
      DartField field = base;
      field.name = text(id);
      owner.fields.push_back(std::move(field));
    }
  }

  void members(TSNode body, DartClass& owner) const {
    Nodes items = ds::children(body);
    for (size_t i = 0; i < items.size(); ++i) {
      TSNode item = items[i];
      std::string_view kind = ds::type(item);
      if (kind == "declaration") {
        TSNode first = ts_node_named_child(item, 0);
        bool handled = false;
        for (TSNode child : ds::children(item)) {
          if (auto ctor = constructor(child)) {
            owner.constructors.push_back(std::move(*ctor));
            handled = true;
            break;
          }
          std::string_view childKind = ds::type(child);
          if (childKind == "function_signature" || childKind == "getter_signature" ||
              childKind == "setter_signature") {
            DartFunction fn = function(child, TSNode{});
            fn.isStatic = text(first) == "static";
            owner.methods.push_back(std::move(fn));
            handled = true;
            break;
          }
        }
        if (!handled) fields(item, owner);
      } else if (kind == "method_signature") {
        TSNode body = i + 1 < items.size() && ds::is(items[i + 1], "function_body") ? items[i + 1] : TSNode{};
        bool isStatic = false;
        for (TSNode child : ds::children(item)) {
          if (ds::is(child, "static")) isStatic = true;
          if (auto ctor = constructor(child)) {
            owner.constructors.push_back(std::move(*ctor));
            break;
          }
          std::string_view childKind = ds::type(child);
          if (childKind == "function_signature" || childKind == "getter_signature" ||
              childKind == "setter_signature" || childKind == "operator_signature") {
            DartFunction fn = function(child, body);
            fn.isStatic = isStatic;
            owner.methods.push_back(std::move(fn));
            break;
          }
        }
      }
    }
  }

  Nodes typeList(TSNode node, std::vector<DartType>& out) const {
    Nodes run;
    auto flush = [&] {
      if (auto parsed = type(run)) out.push_back(std::move(*parsed));
      run.clear();
    };
    Nodes rest;
    for (TSNode child : ds::children(node)) {
      std::string_view kind = ds::type(child);
      if (kind == "," || kind == "with" || kind == "implements" || kind == "extends" || kind == "on") {
        flush();
      } else if (kind == "mixins" || kind == "interfaces") {
        rest.push_back(child);
      } else {
        run.push_back(child);
      }
    }
    flush();
    return rest;
  }

  DartClass classDefinition(TSNode node) const {
    DartClass cls;
    cls.range = {ts_node_start_byte(node), ts_node_end_byte(node)};
    std::string_view kind = ds::type(node);
    cls.kind = kind == "mixin_declaration"       ? DartClassKind::Mixin
               : kind == "enum_declaration"      ? DartClassKind::Enum
               : kind == "extension_declaration" ? DartClassKind::Extension
                                                 : DartClassKind::Class;
    TSNode name = ds::field(node, "name");
    if (ts_node_is_null(name)) name = ds::childOfType(node, "identifier");
    if (!ts_node_is_null(name)) cls.name = text(name);
    bool beforeKeyword = true;
    for (TSNode child : ds::children(node)) {
      std::string word = text(child);
      std::string_view childKind = ds::type(child);
      if (childKind == "class") beforeKeyword = false;
      if (beforeKeyword && cls.kind == DartClassKind::Class) {
        if (word == "abstract") cls.isAbstract = true;
        if (word == "base") cls.isBase = true;
        if (word == "final") cls.isFinal = true;
        if (word == "interface") cls.isInterface = true;
        if (word == "sealed") cls.isSealed = true;
        if (word == "mixin") cls.isMixinClass = true;
      }
      if (childKind == "superclass") {
        std::vector<DartType> supers;
        for (TSNode extra : typeList(child, supers)) {
          typeList(extra, ds::is(extra, "mixins") ? cls.mixins : cls.interfaces);
        }
        if (!supers.empty()) cls.superclass = supers.front();
      } else if (childKind == "mixins") {
        typeList(child, cls.mixins);
      } else if (childKind == "interfaces") {
        typeList(child, cls.interfaces);
      } else if (childKind == "class_body" || childKind == "enum_body" || childKind == "extension_body") {
        members(child, cls);
      }
    }
    return cls;
  }

  std::optional<DartDirective> directive(TSNode node) const {
    DartDirective directive;
    directive.range = {ts_node_start_byte(node), ts_node_end_byte(node)};
    directive.line = ts_node_start_point(node).row + 1;
    std::string_view kind = ds::type(node);
    TSNode clause = node;
    if (kind == "import_or_export") {
      TSNode inner = ts_node_named_child(node, 0);
      if (ds::is(inner, "library_import")) {
        clause = ds::childOfType(inner, "import_specification");
        directive.kind = DartDirectiveKind::Import;
      } else {
        clause = inner;
        directive.kind = DartDirectiveKind::Export;
      }
    } else if (kind == "part_directive") {
      directive.kind = DartDirectiveKind::Part;
    } else if (kind == "part_of_directive") {
      directive.kind = DartDirectiveKind::PartOf;
    } else if (kind == "library_name") {
      directive.kind = DartDirectiveKind::Library;
    } else {
      return std::nullopt;
    }
    if (ts_node_is_null(clause)) return std::nullopt;
    bool afterAs = false;
    for (TSNode child : ds::children(clause)) {
      std::string_view childKind = ds::type(child);
      if (childKind == "configurable_uri" || childKind == "uri" || childKind == "string_literal") {
        directive.uri = stringValue(child);
      } else if (childKind == "deferred") {
        directive.isDeferred = true;
      } else if (childKind == "as") {
        afterAs = true;
      } else if (afterAs && childKind == "identifier") {
        directive.prefix = text(child);
        afterAs = false;
      }
    }
    return directive;
  }

  std::string stringValue(TSNode node) const {
    std::string value = text(node);
    if (ds::is(node, "configurable_uri")) {
      TSNode uri = ts_node_named_child(node, 0);
      if (!ts_node_is_null(uri)) value = text(uri);
    }
    if (!value.empty() && value[0] == 'r') value.erase(0, 1);
    if (value.size() >= 6 && (value.starts_with("'''") || value.starts_with("\"\"\""))) return value.substr(3, value.size() - 6);
    if (value.size() >= 2 && (value[0] == '\'' || value[0] == '"')) return value.substr(1, value.size() - 2);
    return value;
  }

 private:
  const DartSyntaxTree& tree_;
};

}  // namespace

const DartFunction* DartCompilationUnit::function(std::string_view name) const {
  for (const auto& fn : functions) {
    if (fn.name == name) return &fn;
  }
  return nullptr;
}

const DartClass* DartCompilationUnit::findClass(std::string_view name) const {
  for (const auto& cls : classes) {
    if (cls.name == name) return &cls;
  }
  return nullptr;
}

namespace {

bool isSignature(TSNode node) {
  std::string_view type = ds::type(node);
  return type == "function_signature" || type == "method_signature" || type == "getter_signature" ||
         type == "setter_signature";
}

void addBody(TSNode functionBody, std::vector<DartFunctionBody>& out) {
  DartFunctionBody body;
  TSNode block = ds::childOfType(functionBody, "block");
  body.isBlock = !ts_node_is_null(block);
  TSNode span = body.isBlock ? block : functionBody;
  body.range = {ts_node_start_byte(span), ts_node_end_byte(span)};
  if (!body.isBlock) {
    TSNode arrow = ds::childOfType(functionBody, "=>");
    if (!ts_node_is_null(arrow)) body.range.start = ts_node_start_byte(arrow);
  }
  out.push_back(body);
}

// A preorder walk with a cursor: a function body right after a signature is collected.
void collectBodies(TSNode root, std::vector<DartFunctionBody>& out) {
  TSTreeCursor cursor = ts_tree_cursor_new(root);
  TSNode previousSibling{};
  while (true) {
    TSNode node = ts_tree_cursor_current_node(&cursor);
    if (ds::is(node, "function_body") && isSignature(previousSibling)) addBody(node, out);
    if (ts_tree_cursor_goto_first_child(&cursor)) {
      previousSibling = TSNode{};
      continue;
    }
    previousSibling = node;
    while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
      if (!ts_tree_cursor_goto_parent(&cursor)) {
        ts_tree_cursor_delete(&cursor);
        return;
      }
      previousSibling = ts_tree_cursor_current_node(&cursor);
    }
  }
}

}  // namespace

std::vector<DartFunctionBody> readFunctionBodies(const DartSyntaxTree& tree) {
  std::vector<DartFunctionBody> out;
  collectBodies(tree.root(), out);
  return out;
}

DartCompilationUnit readDeclarations(const DartSyntaxTree& tree) {
  Reader reader(tree);
  DartCompilationUnit unit;
  Nodes items = ds::children(tree.root());
  for (size_t i = 0; i < items.size(); ++i) {
    TSNode item = items[i];
    std::string_view kind = ds::type(item);
    if (kind == "function_signature" || kind == "getter_signature" || kind == "setter_signature") {
      TSNode body = i + 1 < items.size() && ds::is(items[i + 1], "function_body") ? items[i + 1] : TSNode{};
      unit.functions.push_back(reader.function(item, body));
    } else if (kind == "class_definition" || kind == "mixin_declaration" || kind == "enum_declaration" ||
               kind == "extension_declaration") {
      unit.classes.push_back(reader.classDefinition(item));
    } else if (auto directive = reader.directive(item)) {
      unit.directives.push_back(std::move(*directive));
    }
  }
  return unit;
}

std::optional<DartCompilationUnit> parseDartDeclarations(std::string source) {
  DartSyntaxTree tree = DartSyntaxTree::parse(std::move(source));
  if (tree.hasErrors()) return std::nullopt;
  return readDeclarations(tree);
}

}  // namespace vt
