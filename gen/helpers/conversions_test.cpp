#include "gen/helpers/conversions.h"

#include <gtest/gtest.h>

#include "gen/helpers/enum_display.h"

namespace vt {
namespace {

TEST(Colors, Arithmetic) {
  const std::uint32_t grey = 0xFF808080;
  EXPECT_EQ(darken(grey, 10), 0xFF737373u);    // 115
  EXPECT_EQ(brighten(grey), 0xFF8D8D8Du);      // 141
  EXPECT_EQ(brighten(grey, 0), grey);
  EXPECT_EQ(brighten(0x80123456, 100), 0x80FFFFFFu);
  EXPECT_EQ(darken(0x80123456, 100), 0x80000000u);
  EXPECT_EQ(ifBright(0xFFFFFFFF, 0xFF000001), 0xFF000001u);
  EXPECT_EQ(ifBright(0xFF000000, 0xFF000001), 0xFFFFFFFFu);
  EXPECT_EQ(toVtColor(0xFF123456).value(), 0xFF123456);
}

TEST(Colors, ValuesAndDisplay) {
  const vantrel::VtValue literal = colorVtValue(toVtColor(0xFF000000));
  EXPECT_TRUE(hasColorSet(literal));
  EXPECT_TRUE(isColorValueSet(literal));
  EXPECT_EQ(toDisplayColor(literal)->value(), 0xFF000000);
  EXPECT_EQ(toDisplayColor(vantrel::VtValue()), std::nullopt);

  vantrel::VtValue text;
  text.mutable_input_value()->set_serialized_value("12.5");
  EXPECT_EQ(doubleDisplayValue(text), 12.5);
  text.mutable_input_value()->set_serialized_value("abc");
  EXPECT_EQ(doubleDisplayValue(text), std::nullopt);
}

TEST(Layout, RadiusPaddingDims) {
  vantrel::VtBorderRadius radius;
  radius.set_type(vantrel::VtBorderRadius::VT_BORDER_RADIUS_ONLY);
  for (auto* v : {radius.mutable_top_left_value(), radius.mutable_top_right_value(), radius.mutable_bottom_left_value(),
                  radius.mutable_bottom_right_value()}) {
    v->set_input_value(8);
  }
  EXPECT_TRUE(isConsistentNoVariables(radius));
  radius.mutable_top_left_value()->mutable_variable();
  EXPECT_FALSE(isConsistentNoVariables(radius));
  radius.set_type(vantrel::VtBorderRadius::VT_BORDER_RADIUS_ALL);
  EXPECT_TRUE(isConsistentNoVariables(radius));

  vantrel::VtPadding padding;
  padding.set_type(vantrel::VtPadding::VT_PADDING_SYMMETRIC);
  padding.mutable_horizontal_value()->set_input_value(5);  // not read
  EXPECT_TRUE(isEmpty(padding));
  padding.mutable_top_value()->mutable_variable();
  EXPECT_FALSE(isEmpty(padding));
  EXPECT_TRUE(isEmptyNoVariables(padding));
  EXPECT_TRUE(hasVariable(padding));
  vantrel::VtPadding all;
  all.set_type(vantrel::VtPadding::VT_PADDING_ALL);
  all.mutable_all_value()->set_input_value(12);
  EXPECT_EQ(verticalPaddingNoVariables(all), 24);
  all.mutable_all_value()->set_input_value(std::nan(""));
  EXPECT_FALSE(isEmpty(all));

  vantrel::VtDim percent;
  percent.mutable_percent_of_screen_size_value()->set_input_value(50);
  EXPECT_EQ(scalarValue(percent, 800), 400);
  vantrel::VtDim containing;
  containing.mutable_percent_of_containing_widget_value()->set_input_value(50);
  EXPECT_EQ(scalarValue(containing, 800), std::nullopt);
  EXPECT_EQ(scalarValue(containing, 800, 200.0), 100);
  EXPECT_FALSE(hasValidInputValue(containing));
  vantrel::VtDim infinite;
  infinite.mutable_pixels_value()->set_input_value(-INFINITY);
  EXPECT_TRUE(isInfinite(infinite));
}

TEST(Layout, WidgetPropertiesAndForms) {
  vantrel::VtWidgetProperties properties;
  EXPECT_EQ(&getWidgetProperties(properties), &properties);
  properties.mutable_button();
  EXPECT_EQ(&getWidgetProperties(properties), &properties.button());
  EXPECT_TRUE(maybeGetFieldWithName(properties, "iconButton").has_value());
  EXPECT_FALSE(maybeGetFieldWithName(properties, "icon_button").has_value());

  vantrel::VtForm form;
  auto* validation = form.add_validations();
  validation->mutable_node_key_ref()->set_key("field");
  validation->mutable_component_node_path()->add_key_path()->set_key("c1");
  validation->mutable_text();
  EXPECT_EQ(getValidation(form, "field", {"c1"}, vantrel::VtFormFieldValidation::kText), validation);
  EXPECT_EQ(getValidation(form, "field", {}, vantrel::VtFormFieldValidation::kText), nullptr);
  EXPECT_EQ(getValidation(form, "field", {"c1"}, vantrel::VtFormFieldValidation::kPinCode), nullptr);
}

TEST(Layout, OverlayRectangles) {
  const OverlayRect rect = overlayRect(10, 20, -5, 30);
  EXPECT_EQ(rect.width, 0);
  EXPECT_TRUE(overlayContains(true, rect, 10, 50));  // edges included
  EXPECT_FALSE(overlayContains(true, rect, 10.5, 25));
  EXPECT_FALSE(overlayContains(false, overlayRect(0, 0, 100, 100), 50, 50));
}

TEST(EnumDisplay, DefaultsAndSpecialRows) {
  EXPECT_EQ(skipAlignProp(vantrel::VtProjectWalkthroughStep::SKIP_ALIGNMENT_UNSET), "Alignment.bottomRight");
  EXPECT_EQ(skipAlignProp(vantrel::VtProjectWalkthroughStep::top_center), "Alignment.topCenter");
  EXPECT_EQ(textGradientDirectionProp(vantrel::VtTextGradient::DIRECTION_UNDEFINED), "GradientDirection.rtl");
  EXPECT_EQ(styleProp(vantrel::VtGoogleMap::MAP_STYLE_UNDEFINED), "GoogleMapStyle.standard");
  EXPECT_EQ(typeProp(vantrel::VtGoogleMap::MAP_TYPE_UNDEFINED), "MapType.normal");
  EXPECT_EQ(styleProp(vantrel::VtStaticMap::MAP_STYLE_UNDEFINED), "mapbox.MapBoxStyle.Light");
  EXPECT_EQ(styleProp(vantrel::VtStaticMap::Satellite), "mapbox.MapBoxStyle.Satellite_V9");
  EXPECT_EQ(styleProp(vantrel::VtStaticMap::Detailed_Satellite), "mapbox.MapBoxStyle.Satellite_Street_V11");
  EXPECT_EQ(resolutionProp(vantrel::VtMuxBroadcast::RESOLUTION_UNDEFINED), "Resolution.RESOLUTION_720");
  EXPECT_EQ(curveName(vantrel::CURVE_UNDEFINED), "Ease In");
  EXPECT_EQ(curveName(vantrel::BOUNCE_OUT), "Bounce");
}

}  // namespace
}  // namespace vt
