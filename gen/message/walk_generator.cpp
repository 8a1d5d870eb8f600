// Writes the equality and hash walks of every schema type as C++ over the
// generated accessors: `same(a, b)` and `hashOf(m)` overloads in vt::walk, a
// header declaring them all, and a table from descriptors to them.
//
// Usage: vt_walk_generator <out dir> <shards> <file.proto>...

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "gen/message/map_field.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// Names the protobuf C++ generator suffixes with '_'.
const std::unordered_set<std::string>& cppKeywords() {
  static const std::unordered_set<std::string> words = {
      "NULL", "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
      "catch", "char", "class", "compl", "const", "constexpr", "const_cast", "continue", "decltype", "default",
      "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float",
      "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not",
      "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
      "reinterpret_cast", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast",
      "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid",
      "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor",
      "xor_eq", "char8_t", "char16_t", "char32_t", "concept", "consteval", "constinit", "co_await", "co_return",
      "co_yield", "requires"};
  return words;
}

std::string accessorName(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return cppKeywords().count(lower) ? lower + "_" : lower;
}

std::string className(const Descriptor* d) {
  std::string local = d->name();
  for (const Descriptor* outer = d->containing_type(); outer != nullptr; outer = outer->containing_type()) {
    local = outer->name() + "_" + local;
  }
  std::string ns = "::";
  for (char c : d->file()->package()) ns += c == '.' ? std::string("::") : std::string(1, c);
  return d->file()->package().empty() ? ns + local : ns + "::" + local;
}

void collect(const Descriptor* d, std::vector<const Descriptor*>& out, std::set<const Descriptor*>& seen) {
  if (!seen.insert(d).second) return;
  out.push_back(d);
  for (int i = 0; i < d->nested_type_count(); ++i) collect(d->nested_type(i), out, seen);
  for (int i = 0; i < d->field_count(); ++i) {
    if (d->field(i)->message_type() != nullptr) collect(d->field(i)->message_type(), out, seen);
  }
}

std::vector<const FieldDescriptor*> byTag(const Descriptor* d) {
  std::vector<const FieldDescriptor*> fields;
  for (int i = 0; i < d->field_count(); ++i) fields.push_back(d->field(i));
  std::sort(fields.begin(), fields.end(), [](auto* a, auto* b) { return a->number() < b->number(); });
  return fields;
}

// Whether a singular field is set, in C++ over `m`: scalars without presence
// count as set when they hold other than their default (as reflection says).
std::string presence(const FieldDescriptor* f, const std::string& m) {
  const std::string n = accessorName(f->name());
  return f->has_presence() ? m + ".has_" + n + "()" : "isSet(" + m + "." + n + "())";
}

// Files of the schema keep unknown fields in generated classes; others are asked through reflection.
std::string unknownOf(const Descriptor* d, const std::string& m) {
  return d->file()->syntax() == google::protobuf::FileDescriptor::SYNTAX_PROTO2
             ? m + ".unknown_fields()"
             : m + ".GetReflection()->GetUnknownFields(" + m + ")";
}

void writeEquality(std::ostream& out, const Descriptor* d) {
  const std::string cls = className(d);
  out << "bool same(const " << cls << "& a, const " << cls << "& b) {\n";
  out << "  if (&a == &b) return true;\n";
  // Scalars before messages: cheap differences first.
  auto fields = byTag(d);
  std::stable_partition(fields.begin(), fields.end(),
                        [](auto* f) { return f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE; });
  for (const FieldDescriptor* f : fields) {
    if (f->containing_oneof() != nullptr) continue;
    const std::string n = accessorName(f->name());
    if (vt::isMapField(f)) {
      out << "  if (!sameMap(a." << n << "(), b." << n << "())) return false;\n";
    } else if (f->is_repeated()) {
      out << "  if (!sameList(a." << n << "(), b." << n << "())) return false;\n";
    } else {
      out << "  if (" << presence(f, "a") << " != " << presence(f, "b") << ") return false;\n";
      out << "  if (" << presence(f, "a") << " && !same(a." << n << "(), b." << n << "())) return false;\n";
    }
  }
  for (int i = 0; i < d->oneof_decl_count(); ++i) {
    const auto* oneof = d->oneof_decl(i);
    const std::string c = accessorName(oneof->name()) + "_case()";
    out << "  if (a." << c << " != b." << c << ") return false;\n";
    out << "  switch (static_cast<int>(a." << c << ")) {\n";
    for (int k = 0; k < oneof->field_count(); ++k) {
      const std::string n = accessorName(oneof->field(k)->name());
      out << "    case " << oneof->field(k)->number() << ": if (!same(a." << n << "(), b." << n
          << "())) return false; break;\n";
    }
    out << "    default: break;\n  }\n";
  }
  out << "  return sameUnknown(" << unknownOf(d, "a") << ", " << unknownOf(d, "b") << ");\n}\n\n";
}

