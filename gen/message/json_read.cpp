// Reading both text forms: nlohmann parses the text, then a walk over the
// type plans fills the message.

#include <google/protobuf/message.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gen/message/json_named.h"
#include "gen/message/json_numbered.h"
#include "gen/message/json_value.h"
#include "gen/message/json_text.h"
#include "gen/message/map_field.h"
#include "gen/message/message_plan.h"
#include "gen/message/ordered_map.h"

namespace vt {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using detail::FieldPlan;
using detail::MessagePlan;
using Json = nlohmann::ordered_json;

namespace {

// Why a value was refused; the reader adds the path.
struct Failure {
  MessageErrorCode code;
  std::string what;
};

class JsonReader {
 public:
  JsonReader(bool numbered, const JsonReadOptions& options) : numbered_(numbered), options_(options) {}

  Status read(const Json& json, Message& m) {
    if (!message(json, m, detail::planFor(m.GetDescriptor()), 1)) return error();
    return {};
  }

 private:
  struct Step {
    std::string_view key;
    int index = -1;
    std::string_view mapKey;
  };

  MessageError error() const {
    std::string path;
    for (const Step& s : path_) {
      if (!s.key.empty()) {
        if (!path.empty()) path += '.';
        path += s.key;
      }
      if (s.index >= 0) path += "[" + std::to_string(s.index) + "]";
      if (!s.mapKey.empty()) {
        path += '[';
        path += s.mapKey;
        path += ']';
      }
    }
    std::string text = failure_.what;
    if (!path.empty()) text += " at " + path;
    return MessageError{failure_.code, text, path};
  }

  bool fail(MessageErrorCode code, std::string what) {
    failure_ = {code, std::move(what)};
    return false;
  }

  const FieldPlan* lookup(const MessagePlan& plan, const std::string& key) const {
    if (!numbered_) return plan.findByName(key);
    int tag = 0;
    auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), tag);
    if (ec != std::errc() || p != key.data() + key.size()) return nullptr;
    return plan.findByNumber(tag);
  }

  bool message(const Json& json, Message& m, const MessagePlan& plan, int depth) {
    if (depth > options_.recursionLimit) {
      return fail(MessageErrorCode::TooDeep, "nesting deeper than " + std::to_string(options_.recursionLimit));
    }
    if (plan.isTimestamp && !numbered_) return timestamp(json, m, plan);
    if (!json.is_object()) return fail(MessageErrorCode::WrongType, "expected an object for " + plan.descriptor->full_name());
    for (auto it = json.begin(); it != json.end(); ++it) {
      const std::string& key = it.key();
      path_.push_back(Step{key, -1, {}});
      const FieldPlan* fp = lookup(plan, key);
      if (fp == nullptr) {
        if (!options_.ignoreUnknownFields) {
          return fail(MessageErrorCode::UnknownField,
                      "unknown field \"" + key + "\" in " + plan.descriptor->full_name());
        }
      } else if (!it.value().is_null() && !field(it.value(), m, *fp, depth)) {
        return false;
      }
      path_.pop_back();
    }
    return true;
  }

  bool field(const Json& json, Message& m, const FieldPlan& fp, int depth) {
    if (fp.isMap) return numbered_ ? numberedMap(json, m, fp, depth) : namedMap(json, m, fp, depth);
    if (fp.repeated) {
      if (!json.is_array()) return fail(MessageErrorCode::WrongType, "expected an array");
      int i = 0;
      for (const Json& element : json) {
        path_.back().index = i++;
        if (element.is_null()) return fail(MessageErrorCode::WrongType, "null element");
        if (!repeatedElement(element, m, fp, depth)) return false;
      }
      path_.back().index = -1;
      return true;
    }
    return singular(json, m, fp.field, fp.message, depth);
  }

