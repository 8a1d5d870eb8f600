#include "gen/services/proto_value_codec.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>
#include <string>

#include "gen/message_parse.h"
#include "gen/message/map_field.h"
#include "gen/services/service_messages.h"

namespace vt {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using project_update::ProtoValue;

// Reads a singular field (index < 0) or a repeated item of a scalar kind.
ProtoValue scalarValue(const Message& m, const FieldDescriptor* f, int index) {
  const Reflection* r = m.GetReflection();
  const bool rep = index >= 0;
  ProtoValue v;
  switch (f->type()) {
    case FieldDescriptor::TYPE_DOUBLE: v.set_double_value(rep ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f)); break;
    case FieldDescriptor::TYPE_FLOAT: v.set_float_value(rep ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f)); break;
    case FieldDescriptor::TYPE_INT64: v.set_int64_value(rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f)); break;
    case FieldDescriptor::TYPE_SINT64: v.set_sint64_value(rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f)); break;
    case FieldDescriptor::TYPE_SFIXED64: v.set_sfixed64_value(rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f)); break;
    case FieldDescriptor::TYPE_UINT64: v.set_uint64_value(rep ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f)); break;
    case FieldDescriptor::TYPE_FIXED64: v.set_fixed64_value(rep ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f)); break;
    case FieldDescriptor::TYPE_INT32: v.set_int32_value(rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f)); break;
    case FieldDescriptor::TYPE_SINT32: v.set_sint32_value(rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f)); break;
    case FieldDescriptor::TYPE_SFIXED32: v.set_sfixed32_value(rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f)); break;
    case FieldDescriptor::TYPE_UINT32: v.set_uint32_value(rep ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f)); break;
    case FieldDescriptor::TYPE_FIXED32: v.set_fixed32_value(rep ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f)); break;
    case FieldDescriptor::TYPE_BOOL: v.set_bool_value(rep ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f)); break;
    case FieldDescriptor::TYPE_STRING: v.set_string_value(rep ? r->GetRepeatedString(m, f, index) : r->GetString(m, f)); break;
    case FieldDescriptor::TYPE_BYTES: v.set_bytes_value(rep ? r->GetRepeatedString(m, f, index) : r->GetString(m, f)); break;
    case FieldDescriptor::TYPE_ENUM: v.set_enum_value(rep ? r->GetRepeatedEnumValue(m, f, index) : r->GetEnumValue(m, f)); break;
    case FieldDescriptor::TYPE_MESSAGE:
    case FieldDescriptor::TYPE_GROUP:
      v.set_serialized_proto((rep ? r->GetRepeatedMessage(m, f, index) : r->GetMessage(m, f)).SerializeAsString());
      break;
  }
  return v;
}

// The map key in text form: as the key's own text for strings, decimal for numbers.
std::string keyText(const Message& entry) {
  const FieldDescriptor* k = entry.GetDescriptor()->field(0);
  const Reflection* r = entry.GetReflection();
  switch (k->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING: return r->GetString(entry, k);
    case FieldDescriptor::CPPTYPE_INT32: return std::to_string(r->GetInt32(entry, k));
    case FieldDescriptor::CPPTYPE_INT64: return std::to_string(r->GetInt64(entry, k));
    case FieldDescriptor::CPPTYPE_UINT32: return std::to_string(r->GetUInt32(entry, k));
    case FieldDescriptor::CPPTYPE_UINT64: return std::to_string(r->GetUInt64(entry, k));
    case FieldDescriptor::CPPTYPE_BOOL: return r->GetBool(entry, k) ? "true" : "false";
    default: return {};
  }
}

Status misfit(const ProtoValue& v, const FieldDescriptor* f) {
  const auto* oneof = v.GetDescriptor()->FindOneofByName("value");
  const FieldDescriptor* set = v.GetReflection()->GetOneofFieldDescriptor(v, oneof);
  return Status::failure("Value " + (set ? set->name() : std::string("(none)")) + " does not fit field " +
                         f->containing_type()->name() + "." + f->name());
}

