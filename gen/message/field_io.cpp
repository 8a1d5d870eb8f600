#include "gen/message/field_io.h"

#include <limits>

#include "gen/message/map_field.h"
#include "gen/message/ordered_map.h"

namespace vt::detail {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

MessageError unknownTagError(const Descriptor& type, int tag) {
  return MessageError{MessageErrorCode::UnknownTag, "unknown tag " + std::to_string(tag) + " in " + type.full_name(),
                      ""};
}

Result<const FieldDescriptor*> fieldByTag(const Descriptor& type, int tag) {
  const FieldDescriptor* f = type.FindFieldByNumber(tag);
  if (f == nullptr) return unknownTagError(type, tag);
  return f;
}

bool fieldPresent(const Message& message, const FieldDescriptor* field) {
  const Reflection* r = message.GetReflection();
  return field->is_repeated() ? r->FieldSize(message, field) > 0 : r->HasField(message, field);
}

FieldValue readSingular(const Message& m, const FieldDescriptor* f) {
  const Reflection* r = m.GetReflection();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      return r->GetInt32(m, f);
    case FieldDescriptor::CPPTYPE_INT64:
      return r->GetInt64(m, f);
    case FieldDescriptor::CPPTYPE_UINT32:
      return r->GetUInt32(m, f);
    case FieldDescriptor::CPPTYPE_UINT64:
      return r->GetUInt64(m, f);
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return r->GetDouble(m, f);
    case FieldDescriptor::CPPTYPE_FLOAT:
      return r->GetFloat(m, f);
    case FieldDescriptor::CPPTYPE_BOOL:
      return r->GetBool(m, f);
    case FieldDescriptor::CPPTYPE_ENUM:
      return EnumNumber{r->GetEnumValue(m, f)};
    case FieldDescriptor::CPPTYPE_STRING:
      return r->GetString(m, f);
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return FieldValue::copyOf(r->GetMessage(m, f));
  }
  return {};
}

namespace {

FieldValue readElement(const Message& m, const FieldDescriptor* f, int i) {
  const Reflection* r = m.GetReflection();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      return r->GetRepeatedInt32(m, f, i);
    case FieldDescriptor::CPPTYPE_INT64:
      return r->GetRepeatedInt64(m, f, i);
    case FieldDescriptor::CPPTYPE_UINT32:
      return r->GetRepeatedUInt32(m, f, i);
    case FieldDescriptor::CPPTYPE_UINT64:
      return r->GetRepeatedUInt64(m, f, i);
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return r->GetRepeatedDouble(m, f, i);
    case FieldDescriptor::CPPTYPE_FLOAT:
      return r->GetRepeatedFloat(m, f, i);
    case FieldDescriptor::CPPTYPE_BOOL:
      return r->GetRepeatedBool(m, f, i);
    case FieldDescriptor::CPPTYPE_ENUM:
      return EnumNumber{r->GetRepeatedEnumValue(m, f, i)};
    case FieldDescriptor::CPPTYPE_STRING:
      return r->GetRepeatedString(m, f, i);
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return FieldValue::copyOf(r->GetRepeatedMessage(m, f, i));
  }
  return {};
}

MessageError wrongType(const FieldDescriptor* f, const std::string& what) {
  return MessageError{MessageErrorCode::WrongType,
                      "field " + f->containing_type()->full_name() + "." + f->name() + " does not take " + what, ""};
}

const char* kindOf(const FieldValue& v) {
  static const char* names[] = {"none",   "a bool",   "an int32", "an int64",   "a uint32", "a uint64", "a float",
                                "a double", "a string", "an enum",  "a message", "a list",   "a map"};
  return names[v.variant().index()];
}

// The value as a signed 128-bit-safe pair: true and the number when `v` holds an integer.
bool integerOf(const FieldValue& v, long double& out) {
  return std::visit(
      [&](const auto& x) -> bool {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, uint32_t> ||
                      std::is_same_v<T, uint64_t>) {
          out = static_cast<long double>(x);
          return true;
        }
        return false;
      },
      v.variant());
}

