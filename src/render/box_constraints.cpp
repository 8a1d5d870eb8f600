#include "box_constraints.h"

#include <algorithm>
#include <cmath>

#include "geometry.h"

namespace vt {
namespace {

double clampTo(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

QString number(double v) {
  if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  return QString::number(v, 'f', 1);
}

QString describe(double min, double max, const char* dim) {
  if (min == max) return QStringLiteral("%1=%2").arg(QLatin1String(dim), number(min));
  return QStringLiteral("%1<=%2<=%3").arg(number(min), QLatin1String(dim), number(max));
}

}  // namespace

BoxConstraints BoxConstraints::tight(QSizeF size) {
  return {size.width(), size.width(), size.height(), size.height()};
}

BoxConstraints BoxConstraints::tightFor(std::optional<double> width, std::optional<double> height) {
  return {width.value_or(0), width.value_or(kInfinity), height.value_or(0), height.value_or(kInfinity)};
}

BoxConstraints BoxConstraints::tightForFinite(double width, double height) {
  bool w = !std::isinf(width), h = !std::isinf(height);
  return {w ? width : 0, w ? width : kInfinity, h ? height : 0, h ? height : kInfinity};
}

BoxConstraints BoxConstraints::loose(QSizeF size) { return {0, size.width(), 0, size.height()}; }

BoxConstraints BoxConstraints::expand(std::optional<double> width, std::optional<double> height) {
  return {width.value_or(kInfinity), width.value_or(kInfinity), height.value_or(kInfinity),
          height.value_or(kInfinity)};
}

BoxConstraints BoxConstraints::enforce(const BoxConstraints& o) const {
  return {clampTo(minWidth, o.minWidth, o.maxWidth), clampTo(maxWidth, o.minWidth, o.maxWidth),
          clampTo(minHeight, o.minHeight, o.maxHeight), clampTo(maxHeight, o.minHeight, o.maxHeight)};
}

BoxConstraints BoxConstraints::deflate(const EdgeInsets& e) const {
  double h = e.horizontal(), v = e.vertical();
  double dMinW = std::max(0.0, minWidth - h), dMinH = std::max(0.0, minHeight - v);
  return {dMinW, std::max(dMinW, maxWidth - h), dMinH, std::max(dMinH, maxHeight - v)};
}

BoxConstraints BoxConstraints::loosen() const { return {0, maxWidth, 0, maxHeight}; }

BoxConstraints BoxConstraints::tighten(std::optional<double> width, std::optional<double> height) const {
  BoxConstraints c = *this;
  if (width) c.minWidth = c.maxWidth = clampTo(*width, minWidth, maxWidth);
  if (height) c.minHeight = c.maxHeight = clampTo(*height, minHeight, maxHeight);
  return c;
}

BoxConstraints BoxConstraints::widthConstraints() const { return {minWidth, maxWidth, 0, kInfinity}; }
BoxConstraints BoxConstraints::heightConstraints() const { return {0, kInfinity, minHeight, maxHeight}; }
BoxConstraints BoxConstraints::flipped() const { return {minHeight, maxHeight, minWidth, maxWidth}; }

BoxConstraints BoxConstraints::normalize() const {
  if (isNormalized()) return *this;
  double minW = minWidth >= 0 ? minWidth : 0, minH = minHeight >= 0 ? minHeight : 0;
  return {minW, minW > maxWidth ? minW : maxWidth, minH, minH > maxHeight ? minH : maxHeight};
}

double BoxConstraints::constrainWidth(double width) const { return clampTo(width, minWidth, maxWidth); }
double BoxConstraints::constrainHeight(double height) const { return clampTo(height, minHeight, maxHeight); }

QSizeF BoxConstraints::constrain(QSizeF s) const {
  return {constrainWidth(s.width()), constrainHeight(s.height())};
}

QSizeF BoxConstraints::constrainSizeAndAttemptToPreserveAspectRatio(QSizeF s) const {
  if (isTight()) return smallest();
  double w = s.width(), h = s.height();
  if (w <= 0 || h <= 0) return constrain(s);
  double ratio = w / h;
  if (w > maxWidth) { w = maxWidth; h = w / ratio; }
  if (h > maxHeight) { h = maxHeight; w = h * ratio; }
  if (w < minWidth) { w = minWidth; h = w / ratio; }
  if (h < minHeight) { h = minHeight; w = h * ratio; }
  return constrain(QSizeF(w, h));
}

QSizeF BoxConstraints::biggest() const { return {constrainWidth(), constrainHeight()}; }
QSizeF BoxConstraints::smallest() const { return {constrainWidth(0), constrainHeight(0)}; }

bool BoxConstraints::isNormalized() const {
  return minWidth >= 0 && minWidth <= maxWidth && minHeight >= 0 && minHeight <= maxHeight;
}

bool BoxConstraints::isSatisfiedBy(QSizeF s) const {
  return minWidth <= s.width() && s.width() <= maxWidth && minHeight <= s.height() &&
         s.height() <= maxHeight;
}

QString BoxConstraints::toString() const {
  if (minWidth >= kInfinity && minHeight >= kInfinity) return QStringLiteral("BoxConstraints(biggest)");
  if (minWidth == 0 && maxWidth >= kInfinity && minHeight == 0 && maxHeight >= kInfinity)
    return QStringLiteral("BoxConstraints(unconstrained)");
  QString annotation = isNormalized() ? QString() : QStringLiteral("; NOT NORMALIZED");
  return QStringLiteral("BoxConstraints(%1, %2%3)")
      .arg(describe(minWidth, maxWidth, "w"), describe(minHeight, maxHeight, "h"), annotation);
}

}  // namespace vt
