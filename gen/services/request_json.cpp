#include "gen/services/request_json.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/util/time_util.h>

#include <cmath>
#include <limits>
#include <string>

#include "gen/services/base64.h"
#include "gen/message/map_field.h"
#include "gen/services/message_codec.h"

namespace vt {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using nlohmann::json;

constexpr const char* kTimestampName = "google.protobuf.Timestamp";

json doubleJson(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  return d;
}

json timestampJson(const Message& m) {
  google::protobuf::Timestamp ts;
  const Reflection* r = m.GetReflection();
  const Descriptor* d = m.GetDescriptor();
  ts.set_seconds(r->GetInt64(m, d->FindFieldByNumber(1)));
  ts.set_nanos(r->GetInt32(m, d->FindFieldByNumber(2)));
  return google::protobuf::util::TimeUtil::ToString(ts);
}

json messageJson(const Message& m);

json singularJson(const Message& m, const FieldDescriptor* f) {
  const Reflection* r = m.GetReflection();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: return r->GetInt32(m, f);
    case FieldDescriptor::CPPTYPE_INT64: return r->GetInt64(m, f);
    case FieldDescriptor::CPPTYPE_UINT32: return r->GetUInt32(m, f);
    case FieldDescriptor::CPPTYPE_UINT64: return r->GetUInt64(m, f);
    case FieldDescriptor::CPPTYPE_DOUBLE: return doubleJson(r->GetDouble(m, f));
    case FieldDescriptor::CPPTYPE_FLOAT: return doubleJson(r->GetFloat(m, f));
    case FieldDescriptor::CPPTYPE_BOOL: return r->GetBool(m, f);
    case FieldDescriptor::CPPTYPE_ENUM: return r->GetEnum(m, f)->name();
    case FieldDescriptor::CPPTYPE_STRING: {
      std::string s = r->GetString(m, f);
      return f->type() == FieldDescriptor::TYPE_BYTES ? json(base64Encode(s)) : json(std::move(s));
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: return messageJson(r->GetMessage(m, f));
  }
  return nullptr;
}

json elementJson(const Message& m, const FieldDescriptor* f, int i) {
  const Reflection* r = m.GetReflection();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: return r->GetRepeatedInt32(m, f, i);
    case FieldDescriptor::CPPTYPE_INT64: return r->GetRepeatedInt64(m, f, i);
    case FieldDescriptor::CPPTYPE_UINT32: return r->GetRepeatedUInt32(m, f, i);
    case FieldDescriptor::CPPTYPE_UINT64: return r->GetRepeatedUInt64(m, f, i);
    case FieldDescriptor::CPPTYPE_DOUBLE: return doubleJson(r->GetRepeatedDouble(m, f, i));
    case FieldDescriptor::CPPTYPE_FLOAT: return doubleJson(r->GetRepeatedFloat(m, f, i));
    case FieldDescriptor::CPPTYPE_BOOL: return r->GetRepeatedBool(m, f, i);
    case FieldDescriptor::CPPTYPE_ENUM: return r->GetRepeatedEnum(m, f, i)->name();
    case FieldDescriptor::CPPTYPE_STRING: {
      std::string s = r->GetRepeatedString(m, f, i);
      return f->type() == FieldDescriptor::TYPE_BYTES ? json(base64Encode(s)) : json(std::move(s));
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: return messageJson(r->GetRepeatedMessage(m, f, i));
  }
  return nullptr;
}

std::string mapKeyText(const Message& entry) {
  const json key = singularJson(entry, entry.GetDescriptor()->field(0));
  return key.is_string() ? key.get<std::string>() : key.dump();
}

json messageJson(const Message& m) {
  if (m.GetDescriptor()->full_name() == kTimestampName) return timestampJson(m);
  json out = json::object();
  const Descriptor* d = m.GetDescriptor();
  const Reflection* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (isMapField(f)) {
      const int n = r->FieldSize(m, f);
      if (n == 0) continue;
      json map = json::object();
      for (int j = 0; j < n; ++j) {
        const Message& entry = r->GetRepeatedMessage(m, f, j);
        map[mapKeyText(entry)] = singularJson(entry, entry.GetDescriptor()->field(1));
      }
      out[f->name()] = std::move(map);
    } else if (f->is_repeated()) {
      const int n = r->FieldSize(m, f);
      if (n == 0) continue;
      json list = json::array();
      for (int j = 0; j < n; ++j) list.push_back(elementJson(m, f, j));
      out[f->name()] = std::move(list);
    } else if (r->HasField(m, f)) {
      out[f->name()] = singularJson(m, f);
    }
  }
  return out;
}

