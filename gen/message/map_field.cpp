#include "gen/message/map_field.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cctype>

namespace vt {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

std::string upperCamelOf(std::string_view fieldName) {
  std::string out;
  out.reserve(fieldName.size());
  bool upper = true;
  for (char c : fieldName) {
    if (c == '_') {
      upper = true;
      continue;
    }
    out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return out;
}

std::string jsonNameOf(std::string_view fieldName) {
  std::string out;
  out.reserve(fieldName.size());
  bool upper = false;
  for (char c : fieldName) {
    if (c == '_') {
      upper = true;
      continue;
    }
    out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return out;
}

const std::string& schemaNameOf(const FieldDescriptor* f) {
  return f->has_json_name() ? f->json_name() : f->name();
}

bool isMapField(const FieldDescriptor* f) {
  if (f == nullptr || !f->is_repeated() || f->message_type() == nullptr) return false;
  const Descriptor* d = f->message_type();
  if (d->containing_type() != f->containing_type() || d->field_count() != 2) return false;
  if (d->name() != upperCamelOf(f->name()) + "Entry") return false;
  const FieldDescriptor* key = d->field(0);
  const FieldDescriptor* value = d->field(1);
  return key->name() == "key" && key->number() == 1 && !key->is_repeated() && value->name() == "value" &&
         value->number() == 2 && !value->is_repeated() && key->message_type() == nullptr;
}

std::string mapEntryKeyText(const google::protobuf::Message& entry) {
  const FieldDescriptor* key = entry.GetDescriptor()->field(0);
  const auto* r = entry.GetReflection();
  switch (key->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING:
      return r->GetString(entry, key);
    case FieldDescriptor::CPPTYPE_INT32:
      return std::to_string(r->GetInt32(entry, key));
    case FieldDescriptor::CPPTYPE_INT64:
      return std::to_string(r->GetInt64(entry, key));
    case FieldDescriptor::CPPTYPE_UINT32:
      return std::to_string(r->GetUInt32(entry, key));
    case FieldDescriptor::CPPTYPE_UINT64:
      return std::to_string(r->GetUInt64(entry, key));
    case FieldDescriptor::CPPTYPE_BOOL:
      return r->GetBool(entry, key) ? "true" : "false";
    case FieldDescriptor::CPPTYPE_ENUM:
      return r->GetEnum(entry, key)->name();
    default:
      return {};
  }
}

}  // namespace vt
