#include "code_generation/utils/default_values.h"

#include <nlohmann/json.hpp>

#include "code_generation/utils/project_info.h"

namespace vt {
namespace {

using Type = vantrel::VtBaseDataType;

bool isStringLike(Type type) {
  return type == vantrel::String || type == vantrel::ImagePath || type == vantrel::VideoPath ||
         type == vantrel::AudioPath;
}

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

const vantrel::VtIdentifier& subTypeStruct(const vantrel::VtParameter& parameter) {
  const vantrel::VtDataTypeV2* type = &parameter.data_type();
  while (type->has_list_type()) type = &type->list_type();
  if (type->sub_type().has_data_struct_identifier()) return type->sub_type().data_struct_identifier();
  return parameter.legacy_data_struct_identifier();
}

const vantrel::VtIdentifier& subTypeEnum(const vantrel::VtParameter& parameter) {
  const vantrel::VtDataTypeV2* type = &parameter.data_type();
  while (type->has_list_type()) type = &type->list_type();
  if (type->sub_type().has_enum_identifier()) return type->sub_type().enum_identifier();
  return parameter.legacy_enum_identifier();
}

const vantrel::VtEnumElement* elementByKey(const vantrel::VtEnumDefinition& definition, const std::string& key) {
  for (const auto& element : definition.elements())
    if (element.identifier().key() == key) return &element;
  return nullptr;
}

std::string asText(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

vantrel::VtBaseDataType parameterBaseType(const vantrel::VtParameter& parameter) {
  if (!parameter.has_data_type()) return parameter.legacy_type();
  const vantrel::VtDataTypeV2* type = &parameter.data_type();
  while (type->has_list_type()) type = &type->list_type();
  return type->scalar_type();
}

bool parameterIsList(const vantrel::VtParameter& parameter) {
  if (!parameter.has_data_type()) return parameter.legacy_is_list();
  return parameter.data_type().has_list_type();
}

std::string escapeString(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\'': out += "\\'"; break;
      case '"': out += "\\\""; break;
      case '$': out += "\\$"; break;
      default: out += c;
    }
  }
  return out;
}

std::string formattedDoubleValue(const std::string& text) {
  const std::string value = trim(text);
  if (value.empty()) return "0.0";
  if (value.back() == '.') return value + "0";
  if (value.find_first_of(".eEnN") == std::string::npos) return value + ".0";
  return value;
}

const std::set<vantrel::VtBaseDataType>& canSpecifyValueTypes() {
  static const std::set<Type> types{vantrel::Integer,   vantrel::Double,    vantrel::String,
                                    vantrel::Color,     vantrel::Boolean,   vantrel::ImagePath,
                                    vantrel::VideoPath, vantrel::AudioPath, vantrel::MediaPath};
  return types;
}

const std::map<vantrel::VtBaseDataType, std::string>& kTypeDefaultMap() {
  static const std::map<Type, std::string> map{
      {vantrel::Integer, "0"},    {vantrel::Double, "0.0"},    {vantrel::String, "''"},
      {vantrel::Boolean, "false"}, {vantrel::ImagePath, "''"}, {vantrel::VideoPath, "''"},
      {vantrel::AudioPath, "''"},  {vantrel::MediaPath, "''"}};
  return map;
}

const std::map<vantrel::VtBaseDataType, std::string>& specifyValueDefaults() {
  static const std::map<Type, std::string> map{
      {vantrel::Integer, "0"},        {vantrel::Double, "0.0"},   {vantrel::String, ""},
      {vantrel::Color, "Colors.transparent"}, {vantrel::Boolean, "false"}, {vantrel::ImagePath, ""},
      {vantrel::VideoPath, ""},       {vantrel::AudioPath, ""},   {vantrel::MediaPath, ""}};
  return map;
}

bool canSpecifyValues(vantrel::VtBaseDataType type, bool allowDateTime, bool allowEnum) {
  return canSpecifyValueTypes().count(type) > 0 || (type == vantrel::DateTime && allowDateTime) ||
         (type == vantrel::Enum && allowEnum);
}

bool canHaveDefaultValue(const vantrel::VtParameter& parameter, bool allowDateTime, bool allowEnum, bool allowList) {
  if (parameterIsList(parameter) && !allowList) return false;
  return canSpecifyValues(parameterBaseType(parameter), allowDateTime, allowEnum);
}

std::optional<std::string> cleanSerializedDataStruct(const std::string& json, const vantrel::VtIdentifier& structId,
                                                     const ProjectInfo& index) {
  nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
  if (!object.is_object()) return std::nullopt;
  const vantrel::VtDataStruct* dataStruct = index.dataStructs().getDataStruct(&structId);
  if (dataStruct) {
    for (const auto& field : dataStruct->fields()) {
      const std::string& name = field.identifier().name();
      auto it = object.find(name);
      if (it == object.end()) continue;
      nlohmann::json& value = *it;
      const bool isList = parameterIsList(field);
      if (isList && !value.is_array() && value.is_string()) {
        value = nlohmann::json::parse(value.get<std::string>(), nullptr, false);
        if (value.is_discarded()) return std::nullopt;
      }
      const Type type = parameterBaseType(field);
      if (type == vantrel::DataStruct) {
        const vantrel::VtIdentifier& nested = subTypeStruct(field);
        if (isList && value.is_array()) {
          nlohmann::json items = nlohmann::json::array();
          for (const auto& item : value) {
            auto cleaned = cleanSerializedDataStruct(asText(item), nested, index);
            if (!cleaned) return std::nullopt;
            items.push_back(*cleaned);
          }
          value = items.dump();
        } else {
          auto cleaned = cleanSerializedDataStruct(asText(value), nested, index);
          if (!cleaned) return std::nullopt;
          value = *cleaned;
        }
      } else if (type == vantrel::Enum) {
        const vantrel::VtEnumDefinition* definition = index.enums().getEnum(&subTypeEnum(field));
        auto nameOf = [&](const nlohmann::json& key) -> nlohmann::json {
          const vantrel::VtEnumElement* element =
              definition && key.is_string() ? elementByKey(*definition, key.get<std::string>()) : nullptr;
          return element ? nlohmann::json(element->identifier().name()) : nlohmann::json();
        };
        if (isList && value.is_array()) {
          nlohmann::json names = nlohmann::json::array();
          for (const auto& key : value) names.push_back(nameOf(key));
          value = names.dump();
        } else {
          nlohmann::json name = nameOf(value);
          value = name.is_null() ? "" : name;
        }
      }
    }
  }
  return object.dump();
}

DefaultValueCode singleSerializedDefaultValueToCode(const std::string& text, const ProjectInfo& index,
                                                    const vantrel::VtParameter& parameter) {
  const Type type = parameterBaseType(parameter);
  if (isStringLike(type)) return {"'" + escapeString(text) + "'", ""};
  switch (type) {
    case vantrel::Boolean:
    case vantrel::Integer:
      return {text, ""};
    case vantrel::Double:
      return {formattedDoubleValue(text), ""};
    case vantrel::DocumentReference:
      if (trim(text).empty()) return {};
      return {"FirebaseFirestore.instance.doc('" + escapeString(text) + "')", ""};
    case vantrel::LatLng: {
      const auto comma = text.find(',');
      const std::string latitude = trim(text.substr(0, comma));
      const std::string longitude = comma == std::string::npos ? "0.0" : trim(text.substr(comma + 1));
      return {"LatLng(" + latitude + ", " + longitude + ")", ""};
    }
    case vantrel::Color:
      return {"Color(" + (text.empty() ? std::string("0") : text) + ")", ""};
    case vantrel::DateTime:
      return {"DateTime.fromMillisecondsSinceEpoch(" + text + ")", ""};
    case vantrel::JSON:
      return {"jsonDecode('" + escapeString(text) + "')", ""};
    case vantrel::DataStruct: {
      const vantrel::VtIdentifier& structId = subTypeStruct(parameter);
      auto name = index.dataStructs().getDataStructNameWithPrefix(index.dataStructs().getDataStruct(&structId));
      auto cleaned = cleanSerializedDataStruct(text, structId, index);
      if (!name || !cleaned || cleaned->empty()) return {};
      return {*name + ".fromSerializableMap(jsonDecode('" + escapeString(*cleaned) + "'))", ""};
    }
    case vantrel::Enum: {
      const vantrel::VtEnumDefinition* definition = index.enums().getEnum(&subTypeEnum(parameter));
      const vantrel::VtEnumElement* element = definition ? elementByKey(*definition, text) : nullptr;
      if (!element) return {};
      return {index.enums().getEnumsNameWithPrefix(*definition) + "." + element->identifier().name(), ""};
    }
    default:
      return {"", "Unsupported variable type: " + vantrel::VtBaseDataType_Name(type)};
  }
}

DefaultValueCode serializedDefaultValueToCode(const ProjectInfo& index, const vantrel::VtAppStateField& field) {
  const auto& texts = field.serialized_default_value();
  if (!parameterIsList(field.parameter())) {
    if (texts.empty()) return {};
    return singleSerializedDefaultValueToCode(texts[0], index, field.parameter());
  }
  std::string code = "[";
  bool first = true;
  for (const std::string& text : texts) {
    DefaultValueCode item = singleSerializedDefaultValueToCode(text, index, field.parameter());
    if (!item.ok()) return item;
    if (item.code.empty()) continue;
    if (!first) code += ", ";
    code += item.code;
    first = false;
  }
  return {code + "]", ""};
}

std::string getVtParameterDefaultValue(const ProjectInfo& index, const vantrel::VtParameter& parameter) {
  std::string code;
  if (parameterIsList(parameter)) {
    code = "[]";
  } else {
    const Type type = parameterBaseType(parameter);
    if (type == vantrel::Boolean) code = "false";
    else if (type == vantrel::Integer) code = "0";
    else if (type == vantrel::Double) code = "0.0";
    else if (isStringLike(type)) code = "''";
    else if (type == vantrel::Color) code = "Colors.transparent";
    else if (type == vantrel::DataStruct) {
      auto name = index.dataStructs().getDataStructNameWithPrefix(index.dataStructs().getDataStruct(&subTypeStruct(parameter)));
      if (name) code = *name + "()";
    }
  }
  return code.empty() ? "" : " = " + code;
}

DefaultValueCode getDefaultValue(const ProjectInfo& index, const vantrel::VtAppStateField& field) {
  if (field.serialized_default_value_size() > 0) {
    DefaultValueCode code = serializedDefaultValueToCode(index, field);
    if (!code.ok()) return code;
    if (!code.code.empty()) return {" = " + code.code, ""};
  }
  return {getVtParameterDefaultValue(index, field.parameter()), ""};
}

}  // namespace vt
