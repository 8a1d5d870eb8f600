#include "gen/helpers/conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "gen/helpers/case_conversion.h"
#include "gen/helpers/nodes.h"

namespace vt {
namespace {

std::uint32_t channel(std::uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

template <typename F>
std::uint32_t mapChannels(std::uint32_t argb, F f) {
  std::uint32_t out = argb & 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    const auto value = static_cast<std::int64_t>(f(static_cast<double>(channel(argb, shift))));
    out |= (static_cast<std::uint32_t>(value) & 0xFF) << shift;
  }
  return out;
}

double linearize(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

bool hasVar(const vantrel::VtDoubleValue& v) { return v.has_variable(); }
double literal(const vantrel::VtDoubleValue& v) { return v.input_value(); }

std::vector<const vantrel::VtDoubleValue*> sides(const vantrel::VtPadding& p) {
  return {&p.left_value(), &p.top_value(), &p.right_value(), &p.bottom_value()};
}
bool isAll(const vantrel::VtPadding& p) { return p.type() == vantrel::VtPadding::VT_PADDING_ALL; }

}  // namespace

std::uint32_t darken(std::uint32_t argb, int percent) {
  const double f = 1 - percent / 100.0;
  return mapChannels(argb, [f](double c) { return std::round(c * f); });
}

std::uint32_t brighten(std::uint32_t argb, int percent) {
  if (percent == 0) return argb;
  const double p = percent / 100.0;
  return mapChannels(argb, [p](double c) { return c + std::round((255 - c) * p); });
}

double relativeLuminance(std::uint32_t argb) {
  return 0.2126 * linearize(channel(argb, 16) / 255.0) + 0.7152 * linearize(channel(argb, 8) / 255.0) +
         0.0722 * linearize(channel(argb, 0) / 255.0);
}

std::uint32_t ifBright(std::uint32_t argb, std::uint32_t other) {
  const double l = relativeLuminance(argb);
  return (l + 0.05) * (l + 0.05) > 0.15 ? other : 0xFFFFFFFFu;
}

vantrel::VtColor toVtColor(std::uint32_t argb) {
  vantrel::VtColor color;
  color.set_value(static_cast<std::int64_t>(argb));
  return color;
}

vantrel::VtValue colorVtValue(const vantrel::VtColor& color) {
  vantrel::VtValue value;
  *value.mutable_input_value()->mutable_color() = color;
  return value;
}

bool isParameterValueSet(const vantrel::VtParameterValue& value) {
  return (value.has_serialized_value() && !value.serialized_value().empty()) || value.has_color() ||
         value.has_translatable_text() || value.has_icon();
}

bool isColorValueSet(const vantrel::VtValue& value) {
  return isParameterValueSet(value.input_value()) || isVariableSet(value.variable());
}

bool hasColorSet(const vantrel::VtValue& value) {
  return value.input_value().has_color() || value.has_variable();
}

std::optional<vantrel::VtColor> toDisplayColor(const vantrel::VtValue& value) {
  if (isVariableSet(value.variable())) return value.variable().default_value().color();
  if (value.has_input_value() && value.input_value().has_color()) return value.input_value().color();
  return std::nullopt;
}

std::optional<double> doubleDisplayValue(const vantrel::VtValue& value) {
  const std::string& text = value.has_variable() ? value.variable().ui_builder_value().serialized_value()
                                                 : value.input_value().serialized_value();
  const std::string_view trimmed = trimWhitespace(text);
  double out = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), out);
  if (error != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty()) return std::nullopt;
  return out;
}

std::vector<double> nonVariableValues(const vantrel::VtBorderRadius& r) {
  return {literal(r.top_left_value()), literal(r.top_right_value()), literal(r.bottom_left_value()),
          literal(r.bottom_right_value()), literal(r.all_value())};
}

bool isConsistentNoVariables(const vantrel::VtBorderRadius& r) {
  if (r.type() == vantrel::VtBorderRadius::VT_BORDER_RADIUS_ALL) return true;
  const vantrel::VtDoubleValue* corners[] = {&r.top_left_value(), &r.top_right_value(), &r.bottom_left_value(),
                                             &r.bottom_right_value()};
  for (const auto* c : corners) {
    if (hasVar(*c)) return false;
  }
  for (const auto* c : corners) {
    if (literal(*c) != literal(*corners[0])) return false;
  }
  return true;
}

