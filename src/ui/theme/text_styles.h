#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>
#include <QPointF>
#include <optional>

#include "ui/theme/theme_tokens.h"

namespace vt {

inline constexpr const char* kProductSans = "Product Sans";

// A text style: family, size in logical pixels, weight (unset keeps the font's normal weight),
// colour, and an optional line height factor.
struct TextStyle {
  QString family = kProductSans;
  double size = 14;
  std::optional<int> weight;
  QColor color;
  bool italic = false;
  bool ellipsis = false;
  std::optional<double> lineHeight;

  QFont font() const;
  TextStyle withColor(const QColor& c) const;
  TextStyle withSize(double s) const;
  TextStyle withWeight(int w) const;
};

// Arguments of `override`: each given value replaces the receiver's.
struct TextStyleOverride {
  std::optional<QColor> color;
  std::optional<QString> fontFamily;
  std::optional<double> fontSize;
  std::optional<bool> italic;
  std::optional<int> fontWeight;
  std::optional<double> lineHeight;
  bool useGoogleFonts = true;
};
// Web fonts are not fetched by the desktop editor: another family is set as the family name
// and resolved by the system's font database.
TextStyle overrideStyle(const TextStyle& style, const TextStyleOverride& o);

TextStyle title1(const ThemeTokens& t);
TextStyle title2(const ThemeTokens& t);
TextStyle title3(const ThemeTokens& t);
TextStyle subtitle1(const ThemeTokens& t);
TextStyle subtitle2(const ThemeTokens& t);
TextStyle bodyText1(const ThemeTokens& t);
TextStyle bodyText2(const ThemeTokens& t);
TextStyle bodyTextSmall(const ThemeTokens& t);
TextStyle propertyName(const ThemeTokens& t);
TextStyle propertyGroupName(const ThemeTokens& t);
TextStyle panelTextStyle(const QColor& color);
TextStyle panelTextStyle1(const ThemeTokens& t);
TextStyle panelTextStyle2(const ThemeTokens& t);
// Colour defaults to the token `white`.
TextStyle titleTextStyle(const ThemeTokens& t, std::optional<QColor> color = {}, double fontSize = 24,
                         int weight = 700);
// Colour defaults to `primaryText`.
TextStyle productSans(const ThemeTokens& t, std::optional<QColor> color = {}, double size = 16,
                      int weight = 400, bool italic = false);
TextStyle monospace(const QColor& color);
// Size 14 "Product Sans"; colour `panelTextColor1` in light variants, white otherwise.
TextStyle defaultTooltipTextStyle(const ThemeTokens& t, std::optional<QColor> color = {});

struct BoxShadow {
  QColor color;
  QPointF offset;
  double blur = 0;
  double spread = 0;
};
using BoxShadows = QVector<BoxShadow>;
// Material elevation shadows (key umbra, key penumbra, ambient).
const BoxShadows& kBoxShadow2();
const BoxShadows& kBoxShadow4();
const BoxShadows& kBoxShadow8();

}  // namespace vt
