// The descriptor index and the option queries over it.

#include "gen/message/descriptor_index.h"

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include "gen/schema.h"

namespace {

TEST(DescriptorIndex, OptionQueriesOnKnownFields) {
  EXPECT_EQ(vt::getMigrationTag(vantrel::VtDim(), 1), 4);
  EXPECT_EQ(vt::getMigrationTag(vantrel::VtDim(), 4), std::nullopt);
  EXPECT_EQ(vt::getMigrationTag(vantrel::VtAppBar(), 2), 25);
  EXPECT_EQ(vt::getMigrationTag(vantrel::VtAppBar(), 25), std::nullopt);
  EXPECT_EQ(vt::getMigrationTag(vantrel::VtAppBar(), 9999), std::nullopt);

  EXPECT_TRUE(vt::shouldHideFromUserTag(vantrel::VtVariable(), 19));
  EXPECT_TRUE(vt::shouldHideFromUserTag(vantrel::VtProject(), 18));
  EXPECT_FALSE(vt::shouldHideFromUserTag(vantrel::VtProject(), 8));
  EXPECT_TRUE(vt::isFieldDeprecated(vantrel::VtProject(), 27));
  EXPECT_FALSE(vt::isFieldDeprecated(vantrel::VtProject(), 8));

  EXPECT_TRUE(vt::isTypedVtValue(vantrel::VtColorValue()));
  EXPECT_EQ(vt::getTypedValueInputValueTag(vantrel::VtColorValue()), 1);
  EXPECT_EQ(vt::getTypedValueVariableTag(vantrel::VtColorValue()), 2);
  EXPECT_FALSE(vt::isTypedVtValue(vantrel::VtColor()));
  EXPECT_EQ(vt::getTypedValueInputValueTag(vantrel::VtValue()), std::nullopt);
  EXPECT_EQ(vt::getTypedValueVariableTag(vantrel::VtValue()), std::nullopt);

  EXPECT_EQ(vt::getIdFieldTag(vantrel::VtApiGroup()), 2);
  EXPECT_EQ(vt::getIdFieldTag(vantrel::VtNode()), 1);
  EXPECT_EQ(vt::getIdFieldTag(vantrel::VtWidgetClass()), 0);
  // Types of other files are not indexed.
  EXPECT_EQ(vt::getIdFieldTag(common::LatLng()), std::nullopt);
  EXPECT_FALSE(vt::isTypedVtValue(common::LatLng()));
  EXPECT_EQ(vt::indexedDescriptor(common::LatLng()), nullptr);
}

TEST(DescriptorIndex, CoversEveryMessageOfTheFileOnce) {
  const vt::DescriptorIndex& index = vt::descriptorIndex();
  EXPECT_EQ(index.names().size(), index.all().size());
  EXPECT_EQ(index.all().size(), 795u);  // 685 top-level and 110 nested messages
  EXPECT_EQ(index.find("RecentlyDeleted"), vantrel::VtEditMetadata_RecentlyDeleted::descriptor());
  EXPECT_EQ(index.find("VtDim"), vantrel::VtDim::descriptor());
  EXPECT_EQ(index.find("LatLng"), nullptr);
  // Nested messages follow their top-level message.
  const auto& names = index.names();
  auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_EQ(at("RecentlyDeleted") > at("VtEditMetadata"), true);
  EXPECT_EQ(&vt::getProtoMessageToDescriptor(), &index.all());
}

TEST(DescriptorIndex, DuplicateNestedNameFailsTheBuild) {
  google::protobuf::FileDescriptorProto file;
  file.set_name("vantrel.proto");
  file.set_package("dup");
  auto* a = file.add_message_type();
  a->set_name("A");
  a->add_nested_type()->set_name("Inner");
  auto* b = file.add_message_type();
  b->set_name("B");
  b->add_nested_type()->set_name("Inner");
  google::protobuf::DescriptorPool pool;
  const google::protobuf::FileDescriptor* built = pool.BuildFile(file);
  ASSERT_NE(built, nullptr);
  auto index = vt::DescriptorIndex::build(*built);
  ASSERT_FALSE(index.ok());
  EXPECT_EQ(index.error().message, "Duplicate message name found in vantrel.proto: Inner");
  EXPECT_EQ(index.error().code, vt::MessageErrorCode::DuplicateName);
}

TEST(DescriptorIndex, FindTagAndDescribe) {
  EXPECT_EQ(vt::findTagByJsonName(*vantrel::VtDim::descriptor(), "percentOfScreenSizeValue"), 5);
  EXPECT_EQ(vt::findTagByJsonName(*vantrel::VtDim::descriptor(), "percent_of_screen_size_value"), std::nullopt);

  const vt::MessageDescription d = vt::describeMessage(*vantrel::VtPassedParameters::descriptor());
  EXPECT_EQ(d.fullName, "vantrel.VtPassedParameters");
  EXPECT_EQ(d.oneofs, std::vector<std::string>{"name"});
  std::vector<int> tags;
  for (const auto& f : d.fields) tags.push_back(f.tag);
  EXPECT_EQ(tags, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  const vt::FieldDescription& passes = d.fields[1];
  EXPECT_EQ(passes.jsonName, "parameterPasses");
  EXPECT_EQ(passes.kind, vt::FieldKind::Map);
  EXPECT_EQ(passes.keyType, "string");
  EXPECT_EQ(passes.valueType, "vantrel.VtParameterPass");
  EXPECT_EQ(passes.messageType, vantrel::VtParameterPass::descriptor());
  EXPECT_EQ(d.fields[3].defaultValue, "false");
  EXPECT_EQ(d.fields[0].oneof, "name");

  const vt::MessageDescription text = vt::describeMessage(*vantrel::VtText::descriptor());
  auto style = std::find_if(text.fields.begin(), text.fields.end(), [](const auto& f) { return f.tag == 8; });
  ASSERT_NE(style, text.fields.end());
  EXPECT_EQ(style->defaultValue, "THEME_STYLE_UNDEFINED");
  EXPECT_EQ(style->enumValues[1], (std::pair<std::string, int>{"DISPLAY_LARGE", 9}));
  EXPECT_EQ(style->enumType->FindValueByNumber(16)->name(), "BODY_LARGE");
  auto created = vt::newMessageOf(*passes.messageType);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetDescriptor(), vantrel::VtParameterPass::descriptor());
}

}  // namespace