// Writes a decoded scalar or message into a singular field (index < 0) or
// appends it to a repeated one. Validates before writing.
Status putScalar(const ProtoValue& v, Message& m, const FieldDescriptor* f, bool append) {
  const Reflection* r = m.GetReflection();
  using V = ProtoValue;
  switch (f->type()) {
#define VT_PUT(TYPE, CASE, GETTER, SET, ADD)                       \
  case FieldDescriptor::TYPE:                                       \
    if (v.value_case() != V::CASE) return misfit(v, f);             \
    append ? r->ADD(&m, f, v.GETTER()) : r->SET(&m, f, v.GETTER()); \
    return {};
    VT_PUT(TYPE_DOUBLE, kDoubleValue, double_value, SetDouble, AddDouble)
    VT_PUT(TYPE_FLOAT, kFloatValue, float_value, SetFloat, AddFloat)
    VT_PUT(TYPE_INT64, kInt64Value, int64_value, SetInt64, AddInt64)
    VT_PUT(TYPE_SINT64, kSint64Value, sint64_value, SetInt64, AddInt64)
    VT_PUT(TYPE_SFIXED64, kSfixed64Value, sfixed64_value, SetInt64, AddInt64)
    VT_PUT(TYPE_UINT64, kUint64Value, uint64_value, SetUInt64, AddUInt64)
    VT_PUT(TYPE_FIXED64, kFixed64Value, fixed64_value, SetUInt64, AddUInt64)
    VT_PUT(TYPE_INT32, kInt32Value, int32_value, SetInt32, AddInt32)
    VT_PUT(TYPE_SINT32, kSint32Value, sint32_value, SetInt32, AddInt32)
    VT_PUT(TYPE_SFIXED32, kSfixed32Value, sfixed32_value, SetInt32, AddInt32)
    VT_PUT(TYPE_UINT32, kUint32Value, uint32_value, SetUInt32, AddUInt32)
    VT_PUT(TYPE_FIXED32, kFixed32Value, fixed32_value, SetUInt32, AddUInt32)
    VT_PUT(TYPE_BOOL, kBoolValue, bool_value, SetBool, AddBool)
    VT_PUT(TYPE_STRING, kStringValue, string_value, SetString, AddString)
    VT_PUT(TYPE_BYTES, kBytesValue, bytes_value, SetString, AddString)
#undef VT_PUT
    case FieldDescriptor::TYPE_ENUM: {
      if (v.value_case() != V::kEnumValue) return misfit(v, f);
      const auto* e = f->enum_type()->FindValueByNumber(v.enum_value());
      if (e == nullptr) {
        return Status::failure("Enum " + f->enum_type()->full_name() + " has no value " +
                               std::to_string(v.enum_value()) + " (field " + f->containing_type()->name() + "." +
                               f->name() + ")");
      }
      append ? r->AddEnum(&m, f, e) : r->SetEnum(&m, f, e);
      return {};
    }
    case FieldDescriptor::TYPE_MESSAGE:
    case FieldDescriptor::TYPE_GROUP: {
      if (v.value_case() != V::kSerializedProto) return misfit(v, f);
      std::unique_ptr<Message> parsed(r->GetMessageFactory()->GetPrototype(f->message_type())->New());
      if (!parseMessage(v.serialized_proto(), *parsed, kDefaultRecursionLimit)) {
        return Status::failure("Malformed " + f->message_type()->full_name() + " encoding in field " +
                               f->containing_type()->name() + "." + f->name());
      }
      if (append) r->AddAllocatedMessage(&m, f, parsed.release());
      else r->SetAllocatedMessage(&m, parsed.release(), f);
      return {};
    }
  }
  return misfit(v, f);
}

Status putKey(const std::string& text, Message& entry) {
  const FieldDescriptor* k = entry.GetDescriptor()->field(0);
  const Reflection* r = entry.GetReflection();
  try {
    size_t used = 0;
    switch (k->cpp_type()) {
      case FieldDescriptor::CPPTYPE_STRING: r->SetString(&entry, k, text); return {};
      case FieldDescriptor::CPPTYPE_BOOL:
        if (text != "true" && text != "false") break;
        r->SetBool(&entry, k, text == "true");
        return {};
      case FieldDescriptor::CPPTYPE_INT32: {
        const long long x = std::stoll(text, &used);
        if (used != text.size() || x < INT32_MIN || x > INT32_MAX) break;
        r->SetInt32(&entry, k, static_cast<int32_t>(x));
        return {};
      }
      case FieldDescriptor::CPPTYPE_INT64: {
        const long long x = std::stoll(text, &used);
        if (used != text.size()) break;
        r->SetInt64(&entry, k, x);
        return {};
      }
      case FieldDescriptor::CPPTYPE_UINT32: {
        const unsigned long long x = std::stoull(text, &used);
        if (used != text.size() || text[0] == '-' || x > UINT32_MAX) break;
        r->SetUInt32(&entry, k, static_cast<uint32_t>(x));
        return {};
      }
      case FieldDescriptor::CPPTYPE_UINT64: {
        const unsigned long long x = std::stoull(text, &used);
        if (used != text.size() || text[0] == '-') break;
        r->SetUInt64(&entry, k, x);
        return {};
      }
      default: break;
    }
  } catch (...) {
  }
  return Status::failure("Map key \"" + text + "\" does not fit " + entry.GetDescriptor()->full_name());
}

