#include "yaml_proto_partitioners/yaml_message.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>
#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/util/time_util.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "gen/message/message.h"
#include "yaml_proto_partitioners/yaml_emitter.h"

namespace vt {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

std::string messageToYaml(const Message& message) {
  nlohmann::ordered_json json = toNamedJsonValue(message);
  if (!json.is_object() || json.empty()) return {};
  const Descriptor* type = message.GetDescriptor();
  if (std::optional<int> idTag = getIdFieldTag(*type)) {
    const FieldDescriptor* idField = type->FindFieldByNumber(*idTag);
    if (idField != nullptr && json.contains(idField->json_name())) {
      nlohmann::ordered_json reordered = nlohmann::ordered_json::object();
      reordered[idField->json_name()] = json[idField->json_name()];
      for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != idField->json_name()) reordered[it.key()] = std::move(it.value());
      }
      json = std::move(reordered);
    }
  }
  return emitYaml(json);
}

namespace {

constexpr int kMaxDepth = 512;

std::string base64Decode(std::string_view in, bool& ok) {
  static const std::string kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int value = 0, bits = -8;
  ok = true;
  for (char c : in) {
    if (c == '=' || c == '\n' || c == ' ') continue;
    char d = c == '-' ? '+' : c == '_' ? '/' : c;
    size_t pos = kChars.find(d);
    if (pos == std::string::npos) {
      ok = false;
      return {};
    }
    value = (value << 6) + static_cast<int>(pos);
    bits += 6;
    if (bits >= 0) {
      out.push_back(static_cast<char>((value >> bits) & 0xFF));
      bits -= 8;
    }
  }
  return out;
}

class Reader {
 public:
  std::optional<std::string> error;

  void readMessage(const YamlNode& node, Message& message, int depth) {
    if (error) return;
    if (depth > kMaxDepth) return fail("Message nesting is too deep");
    if (node.isNull()) return;
    const Descriptor* type = message.GetDescriptor();
    if (type->full_name() == "google.protobuf.Timestamp") {
      if (node.kind != YamlNode::Kind::Scalar) return fail("Expected an RFC 3339 timestamp");
      google::protobuf::Timestamp ts;
      if (!google::protobuf::util::TimeUtil::FromString(node.text, &ts)) return fail("Invalid timestamp '" + node.text + "'");
      message.CopyFrom(ts);
      return;
    }
    if (node.kind != YamlNode::Kind::Mapping) return fail("Expected a mapping for " + type->name());
    const Reflection* reflection = message.GetReflection();
    for (size_t i = 0; i < node.keys.size() && !error; ++i) {
      const std::string& name = node.keys[i].text;
      const FieldDescriptor* field = nullptr;
      if (std::optional<int> tag = findTagByJsonName(*type, name)) field = type->FindFieldByNumber(*tag);
      if (field == nullptr) field = type->FindFieldByName(name);
      path_.push_back(name);
      if (field == nullptr) {
        fail("Unknown field name '" + name + "'");
        return;
      }
      const YamlNode& value = node.values[i];
      if (!value.isNull()) {
        if (isMapField(field)) {
          readMap(value, message, field, depth);
        } else if (field->is_repeated()) {
          if (value.kind != YamlNode::Kind::Sequence) {
            fail("Expected a list for field " + field->json_name());
          } else {
            for (size_t j = 0; j < value.values.size() && !error; ++j) {
              path_.push_back(std::to_string(j));
              readValue(value.values[j], message, field, depth, /*repeated=*/true);
              if (!error) path_.pop_back();
            }
          }
        } else {
          readValue(value, message, field, depth, false);
        }
      }
      if (!error) path_.pop_back();
    }
  }

  std::string fullText() const {
    std::string text(kYamlReadErrorPrefix);
    for (const std::string& step : path_) text += "[\"" + step + "\"]";
    return text + ". " + *error;
  }

 private:
  std::vector<std::string> path_;

  void fail(std::string reason) {
    if (!error) error = std::move(reason);
  }

  void readMap(const YamlNode& value, Message& message, const FieldDescriptor* field, int depth) {
    if (value.kind != YamlNode::Kind::Mapping) return fail("Expected a mapping for field " + field->json_name());
    Result<OrderedMapView> view = OrderedMapView::of(message, field);
    if (!view.ok()) return fail(view.error().message);
    const FieldDescriptor* valueField = view->valueField();
    for (size_t i = 0; i < value.keys.size() && !error; ++i) {
      path_.push_back(value.keys[i].text);
      Result<Message*> entry = view->putEntry(value.keys[i].text);
      if (!entry.ok()) {
        fail("Invalid map key '" + value.keys[i].text + "'");
        return;
      }
      if (!value.values[i].isNull() || valueField->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        readValue(value.values[i], **entry, valueField, depth, false);
      }
      if (!error) path_.pop_back();
    }
  }