// Reading a JSON map into a message.

std::string where(const FieldDescriptor* f) { return f->containing_type()->name() + "." + f->name(); }

Status wrongKind(const FieldDescriptor* f, const char* expected) {
  return Status::failure("Field " + where(f) + " expects " + expected);
}

template <typename T>
bool integerFrom(const json& v, T& out) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
      out = static_cast<T>(u);
      return true;
    }
    const auto s = v.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
      if (s < 0) return false;
      if (static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
    } else {
      if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max()) return false;
    }
    out = static_cast<T>(s);
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::trunc(d) != d || d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d > static_cast<double>(std::numeric_limits<T>::max())) {
      return false;
    }
    out = static_cast<T>(d);
    return true;
  }
  if (v.is_string()) {
    // 64-bit integers may come as decimal text.
    const std::string s = v.get<std::string>();
    if (s.empty()) return false;
    try {
      size_t used = 0;
      if constexpr (std::is_unsigned_v<T>) {
        if (s[0] == '-') return false;
        const unsigned long long u = std::stoull(s, &used);
        if (used != s.size() || u > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(u);
      } else {
        const long long x = std::stoll(s, &used);
        if (used != s.size() || x < std::numeric_limits<T>::min() || x > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(x);
      }
      return true;
    } catch (...) {
      return false;
    }
  }
  return false;
}

bool doubleFrom(const json& v, double& out) {
  if (v.is_number()) {
    out = v.get<double>();
    return true;
  }
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (s == "NaN") out = std::numeric_limits<double>::quiet_NaN();
    else if (s == "Infinity") out = std::numeric_limits<double>::infinity();
    else if (s == "-Infinity") out = -std::numeric_limits<double>::infinity();
    else return false;
    return true;
  }
  return false;
}

Status fillMessage(const json& map, Message& m);

