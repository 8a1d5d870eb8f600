#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include "ui/theme/text_styles.h"

class QPainter;

namespace vt {

struct Radii {
  double topLeft = 8, topRight = 8, bottomRight = 8, bottomLeft = 8;
  static Radii all(double r) { return {r, r, r, r}; }
  static Radii none() { return all(0); }
};

QPainterPath roundedPath(const QRectF& rect, const Radii& radii);

// A filled, bordered, rounded box with an optional elevation shadow.
struct BoxStyle {
  QColor fill = Qt::transparent;
  QColor border = Qt::transparent;
  double borderWidth = 0;
  Radii radii = Radii::all(8);
  double elevation = 0;
};
void paintBox(QPainter& painter, const QRectF& rect, const BoxStyle& style);
// Soft shadow under `path` for a Material elevation.
void paintElevation(QPainter& painter, const QPainterPath& path, double elevation);

// Text in a style; elided when the style asks for it or `elide` is set.
void paintText(QPainter& painter, const QRectF& rect, const TextStyle& style, const QString& text,
               int flags = Qt::AlignLeft | Qt::AlignVCenter, bool elide = true);
QSizeF textSize(const TextStyle& style, const QString& text, double maxWidth = 1e6, int maxLines = 1);
// Largest font size, from the style's down to `minSize` in steps of 1, at which the text fits.
double autoSizeFontSize(const TextStyle& style, const QString& text, const QSizeF& room, int maxLines,
                        double minSize = 12);

// A colour that moves to a new target over a duration, repainting its widget as it goes.
class AnimatedColor {
 public:
  AnimatedColor(QWidget* owner, int durationMs);
  void setTarget(const QColor& c, bool animate = true);
  void setDuration(int ms) { anim_.setDuration(ms); }
  QColor current() const { return current_; }
  QColor target() const { return target_; }

 private:
  QWidget* owner_;
  QVariantAnimation anim_;
  QColor current_, target_;
};

}  // namespace vt
