#include "ui/core/paint_helpers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace vt {

QPainterPath roundedPath(const QRectF& r, const Radii& rad) {
  QPainterPath p;
  const double maxR = std::min(r.width(), r.height()) / 2;
  const double tl = std::min(rad.topLeft, maxR), tr = std::min(rad.topRight, maxR),
               br = std::min(rad.bottomRight, maxR), bl = std::min(rad.bottomLeft, maxR);
  p.moveTo(r.left() + tl, r.top());
  p.lineTo(r.right() - tr, r.top());
  if (tr > 0) p.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
  p.lineTo(r.right(), r.bottom() - br);
  if (br > 0) p.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
  p.lineTo(r.left() + bl, r.bottom());
  if (bl > 0) p.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
  p.lineTo(r.left(), r.top() + tl);
  if (tl > 0) p.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
  p.closeSubpath();
  return p;
}

void paintElevation(QPainter& painter, const QPainterPath& path, double elevation) {
  if (elevation <= 0) return;
  painter.save();
  painter.setPen(Qt::NoPen);
  const int steps = std::clamp(static_cast<int>(elevation * 1.5), 2, 14);
  const double dy = std::min(elevation * 0.5, 6.0);
  for (int i = steps; i >= 1; --i) {
    const double grow = i * 0.8;
    QPainterPathStroker stroker;
    stroker.setWidth(grow * 2);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath shadow = path.translated(0, dy).united(stroker.createStroke(path.translated(0, dy)));
    painter.setBrush(QColor(0, 0, 0, static_cast<int>(70.0 / steps)));
    painter.drawPath(shadow);
  }
  painter.restore();
}

void paintBox(QPainter& painter, const QRectF& rect, const BoxStyle& s) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double inset = s.borderWidth > 0 && s.border.alpha() > 0 ? s.borderWidth / 2 : 0;
  const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
  const QPainterPath path = roundedPath(r, s.radii);
  paintElevation(painter, path, s.elevation);
  painter.setPen(inset > 0 ? QPen(s.border, s.borderWidth) : Qt::NoPen);
  painter.setBrush(s.fill);
  painter.drawPath(path);
  painter.restore();
}

void paintText(QPainter& painter, const QRectF& rect, const TextStyle& style, const QString& text, int flags,
               bool elide) {
  painter.save();
  painter.setFont(style.font());
  painter.setPen(style.color);
  QString shown = text;
  if (elide && !(flags & Qt::TextWordWrap)) {
    shown = QFontMetricsF(style.font()).elidedText(text, Qt::ElideRight, rect.width());
  }
  painter.drawText(rect, flags, shown);
  painter.restore();
}

QSizeF textSize(const TextStyle& style, const QString& text, double maxWidth, int maxLines) {
  const QFontMetricsF fm(style.font());
  if (maxLines == 1) return QSizeF(fm.horizontalAdvance(text), fm.height());
  const QRectF r = fm.boundingRect(QRectF(0, 0, maxWidth, 1e6), Qt::TextWordWrap, text);
  const double h = maxLines > 0 ? std::min(r.height(), fm.height() * maxLines) : r.height();
  return QSizeF(r.width(), h);
}

double autoSizeFontSize(const TextStyle& style, const QString& text, const QSizeF& room, int maxLines,
                        double minSize) {
  double size = style.size;
  while (size > minSize) {
    const TextStyle s = style.withSize(size);
    const QFontMetricsF fm(s.font());
    const QRectF r = fm.boundingRect(QRectF(0, 0, room.width(), 1e6),
                                     maxLines == 1 ? Qt::TextSingleLine : Qt::TextWordWrap, text);
    const int lines = static_cast<int>(std::round(r.height() / fm.lineSpacing()));
    if (r.width() <= room.width() + 0.5 && (maxLines <= 0 || lines <= maxLines)) break;
    size -= 1;
  }
  return std::max(size, std::min(minSize, style.size));
}

AnimatedColor::AnimatedColor(QWidget* owner, int durationMs) : owner_(owner) {
  anim_.setDuration(durationMs);
  anim_.setEasingCurve(QEasingCurve::InOutCubic);
  QObject::connect(&anim_, &QVariantAnimation::valueChanged, owner, [this](const QVariant& v) {
    current_ = v.value<QColor>();
    owner_->update();
  });
}

void AnimatedColor::setTarget(const QColor& c, bool animate) {
  if (c == target_ && current_.isValid()) return;
  target_ = c;
  if (!animate || !current_.isValid() || anim_.duration() == 0 || !owner_->isVisible()) {
    anim_.stop();
    current_ = c;
    owner_->update();
    return;
  }
  anim_.stop();
  anim_.setStartValue(current_);
  anim_.setEndValue(c);
  anim_.start();
}

}  // namespace vt
