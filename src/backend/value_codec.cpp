#include "backend/value_codec.h"

#include <QByteArray>
#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

namespace vt {

using nlohmann::json;

namespace {

constexpr int kMaxDepth = 64;

std::string toBase64(const std::string& raw) {
  return QByteArray::fromRawData(raw.data(), qsizetype(raw.size())).toBase64().toStdString();
}

bool fromBase64(const std::string& text, std::string& out) {
  auto result = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text), QByteArray::AbortOnBase64DecodingErrors);
  if (!result) return false;
  out = result.decoded.toStdString();
  return true;
}

json encodeDouble(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  return d;
}

BackendError bad(const std::string& what) {
  return makeError(ErrorCode::InvalidArgument, "Malformed value: " + what);
}

BackendResult<Value> decode(const json& j, int depth);

BackendResult<ValueArray> decodeArray(const json& j, int depth) {
  if (!j.is_array()) return bad("expected a list of values");
  ValueArray out;
  out.reserve(j.size());
  for (const auto& e : j) {
    auto v = decode(e, depth + 1);
    if (!v) return v.error();
    out.push_back(std::move(v).value());
  }
  return out;
}

BackendResult<Value> decode(const json& j, int depth) {
  if (depth > kMaxDepth) return bad("nested too deeply");
  if (!j.is_array() || j.empty() || !j[0].is_string()) return bad("expected [tag, ...]");
  const std::string tag = j[0].get<std::string>();
  const size_t n = j.size();
  auto arg = [&](size_t i) -> const json& { return j[i]; };
  if (tag == "n" && n == 1) return Value();
  if (tag == "b" && n == 2 && arg(1).is_boolean()) return Value(arg(1).get<bool>());
  if (tag == "i" && n == 2 && arg(1).is_number_integer()) {
    if (arg(1).is_number_unsigned() && arg(1).get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
      return bad("integer out of range");
    }
    return Value(arg(1).get<int64_t>());
  }
  if (tag == "d" && n == 2) {
    if (arg(1).is_number()) return Value(arg(1).get<double>());
    if (arg(1).is_string()) {
      const auto s = arg(1).get<std::string>();
      if (s == "NaN") return Value(std::nan(""));
      if (s == "Infinity") return Value(std::numeric_limits<double>::infinity());
      if (s == "-Infinity") return Value(-std::numeric_limits<double>::infinity());
    }
    return bad("bad double");
  }
  if (tag == "t" && n == 2 && arg(1).is_number_integer()) return Value(Timestamp{arg(1).get<int64_t>()});
  if (tag == "s" && n == 2 && arg(1).is_string()) return Value(arg(1).get<std::string>());
  if (tag == "y" && n == 2 && arg(1).is_string()) {
    std::string raw;
    if (!fromBase64(arg(1).get<std::string>(), raw)) return bad("bad base64 bytes");
    return Value(Bytes{std::move(raw)});
  }
  if (tag == "r" && n == 2 && arg(1).is_string()) return Value(Reference{arg(1).get<std::string>()});
  if (tag == "g" && n == 3 && arg(1).is_number() && arg(2).is_number()) {
    return Value(GeoPoint{arg(1).get<double>(), arg(2).get<double>()});
  }
  if (tag == "a" && n == 2) {
    auto a = decodeArray(arg(1), depth);
    if (!a) return a.error();
    return Value(std::move(a).value());
  }
  if (tag == "m" && n == 2 && arg(1).is_object()) {
    ValueMap m;
    for (auto it = arg(1).begin(); it != arg(1).end(); ++it) {
      auto v = decode(it.value(), depth + 1);
      if (!v) return v.error();
      m.emplace(it.key(), std::move(v).value());
    }
    return Value(std::move(m));
  }
  if (tag == "~st" && n == 1) return Value::serverTimestamp();
  if (tag == "~del" && n == 1) return Value::deleteField();
  if (tag == "~inc" && n == 2) {
    auto v = decode(arg(1), depth + 1);
    if (!v) return v.error();
    if (v->type() == ValueType::Integer) return Value::increment(v->asInteger());
    if (v->type() == ValueType::Double) return Value::increment(v->asDouble());
    return bad("increment needs a number");
  }
  if ((tag == "~au" || tag == "~ar") && n == 2) {
    auto a = decodeArray(arg(1), depth);
    if (!a) return a.error();
    return tag == "~au" ? Value::arrayUnion(std::move(a).value()) : Value::arrayRemove(std::move(a).value());
  }
  return bad("unknown tag or arity '" + tag + "'");
}

}  // namespace

