#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <optional>
#include <vector>

#include "box_fit.h"
#include "geometry.h"

class QPainter;

namespace vt {

struct BoxShadow {
  QColor color = QColor(0, 0, 0, 0x33);
  QPointF offset;
  double blurRadius = 0;
  double spreadRadius = 0;
  bool operator==(const BoxShadow&) const = default;
};

struct LinearGradient {
  Alignment begin = Alignment::centerLeft();
  Alignment end = Alignment::centerRight();
  std::vector<QColor> colors;
  std::vector<double> stops;  // empty: evenly spaced
  bool operator==(const LinearGradient&) const = default;
};

struct BorderSide {
  QColor color = Qt::black;
  double width = 0;
  bool operator==(const BorderSide&) const = default;
};

struct Border {
  BorderSide top, right, bottom, left;
  static Border all(QColor color, double width) {
    BorderSide s{color, width};
    return {s, s, s, s};
  }
  bool isUniform() const { return top == right && right == bottom && bottom == left; }
  bool isEmpty() const { return top.width <= 0 && right.width <= 0 && bottom.width <= 0 && left.width <= 0; }
  EdgeInsets dimensions() const { return {left.width, top.width, right.width, bottom.width}; }
  bool operator==(const Border&) const = default;
};

enum class BoxShape { rectangle, circle };

struct DecorationImage {
  QImage image;
  BoxFit fit = BoxFit::cover;
  Alignment alignment;
  double opacity = 1;
  bool operator==(const DecorationImage& o) const {
    return image.cacheKey() == o.image.cacheKey() && fit == o.fit && alignment == o.alignment && opacity == o.opacity;
  }
};

struct BoxDecoration {
  QColor color;  // invalid: none
  std::optional<LinearGradient> gradient;
  std::optional<Border> border;
  BorderRadius borderRadius;
  BoxShape shape = BoxShape::rectangle;
  std::vector<BoxShadow> boxShadow;
  std::optional<DecorationImage> image;
  bool operator==(const BoxDecoration&) const = default;

  // The outline of the decorated shape within `rect`.
  QPainterPath shapePath(const QRectF& rect) const;
  // How far shadows reach past `rect`.
  QRectF paintBounds(const QRectF& rect) const;
  void paint(QPainter& painter, const QRectF& rect) const;
};

// A rectangle with a separate radius for each corner.
QPainterPath roundedRectPath(const QRectF& rect, const BorderRadius& radius);

// A blurred shadow of `shape`, filled with `color`.
void paintShadow(QPainter& painter, const QPainterPath& shape, QColor color, double blurSigma);

}  // namespace vt
