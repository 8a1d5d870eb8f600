#include "render_picture.h"

#include <QPainter>
#include <cmath>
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
  // Qt ignores pixel ratios below 1, so thumbnails are scaled by the painter instead.
  if (pixelRatio >= 1) image.setDevicePixelRatio(pixelRatio);
  image.fill(background);
  QPainter painter(&image);
  painter.setRenderHints(kHints);
  if (pixelRatio < 1) painter.scale(pixelRatio, pixelRatio);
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

void PictureCache::draw(QPainter& painter, RenderBox& root, QPointF at, double scale, OnScaleChange onScaleChange) {
  // Pixels per logical pixel of the tree on the target device.
  const double pixelScale = scale * std::sqrt(std::abs(painter.deviceTransform().determinant()));
  const bool stretch = valid_ && !root.needsPaint() && pixelScale != pixelScale_ &&
                       onScaleChange == OnScaleChange::stretch;
  if (!stretch && (!valid_ || root.needsPaint() || pixelScale != pixelScale_)) {
    const QSize pixels = (root.size() * pixelScale).toSize().expandedTo(QSize(1, 1));
    if (picture_.size() != pixels) picture_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    picture_.fill(Qt::transparent);
    QPainter recorder(&picture_);
    recorder.setRenderHints(kHints);
    recorder.scale(pixelScale, pixelScale);
    PaintContext context(recorder);
    root.paintAt(context, QPointF());
    recorder.end();
    clearPaintFlags(root);
    pixelScale_ = pixelScale;
    valid_ = true;
    ++recordCount_;
  }
  painter.save();
  if (stretch) {
    painter.translate(at);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(), root.size()), picture_);
  } else {
    // The picture has the target's resolution: blit it pixel for pixel.
    const QPointF devicePoint = painter.deviceTransform().map(at);
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    painter.resetTransform();
    painter.scale(1 / dpr, 1 / dpr);
    painter.drawImage(QPointF(std::round(devicePoint.x()), std::round(devicePoint.y())), picture_);
  }
  painter.restore();
}

}  // namespace vt