template <typename T>
bool fits(long double n) {
  return n >= static_cast<long double>(std::numeric_limits<T>::min()) &&
         n <= static_cast<long double>(std::numeric_limits<T>::max());
}

template <typename T>
T integerAs(const FieldValue& v) {
  return std::visit(
      [](const auto& x) -> T {
        using U = std::decay_t<decltype(x)>;
        if constexpr (std::is_integral_v<U> && !std::is_same_v<U, bool>) return static_cast<T>(x);
        return T{};
      },
      v.variant());
}

double floatingOf(const FieldValue& v) {
  if (const double* d = v.getIf<double>()) return *d;
  return *v.getIf<float>();
}

}  // namespace

FieldValue readField(const Message& m, const FieldDescriptor* f) {
  if (!f->is_repeated()) return readSingular(m, f);
  const Reflection* r = m.GetReflection();
  const int n = r->FieldSize(m, f);
  if (isMapField(f)) {
    FieldMap map;
    const FieldDescriptor* value = f->message_type()->field(1);
    for (int i = 0; i < n; ++i) {
      const Message& entry = r->GetRepeatedMessage(m, f, i);
      map.emplace_back(mapEntryKeyText(entry), readSingular(entry, value));
    }
    return map;
  }
  FieldList list;
  list.reserve(n);
  for (int i = 0; i < n; ++i) list.push_back(readElement(m, f, i));
  return list;
}

Status checkElementValue(const FieldDescriptor* f, const FieldValue& v) {
  long double n = 0;
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
    case FieldDescriptor::CPPTYPE_INT64:
    case FieldDescriptor::CPPTYPE_UINT32:
    case FieldDescriptor::CPPTYPE_UINT64: {
      if (!integerOf(v, n)) return wrongType(f, kindOf(v));
      bool ok = false;
      switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
          ok = fits<int32_t>(n);
          break;
        case FieldDescriptor::CPPTYPE_INT64:
          ok = fits<int64_t>(n);
          break;
        case FieldDescriptor::CPPTYPE_UINT32:
          ok = fits<uint32_t>(n);
          break;
        default:
          ok = fits<uint64_t>(n);
      }
      if (!ok) {
        return MessageError{MessageErrorCode::OutOfRange, "number out of range for " + f->full_name(), ""};
      }
      return {};
    }
    case FieldDescriptor::CPPTYPE_DOUBLE:
    case FieldDescriptor::CPPTYPE_FLOAT:
      if (!v.is<double>() && !v.is<float>()) return wrongType(f, kindOf(v));
      return {};
    case FieldDescriptor::CPPTYPE_BOOL:
      if (!v.is<bool>()) return wrongType(f, kindOf(v));
      return {};
    case FieldDescriptor::CPPTYPE_STRING:
      if (!v.is<std::string>()) return wrongType(f, kindOf(v));
      return {};
    case FieldDescriptor::CPPTYPE_ENUM:
      if (!v.is<EnumNumber>()) return wrongType(f, kindOf(v));
      if (f->enum_type()->FindValueByNumber(v.as<EnumNumber>().number) == nullptr) {
        return MessageError{MessageErrorCode::UnknownEnumValue,
                            "unknown value " + std::to_string(v.as<EnumNumber>().number) + " of " +
                                f->enum_type()->full_name(),
                            ""};
      }
      return {};
    case FieldDescriptor::CPPTYPE_MESSAGE:
      if (v.message() == nullptr) return wrongType(f, kindOf(v));
      if (v.message()->GetDescriptor() != f->message_type()) {
        return wrongType(f, "a " + v.message()->GetDescriptor()->full_name());
      }
      return {};
  }
  return wrongType(f, kindOf(v));
}

