#pragma once

#include <QColor>

namespace vt {

// The same colour with its opacity replaced (0 to 1).
QColor applyAlpha(const QColor& color, double opacity);
// Each of red, green and blue moved towards 255 by round((255 - c) * percent / 100).
QColor brighten(const QColor& color, double percent = 10);
// Each of red, green and blue multiplied by (1 - percent / 100) and rounded.
QColor darken(const QColor& color, double percent);

}  // namespace vt