  bool namedMap(const Json& json, Message& m, const FieldPlan& fp, int depth) {
    if (!json.is_object()) return fail(MessageErrorCode::WrongType, "expected an object for a map");
    OrderedMapView view = *OrderedMapView::of(m, fp.field);
    const MessagePlan& entryPlan = *fp.message;
    const FieldDescriptor* valueField = entryPlan.descriptor->FindFieldByNumber(2);
    const MessagePlan* valuePlan = entryPlan.fields[1].message;
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (it.value().is_null()) continue;
      path_.back().mapKey = it.key();
      Result<Message*> entry = view.putEntry(it.key());
      if (!entry.ok()) return fail(MessageErrorCode::WrongType, entry.error().message);
      if (!singular(it.value(), **entry, valueField, valuePlan, depth + 1)) return false;
    }
    path_.back().mapKey = {};
    return true;
  }

  bool numberedMap(const Json& json, Message& m, const FieldPlan& fp, int depth) {
    if (!json.is_array()) return fail(MessageErrorCode::WrongType, "expected an array for a map");
    OrderedMapView view = *OrderedMapView::of(m, fp.field);
    int i = 0;
    for (const Json& element : json) {
      path_.back().index = i++;
      std::unique_ptr<Message> entry(
          m.GetReflection()->GetMessageFactory()->GetPrototype(fp.message->descriptor)->New());
      if (!message(element, *entry, *fp.message, depth + 1)) return false;
      Result<Message*> target = view.putEntry(mapEntryKeyText(*entry));
      if (!target.ok()) return fail(MessageErrorCode::WrongType, target.error().message);
      (*target)->CopyFrom(*entry);
    }
    path_.back().index = -1;
    return true;
  }

  // ---- Scalars ----

  template <typename T>
  bool integer(const Json& json, T& out) {
    if (json.is_number_integer()) {
      if (json.is_number_unsigned()) {
        const uint64_t v = json.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return fail(MessageErrorCode::OutOfRange, "number out of range");
        out = static_cast<T>(v);
        return true;
      }
      const int64_t v = json.get<int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (v < 0) return fail(MessageErrorCode::OutOfRange, "number out of range");
        if (static_cast<uint64_t>(v) > std::numeric_limits<T>::max()) return fail(MessageErrorCode::OutOfRange, "number out of range");
      } else {
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
          return fail(MessageErrorCode::OutOfRange, "number out of range");
        }
      }
      out = static_cast<T>(v);
      return true;
    }
    if (json.is_number_float()) {
      const double d = json.get<double>();
      if (d != std::trunc(d)) return fail(MessageErrorCode::WrongType, "expected an integer");
      if (d < static_cast<double>(std::numeric_limits<T>::min()) || d >= std::pow(2.0, sizeof(T) * 8 - std::is_signed_v<T>)) {
        return fail(MessageErrorCode::OutOfRange, "number out of range");
      }
      out = static_cast<T>(d);
      return true;
    }
    if (json.is_string()) {
      const std::string& s = json.get_ref<const std::string&>();
      auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
      if (ec == std::errc::result_out_of_range) return fail(MessageErrorCode::OutOfRange, "number out of range");
      if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return fail(MessageErrorCode::WrongType, "expected an integer");
      return true;
    }
    return fail(MessageErrorCode::WrongType, "expected an integer");
  }

  // A number, or "NaN", "Infinity", "-Infinity", or a number's JSON text in a string; a
  // finite value too large for the field (a float: one that would round to infinity) is refused.
  bool floating(const Json& json, double& out, bool single) {
    bool special = false;
    if (json.is_number()) {
      out = json.get<double>();
    } else if (json.is_string()) {
      const std::string& s = json.get_ref<const std::string&>();
      special = true;
      if (s == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
      } else if (s == "Infinity") {
        out = std::numeric_limits<double>::infinity();
      } else if (s == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
      } else {
        special = false;
        const size_t digit = s.starts_with('-') ? 1 : 0;
        if (s.size() <= digit || s[digit] < '0' || s[digit] > '9') return fail(MessageErrorCode::WrongType, "expected a number");
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec == std::errc::result_out_of_range) return fail(MessageErrorCode::OutOfRange, "number out of range");
        if (ec != std::errc() || p != s.data() + s.size()) return fail(MessageErrorCode::WrongType, "expected a number");
      }
    } else {
      return fail(MessageErrorCode::WrongType, "expected a number");
    }
    if (special) return true;
    // (2 - 2^-24) * 2^127: the least value that a float rounds to infinity.
    constexpr double kFloatOverflow = 3.4028235677973366e38;
    if (!std::isfinite(out) || (single && std::fabs(out) >= kFloatOverflow)) {
      return fail(MessageErrorCode::OutOfRange, "number out of range");
    }
    return true;
  }

  // The enum number, or none when unknown and unknowns are ignored.
  bool enumNumber(const Json& json, const FieldDescriptor* f, std::optional<int>& out) {
    const auto* type = f->enum_type();
    const google::protobuf::EnumValueDescriptor* v = nullptr;
    std::string shown;
    if (json.is_string()) {
      shown = json.get<std::string>();
      v = type->FindValueByName(shown);
    } else if (json.is_number_integer()) {
      const int64_t n = json.get<int64_t>();
      shown = std::to_string(n);
      if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
        v = type->FindValueByNumber(static_cast<int>(n));
      }
    } else {
      return fail(MessageErrorCode::WrongType, "expected an enum name or number");
    }
    if (v == nullptr) {
      if (options_.ignoreUnknownFields) {
        out.reset();
        return true;
      }
      return fail(MessageErrorCode::UnknownEnumValue, "unknown value " + shown + " of " + type->full_name());
    }
    out = v->number();
    return true;
  }

  bool string(const Json& json, const FieldDescriptor* f, std::string& out) {
    if (!json.is_string()) return fail(MessageErrorCode::WrongType, "expected a string");
    if (f->type() == FieldDescriptor::TYPE_BYTES) {
      auto bytes = detail::base64Decode(json.get_ref<const std::string&>());
      if (!bytes) return fail(MessageErrorCode::WrongType, "invalid base64");
      out = std::move(*bytes);
    } else {
      out = json.get<std::string>();
    }
    return true;
  }

  bool singular(const Json& json, Message& m, const FieldDescriptor* f, const MessagePlan* sub, int depth) {
    const Reflection* r = m.GetReflection();
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32: {
        int32_t v;
        if (!integer(json, v)) return false;
        r->SetInt32(&m, f, v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_INT64: {
        int64_t v;
        if (!integer(json, v)) return false;
        r->SetInt64(&m, f, v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_UINT32: {
        uint32_t v;
        if (!integer(json, v)) return false;
        r->SetUInt32(&m, f, v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_UINT64: {
        uint64_t v;
        if (!integer(json, v)) return false;
        r->SetUInt64(&m, f, v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_DOUBLE: {
        double v;
        if (!floating(json, v, false)) return false;
        r->SetDouble(&m, f, v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_FLOAT: {
        double v;
        if (!floating(json, v, true)) return false;
        r->SetFloat(&m, f, static_cast<float>(v));
        return true;
      }
      case FieldDescriptor::CPPTYPE_BOOL:
        if (!json.is_boolean()) return fail(MessageErrorCode::WrongType, "expected true or false");
        r->SetBool(&m, f, json.get<bool>());
        return true;
      case FieldDescriptor::CPPTYPE_ENUM: {
        std::optional<int> v;
        if (!enumNumber(json, f, v)) return false;
        if (v) r->SetEnumValue(&m, f, *v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_STRING: {
        std::string v;
        if (!string(json, f, v)) return false;
        r->SetString(&m, f, std::move(v));
        return true;
      }
      case FieldDescriptor::CPPTYPE_MESSAGE:
        return message(json, *r->MutableMessage(&m, f), sub ? *sub : detail::planFor(f->message_type()), depth + 1);
    }
    return false;
  }

  bool repeatedElement(const Json& json, Message& m, const FieldPlan& fp, int depth) {
    const Reflection* r = m.GetReflection();
    const FieldDescriptor* f = fp.field;
    switch (fp.cppType) {
      case FieldDescriptor::CPPTYPE_INT32: {
        int32_t v;
        if (!integer(json, v)) return false;
        r->AddInt32(&m, f, v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_INT64: {
        int64_t v;
        if (!integer(json, v)) return false;
        r->AddInt64(&m, f, v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_UINT32: {
        uint32_t v;
        if (!integer(json, v)) return false;
        r->AddUInt32(&m, f, v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_UINT64: {
        uint64_t v;
        if (!integer(json, v)) return false;
        r->AddUInt64(&m, f, v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_DOUBLE: {
        double v;
        if (!floating(json, v, false)) return false;
        r->AddDouble(&m, f, v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_FLOAT: {
        double v;
        if (!floating(json, v, true)) return false;
        r->AddFloat(&m, f, static_cast<float>(v));
        return true;
      }
      case FieldDescriptor::CPPTYPE_BOOL:
        if (!json.is_boolean()) return fail(MessageErrorCode::WrongType, "expected true or false");
        r->AddBool(&m, f, json.get<bool>());
        return true;
      case FieldDescriptor::CPPTYPE_ENUM: {
        std::optional<int> v;
        if (!enumNumber(json, f, v)) return false;
        if (v) r->AddEnumValue(&m, f, *v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_STRING: {
        std::string v;
        if (!string(json, f, v)) return false;
        r->AddString(&m, f, std::move(v));
        return true;
      }
      case FieldDescriptor::CPPTYPE_MESSAGE: {
        Message* element = r->AddMessage(&m, f);
        return message(json, *element, *fp.message, depth + 1);
      }
    }
    return false;
  }

  bool timestamp(const Json& json, Message& m, const MessagePlan& plan) {
    if (!json.is_string()) return fail(MessageErrorCode::WrongType, "expected an RFC 3339 timestamp");
    int64_t seconds;
    int32_t nanos;
    if (!detail::parseTimestamp(json.get_ref<const std::string&>(), seconds, nanos)) {
      return fail(MessageErrorCode::Malformed, "invalid timestamp \"" + json.get<std::string>() + "\"");
    }
    const Reflection* r = m.GetReflection();
    r->SetInt64(&m, plan.descriptor->FindFieldByNumber(1), seconds);
    r->SetInt32(&m, plan.descriptor->FindFieldByNumber(2), nanos);
    return true;
  }

  bool numbered_;
  JsonReadOptions options_;
  std::vector<Step> path_;
  Failure failure_{MessageErrorCode::Malformed, ""};
};

// The JSON parser reads `-0` as the integer 0; the text is parsed with each `-0` number
// written `-0.0`, so that a double keeps its sign.
Json parseJson(std::string_view text) {
  std::string signedZeros;
  if (text.find("-0") != std::string_view::npos) {
    signedZeros.reserve(text.size() + 8);
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      signedZeros += c;
      if (inString) {
        if (c == '\\' && i + 1 < text.size()) signedZeros += text[++i];
        else if (c == '"') inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '0' &&
                 (i + 2 == text.size() || std::string_view(",]} \t\r\n").find(text[i + 2]) != std::string_view::npos)) {
        signedZeros += "0.0";
        ++i;
      }
    }
    text = signedZeros;
  }
  return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

Status readJson(std::string_view text, Message& message, const JsonReadOptions& options, bool numbered) {
  Json json = parseJson(text);
  if (json.is_discarded()) return MessageError{MessageErrorCode::Malformed, "not valid JSON", ""};
  return JsonReader(numbered, options).read(json, message);
}

}  // namespace

Status fromNamedJson(std::string_view json, Message& message, const JsonReadOptions& options) {
  return readJson(json, message, options, false);
}

Status fromNumberedJson(std::string_view json, Message& message, const JsonReadOptions& options) {
  return readJson(json, message, options, true);
}

Status fromNamedJsonValue(const Json& json, Message& message, const JsonReadOptions& options) {
  return JsonReader(false, options).read(json, message);
}

Status fromNumberedJsonValue(const Json& json, Message& message, const JsonReadOptions& options) {
  return JsonReader(true, options).read(json, message);
}

Json toNamedJsonValue(const Message& message) {
  Json json = parseJson(toNamedJson(message));
  return json.is_discarded() ? Json() : json;
}

Json toNumberedJsonValue(const Message& message) {
  Json json = parseJson(toNumberedJson(message));
  return json.is_discarded() ? Json() : json;
}

}  // namespace vt
