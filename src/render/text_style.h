#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>
#include <vector>

class QPaintDevice;

namespace vt {

// A text style as the toolkit describes it; sizes are logical pixels.
struct TextStyle {
  QColor color = Qt::black;
  double fontSize = 14;
  int fontWeight = 400;  // 100 to 900
  bool italic = false;
  QString fontFamily = QStringLiteral("Roboto");
  double letterSpacing = 0;
  double wordSpacing = 0;
  // Line height as a multiple of the font size; unset uses the font's own ascent and descent.
  std::optional<double> height;
  bool underline = false;
  bool lineThrough = false;
  bool overline = false;
  QColor decorationColor;  // invalid: the text colour
  QColor backgroundColor;  // invalid: none

  bool operator==(const TextStyle&) const = default;
  // Text that identifies the style in cache keys.
  QString cacheKey() const;
  // The font at `scale` times the font size.
  QFont toFont(double scale = 1) const;
};

struct TextSpan {
  QString text;
  TextStyle style;
  bool operator==(const TextSpan&) const = default;
};

enum class TextAlign { left, right, center, justify, start, end };
enum class TextOverflow { clip, fade, ellipsis, visible };

// The device every text is measured against: 96 dots per inch, so a point is 4/3 pixel.
QPaintDevice* textMeasureDevice();

}  // namespace vt
