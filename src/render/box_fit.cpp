#include "box_fit.h"

#include <QPainter>
#include <algorithm>

namespace vt {

FittedSizes applyBoxFit(BoxFit fit, QSizeF in, QSizeF out) {
  if (in.height() <= 0 || in.width() <= 0 || out.height() <= 0 || out.width() <= 0) return {};
  const double inRatio = in.width() / in.height(), outRatio = out.width() / out.height();
  QSizeF source, dest;
  switch (fit) {
    case BoxFit::fill:
      source = in;
      dest = out;
      break;
    case BoxFit::contain:
      source = in;
      dest = outRatio > inRatio ? QSizeF(in.width() * out.height() / in.height(), out.height())
                                : QSizeF(out.width(), in.height() * out.width() / in.width());
      break;
    case BoxFit::cover:
      source = outRatio > inRatio ? QSizeF(in.width(), in.width() * out.height() / out.width())
                                  : QSizeF(in.height() * out.width() / out.height(), in.height());
      dest = out;
      break;
    case BoxFit::fitWidth:
      if (outRatio > inRatio) {
        source = QSizeF(in.width(), in.width() * out.height() / out.width());
        dest = out;
      } else {
        source = in;
        dest = QSizeF(out.width(), in.height() * out.width() / in.width());
      }
      break;
    case BoxFit::fitHeight:
      if (outRatio > inRatio) {
        source = in;
        dest = QSizeF(in.width() * out.height() / in.height(), out.height());
      } else {
        source = QSizeF(in.height() * out.width() / out.height(), in.height());
        dest = out;
      }
      break;
    case BoxFit::none:
      source = QSizeF(std::min(in.width(), out.width()), std::min(in.height(), out.height()));
      dest = source;
      break;
    case BoxFit::scaleDown:
      source = in;
      dest = in;
      if (dest.height() > out.height()) dest = QSizeF(out.height() * inRatio, out.height());
      if (dest.width() > out.width()) dest = QSizeF(out.width(), out.width() / inRatio);
      break;
  }
  return {source, dest};
}

void paintImage(QPainter& painter, const QRectF& rect, const QImage& image, BoxFit fit, Alignment alignment,
                double opacity) {
  if (image.isNull() || rect.isEmpty()) return;
  const QSizeF input = image.size() / image.devicePixelRatio();
  const FittedSizes fitted = applyBoxFit(fit, input, rect.size());
  if (fitted.destination.isEmpty()) return;
  const QRectF dest = alignment.inscribe(fitted.destination, rect);
  QRectF source = alignment.inscribe(fitted.source, QRectF(QPointF(), input));
  const double dpr = image.devicePixelRatio();
  source = QRectF(source.topLeft() * dpr, source.size() * dpr);
  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.setOpacity(painter.opacity() * opacity);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(dest, image, source);
  painter.restore();
}

}  // namespace vt
