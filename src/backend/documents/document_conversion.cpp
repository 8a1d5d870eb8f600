#include "backend/documents/document_conversion.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>
#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/util/time_util.h>

#include <charconv>

#include "gen/message/map_field.h"
#include "gen/services/base64.h"
#include <cmath>
#include <limits>

namespace vt::documents {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

constexpr const char* kTimestampType = "google.protobuf.Timestamp";

// The stored key: the field's schema name.
const std::string& documentKey(const FieldDescriptor* f) { return schemaNameOf(f); }

bool isTimestamp(const Descriptor* type) { return type->full_name() == kTimestampType; }

int64_t timestampMicros(const Message& ts) {
  const Reflection* r = ts.GetReflection();
  const Descriptor* d = ts.GetDescriptor();
  return r->GetInt64(ts, d->FindFieldByNumber(1)) * 1'000'000 + r->GetInt32(ts, d->FindFieldByNumber(2)) / 1000;
}

void setTimestampMicros(Message& ts, int64_t micros) {
  const Reflection* r = ts.GetReflection();
  const Descriptor* d = ts.GetDescriptor();
  int64_t seconds = micros / 1'000'000;
  int64_t rest = micros % 1'000'000;
  if (rest < 0) {
    rest += 1'000'000;
    --seconds;
  }
  r->SetInt64(&ts, d->FindFieldByNumber(1), seconds);
  r->SetInt32(&ts, d->FindFieldByNumber(2), static_cast<int32_t>(rest * 1000));
}

// A map holding exactly the given keys.
bool hasExactKeys(const ValueMap& map, std::initializer_list<const char*> keys) {
  if (map.size() != keys.size()) return false;
  for (const char* k : keys)
    if (!map.count(k)) return false;
  return true;
}

// Maps that stand for database objects become those objects.
Value databaseObjectOrMap(ValueMap map) {
  if (hasExactKeys(map, {"latitude", "longitude"}) && map.at("latitude").isNumber() &&
      map.at("longitude").isNumber())
    return GeoPoint{map.at("latitude").asNumber(), map.at("longitude").asNumber()};
  if (hasExactKeys(map, {"path"}) && map.at("path").isString()) return Reference{map.at("path").asString()};
  return map;
}

ValueMap messageToMap(const Message& message);

std::optional<Value> singleValue(const Message& m, const FieldDescriptor* f, bool repeatedElement, int index) {
  const Reflection* r = m.GetReflection();
  const bool rep = f->is_repeated();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      return Value(int64_t{rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f)});
    case FieldDescriptor::CPPTYPE_UINT32:
      return Value(int64_t{rep ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f)});
    case FieldDescriptor::CPPTYPE_INT64: {
      const int64_t v = rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f);
      // The JSON form writes 64-bit integers as text; only singular ones turn back into numbers.
      if (repeatedElement) return Value(std::to_string(v));
      return Value(v);
    }
    case FieldDescriptor::CPPTYPE_UINT64: {
      const uint64_t v = rep ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f);
      if (repeatedElement || v > uint64_t(std::numeric_limits<int64_t>::max())) return Value(std::to_string(v));
      return Value(static_cast<int64_t>(v));
    }
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return Value(rep ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f));
    case FieldDescriptor::CPPTYPE_FLOAT:
      return Value(double{rep ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f)});
    case FieldDescriptor::CPPTYPE_BOOL:
      return Value(rep ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f));
    case FieldDescriptor::CPPTYPE_STRING: {
      std::string scratch;
      const std::string& s = rep ? r->GetRepeatedStringReference(m, f, index, &scratch)
                                 : r->GetStringReference(m, f, &scratch);
      // The JSON form writes bytes as base64 text, and so does the document.
      if (f->type() == FieldDescriptor::TYPE_BYTES) return Value(base64Encode(s));
      return Value(s);
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
      const int number = rep ? r->GetRepeatedEnumValue(m, f, index) : r->GetEnumValue(m, f);
      if (number == 0) return std::nullopt;
      const auto* value = f->enum_type()->FindValueByNumber(number);
      if (!value) return Value(int64_t{number});  // unknown number: the JSON form writes the number
      return Value(value->name());
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      const Message& sub = rep ? r->GetRepeatedMessage(m, f, index) : r->GetMessage(m, f);
      if (isTimestamp(sub.GetDescriptor())) return Value(Timestamp{timestampMicros(sub)});
      return databaseObjectOrMap(messageToMap(sub));
    }
  }
  return std::nullopt;
}

