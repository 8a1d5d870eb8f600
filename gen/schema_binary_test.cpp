// Binary behaviour of the schema: presence, closed enums, oneofs, declaration
// order, ordered map entries and deep nesting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/message_parse.h"
#include "gen/schema.h"

namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

std::string hex(const std::string& s) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

TEST(SchemaBinary, ZeroIsPresentAndWritten) {
  vantrel::VtIntegerValue zero;
  zero.set_input_value(0);
  EXPECT_TRUE(zero.has_input_value());
  EXPECT_EQ(hex(zero.SerializeAsString()), "08 00");
  EXPECT_NE(zero.SerializeAsString(), vantrel::VtIntegerValue().SerializeAsString());
  zero.clear_input_value();
  EXPECT_EQ(zero.SerializeAsString(), "");
}

TEST(SchemaBinary, UndeclaredEnumNumberIsKeptAfterKnownFields) {
  vantrel::VtText text;
  ASSERT_TRUE(vt::parseMessage(bytes({0x40, 0x63, 0x1a, 0x01, 0x78}), text));
  EXPECT_FALSE(text.has_theme_style());
  EXPECT_EQ(text.font_family(), "x");
  EXPECT_EQ(hex(text.SerializeAsString()), "1a 01 78 40 63");
}

TEST(SchemaBinary, ActionEncoding) {
  vantrel::VtAction action;
  action.mutable_wait_action()->set_duration_millis(1000);
  action.set_key("abcdefgh");
  action.set_non_blocking(false);
  EXPECT_EQ(hex(action.SerializeAsString()),
            "fa 01 03 08 e8 07 aa 02 08 61 62 63 64 65 66 67 68 80 05 00");
}

TEST(SchemaBinary, OneofMembersExcludeEachOther) {
  vantrel::VtDoubleValue value;
  value.set_input_value(2.5);
  value.set_most_recent_input_value(2.5);
  value.mutable_variable();
  EXPECT_FALSE(value.has_input_value());
  EXPECT_EQ(value.value_case(), vantrel::VtDoubleValue::kVariable);
  EXPECT_TRUE(value.has_most_recent_input_value());  // not a member of the oneof
  value.clear_variable();
  EXPECT_EQ(value.value_case(), vantrel::VtDoubleValue::VALUE_NOT_SET);

  vantrel::VtWidgetProperties props;
  props.mutable_container();
  props.mutable_text()->set_font_family("Inter");
  EXPECT_FALSE(props.has_container());
  EXPECT_EQ(props.props_case(), vantrel::VtWidgetProperties::kText);

  // On the wire, the member read last wins.
  vantrel::VtWidgetProperties both;
  vantrel::VtWidgetProperties first;
  first.mutable_container();
  vantrel::VtWidgetProperties second;
  second.mutable_text();
  ASSERT_TRUE(vt::parseMessage(first.SerializeAsString() + second.SerializeAsString(), both));
  EXPECT_EQ(both.props_case(), vantrel::VtWidgetProperties::kText);
}

std::vector<std::string> valueNames(const google::protobuf::EnumDescriptor* e) {
  std::vector<std::string> names;
  for (int i = 0; i < e->value_count(); ++i) names.push_back(e->value(i)->name());
  return names;
}

TEST(SchemaBinary, EnumsKeepDeclarationOrder) {
  const auto baseTypes = valueNames(vantrel::VtBaseDataType_descriptor());
  ASSERT_GE(baseTypes.size(), 3u);
  EXPECT_EQ(baseTypes[0], "DATA_TYPE_UNDEFINED");
  EXPECT_EQ(baseTypes[1], "WidgetProperty");  // number 11, declared second
  EXPECT_EQ(baseTypes[2], "Integer");

  const auto updateTypes = valueNames(vantrel::VtLocalStateUpdate_UpdateType_descriptor());
  EXPECT_EQ(updateTypes, (std::vector<std::string>{"UPDATE_TYPE_UNDEFINED", "APPLICATION", "CONTAINING_PAGE",
                                                   "WIDGET", "NONE"}));

  const auto* triggers = vantrel::VtActionTriggerType_descriptor();
  bool outOfOrder = false;
  for (int i = 1; i < triggers->value_count(); ++i)
    outOfOrder |= triggers->value(i)->number() < triggers->value(i - 1)->number();
  EXPECT_TRUE(outOfOrder);
}

TEST(SchemaBinary, MapEntriesKeepInsertionOrder) {
  vantrel::VtPassedParameters params;
  for (const char* key : {"zeta", "alpha", "mid"}) {
    auto* entry = params.add_parameter_passes();
    entry->set_key(key);
    entry->mutable_value();
  }
  vantrel::VtPassedParameters read;
  ASSERT_TRUE(vt::parseMessage(params.SerializeAsString(), read));
  ASSERT_EQ(read.parameter_passes_size(), 3);
  EXPECT_EQ(read.parameter_passes(0).key(), "zeta");
  EXPECT_EQ(read.parameter_passes(1).key(), "alpha");
  EXPECT_EQ(read.parameter_passes(2).key(), "mid");
  EXPECT_EQ(read.SerializeAsString(), params.SerializeAsString());
}

TEST(SchemaBinary, DeepChainParsesAndWritesBack) {
  vantrel::VtActionNode root;
  vantrel::VtActionNode* node = &root;
  for (int i = 0; i < 300; ++i) {
    node->set_key("k" + std::to_string(i));
    node = node->mutable_follow_up_action();
  }
  const std::string encoded = root.SerializeAsString();

  vantrel::VtActionNode read;
  ASSERT_TRUE(vt::parseMessage(encoded, read));
  EXPECT_EQ(read.SerializeAsString(), encoded);

  // The runtime's default limit would refuse it; a small limit fails cleanly.
  EXPECT_FALSE(vt::parseMessage(encoded, read, 100));
  EXPECT_EQ(read.ByteSizeLong(), 0u);
}

TEST(SchemaBinary, MalformedInputFails) {
  vantrel::VtNode node;
  EXPECT_FALSE(vt::parseMessage(bytes({0x00}), node));              // tag zero
  EXPECT_FALSE(vt::parseMessage(bytes({0x0a, 0x05, 0x61}), node));  // truncated string
  EXPECT_TRUE(vt::parseMessage("", node));
}

}  // namespace
