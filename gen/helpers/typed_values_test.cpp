#include "gen/helpers/typed_values.h"

#include <gtest/gtest.h>

#include "gen/helpers/proto_value.h"
#include "gen/schema.h"

namespace vt {
namespace {

const google::protobuf::FieldDescriptor* fieldOf(const google::protobuf::Message& m, const char* name) {
  return m.GetDescriptor()->FindFieldByName(name);
}

TEST(TypedValues, WrapsScalarsAndMessages) {
  vantrel::VtCanvasProps canvas;  // width: double
  canvas.set_width(2.5);
  auto withFlag = typedVtValueFromInputValue(canvas, fieldOf(canvas, "width"), true);
  ASSERT_TRUE(withFlag.ok());
  const auto& doubleValue = static_cast<const vantrel::VtDoubleValue&>(*withFlag.value());
  EXPECT_EQ(doubleValue.input_value(), 2.5);
  EXPECT_EQ(doubleValue.most_recent_input_value(), 2.5);
  auto withoutFlag = typedVtValueFromInputValue(canvas, fieldOf(canvas, "width"), false);
  EXPECT_FALSE(static_cast<const vantrel::VtDoubleValue&>(*withoutFlag.value()).has_most_recent_input_value());

  vantrel::VtIconButton button;  // legacy_fill_color: VtColor
  button.mutable_legacy_fill_color()->set_value(0xFF00FF00);
  auto color = typedVtValueFromInputValue(button, fieldOf(button, "legacy_fill_color"), true);
  ASSERT_TRUE(color.ok());
  const auto& colorValue = static_cast<const vantrel::VtColorValue&>(*color.value());
  EXPECT_EQ(colorValue.input_value().value(), 0xFF00FF00);
  EXPECT_EQ(colorValue.most_recent_input_value().value(), 0xFF00FF00);

  vantrel::VtText text;  // legacy_text_align: VtTextAlign
  text.set_legacy_text_align(static_cast<vantrel::VtTextAlign>(1));
  auto align = typedVtValueFromInputValue(text, fieldOf(text, "legacy_text_align"), false);
  ASSERT_TRUE(align.ok());
  EXPECT_EQ(align.value()->GetDescriptor(), vantrel::VtTextAlignValue::descriptor());
}

TEST(TypedValues, UnsupportedTypesFail) {
  vantrel::VtText text;  // legacy_color_val: int64
  const auto result = typedVtValueFromInputValue(text, fieldOf(text, "legacy_color_val"), false);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "Unsupported type for typed Vtvalues int64");
}

TEST(ProtoValueText, TextToFieldValue) {
  vantrel::VtRoutingSettings routing;
  auto set = deserializeProtoValue("True", routing, fieldOf(routing, "enable_routing"));
  ASSERT_TRUE(set.ok());
  EXPECT_TRUE(set.value());
  EXPECT_FALSE(routing.enable_routing());  // only "true" is true

  vantrel::VtCanvasProps canvas;
  EXPECT_TRUE(deserializeProtoValue(" 12.5 ", canvas, fieldOf(canvas, "width")).value());
  EXPECT_EQ(canvas.width(), 12.5);
  EXPECT_FALSE(deserializeProtoValue("wide", canvas, fieldOf(canvas, "width")).ok());

  vantrel::VtThemeWidgetInfo info;  // widget_hash: int32
  EXPECT_FALSE(deserializeProtoValue("12.5", info, fieldOf(info, "widget_hash")).value());
  EXPECT_TRUE(deserializeProtoValue("-42", info, fieldOf(info, "widget_hash")).value());
  EXPECT_EQ(info.widget_hash(), -42);
  EXPECT_FALSE(deserializeProtoValue("99999999999", info, fieldOf(info, "widget_hash")).value());

  vantrel::VtNode node;
  EXPECT_TRUE(deserializeProtoValue("Scaffold", node, fieldOf(node, "type")).value());
  EXPECT_EQ(node.type(), vantrel::Scaffold);
  EXPECT_FALSE(deserializeProtoValue("NoSuchWidget", node, fieldOf(node, "type")).value());
  EXPECT_FALSE(deserializeProtoValue("x", node, fieldOf(node, "children")).value());  // repeated
}

}  // namespace
}  // namespace vt