ValueMap messageToMap(const Message& message) {
  const Reflection* r = message.GetReflection();
  std::vector<const FieldDescriptor*> fields;
  r->ListFields(message, &fields);
  ValueMap out;
  for (const FieldDescriptor* f : fields) {
    if (isMapField(f)) {
      ValueMap map;
      const FieldDescriptor* valueField = f->message_type()->FindFieldByNumber(2);
      for (int i = 0; i < r->FieldSize(message, f); ++i) {
        const Message& entry = r->GetRepeatedMessage(message, f, i);
        const std::string key = mapEntryKeyText(entry);
        if (valueField->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
          const Message& v = entry.GetReflection()->GetMessage(entry, valueField);
          map[key] = isTimestamp(v.GetDescriptor()) ? Value(Timestamp{timestampMicros(v)})
                                                    : databaseObjectOrMap(messageToMap(v));
        } else {
          auto v = singleValue(entry, valueField, false, 0);
          map[key] = v ? *v : Value();
        }
      }
      out[documentKey(f)] = databaseObjectOrMap(std::move(map));
    } else if (f->is_repeated()) {
      ValueArray list;
      for (int i = 0; i < r->FieldSize(message, f); ++i) {
        auto v = singleValue(message, f, true, i);
        list.push_back(v ? *v : Value());
      }
      out[documentKey(f)] = std::move(list);
    } else if (auto v = singleValue(message, f, false, 0)) {
      out[documentKey(f)] = std::move(*v);
    }
  }
  return out;
}

// ---- Read direction ----

// Names the field and the kind of value, never the value: documents hold secrets
// (keys, access tokens) that must not reach error texts or logs.
std::string kindError(const FieldDescriptor* f, const Value& v) {
  return "Invalid value for field " + f->full_name() + ": a " + valueTypeName(v.type()) + " cannot fill a " +
         f->type_name() + " field";
}

std::optional<int64_t> integerOf(const Value& v) {
  if (v.type() == ValueType::Integer) return v.asInteger();
  if (v.type() == ValueType::Double) {
    const double d = v.asDouble();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) return static_cast<int64_t>(d);
    return std::nullopt;
  }
  if (v.type() == ValueType::String) {
    const std::string& s = v.asString();
    int64_t out = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return out;
  }
  return std::nullopt;
}

std::optional<double> doubleOf(const Value& v) {
  if (v.isNumber()) return v.asNumber();
  if (v.type() == ValueType::String) {
    const std::string& s = v.asString();
    if (s == "NaN") return std::nan("");
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    double out = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return out;
  }
  return std::nullopt;
}

struct Reader {
  int64_t nowMicros;

  std::optional<std::string> mergeMap(const ValueMap& doc, Message& m) const {
    const Descriptor* d = m.GetDescriptor();
    for (const auto& [key, value] : doc) {
      if (value.isNull()) continue;
      const FieldDescriptor* f = d->FindFieldByName(key);
      if (!f) f = d->FindFieldByCamelcaseName(key);
      if (!f) {
        for (int i = 0; i < d->field_count() && !f; ++i)
          if (d->field(i)->json_name() == key) f = d->field(i);
      }
      if (!f) continue;
      if (auto e = mergeField(value, m, f)) return e;
    }
    return std::nullopt;
  }

  // Database objects read as the maps of their JSON forms.
  static std::optional<ValueMap> asObjectMap(const Value& v) {
    if (v.isMap()) return v.asMap();
    if (v.type() == ValueType::Reference) return ValueMap{{"path", v.asReference().path}};
    if (v.type() == ValueType::GeoPoint)
      return ValueMap{{"latitude", v.asGeoPoint().latitude}, {"longitude", v.asGeoPoint().longitude}};
    return std::nullopt;
  }

  std::optional<std::string> mergeMessage(const Value& v, Message& sub, const FieldDescriptor* f) const {
    if (isTimestamp(sub.GetDescriptor())) {
      if (v.type() == ValueType::Timestamp) {
        setTimestampMicros(sub, v.asTimestamp().micros);
        return std::nullopt;
      }
      if (v.type() == ValueType::ServerTimestamp) {
        setTimestampMicros(sub, nowMicros);
        return std::nullopt;
      }
      if (v.isString()) {
        if (auto micros = parseTimestampText(v.asString())) {
          setTimestampMicros(sub, *micros);
          return std::nullopt;
        }
      }
      return kindError(f, v);
    }
    auto map = asObjectMap(v);
    if (!map) return kindError(f, v);
    return mergeMap(*map, sub);
  }

