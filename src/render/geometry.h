#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace vt {

struct EdgeInsets {
  double left = 0, top = 0, right = 0, bottom = 0;

  static constexpr EdgeInsets all(double v) { return {v, v, v, v}; }
  static constexpr EdgeInsets symmetric(double horizontal, double vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  double horizontal() const { return left + right; }
  double vertical() const { return top + bottom; }
  QRectF deflateRect(const QRectF& r) const {
    return r.adjusted(left, top, -right, -bottom);
  }
  bool operator==(const EdgeInsets&) const = default;
};

// (-1,-1) is the top left, (0,0) the centre, (1,1) the bottom right.
struct Alignment {
  double x = 0, y = 0;

  static constexpr Alignment topLeft() { return {-1, -1}; }
  static constexpr Alignment topCenter() { return {0, -1}; }
  static constexpr Alignment topRight() { return {1, -1}; }
  static constexpr Alignment centerLeft() { return {-1, 0}; }
  static constexpr Alignment center() { return {0, 0}; }
  static constexpr Alignment centerRight() { return {1, 0}; }
  static constexpr Alignment bottomLeft() { return {-1, 1}; }
  static constexpr Alignment bottomCenter() { return {0, 1}; }
  static constexpr Alignment bottomRight() { return {1, 1}; }

  // Offset of a child inside the free space `other` (parent size minus child size).
  QPointF alongOffset(QSizeF other) const {
    return {other.width() / 2 + x * other.width() / 2, other.height() / 2 + y * other.height() / 2};
  }
  QPointF withinRect(const QRectF& r) const {
    return {r.left() + r.width() / 2 * (1 + x), r.top() + r.height() / 2 * (1 + y)};
  }
  QRectF inscribe(QSizeF size, const QRectF& r) const {
    QPointF o = alongOffset(QSizeF(r.width() - size.width(), r.height() - size.height()));
    return QRectF(r.topLeft() + o, size);
  }
  bool operator==(const Alignment&) const = default;
};

struct BorderRadius {
  double topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;

  static constexpr BorderRadius circular(double r) { return {r, r, r, r}; }
  bool isZero() const { return topLeft <= 0 && topRight <= 0 && bottomRight <= 0 && bottomLeft <= 0; }
  bool operator==(const BorderRadius&) const = default;
};

enum class Axis { horizontal, vertical };

inline Axis flipAxis(Axis a) { return a == Axis::horizontal ? Axis::vertical : Axis::horizontal; }

enum class Clip { none, hardEdge, antiAlias };

enum class TextDirection { ltr, rtl };

}  // namespace vt
