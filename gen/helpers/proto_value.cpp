#include "gen/helpers/proto_value.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "gen/helpers/case_conversion.h"

namespace vt {
namespace {

// A decimal number as the generated app's language reads one: white space
// around it is ignored; "Infinity", "-Infinity" and "NaN" are numbers.
std::optional<double> parseDouble(std::string_view text) {
  text = trimWhitespace(text);
  if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.back())) || text.back() == '.')) {
    return std::nullopt;  // rejects "inf", "nan" and other spellings from_chars takes
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
  text = trimWhitespace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

Result<bool> deserializeProtoValue(std::string_view text, google::protobuf::Message& message,
                                   const google::protobuf::FieldDescriptor* field) {
  using google::protobuf::FieldDescriptor;
  if (field->is_repeated() || field->is_required()) return false;
  const auto* reflection = message.GetReflection();
  switch (field->type()) {
    case FieldDescriptor::TYPE_BOOL:
      reflection->SetBool(&message, field, text == "true");
      return true;
    case FieldDescriptor::TYPE_STRING:
      reflection->SetString(&message, field, std::string(text));
      return true;
    case FieldDescriptor::TYPE_DOUBLE:
    case FieldDescriptor::TYPE_FLOAT: {
      const auto value = parseDouble(text);
      if (!value) return MessageError{MessageErrorCode::Malformed, "Invalid double: " + std::string(text), ""};
      if (field->type() == FieldDescriptor::TYPE_DOUBLE) {
        reflection->SetDouble(&message, field, *value);
      } else {
        reflection->SetFloat(&message, field, static_cast<float>(*value));
      }
      return true;
    }
    case FieldDescriptor::TYPE_ENUM: {
      const auto* value = field->enum_type()->FindValueByName(std::string(text));
      if (value == nullptr) return false;
      reflection->SetEnum(&message, field, value);
      return true;
    }
    case FieldDescriptor::TYPE_INT32: {
      const auto value = parseInt32(text);
      if (!value) return false;
      reflection->SetInt32(&message, field, *value);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vt
