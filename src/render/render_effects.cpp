#include "render_effects.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "image_effects.h"

namespace vt {

RenderOpacity::RenderOpacity(double opacity, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), opacity_(opacity) {}

void RenderOpacity::setOpacity(double o) {
  if (o == opacity_) return;
  opacity_ = o;
  markNeedsPaint();
}

void RenderOpacity::paint(PaintContext& context, QPointF offset) const {
  if (opacity_ <= 0) return;
  if (opacity_ >= 1) {
    RenderProxyBox::paint(context, offset);
    return;
  }
  paintLayer(
      context.painter(), paintBounds().translated(offset),
      [&](PaintContext& layer) { RenderProxyBox::paint(layer, offset); }, {}, opacity_);
}

RenderTransform::RenderTransform(Props props, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), props_(props) {}

void RenderTransform::setProps(Props p) {
  if (p == props_) return;
  props_ = p;
  markNeedsLayout();  // the painted area moves
}

QTransform RenderTransform::effectiveTransform() const {
  const QPointF origin = props_.alignment.alongOffset(size());
  return QTransform::fromTranslate(-origin.x(), -origin.y()) * props_.transform *
         QTransform::fromTranslate(origin.x(), origin.y());
}

QTransform RenderTransform::childTransform(const RenderBox& child) const {
  return QTransform::fromTranslate(child.offset().x(), child.offset().y()) * effectiveTransform();
}

void RenderTransform::paint(PaintContext& context, QPointF offset) const {
  QPainter& p = context.painter();
  p.save();
  p.translate(offset);
  p.setWorldTransform(effectiveTransform(), true);
  RenderProxyBox::paint(context, QPointF());
  p.restore();
}

bool RenderTransform::hitTestChildren(HitTestResult& result, QPointF position) {
  if (!props_.transformHitTests) {
    RenderBox* c = child();
    return c && c->hitTest(result, position - c->offset());
  }
  return RenderProxyBox::hitTestChildren(result, position);
}

RenderImageFilter::RenderImageFilter(double sigma, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), sigma_(sigma) {}

void RenderImageFilter::setSigma(double sigma) {
  if (sigma == sigma_) return;
  sigma_ = sigma;
  markNeedsLayout();
}

QRectF RenderImageFilter::computePaintBounds() const {
  const double reach = 3 * sigma_;
  return RenderProxyBox::computePaintBounds().adjusted(-reach, -reach, reach, reach);
}

void RenderImageFilter::paint(PaintContext& context, QPointF offset) const {
  if (sigma_ <= 0) {
    RenderProxyBox::paint(context, offset);
    return;
  }
  const double sigma = sigma_;
  paintLayer(
      context.painter(), paintBounds().translated(offset),
      [&](PaintContext& layer) { RenderProxyBox::paint(layer, offset); },
      [sigma](QImage& image, double scale) { blurImage(image, sigma * scale); });
}

RenderBackdropFilter::RenderBackdropFilter(double sigma, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), sigma_(sigma) {}

void RenderBackdropFilter::paint(PaintContext& context, QPointF offset) const {
  QPainter& p = context.painter();
  QPaintDevice* device = p.device();
  if (sigma_ > 0 && device && device->devType() == QInternal::Image) {
    auto* target = static_cast<QImage*>(device);
    const QRect area = p.deviceTransform().mapRect(QRectF(offset, size())).toAlignedRect() & target->rect();
    if (!area.isEmpty()) {
      const double scale = painterScale(p);
      const int margin = static_cast<int>(std::ceil(3 * sigma_ * scale));
      const QRect source = area.adjusted(-margin, -margin, margin, margin) & target->rect();
      QImage behind = target->copy(source).convertToFormat(QImage::Format_ARGB32_Premultiplied);
      blurImage(behind, sigma_ * scale);
      p.save();
      // Back to device pixels: the painter keeps scaling by the image's pixel ratio.
      p.resetTransform();
      p.scale(1 / target->devicePixelRatio(), 1 / target->devicePixelRatio());
      p.setClipRect(area);
      behind.setDevicePixelRatio(1);
      p.setOpacity(1);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(source.topLeft(), behind);
      p.restore();
    }
  }
  RenderProxyBox::paint(context, offset);
}

RenderVisibility::RenderVisibility(bool visible, std::unique_ptr<RenderBox> child, bool maintainSize)
    : visible_(visible), maintainSize_(maintainSize) {
  setChild(std::move(child));
}

void RenderVisibility::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  markNeedsLayout();
}

void RenderVisibility::performLayout() {
  RenderBox* c = child();
  if (!c || (!visible_ && !maintainSize_)) {
    if (c) skipLayout(*c);
    setSize(constraints().smallest());
    return;
  }
  c->layout(constraints());
  setSize(c->size());
}

void RenderVisibility::paint(PaintContext& context, QPointF offset) const {
  if (visible_) RenderBox::paint(context, offset);
}

bool RenderVisibility::hitTestChildren(HitTestResult& result, QPointF position) {
  return visible_ && RenderBox::hitTestChildren(result, position);
}

}  // namespace vt
