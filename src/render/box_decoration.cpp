#include "box_decoration.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "image_effects.h"
#include "render_box.h"

namespace vt {
namespace {

QRectF circleRect(const QRectF& rect) {
  const double d = std::min(rect.width(), rect.height());
  return QRectF(rect.center() - QPointF(d / 2, d / 2), QSizeF(d, d));
}

QBrush gradientBrush(const LinearGradient& g, const QRectF& rect) {
  QLinearGradient q(g.begin.withinRect(rect), g.end.withinRect(rect));
  const std::size_t n = g.colors.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double stop = i < g.stops.size() ? g.stops[i] : (n > 1 ? static_cast<double>(i) / (n - 1) : 0);
    q.setColorAt(std::clamp(stop, 0.0, 1.0), g.colors[i]);
  }
  return QBrush(q);
}

void paintSide(QPainter& p, const BorderSide& side, QPointF a, QPointF b, QPointF c, QPointF d) {
  if (side.width <= 0) return;
  QPainterPath path;
  path.moveTo(a);
  path.lineTo(b);
  path.lineTo(c);
  path.lineTo(d);
  path.closeSubpath();
  p.fillPath(path, side.color);
}

}  // namespace

QPainterPath roundedRectPath(const QRectF& r, const BorderRadius& br) {
  QPainterPath path;
  const double maxR = std::min(r.width(), r.height()) / 2;
  const double tl = std::min(br.topLeft, maxR), tr = std::min(br.topRight, maxR);
  const double brr = std::min(br.bottomRight, maxR), bl = std::min(br.bottomLeft, maxR);
  if (tl <= 0 && tr <= 0 && brr <= 0 && bl <= 0) {
    path.addRect(r);
    return path;
  }
  path.moveTo(r.left() + tl, r.top());
  path.lineTo(r.right() - tr, r.top());
  if (tr > 0) path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
  path.lineTo(r.right(), r.bottom() - brr);
  if (brr > 0) path.arcTo(QRectF(r.right() - 2 * brr, r.bottom() - 2 * brr, 2 * brr, 2 * brr), 0, -90);
  path.lineTo(r.left() + bl, r.bottom());
  if (bl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
  path.lineTo(r.left(), r.top() + tl);
  if (tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
  path.closeSubpath();
  return path;
}

QPainterPath BoxDecoration::shapePath(const QRectF& rect) const {
  if (shape == BoxShape::circle) {
    QPainterPath p;
    p.addEllipse(circleRect(rect));
    return p;
  }
  return roundedRectPath(rect, borderRadius);
}

QRectF BoxDecoration::paintBounds(const QRectF& rect) const {
  QRectF bounds = rect;
  for (const BoxShadow& s : boxShadow) {
    const double reach = s.spreadRadius + 3 * radiusToSigma(s.blurRadius);
    bounds |= rect.translated(s.offset).adjusted(-reach, -reach, reach, reach);
  }
  return bounds;
}

void paintShadow(QPainter& painter, const QPainterPath& shape, QColor color, double sigma) {
  if (sigma <= 0) {
    painter.fillPath(shape, color);
    return;
  }
  const double reach = 3 * sigma;
  const QRectF area = shape.boundingRect().adjusted(-reach, -reach, reach, reach);
  paintLayer(
      painter, area,
      [&](PaintContext& context) {
        context.painter().setRenderHint(QPainter::Antialiasing);
        context.painter().fillPath(shape, color);
      },
      [sigma](QImage& image, double scale) { blurImage(image, sigma * scale); });
}

void BoxDecoration::paint(QPainter& p, const QRectF& rect) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  for (const BoxShadow& s : boxShadow) {
    QRectF r = rect.translated(s.offset).adjusted(-s.spreadRadius, -s.spreadRadius, s.spreadRadius, s.spreadRadius);
    QPainterPath path;
    if (shape == BoxShape::circle) {
      path.addEllipse(circleRect(rect).translated(s.offset).adjusted(-s.spreadRadius, -s.spreadRadius,
                                                                      s.spreadRadius, s.spreadRadius));
    } else {
      BorderRadius br = borderRadius;
      if (!br.isZero()) {
        br.topLeft += s.spreadRadius;
        br.topRight += s.spreadRadius;
        br.bottomLeft += s.spreadRadius;
        br.bottomRight += s.spreadRadius;
      }
      path = roundedRectPath(r, br);
    }
    paintShadow(p, path, s.color, radiusToSigma(s.blurRadius));
  }

  const QPainterPath outline = shapePath(rect);
  if (gradient && !gradient->colors.empty())
    p.fillPath(outline, gradientBrush(*gradient, rect));
  else if (color.isValid() && color.alpha() > 0)
    p.fillPath(outline, color);

  if (image && !image->image.isNull()) {
    p.save();
    p.setClipPath(outline, Qt::IntersectClip);
    paintImage(p, shape == BoxShape::circle ? circleRect(rect) : rect, image->image, image->fit, image->alignment,
               image->opacity);
    p.restore();
  }

  if (border && !border->isEmpty()) {
    if (border->isUniform() && (shape == BoxShape::circle || !borderRadius.isZero())) {
      const double w = border->top.width;
      QPainterPath ring = outline;
      if (shape == BoxShape::circle) {
        QPainterPath inner;
        inner.addEllipse(circleRect(rect).adjusted(w, w, -w, -w));
        ring = outline.subtracted(inner);
      } else {
        BorderRadius inner{std::max(0.0, borderRadius.topLeft - w), std::max(0.0, borderRadius.topRight - w),
                           std::max(0.0, borderRadius.bottomRight - w), std::max(0.0, borderRadius.bottomLeft - w)};
        ring = outline.subtracted(roundedRectPath(rect.adjusted(w, w, -w, -w), inner));
      }
      p.fillPath(ring, border->top.color);
    } else {
      const Border& b = *border;
      const QRectF in = rect.adjusted(b.left.width, b.top.width, -b.right.width, -b.bottom.width);
      paintSide(p, b.top, rect.topLeft(), rect.topRight(), in.topRight(), in.topLeft());
      paintSide(p, b.right, rect.topRight(), rect.bottomRight(), in.bottomRight(), in.topRight());
      paintSide(p, b.bottom, rect.bottomRight(), rect.bottomLeft(), in.bottomLeft(), in.bottomRight());
      paintSide(p, b.left, rect.bottomLeft(), rect.topLeft(), in.topLeft(), in.bottomLeft());
    }
  }
  p.restore();
}

}  // namespace vt
