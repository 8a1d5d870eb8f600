#pragma once

#include <QColor>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>

namespace vt {

enum class ColorLabelType { rgb, hsv, hsl };
QStringList colorLabels(ColorLabelType type, bool allowOpacity);
// Read-outs of a colour in a model, rounded half away from zero ("255", "120°", "50%").
QStringList colorReadouts(const QColor& color, ColorLabelType type, bool allowOpacity);

// "#" and six upper-case digits for an opaque colour, else "#" and eight (alpha first).
QString colorToHexText(const QColor& color);
// What the hex field keeps of typed text: upper case, only the part matching ^#?[0-9A-F]{0,8}.
QString filterHexInput(const QString& typed);
// A colour from 3, 6 or 8 hex digits (optional "#"); none for any other text.
std::optional<QColor> parseHexColor(const QString& text);

// Hue slider: hue (0 to 359) from a pointer x on a track with 15 of margin at each end.
double hueFromSliderX(double x, double width);
double hueSliderThumbX(double hue, double width);
double opacityFromSliderX(double x, double width);
double opacitySliderThumbX(double alpha, double width);

inline constexpr const char* kRecentColorsKey = "__vt_recent_colors__";
// The stored list is bounded: the oldest entries go first.
inline constexpr int kMaxRecentColors = 14;
// Lower-case hex of the ARGB value without leading zeros.
QString recentColorString(const QColor& color);
QList<QColor> readRecentColors(const QSettings& settings);
// Appends the colour when it is not stored yet, keeping at most kMaxRecentColors.
void recordRecentColor(QSettings& settings, const QColor& color);
// The row shows the newest first, at most 14.
QList<QColor> recentColorsToShow(const QList<QColor>& stored);

}  // namespace vt
