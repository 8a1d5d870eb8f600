#pragma once
// Pure conversions between the project's style messages and plain values:
// colour arithmetic on 32-bit ARGB, layout-property tests, dimensions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gen/schema.h"

namespace vt {

// Colours as 32-bit ARGB, alpha in the top byte.
std::uint32_t darken(std::uint32_t argb, int percent);
std::uint32_t brighten(std::uint32_t argb, int percent = 10);
// WCAG 2.0 relative luminance of the sRGB colour.
double relativeLuminance(std::uint32_t argb);
// `other` when the colour is light, opaque white otherwise.
std::uint32_t ifBright(std::uint32_t argb, std::uint32_t other);
vantrel::VtColor toVtColor(std::uint32_t argb);
vantrel::VtValue colorVtValue(const vantrel::VtColor& color);

// A literal value that holds something: text, a colour, a translatable text or an icon.
bool isParameterValueSet(const vantrel::VtParameterValue& value);
bool isColorValueSet(const vantrel::VtValue& value);
bool hasColorSet(const vantrel::VtValue& value);
std::optional<vantrel::VtColor> toDisplayColor(const vantrel::VtValue& value);
// The number in the shown value's text, or none.
std::optional<double> doubleDisplayValue(const vantrel::VtValue& value);

// Border radius.
std::vector<double> nonVariableValues(const vantrel::VtBorderRadius& radius);
bool isConsistentNoVariables(const vantrel::VtBorderRadius& radius);

// Padding; every type but ALL is read through the four sides.
bool isEmpty(const vantrel::VtPadding& padding);
bool isNotEmpty(const vantrel::VtPadding& padding);
bool isEmptyNoVariables(const vantrel::VtPadding& padding);
bool hasVariable(const vantrel::VtPadding& padding);
bool isConsistentNoVariables(const vantrel::VtPadding& padding);
double verticalPaddingNoVariables(const vantrel::VtPadding& padding);

// Dimensions.
bool isInfinite(const vantrel::VtDim& dim);
bool hasValidInputValue(const vantrel::VtDim& dim);
std::optional<double> scalarValue(const vantrel::VtDim& dim, double screenExtent,
                                  std::optional<double> containingWidgetSize = std::nullopt);

bool expanded(const vantrel::VtExpanded& value);
bool expandedOrFlexible(const vantrel::VtExpanded& value);
// The widget kind's own message, or the properties themselves when none is set.
const google::protobuf::Message& getWidgetProperties(const vantrel::VtWidgetProperties& properties);
// The field of that declared (lower camel case) name, as a message when it is one;
// none when the type has no such field.
struct NamedFieldValue {
  const google::protobuf::FieldDescriptor* field;
  const google::protobuf::Message* message;  // null for scalar and repeated fields
};
std::optional<NamedFieldValue> maybeGetFieldWithName(const google::protobuf::Message& message, std::string_view name);
const vantrel::VtFormFieldValidation* getValidation(const vantrel::VtForm& form, std::string_view nodeKey,
                                                    const std::vector<std::string>& componentKeyPath,
                                                    vantrel::VtFormFieldValidation::ValidationCase kind);

// A widget's rectangle on the canvas overlay; negative sizes become 0.
struct OverlayRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};
OverlayRect overlayRect(double left, double top, double width, double height);
// Edges included; a widget that was not rendered contains no point.
bool overlayContains(bool rendered, const OverlayRect& rect, double x, double y);

}  // namespace vt