bool isEmpty(const vantrel::VtPadding& p) {
  if (isAll(p)) return !hasVar(p.all_value()) && literal(p.all_value()) == 0;
  for (const auto* side : sides(p)) {
    if (hasVar(*side) || literal(*side) != 0) return false;
  }
  return true;
}

bool isNotEmpty(const vantrel::VtPadding& p) { return !isEmpty(p); }

bool isEmptyNoVariables(const vantrel::VtPadding& p) {
  if (isAll(p)) return literal(p.all_value()) == 0;
  for (const auto* side : sides(p)) {
    if (literal(*side) != 0) return false;
  }
  return true;
}

bool hasVariable(const vantrel::VtPadding& p) {
  if (isAll(p)) return hasVar(p.all_value());
  for (const auto* side : sides(p)) {
    if (hasVar(*side)) return true;
  }
  return false;
}

bool isConsistentNoVariables(const vantrel::VtPadding& p) {
  if (isAll(p)) return true;
  if (hasVariable(p)) return false;
  const auto s = sides(p);
  for (const auto* side : s) {
    if (literal(*side) != literal(*s[0])) return false;
  }
  return true;
}

double verticalPaddingNoVariables(const vantrel::VtPadding& p) {
  if (isAll(p)) return 2 * literal(p.all_value());
  return literal(p.top_value()) + literal(p.bottom_value());
}

bool isInfinite(const vantrel::VtDim& dim) { return std::isinf(dim.pixels_value().input_value()); }

bool hasValidInputValue(const vantrel::VtDim& dim) {
  auto present = [](const vantrel::VtDoubleValue& v) { return v.has_input_value() || v.has_variable(); };
  return present(dim.pixels_value()) || present(dim.percent_of_screen_size_value());
}

std::optional<double> scalarValue(const vantrel::VtDim& dim, double screenExtent,
                                  std::optional<double> containingWidgetSize) {
  switch (dim.dim_val_case()) {
    case vantrel::VtDim::kPixelsValue:
      return dim.pixels_value().input_value();
    case vantrel::VtDim::kPercentOfScreenSizeValue:
      return dim.percent_of_screen_size_value().input_value() * screenExtent / 100;
    case vantrel::VtDim::kPercentOfContainingWidgetValue:
      if (containingWidgetSize) return dim.percent_of_containing_widget_value().input_value() * *containingWidgetSize / 100;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

bool expanded(const vantrel::VtExpanded& v) { return v.expanded_type() == vantrel::VtExpanded::EXPANDED; }
bool expandedOrFlexible(const vantrel::VtExpanded& v) {
  return v.expanded_type() == vantrel::VtExpanded::EXPANDED || v.expanded_type() == vantrel::VtExpanded::FLEXIBLE;
}

const google::protobuf::Message& getWidgetProperties(const vantrel::VtWidgetProperties& properties) {
  const auto* oneof = properties.GetDescriptor()->FindOneofByName("props");
  const auto* field = properties.GetReflection()->GetOneofFieldDescriptor(properties, oneof);
  if (field == nullptr || field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) return properties;
  return properties.GetReflection()->GetMessage(properties, field);
}

std::optional<NamedFieldValue> maybeGetFieldWithName(const google::protobuf::Message& message, std::string_view name) {
  const auto* type = message.GetDescriptor();
  for (int i = 0; i < type->field_count(); ++i) {
    const auto* field = type->field(i);
    if (field->camelcase_name() != name) continue;
    const bool isMessage = field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE && !field->is_repeated();
    return NamedFieldValue{field, isMessage ? &message.GetReflection()->GetMessage(message, field) : nullptr};
  }
  return std::nullopt;
}

const vantrel::VtFormFieldValidation* getValidation(const vantrel::VtForm& form, std::string_view nodeKey,
                                                    const std::vector<std::string>& componentKeyPath,
                                                    vantrel::VtFormFieldValidation::ValidationCase kind) {
  for (const auto& validation : form.validations()) {
    if (validation.node_key_ref().key() == nodeKey &&
        toNodeKeys(validation.component_node_path().key_path()) == componentKeyPath &&
        validation.validation_case() == kind) {
      return &validation;
    }
  }
  return nullptr;
}

OverlayRect overlayRect(double left, double top, double width, double height) {
  return {left, top, std::max(width, 0.0), std::max(height, 0.0)};
}

bool overlayContains(bool rendered, const OverlayRect& rect, double x, double y) {
  return rendered && rect.left <= x && x <= rect.left + rect.width && rect.top <= y && y <= rect.top + rect.height;
}

}  // namespace vt
