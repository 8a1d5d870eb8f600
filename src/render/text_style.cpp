#include "text_style.h"

#include <QImage>

#include <algorithm>

namespace vt {

QString TextStyle::cacheKey() const {
  return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
      .arg(color.rgba(), 0, 16)
      .arg(fontSize)
      .arg(fontWeight)
      .arg(italic ? 1 : 0)
      .arg(fontFamily)
      .arg(letterSpacing)
      .arg(wordSpacing)
      .arg(height ? *height : -1)
      .arg(QStringLiteral("%1%2%3/%4/%5")
               .arg(underline ? 1 : 0)
               .arg(lineThrough ? 1 : 0)
               .arg(overline ? 1 : 0)
               .arg(decorationColor.isValid() ? decorationColor.rgba() : 0u, 0, 16)
               .arg(backgroundColor.isValid() ? backgroundColor.rgba() : 0u, 0, 16));
}

QFont TextStyle::toFont(double scale) const {
  QFont f(fontFamily);
  f.setPointSizeF(std::max(0.1, fontSize * scale) * 0.75);
  f.setWeight(static_cast<QFont::Weight>(std::clamp(fontWeight, 100, 900)));
  f.setItalic(italic);
  if (letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  if (wordSpacing != 0) f.setWordSpacing(wordSpacing);
  f.setUnderline(underline);
  f.setStrikeOut(lineThrough);
  f.setOverline(overline);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(true);
  return f;
}

QPaintDevice* textMeasureDevice() {
  static QImage* device = [] {
    auto* image = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    image->setDotsPerMeterX(3780);
    image->setDotsPerMeterY(3780);
    return image;
  }();
  return device;
}

}  // namespace vt
