#include "ui/theme/text_styles.h"

namespace vt {

QFont TextStyle::font() const {
  QFont f(family);
  f.setPixelSize(qMax(1, qRound(size)));
  if (weight) f.setWeight(static_cast<QFont::Weight>(*weight));
  f.setItalic(italic);
  return f;
}

TextStyle TextStyle::withColor(const QColor& c) const {
  TextStyle s = *this;
  s.color = c;
  return s;
}
TextStyle TextStyle::withSize(double v) const {
  TextStyle s = *this;
  s.size = v;
  return s;
}
TextStyle TextStyle::withWeight(int w) const {
  TextStyle s = *this;
  s.weight = w;
  return s;
}

TextStyle overrideStyle(const TextStyle& style, const TextStyleOverride& o) {
  const bool webFont = o.fontFamily && *o.fontFamily != kProductSans && o.useGoogleFonts;
  TextStyle s = webFont ? TextStyle{} : style;
  if (webFont) {
    s.color = style.color;
    s.size = style.size;
    s.weight = style.weight;
    s.italic = style.italic;
    s.lineHeight = o.lineHeight;
  }
  if (o.fontFamily) s.family = *o.fontFamily;
  if (o.color) s.color = *o.color;
  if (o.fontSize) s.size = *o.fontSize;
  if (o.fontWeight) s.weight = *o.fontWeight;
  if (o.italic) s.italic = *o.italic;
  if (o.lineHeight) s.lineHeight = *o.lineHeight;
  return s;
}

namespace {
TextStyle make(const QColor& color, double size, std::optional<int> weight, bool ellipsis = false) {
  TextStyle s;
  s.color = color;
  s.size = size;
  s.weight = weight;
  s.ellipsis = ellipsis;
  return s;
}
}  // namespace

TextStyle title1(const ThemeTokens& t) { return make(t.primaryText, 32, 700); }
TextStyle title2(const ThemeTokens& t) { return make(t.primaryText, 24, 500); }
TextStyle title3(const ThemeTokens& t) { return make(t.primaryText, 20, 500); }
TextStyle subtitle1(const ThemeTokens& t) { return make(t.primaryText, 16, 400); }
TextStyle subtitle2(const ThemeTokens& t) { return make(t.secondaryText, 14, 400, true); }
TextStyle bodyText1(const ThemeTokens& t) { return make(t.primaryText, 14, 400); }
TextStyle bodyText2(const ThemeTokens& t) { return make(t.secondaryText, 14, 400); }
TextStyle bodyTextSmall(const ThemeTokens& t) { return make(t.secondaryText, 13, 400); }
TextStyle propertyName(const ThemeTokens& t) { return make(t.panelGrey, 13, 400); }
TextStyle propertyGroupName(const ThemeTokens& t) { return make(t.primaryText, 13, 500); }
TextStyle panelTextStyle(const QColor& color) { return make(color, 12, std::nullopt); }
TextStyle panelTextStyle1(const ThemeTokens& t) { return panelTextStyle(t.panelTextColor1); }
TextStyle panelTextStyle2(const ThemeTokens& t) { return panelTextStyle(t.panelTextColor2); }

TextStyle titleTextStyle(const ThemeTokens& t, std::optional<QColor> color, double fontSize, int weight) {
  return make(color.value_or(t.white), fontSize, weight);
}

TextStyle productSans(const ThemeTokens& t, std::optional<QColor> color, double size, int weight,
                      bool italic) {
  TextStyle s = make(color.value_or(t.primaryText), size, weight);
  s.italic = italic;
  return s;
}

TextStyle monospace(const QColor& color) {
  TextStyle s = make(color, 12, 400);
  s.family = "monospace";
  return s;
}

TextStyle defaultTooltipTextStyle(const ThemeTokens& t, std::optional<QColor> color) {
  return make(color.value_or(t.isLightMode() ? t.panelTextColor1 : QColor(0xFF, 0xFF, 0xFF)), 14,
              std::nullopt);
}

const BoxShadows& kBoxShadow2() {
  static const BoxShadows s = {{QColor::fromRgba(0x33000000), {0, 3}, 1, -2},
                               {QColor::fromRgba(0x24000000), {0, 2}, 2, 0},
                               {QColor::fromRgba(0x1F000000), {0, 1}, 5, 0}};
  return s;
}
const BoxShadows& kBoxShadow4() {
  static const BoxShadows s = {{QColor::fromRgba(0x33000000), {0, 2}, 4, -1},
                               {QColor::fromRgba(0x24000000), {0, 4}, 5, 0},
                               {QColor::fromRgba(0x1F000000), {0, 1}, 10, 0}};
  return s;
}
const BoxShadows& kBoxShadow8() {
  static const BoxShadows s = {{QColor::fromRgba(0x33000000), {0, 5}, 5, -3},
                               {QColor::fromRgba(0x24000000), {0, 8}, 10, 1},
                               {QColor::fromRgba(0x1F000000), {0, 3}, 14, 2}};
  return s;
}

}  // namespace vt
