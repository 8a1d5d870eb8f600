#include "code_generation/utils/default_values.h"

#include <gtest/gtest.h>

#include "code_generation/utils/project_info.h"

namespace vt {
namespace {

vantrel::VtParameter parameterOf(vantrel::VtBaseDataType type, bool list = false) {
  vantrel::VtParameter parameter;
  if (list) parameter.mutable_data_type()->mutable_list_type()->set_scalar_type(type);
  else parameter.mutable_data_type()->set_scalar_type(type);
  return parameter;
}

vantrel::VtAppStateField fieldOf(vantrel::VtBaseDataType type, std::vector<std::string> texts, bool list = false) {
  vantrel::VtAppStateField field;
  *field.mutable_parameter() = parameterOf(type, list);
  for (auto& text : texts) field.add_serialized_default_value(text);
  return field;
}

// A project with an enum "Size" (small, large) and a struct "Box" with a size
// field and a list of sizes.
std::shared_ptr<vantrel::VtProject> schemaProject() {
  auto project = std::make_shared<vantrel::VtProject>();
  auto* schema = project->mutable_backend()->mutable_data_schema_config();
  auto* sizes = schema->add_enums();
  sizes->mutable_identifier()->set_name("Size");
  sizes->mutable_identifier()->set_key("sizeKey");
  for (auto [name, key] : {std::pair{"small", "s"}, std::pair{"large", "l"}}) {
    auto* element = sizes->add_elements();
    element->mutable_identifier()->set_name(name);
    element->mutable_identifier()->set_key(key);
  }
  auto* box = schema->add_data_structs();
  box->mutable_identifier()->set_name("box");
  box->mutable_identifier()->set_key("boxKey");
  auto* size = box->add_fields();
  size->mutable_identifier()->set_name("size");
  size->mutable_data_type()->set_scalar_type(vantrel::Enum);
  size->mutable_data_type()->mutable_sub_type()->mutable_enum_identifier()->set_key("sizeKey");
  auto* all = box->add_fields();
  all->mutable_identifier()->set_name("all");
  all->mutable_data_type()->mutable_list_type()->set_scalar_type(vantrel::Enum);
  all->mutable_data_type()->mutable_list_type()->mutable_sub_type()->mutable_enum_identifier()->set_key("sizeKey");
  return project;
}

TEST(DefaultValues, SingleValuesByType) {
  ProjectInfo index(schemaProject());
  struct Case {
    vantrel::VtBaseDataType type;
    std::string text, code;
  };
  const Case cases[] = {
      {vantrel::Double, "3", "3.0"},
      {vantrel::Double, "2.", "2.0"},
      {vantrel::Double, "1e5", "1e5"},
      {vantrel::Color, "", "Color(0)"},
      {vantrel::Color, "4294967295", "Color(4294967295)"},
      {vantrel::String, "it's $x\n", "'it\\'s \\$x\\n'"},
      {vantrel::Integer, "7", "7"},
      {vantrel::DocumentReference, "  ", ""},
      {vantrel::LatLng, "1.5, 2", "LatLng(1.5, 2)"},
      {vantrel::DateTime, "1000", "DateTime.fromMillisecondsSinceEpoch(1000)"},
      {vantrel::JSON, "{\"a\":1}", "jsonDecode('{\\\"a\\\":1}')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DefaultValueCode code = singleSerializedDefaultValueToCode(c.text, index, parameterOf(c.type));
    EXPECT_TRUE(code.ok());
    EXPECT_EQ(code.code, c.code);
  }
  const DefaultValueCode unsupported = singleSerializedDefaultValueToCode("x", index, parameterOf(vantrel::Action));
  EXPECT_EQ(unsupported.error, "Unsupported variable type: Action");
}

TEST(DefaultValues, EnumsAndStructsUseElementNames) {
  ProjectInfo index(schemaProject());
  vantrel::VtParameter size = parameterOf(vantrel::Enum);
  size.mutable_data_type()->mutable_sub_type()->mutable_enum_identifier()->set_key("sizeKey");
  EXPECT_EQ(singleSerializedDefaultValueToCode("l", index, size).code, "Size.large");
  EXPECT_EQ(singleSerializedDefaultValueToCode("missing", index, size).code, "");

  vantrel::VtParameter box = parameterOf(vantrel::DataStruct);
  box.mutable_data_type()->mutable_sub_type()->mutable_data_struct_identifier()->set_key("boxKey");
  EXPECT_EQ(singleSerializedDefaultValueToCode(R"({"size":"s","all":["l","x"]})", index, box).code,
            R"(BoxStruct.fromSerializableMap(jsonDecode('{\"all\":\"[\\\"large\\\",null]\",\"size\":\"small\"}')))");
  EXPECT_EQ(singleSerializedDefaultValueToCode("not json", index, box).code, "");
}

TEST(DefaultValues, FieldsAndFallbacks) {
  ProjectInfo index(schemaProject());
  EXPECT_EQ(getDefaultValue(index, fieldOf(vantrel::Integer, {"4"})).code, " = 4");
  EXPECT_EQ(getDefaultValue(index, fieldOf(vantrel::DocumentReference, {" "})).code, "");
  EXPECT_EQ(getDefaultValue(index, fieldOf(vantrel::String, {})).code, " = ''");
  EXPECT_EQ(getDefaultValue(index, fieldOf(vantrel::Integer, {"1", "2"}, true)).code, " = [1, 2]");
  EXPECT_EQ(getDefaultValue(index, fieldOf(vantrel::DocumentReference, {"", " "}, true)).code, " = []");
  EXPECT_EQ(getDefaultValue(index, fieldOf(vantrel::Color, {})).code, " = Colors.transparent");
  EXPECT_EQ(getDefaultValue(index, fieldOf(vantrel::DateTime, {})).code, "");
}

TEST(DefaultValues, WhichTypesTakeLiterals) {
  EXPECT_FALSE(canHaveDefaultValue(parameterOf(vantrel::Integer, true)));
  EXPECT_TRUE(canHaveDefaultValue(parameterOf(vantrel::Integer, true), false, false, true));
  EXPECT_FALSE(canHaveDefaultValue(parameterOf(vantrel::Enum)));
  EXPECT_TRUE(canHaveDefaultValue(parameterOf(vantrel::Enum), false, true));
  EXPECT_FALSE(canHaveDefaultValue(parameterOf(vantrel::DateTime)));
  EXPECT_TRUE(canHaveDefaultValue(parameterOf(vantrel::DateTime), true));
  EXPECT_EQ(kTypeDefaultMap().count(vantrel::Color), 0u);
  EXPECT_EQ(specifyValueDefaults().at(vantrel::Color), "Colors.transparent");
}

}  // namespace
}  // namespace vt
