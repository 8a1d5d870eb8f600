#include "ui/theme/color_helpers.h"

#include <algorithm>
#include <cmath>

namespace vt {

QColor applyAlpha(const QColor& color, double opacity) {
  QColor c = color;
  c.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
  return c;
}

QColor brighten(const QColor& color, double percent) {
  if (percent == 0) return color;
  auto up = [percent](int c) { return c + static_cast<int>(std::lround((255 - c) * percent / 100.0)); };
  return QColor(up(color.red()), up(color.green()), up(color.blue()), color.alpha());
}

QColor darken(const QColor& color, double percent) {
  auto down = [percent](int c) {
    return std::clamp(static_cast<int>(std::lround(c * (1 - percent / 100.0))), 0, 255);
  };
  return QColor(down(color.red()), down(color.green()), down(color.blue()), color.alpha());
}

}  // namespace vt