// Sets a singular field (`repeated` false) or appends an element.
Status putValue(Message& m, const FieldDescriptor* f, const json& v, bool repeated) {
  const Reflection* r = m.GetReflection();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: {
      std::int32_t x = 0;
      if (!integerFrom(v, x)) return wrongKind(f, "a 32-bit integer");
      repeated ? r->AddInt32(&m, f, x) : r->SetInt32(&m, f, x);
      return {};
    }
    case FieldDescriptor::CPPTYPE_INT64: {
      std::int64_t x = 0;
      if (!integerFrom(v, x)) return wrongKind(f, "a 64-bit integer");
      repeated ? r->AddInt64(&m, f, x) : r->SetInt64(&m, f, x);
      return {};
    }
    case FieldDescriptor::CPPTYPE_UINT32: {
      std::uint32_t x = 0;
      if (!integerFrom(v, x)) return wrongKind(f, "an unsigned 32-bit integer");
      repeated ? r->AddUInt32(&m, f, x) : r->SetUInt32(&m, f, x);
      return {};
    }
    case FieldDescriptor::CPPTYPE_UINT64: {
      std::uint64_t x = 0;
      if (!integerFrom(v, x)) return wrongKind(f, "an unsigned 64-bit integer");
      repeated ? r->AddUInt64(&m, f, x) : r->SetUInt64(&m, f, x);
      return {};
    }
    case FieldDescriptor::CPPTYPE_DOUBLE:
    case FieldDescriptor::CPPTYPE_FLOAT: {
      double x = 0;
      if (!doubleFrom(v, x)) return wrongKind(f, "a number");
      if (f->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE) {
        repeated ? r->AddDouble(&m, f, x) : r->SetDouble(&m, f, x);
      } else {
        repeated ? r->AddFloat(&m, f, static_cast<float>(x)) : r->SetFloat(&m, f, static_cast<float>(x));
      }
      return {};
    }
    case FieldDescriptor::CPPTYPE_BOOL:
      if (!v.is_boolean()) return wrongKind(f, "true or false");
      repeated ? r->AddBool(&m, f, v.get<bool>()) : r->SetBool(&m, f, v.get<bool>());
      return {};
    case FieldDescriptor::CPPTYPE_ENUM: {
      const google::protobuf::EnumValueDescriptor* e = nullptr;
      if (v.is_string()) {
        e = f->enum_type()->FindValueByName(v.get<std::string>());
      } else if (v.is_number_integer()) {
        std::int32_t n = 0;
        if (integerFrom(v, n)) e = f->enum_type()->FindValueByNumber(n);
      }
      if (e == nullptr) return wrongKind(f, ("a member of " + f->enum_type()->name()).c_str());
      repeated ? r->AddEnum(&m, f, e) : r->SetEnum(&m, f, e);
      return {};
    }
    case FieldDescriptor::CPPTYPE_STRING: {
      if (!v.is_string()) return wrongKind(f, "text");
      std::string s = v.get<std::string>();
      if (f->type() == FieldDescriptor::TYPE_BYTES) {
        auto bytes = base64Decode(s);
        if (!bytes) return wrongKind(f, "base64 text");
        s = std::move(*bytes);
      }
      repeated ? r->AddString(&m, f, std::move(s)) : r->SetString(&m, f, std::move(s));
      return {};
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      Message* child = repeated ? r->AddMessage(&m, f) : r->MutableMessage(&m, f);
      if (f->message_type()->full_name() == kTimestampName) {
        google::protobuf::Timestamp ts;
        if (!v.is_string() || !google::protobuf::util::TimeUtil::FromString(v.get<std::string>(), &ts)) {
          return wrongKind(f, "RFC 3339 time text");
        }
        const Reflection* cr = child->GetReflection();
        cr->SetInt64(child, child->GetDescriptor()->FindFieldByNumber(1), ts.seconds());
        cr->SetInt32(child, child->GetDescriptor()->FindFieldByNumber(2), ts.nanos());
        return {};
      }
      if (!v.is_object()) return wrongKind(f, "a map");
      return fillMessage(v, *child);
    }
  }
  return {};
}

Status putMap(Message& m, const FieldDescriptor* f, const json& v) {
  if (!v.is_object()) return wrongKind(f, "a map");
  const Reflection* r = m.GetReflection();
  r->ClearField(&m, f);
  for (const auto& [key, value] : v.items()) {
    if (value.is_null()) continue;
    Message* entry = r->AddMessage(&m, f);
    const FieldDescriptor* keyField = entry->GetDescriptor()->field(0);
    json keyJson = key;
    if (keyField->cpp_type() == FieldDescriptor::CPPTYPE_BOOL) {
      if (key != "true" && key != "false") return wrongKind(f, "true or false as keys");
      keyJson = key == "true";
    }
    if (Status s = putValue(*entry, keyField, keyJson, false); !s) return s;
    if (Status s = putValue(*entry, entry->GetDescriptor()->field(1), value, false); !s) return s;
  }
  return {};
}

Status fillMessage(const json& map, Message& m) {
  if (!map.is_object()) return Status::failure(m.GetDescriptor()->name() + " expects a map");
  const Descriptor* d = m.GetDescriptor();
  for (const auto& [key, value] : map.items()) {
    const FieldDescriptor* f = d->FindFieldByName(key);
    if (f == nullptr) f = d->FindFieldByCamelcaseName(key);
    if (f == nullptr || value.is_null()) continue;
    Status s;
    if (isMapField(f)) {
      s = putMap(m, f, value);
    } else if (f->is_repeated()) {
      if (!value.is_array()) return wrongKind(f, "a list");
      m.GetReflection()->ClearField(&m, f);
      for (const json& item : value) {
        if (s = putValue(m, f, item, true); !s) break;
      }
    } else {
      s = putValue(m, f, value, false);
    }
    if (!s) return s;
  }
  return {};
}

}  // namespace

json asJson(const Message& message) { return messageJson(message); }

Status asProto(const json& map, Message& message) { return fillMessage(map, message); }

json requestData(const Message& message, RequestEncoding encoding) {
  if (encoding == RequestEncoding::Binary) return json{{"request", serializedBufferString(message)}};
  return asJson(message);
}

}  // namespace vt