  template <typename T>
  bool parseInteger(const YamlNode& node, T& out) {
    if (node.kind != YamlNode::Kind::Scalar) return false;
    std::string_view text = node.text;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec == std::errc() && ptr == text.data() + text.size() && !text.empty()) return true;
    // A whole number written as a float ("2.0", "1e3").
    char* end = nullptr;
    std::string copy(text);
    errno = 0;
    double d = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str() || *end != '\0' || errno != 0 || std::floor(d) != d) return false;
    if (d < static_cast<double>(std::numeric_limits<T>::lowest()) || d > static_cast<double>(std::numeric_limits<T>::max())) {
      return false;
    }
    out = static_cast<T>(d);
    return true;
  }

  bool parseDouble(const YamlNode& node, double& out) {
    if (node.kind != YamlNode::Kind::Scalar) return false;
    const std::string& t = node.text;
    if (t == "NaN" || t == ".nan" || t == ".NaN") return out = std::numeric_limits<double>::quiet_NaN(), true;
    if (t == "Infinity" || t == ".inf" || t == "+.inf") return out = std::numeric_limits<double>::infinity(), true;
    if (t == "-Infinity" || t == "-.inf") return out = -std::numeric_limits<double>::infinity(), true;
    if (t.empty()) return false;
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size();
  }

  void readValue(const YamlNode& node, Message& message, const FieldDescriptor* field, int depth, bool repeated) {
    const Reflection* r = message.GetReflection();
    auto wrongType = [&](const char* expected) {
      fail(std::string("Expected ") + expected + " for field " + field->json_name() + ", got '" +
           (node.kind == YamlNode::Kind::Scalar ? node.text : node.kind == YamlNode::Kind::Mapping ? "{...}" : "[...]") +
           "'");
    };
    switch (field->cpp_type()) {
      case FieldDescriptor::CPPTYPE_MESSAGE: {
        Message* sub = repeated ? r->AddMessage(&message, field) : r->MutableMessage(&message, field);
        readMessage(node, *sub, depth + 1);
        return;
      }
      case FieldDescriptor::CPPTYPE_INT32: {
        int32_t v;
        if (!parseInteger(node, v)) return wrongType("a 32-bit integer");
        repeated ? r->AddInt32(&message, field, v) : r->SetInt32(&message, field, v);
        return;
      }
      case FieldDescriptor::CPPTYPE_INT64: {
        int64_t v;
        if (!parseInteger(node, v)) return wrongType("a 64-bit integer");
        repeated ? r->AddInt64(&message, field, v) : r->SetInt64(&message, field, v);
        return;
      }
      case FieldDescriptor::CPPTYPE_UINT32: {
        uint32_t v;
        if (!parseInteger(node, v)) return wrongType("an unsigned 32-bit integer");
        repeated ? r->AddUInt32(&message, field, v) : r->SetUInt32(&message, field, v);
        return;
      }
      case FieldDescriptor::CPPTYPE_UINT64: {
        uint64_t v;
        if (!parseInteger(node, v)) return wrongType("an unsigned 64-bit integer");
        repeated ? r->AddUInt64(&message, field, v) : r->SetUInt64(&message, field, v);
        return;
      }
      case FieldDescriptor::CPPTYPE_DOUBLE:
      case FieldDescriptor::CPPTYPE_FLOAT: {
        double v;
        if (!parseDouble(node, v)) return wrongType("a number");
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE) {
          repeated ? r->AddDouble(&message, field, v) : r->SetDouble(&message, field, v);
        } else {
          repeated ? r->AddFloat(&message, field, static_cast<float>(v)) : r->SetFloat(&message, field, static_cast<float>(v));
        }
        return;
      }
      case FieldDescriptor::CPPTYPE_BOOL: {
        if (node.kind != YamlNode::Kind::Scalar || (node.text != "true" && node.text != "false")) return wrongType("true or false");
        const bool v = node.text == "true";
        repeated ? r->AddBool(&message, field, v) : r->SetBool(&message, field, v);
        return;
      }
      case FieldDescriptor::CPPTYPE_ENUM: {
        if (node.kind != YamlNode::Kind::Scalar) return wrongType("an enum value name");
        const auto* value = field->enum_type()->FindValueByName(node.text);
        if (value == nullptr) {
          int number;
          if (node.plain && parseInteger(node, number)) value = field->enum_type()->FindValueByNumber(number);
        }
        if (value == nullptr) {
          return fail("Invalid enum value " + node.text + " for enum type " + field->enum_type()->full_name());
        }
        repeated ? r->AddEnum(&message, field, value) : r->SetEnum(&message, field, value);
        return;
      }
      case FieldDescriptor::CPPTYPE_STRING: {
        if (node.kind != YamlNode::Kind::Scalar) return wrongType("a string");
        std::string v = node.text;
        if (field->type() == FieldDescriptor::TYPE_BYTES) {
          bool ok = false;
          v = base64Decode(node.text, ok);
          if (!ok) return wrongType("base64 text");
        }
        repeated ? r->AddString(&message, field, std::move(v)) : r->SetString(&message, field, std::move(v));
        return;
      }
    }
  }
};

}  // namespace

std::optional<std::string> readMessageFromYamlNode(const YamlNode& mapping, Message& message) {
  Reader reader;
  reader.readMessage(mapping, message, 0);
  if (reader.error) return reader.fullText();
  return std::nullopt;
}

std::optional<YamlReadError> readMessageFromYaml(std::string_view text, Message& message) {
  YamlParseResult parsed = parseYamlTree(text);
  if (parsed.error) return YamlReadError{YamlReadError::Kind::Syntax, parsed.error->message, parsed.error};
  if (!parsed.root || parsed.root->isNull()) return std::nullopt;
  if (parsed.root->kind != YamlNode::Kind::Mapping) {
    return YamlReadError{YamlReadError::Kind::NotAMapping, "The file must hold a YAML mapping", std::nullopt};
  }
  if (std::optional<std::string> error = readMessageFromYamlNode(*parsed.root, message)) {
    return YamlReadError{YamlReadError::Kind::Content, *error, std::nullopt};
  }
  return std::nullopt;
}

}  // namespace vt
