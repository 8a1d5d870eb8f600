#include "render_picture.h"

#include <QPainter>
#include <functional>

namespace vt {
namespace {

void clearPaintFlags(RenderBox& box) {
  box.clearNeedsPaint();
  for (const auto& c : box.children()) clearPaintFlags(*c);
}

constexpr QPainter::RenderHints kHints = QPainter::Antialiasing | QPainter::TextAntialiasing |
                                         QPainter::SmoothPixmapTransform;

}  // namespace

QImage renderToImage(RenderBox& root, QSizeF size, double pixelRatio, QColor background) {
  root.layout(BoxConstraints::tight(size));
  QImage image((size * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixelRatio);
  image.fill(background);
  QPainter painter(&image);
  painter.setRenderHints(kHints);
  PaintContext context(painter);
  root.paintAt(context, QPointF());
  painter.end();
  clearPaintFlags(root);
  return image;
}

void paintVisibleRegion(QPainter& painter, const RenderBox& root, QPointF offset, const QRectF& visible) {
  const QRectF deviceCull = painter.deviceTransform().mapRect(visible);
  PaintContext context(painter, deviceCull);
  painter.save();
  painter.setClipRect(visible, Qt::IntersectClip);
  root.paintAt(context, offset);
  painter.restore();
}

void PictureCache::draw(QPainter& painter, RenderBox& root, QPointF at, double scale) {
  if (!valid_ || root.needsPaint()) {
    picture_ = QPicture();
    QPainter recorder(&picture_);
    recorder.setRenderHints(kHints);
    PaintContext context(recorder);
    root.paintAt(context, QPointF());
    recorder.end();
    clearPaintFlags(root);
    valid_ = true;
    ++recordCount_;
  }
  painter.save();
  painter.translate(at);
  painter.scale(scale, scale);
  painter.setRenderHints(kHints);
  painter.drawPicture(QPointF(), picture_);
  painter.restore();
}

}  // namespace vt
