#include "ui/core/paint_helpers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QHash>
#include <QTextLayout>
#include <QtMath>
#include <vector>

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

namespace {

// Blurs the alpha of `img` with three box-blur passes in each direction (close to a Gaussian).
void blurAlpha(QImage& img, int radius) {
  if (radius < 1) return;
  const int w = img.width(), h = img.height();
  std::vector<int> line(static_cast<size_t>(std::max(w, h)));
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      uchar* row = img.scanLine(y);
      for (int x = 0; x < w; ++x) line[x] = row[x];
      int sum = 0;
      for (int x = -radius; x <= radius; ++x) sum += line[std::clamp(x, 0, w - 1)];
      for (int x = 0; x < w; ++x) {
        row[x] = static_cast<uchar>(sum / (2 * radius + 1));
        sum += line[std::min(x + radius + 1, w - 1)] - line[std::max(x - radius, 0)];
      }
    }
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) line[y] = img.scanLine(y)[x];
      int sum = 0;
      for (int y = -radius; y <= radius; ++y) sum += line[std::clamp(y, 0, h - 1)];
      for (int y = 0; y < h; ++y) {
        img.scanLine(y)[x] = static_cast<uchar>(sum / (2 * radius + 1));
        sum += line[std::min(y + radius + 1, h - 1)] - line[std::max(y - radius, 0)];
      }
    }
  }
}

QString pathKey(const QPainterPath& path, double elevation) {
  const QRectF b = path.boundingRect();
  QString k = QString::number(elevation) + ':' + QString::number(b.width(), 'f', 1) + 'x' + QString::number(b.height(), 'f', 1);
  for (int i = 0; i < path.elementCount(); ++i) {
    const auto e = path.elementAt(i);
    k += QStringLiteral(";%1,%2").arg(e.x - b.x(), 0, 'f', 1).arg(e.y - b.y(), 0, 'f', 1);
  }
  return k;
}

}  // namespace

void paintElevation(QPainter& painter, const QPainterPath& path, double elevation) {
  if (elevation <= 0 || path.isEmpty()) return;
  // Material-like: a soft shadow below the shape, blurred with the elevation.
  const int blur = std::clamp(static_cast<int>(std::round(elevation * 1.2)), 1, 18);
  const double dy = std::min(elevation * 0.6, 8.0);
  const QRectF b = path.boundingRect();
  static QHash<QString, QImage> cache;
  const QString key = pathKey(path, elevation);
  QImage shadow = cache.value(key);
  if (shadow.isNull()) {
    const int margin = blur * 3;
    shadow = QImage(qCeil(b.width()) + 2 * margin, qCeil(b.height()) + 2 * margin, QImage::Format_Alpha8);
    shadow.fill(0);
    {
      QPainter p(&shadow);
      p.setRenderHint(QPainter::Antialiasing);
      p.translate(margin - b.x(), margin - b.y());
      p.fillPath(path, QColor(0, 0, 0, 255));
    }
    blurAlpha(shadow, std::max(1, blur / 2));
    if (cache.size() > 256) cache.clear();
    cache.insert(key, shadow);
  }
  const int margin = (shadow.width() - qCeil(b.width())) / 2;
  painter.save();
  painter.setOpacity(painter.opacity() * std::min(0.45, 0.18 + elevation * 0.02));
  painter.drawImage(QPointF(b.x() - margin, b.y() - margin + dy), shadow);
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