  std::optional<std::string> setScalar(const Value& v, Message& m, const FieldDescriptor* f, bool add) const {
    const Reflection* r = m.GetReflection();
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
      case FieldDescriptor::CPPTYPE_UINT32:
      case FieldDescriptor::CPPTYPE_INT64: {
        auto i = integerOf(v);
        if (!i) return kindError(f, v);
        if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT64)
          add ? r->AddInt64(&m, f, *i) : r->SetInt64(&m, f, *i);
        else if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT32)
          add ? r->AddInt32(&m, f, static_cast<int32_t>(*i)) : r->SetInt32(&m, f, static_cast<int32_t>(*i));
        else
          add ? r->AddUInt32(&m, f, static_cast<uint32_t>(*i)) : r->SetUInt32(&m, f, static_cast<uint32_t>(*i));
        return std::nullopt;
      }
      case FieldDescriptor::CPPTYPE_UINT64: {
        uint64_t out = 0;
        if (v.isString()) {
          const std::string& s = v.asString();
          const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
          if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return kindError(f, v);
        } else if (auto i = integerOf(v); i && *i >= 0) {
          out = static_cast<uint64_t>(*i);
        } else {
          return kindError(f, v);
        }
        add ? r->AddUInt64(&m, f, out) : r->SetUInt64(&m, f, out);
        return std::nullopt;
      }
      case FieldDescriptor::CPPTYPE_DOUBLE:
      case FieldDescriptor::CPPTYPE_FLOAT: {
        auto d = doubleOf(v);
        if (!d) return kindError(f, v);
        if (f->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE)
          add ? r->AddDouble(&m, f, *d) : r->SetDouble(&m, f, *d);
        else
          add ? r->AddFloat(&m, f, static_cast<float>(*d)) : r->SetFloat(&m, f, static_cast<float>(*d));
        return std::nullopt;
      }
      case FieldDescriptor::CPPTYPE_BOOL:
        if (v.type() != ValueType::Bool) return kindError(f, v);
        add ? r->AddBool(&m, f, v.asBool()) : r->SetBool(&m, f, v.asBool());
        return std::nullopt;
      case FieldDescriptor::CPPTYPE_STRING: {
        std::string text;
        if (f->type() == FieldDescriptor::TYPE_BYTES && v.isString()) {
          auto bytes = base64Decode(v.asString());
          if (!bytes) return kindError(f, v);
          text = std::move(*bytes);
        } else if (v.isString()) text = v.asString();
        else if (v.type() == ValueType::Bytes) text = v.asBytes().data;
        else if (v.type() == ValueType::Timestamp) text = timestampText(v.asTimestamp().micros);
        else return kindError(f, v);
        add ? r->AddString(&m, f, std::move(text)) : r->SetString(&m, f, std::move(text));
        return std::nullopt;
      }
      case FieldDescriptor::CPPTYPE_ENUM: {
        int number = 0;
        if (v.isString()) {
          const auto* ev = f->enum_type()->FindValueByName(v.asString());
          if (!ev) return std::nullopt;  // a value this schema does not know is skipped
          number = ev->number();
        } else if (auto i = integerOf(v)) {
          number = static_cast<int>(*i);
        } else {
          return kindError(f, v);
        }
        add ? r->AddEnumValue(&m, f, number) : r->SetEnumValue(&m, f, number);
        return std::nullopt;
      }
      case FieldDescriptor::CPPTYPE_MESSAGE: {
        Message* sub = add ? r->AddMessage(&m, f) : r->MutableMessage(&m, f);
        return mergeMessage(v, *sub, f);
      }
    }
    return kindError(f, v);
  }

  std::optional<std::string> mergeField(const Value& v, Message& m, const FieldDescriptor* f) const {
    const Reflection* r = m.GetReflection();
    if (isMapField(f)) {
      auto map = asObjectMap(v);
      if (!map) return kindError(f, v);
      const Descriptor* entryType = f->message_type();
      const FieldDescriptor* keyField = entryType->FindFieldByNumber(1);
      const FieldDescriptor* valueField = entryType->FindFieldByNumber(2);
      for (const auto& [key, item] : *map) {
        if (item.isNull()) continue;
        Message* entry = r->AddMessage(&m, f);
        if (auto e = setScalar(Value(key), *entry, keyField, false)) return e;
        if (auto e = setScalar(item, *entry, valueField, false)) return e;
      }
      return std::nullopt;
    }
    if (f->is_repeated()) {
      if (!v.isArray()) return kindError(f, v);
      for (const Value& item : v.asArray()) {
        if (item.isNull()) {
          // A null element (an enumeration's value 0 in the written form) reads as the default.
          if (f->cpp_type() == FieldDescriptor::CPPTYPE_ENUM) r->AddEnumValue(&m, f, 0);
          continue;
        }
        if (auto e = setScalar(item, m, f, true)) return e;
      }
      return std::nullopt;
    }
    return setScalar(v, m, f, false);
  }
};

}  // namespace

ValueMap toMap(const Message& message) { return messageToMap(message); }

std::optional<std::string> fromMap(const ValueMap& document, Message& message, int64_t nowMicros) {
  return Reader{nowMicros}.mergeMap(document, message);
}

std::string snakeCaseKey(std::string_view jsonName) {
  std::string out;
  for (char c : jsonName) {
    if (c >= 'A' && c <= 'Z') {
      out += '_';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  return out;
}

std::string timestampText(int64_t micros) {
  google::protobuf::Timestamp ts;
  setTimestampMicros(ts, micros);
  return google::protobuf::util::TimeUtil::ToString(ts);
}

std::optional<int64_t> parseTimestampText(std::string_view text) {
  google::protobuf::Timestamp ts;
  if (!google::protobuf::util::TimeUtil::FromString(std::string(text), &ts)) return std::nullopt;
  return timestampMicros(ts);
}

}  // namespace vt::documents