// Decodes a whole list or map into `scratch` (a fresh message of the same
// type), so that a failure leaves the target unchanged.
Status decodeRepeated(const ProtoValue& v, Message& scratch, const FieldDescriptor* f) {
  const Reflection* r = scratch.GetReflection();
  if (isMapField(f)) {
    if (v.value_case() != ProtoValue::kMapValue) return misfit(v, f);
    for (const auto& item : v.map_value().map_values()) {
      Message* entry = r->AddMessage(&scratch, f);
      if (Status s = putKey(item.key(), *entry); !s) return s;
      if (Status s = putScalar(item.value(), *entry, entry->GetDescriptor()->field(1), false); !s) return s;
    }
    return {};
  }
  if (v.value_case() != ProtoValue::kListValue) return misfit(v, f);
  for (const ProtoValue& item : v.list_value().list_values()) {
    if (Status s = putScalar(item, scratch, f, true); !s) return s;
  }
  return {};
}

std::unique_ptr<Message> scratchOf(const Message& m) { return std::unique_ptr<Message>(m.New()); }

}  // namespace

ProtoValue serializeProtoField(const Message& message, const FieldDescriptor* field) {
  if (!field->is_repeated()) return scalarValue(message, field, -1);
  const Reflection* r = message.GetReflection();
  const int n = r->FieldSize(message, field);
  ProtoValue v;
  if (isMapField(field)) {
    auto* map = v.mutable_map_value();
    for (int i = 0; i < n; ++i) {
      const Message& entry = r->GetRepeatedMessage(message, field, i);
      auto* item = map->add_map_values();
      item->set_key(keyText(entry));
      *item->mutable_value() = scalarValue(entry, entry.GetDescriptor()->field(1), -1);
    }
    return v;
  }
  auto* list = v.mutable_list_value();
  for (int i = 0; i < n; ++i) *list->add_list_values() = scalarValue(message, field, i);
  return v;
}

ProtoValue serializeProtoElement(const Message& message, const FieldDescriptor* field, int index) {
  return scalarValue(message, field, index);
}

Status deserializeProtoField(const ProtoValue& value, Message& message, const FieldDescriptor* field) {
  const Reflection* r = message.GetReflection();
  if (!field->is_repeated()) {
    // Check first on a scratch message, so that a failure changes nothing.
    auto scratch = scratchOf(message);
    if (Status s = putScalar(value, *scratch, field, false); !s) return s;
    r->ClearField(&message, field);
    r->SwapFields(scratch.get(), &message, {field});
    return {};
  }
  auto scratch = scratchOf(message);
  if (Status s = decodeRepeated(value, *scratch, field); !s) return s;
  r->ClearField(&message, field);
  r->SwapFields(scratch.get(), &message, {field});
  return {};
}

Status insertProtoElement(const ProtoValue& value, Message& message, const FieldDescriptor* field, int index) {
  const Reflection* r = message.GetReflection();
  const int n = r->FieldSize(message, field);
  if (!field->is_repeated() || index < 0 || index > n) {
    return Status::failure("No position " + std::to_string(index) + " in field " + field->name());
  }
  if (Status s = putScalar(value, message, field, true); !s) return s;
  for (int i = n; i > index; --i) r->SwapElements(&message, field, i, i - 1);
  return {};
}

Status replaceProtoElement(const ProtoValue& value, Message& message, const FieldDescriptor* field, int index) {
  const Reflection* r = message.GetReflection();
  const int n = field->is_repeated() ? r->FieldSize(message, field) : 0;
  if (!field->is_repeated() || index < 0 || index >= n) {
    return Status::failure("No item " + std::to_string(index) + " in field " + field->name());
  }
  if (Status s = putScalar(value, message, field, true); !s) return s;
  r->SwapElements(&message, field, index, n);
  r->RemoveLast(&message, field);
  return {};
}

}  // namespace vt
