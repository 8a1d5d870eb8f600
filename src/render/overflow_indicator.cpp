#include "overflow_indicator.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace vt {
namespace {

constexpr double kIndicatorFraction = 0.1;
constexpr double kLabelFontSize = 7.5;
constexpr double kLabelPadding = 1.0;

QBrush stripes() {
  QLinearGradient g(QPointF(0, 0), QPointF(10, 10));
  const QColor black(0, 0, 0, 0xBF), yellow(0xFF, 0xFF, 0, 0xBF);
  g.setStops({{0, black}, {0.25, black}, {0.2501, yellow}, {0.75, yellow}, {0.7501, black}, {1, black}});
  g.setSpread(QGradient::RepeatSpread);
  return QBrush(g);
}

void paintLabel(QPainter& p, const QString& text, const QRectF& marker, bool rotated) {
  QFont font(QStringLiteral("Roboto"));
  font.setPointSizeF(kLabelFontSize * 72.0 / p.device()->logicalDpiY());
  font.setWeight(QFont::ExtraBold);
  QFontMetricsF fm(font);
  QSizeF textSize(fm.horizontalAdvance(text), fm.height());
  p.save();
  p.setFont(font);
  p.translate(marker.center());
  if (rotated) p.rotate(90);
  // The background covers the text only, so the stripes show on both sides of it.
  QRectF box(-textSize.width() / 2, -textSize.height() / 2, textSize.width(), textSize.height());
  p.fillRect(box, Qt::white);
  p.setPen(QColor(0x90, 0, 0));
  p.drawText(box.adjusted(-kLabelPadding, 0, kLabelPadding, 0), Qt::AlignCenter, text);
  p.restore();
}

}  // namespace

QString formatOverflowPixels(double v) {
  if (v > 10) return QString::number(v, 'f', 0);
  if (v > 1) return QString::number(v, 'f', 1);
  return QString::number(v, 'f', 3);
}

QString overflowLabel(const char* side, double pixels) {
  return QStringLiteral("%1 OVERFLOWED BY %2 PIXELS").arg(QLatin1String(side), formatOverflowPixels(pixels));
}

void paintOverflowIndicator(QPainter& p, const QRectF& container, const QRectF& child) {
  const double left = container.left() - child.left(), top = container.top() - child.top();
  const double right = child.right() - container.right(), bottom = child.bottom() - container.bottom();
  const double w = container.width(), h = container.height();
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrushOrigin(container.topLeft());
  struct Region {
    QRectF rect;
    double amount;
    const char* side;
    bool rotated;
  };
  const Region regions[] = {
      {QRectF(container.left(), container.top(), w * kIndicatorFraction, h), left, "LEFT", true},
      {QRectF(container.left() + w * (1 - kIndicatorFraction), container.top(), w * kIndicatorFraction, h), right,
       "RIGHT", true},
      {QRectF(container.left(), container.top(), w, h * kIndicatorFraction), top, "TOP", false},
      {QRectF(container.left(), container.top() + h * (1 - kIndicatorFraction), w, h * kIndicatorFraction), bottom,
       "BOTTOM", false},
  };
  for (const Region& r : regions) {
    if (r.amount <= 0) continue;
    p.fillRect(r.rect, stripes());
    // The label stays within the overflowing box so it never covers its neighbours.
    p.save();
    p.setClipRect(container, Qt::IntersectClip);
    paintLabel(p, overflowLabel(r.side, r.amount), r.rect, r.rotated);
    p.restore();
  }
  p.restore();
}

}  // namespace vt