json encodeValue(const Value& value) {
  switch (value.type()) {
    case ValueType::Null: return json::array({"n"});
    case ValueType::Bool: return json::array({"b", value.asBool()});
    case ValueType::Integer: return json::array({"i", value.asInteger()});
    case ValueType::Double: return json::array({"d", encodeDouble(value.asDouble())});
    case ValueType::Timestamp: return json::array({"t", value.asTimestamp().micros});
    case ValueType::String: return json::array({"s", value.asString()});
    case ValueType::Bytes: return json::array({"y", toBase64(value.asBytes().data)});
    case ValueType::Reference: return json::array({"r", value.asReference().path});
    case ValueType::GeoPoint: return json::array({"g", value.asGeoPoint().latitude, value.asGeoPoint().longitude});
    case ValueType::Array: {
      json a = json::array();
      for (const auto& v : value.asArray()) a.push_back(encodeValue(v));
      return json::array({"a", std::move(a)});
    }
    case ValueType::Map: return json::array({"m", encodeMap(value.asMap())});
    case ValueType::ServerTimestamp: return json::array({"~st"});
    case ValueType::DeleteField: return json::array({"~del"});
    case ValueType::Increment: {
      const auto& inc = value.asIncrement();
      return json::array({"~inc", inc.isDouble ? encodeValue(Value(inc.number)) : encodeValue(Value(inc.integer))});
    }
    case ValueType::ArrayUnion:
    case ValueType::ArrayRemove: {
      const auto& elements =
          value.type() == ValueType::ArrayUnion ? value.asArrayUnion().elements : value.asArrayRemove().elements;
      json a = json::array();
      for (const auto& v : elements) a.push_back(encodeValue(v));
      return json::array({value.type() == ValueType::ArrayUnion ? "~au" : "~ar", std::move(a)});
    }
  }
  return json::array({"n"});
}

BackendResult<Value> decodeValue(const json& j) { return decode(j, 0); }

json encodeMap(const ValueMap& map) {
  json o = json::object();
  for (const auto& [k, v] : map) o[k] = encodeValue(v);
  return o;
}

BackendResult<ValueMap> decodeMap(const json& j) {
  if (!j.is_object()) return bad("expected a map of fields");
  ValueMap m;
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto v = decode(it.value(), 1);
    if (!v) return v.error();
    m.emplace(it.key(), std::move(v).value());
  }
  return m;
}

std::string encodeDocument(const ValueMap& fields) {
  const auto bytes = json::to_cbor(encodeMap(fields));
  return std::string(bytes.begin(), bytes.end());
}

BackendResult<ValueMap> decodeDocument(const std::string& bytes) {
  json j = json::from_cbor(bytes, true, false);
  if (j.is_discarded()) return makeError(ErrorCode::DataLoss, "Stored document cannot be decoded");
  auto m = decodeMap(j);
  if (!m) return makeError(ErrorCode::DataLoss, "Stored document is damaged: " + m.error().message);
  return m;
}

std::string formatRfc3339(int64_t micros) {
  int64_t seconds = micros / 1000000;
  int64_t frac = micros % 1000000;
  if (frac < 0) {
    frac += 1000000;
    seconds -= 1;
  }
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  std::string out = buf;
  if (frac != 0) {
    char f[16];
    if (frac % 1000 == 0) std::snprintf(f, sizeof f, ".%03lld", static_cast<long long>(frac / 1000));
    else std::snprintf(f, sizeof f, ".%06lld", static_cast<long long>(frac));
    out += f;
  }
  return out + "Z";
}

json toPlainJson(const Value& value) {
  switch (value.type()) {
    case ValueType::Null: return nullptr;
    case ValueType::Bool: return value.asBool();
    case ValueType::Integer: return value.asInteger();
    case ValueType::Double: return encodeDouble(value.asDouble());
    case ValueType::Timestamp: return formatRfc3339(value.asTimestamp().micros);
    case ValueType::String: return value.asString();
    case ValueType::Bytes: return toBase64(value.asBytes().data);
    case ValueType::Reference: return json{{"path", value.asReference().path}};
    case ValueType::GeoPoint: return json{{"latitude", value.asGeoPoint().latitude}, {"longitude", value.asGeoPoint().longitude}};
    case ValueType::Array: {
      json a = json::array();
      for (const auto& v : value.asArray()) a.push_back(toPlainJson(v));
      return a;
    }
    case ValueType::Map: return toPlainJson(value.asMap());
    default: return nullptr;
  }
}

json toPlainJson(const ValueMap& map) {
  json o = json::object();
  for (const auto& [k, v] : map) o[k] = toPlainJson(v);
  return o;
}

Value fromPlainJson(const json& j) {
  switch (j.type()) {
    case json::value_t::boolean: return j.get<bool>();
    case json::value_t::number_integer: return j.get<int64_t>();
    case json::value_t::number_unsigned: {
      const auto u = j.get<uint64_t>();
      if (u > uint64_t(std::numeric_limits<int64_t>::max())) return double(u);
      return int64_t(u);
    }
    case json::value_t::number_float: return j.get<double>();
    case json::value_t::string: return j.get<std::string>();
    case json::value_t::array: {
      ValueArray a;
      for (const auto& e : j) a.push_back(fromPlainJson(e));
      return a;
    }
    case json::value_t::object: {
      ValueMap m;
      for (auto it = j.begin(); it != j.end(); ++it) m.emplace(it.key(), fromPlainJson(it.value()));
      return m;
    }
    default: return Value();
  }
}

}  // namespace vt