void writeHash(std::ostream& out, const Descriptor* d) {
  const std::string cls = className(d);
  out << "uint64_t hashOf(const " << cls << "& m) {\n  uint64_t h = kHashSeed;\n";
  for (const FieldDescriptor* f : byTag(d)) {
    const std::string n = accessorName(f->name());
    const std::string tag = std::to_string(f->number());
    if (vt::isMapField(f)) {
      out << "  if (m." << n << "_size() > 0) h = mix(mix(h, " << tag << "), hashMap(m." << n << "()));\n";
    } else if (f->is_repeated()) {
      out << "  if (m." << n << "_size() > 0) h = mix(mix(h, " << tag << "), hashList(m." << n << "()));\n";
    } else {
      out << "  if (" << presence(f, "m") << ") h = mix(mix(h, " << tag << "), hashOf(m." << n << "()));\n";
    }
  }
  out << "  return mixUnknown(h, " << unknownOf(d, "m") << ");\n}\n\n";
}

std::string headerOf(const FileDescriptor* file) {
  std::string name = file->name();
  return name.substr(0, name.size() - 6) + ".pb.h";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: vt_walk_generator <out dir> <shards> <file.proto>...\n";
    return 2;
  }
  const std::string outDir = argv[1];
  const int shards = std::max(1, std::stoi(argv[2]));
  std::vector<const Descriptor*> types;
  std::set<const Descriptor*> seen;
  for (int i = 3; i < argc; ++i) {
    const FileDescriptor* file = google::protobuf::DescriptorPool::generated_pool()->FindFileByName(argv[i]);
    if (file == nullptr) {
      std::cerr << "unknown schema file " << argv[i] << "\n";
      return 1;
    }
    for (int k = 0; k < file->message_type_count(); ++k) collect(file->message_type(k), types, seen);
  }
  std::set<std::string> headers;
  for (const Descriptor* d : types) headers.insert(headerOf(d->file()));

  std::ofstream header(outDir + "/walks.h");
  header << "// Generated by vt_walk_generator: do not edit.\n#pragma once\n#include <cstdint>\n";
  for (const std::string& h : headers) header << "#include \"" << h << "\"\n";
  header << "\nnamespace vt::walk {\n\n";
  for (const Descriptor* d : types) {
    header << "bool same(const " << className(d) << "& a, const " << className(d) << "& b);\n";
    header << "uint64_t hashOf(const " << className(d) << "& m);\n";
  }
  header << "\n}  // namespace vt::walk\n\n#include \"gen/message/walk_support.h\"\n";

  for (int s = 0; s < shards; ++s) {
    std::ofstream out(outDir + "/walks_" + std::to_string(s) + ".cpp");
    out << "// Generated by vt_walk_generator: do not edit.\n#include \"walks.h\"\n\nnamespace vt::walk {\n\n";
    for (size_t i = s; i < types.size(); i += shards) {
      writeEquality(out, types[i]);
      writeHash(out, types[i]);
    }
    out << "}  // namespace vt::walk\n";
  }

  std::ofstream table(outDir + "/walk_table_fill.cpp");
  table << "// Generated by vt_walk_generator: do not edit.\n#include \"walks.h\"\n"
        << "#include \"gen/message/walk_table.h\"\n\nnamespace vt::walk {\n\n"
        << "void fillWalkTable(WalkTable& table) {\n";
  for (const Descriptor* d : types) table << "  table.add<" << className(d) << ">();\n";
  table << "}\n\n}  // namespace vt::walk\n";
  return 0;
}