Status checkFieldValue(const FieldDescriptor* f, const FieldValue& v) {
  if (!f->is_repeated()) return checkElementValue(f, v);
  if (isMapField(f)) {
    const FieldMap* map = v.getIf<FieldMap>();
    if (map == nullptr) return wrongType(f, kindOf(v));
    const FieldDescriptor* value = f->message_type()->field(1);
    for (const auto& [key, element] : *map) {
      if (Status s = checkElementValue(value, element); !s.ok()) return s;
    }
    return {};
  }
  const FieldList* list = v.getIf<FieldList>();
  if (list == nullptr) return wrongType(f, kindOf(v));
  for (const FieldValue& element : *list) {
    if (element.isNone()) return wrongType(f, "a null element");
    if (Status s = checkElementValue(f, element); !s.ok()) return s;
  }
  return {};
}

void writeElement(Message& m, const FieldDescriptor* f, const FieldValue& v) {
  const Reflection* r = m.GetReflection();
  const bool add = f->is_repeated();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      add ? r->AddInt32(&m, f, integerAs<int32_t>(v)) : r->SetInt32(&m, f, integerAs<int32_t>(v));
      return;
    case FieldDescriptor::CPPTYPE_INT64:
      add ? r->AddInt64(&m, f, integerAs<int64_t>(v)) : r->SetInt64(&m, f, integerAs<int64_t>(v));
      return;
    case FieldDescriptor::CPPTYPE_UINT32:
      add ? r->AddUInt32(&m, f, integerAs<uint32_t>(v)) : r->SetUInt32(&m, f, integerAs<uint32_t>(v));
      return;
    case FieldDescriptor::CPPTYPE_UINT64:
      add ? r->AddUInt64(&m, f, integerAs<uint64_t>(v)) : r->SetUInt64(&m, f, integerAs<uint64_t>(v));
      return;
    case FieldDescriptor::CPPTYPE_DOUBLE:
      add ? r->AddDouble(&m, f, floatingOf(v)) : r->SetDouble(&m, f, floatingOf(v));
      return;
    case FieldDescriptor::CPPTYPE_FLOAT:
      add ? r->AddFloat(&m, f, static_cast<float>(floatingOf(v)))
          : r->SetFloat(&m, f, static_cast<float>(floatingOf(v)));
      return;
    case FieldDescriptor::CPPTYPE_BOOL:
      add ? r->AddBool(&m, f, v.as<bool>()) : r->SetBool(&m, f, v.as<bool>());
      return;
    case FieldDescriptor::CPPTYPE_STRING:
      add ? r->AddString(&m, f, v.as<std::string>()) : r->SetString(&m, f, v.as<std::string>());
      return;
    case FieldDescriptor::CPPTYPE_ENUM:
      add ? r->AddEnumValue(&m, f, v.as<EnumNumber>().number) : r->SetEnumValue(&m, f, v.as<EnumNumber>().number);
      return;
    case FieldDescriptor::CPPTYPE_MESSAGE:
      (add ? r->AddMessage(&m, f) : r->MutableMessage(&m, f))->CopyFrom(*v.message());
      return;
  }
}

Status putMapValue(Message& m, const FieldDescriptor* f, std::string_view key, const FieldValue& v) {
  const FieldDescriptor* valueField = f->message_type()->field(1);
  if (Status s = checkElementValue(valueField, v); !s.ok()) return s;
  Result<OrderedMapView> view = OrderedMapView::of(m, f);
  if (!view.ok()) return view.error();
  Result<Message*> entry = view->putEntry(key);
  if (!entry.ok()) return entry.error();
  writeElement(**entry, valueField, v);
  return {};
}

void writeField(Message& m, const FieldDescriptor* f, const FieldValue& v) {
  const Reflection* r = m.GetReflection();
  if (!f->is_repeated()) {
    writeElement(m, f, v);
    return;
  }
  if (isMapField(f)) {
    r->ClearField(&m, f);
    for (const auto& [key, element] : v.as<FieldMap>()) (void)putMapValue(m, f, key, element);
    return;
  }
  r->ClearField(&m, f);
  for (const FieldValue& element : v.as<FieldList>()) writeElement(m, f, element);
}

}  // namespace vt::detail
