#include "render_decorated_box.h"

#include <QPainter>

#include "image_effects.h"

namespace vt {

RenderDecoratedBox::RenderDecoratedBox(BoxDecoration decoration, std::unique_ptr<RenderBox> child,
                                       DecorationPosition position)
    : RenderProxyBox(std::move(child)), decoration_(std::move(decoration)), position_(position) {}

void RenderDecoratedBox::setDecoration(BoxDecoration d) {
  if (d == decoration_) return;
  // Shadows change the painted area, which layout records.
  const bool boundsChange = d.boxShadow != decoration_.boxShadow;
  decoration_ = std::move(d);
  if (boundsChange)
    markNeedsLayout();
  else
    markNeedsPaint();
}

void RenderDecoratedBox::paint(PaintContext& context, QPointF offset) const {
  const QRectF rect(offset, size());
  if (position_ == DecorationPosition::background) decoration_.paint(context.painter(), rect);
  RenderProxyBox::paint(context, offset);
  if (position_ == DecorationPosition::foreground) decoration_.paint(context.painter(), rect);
}

bool RenderDecoratedBox::hitTestSelf(QPointF p) { return decoration_.shapePath(localBounds()).contains(p); }

QRectF RenderDecoratedBox::computePaintBounds() const {
  return RenderProxyBox::computePaintBounds() | decoration_.paintBounds(localBounds());
}

RenderPhysicalShape::RenderPhysicalShape(Props props, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), props_(props) {}

void RenderPhysicalShape::setProps(Props p) {
  if (p == props_) return;
  const bool boundsChange = p.elevation != props_.elevation;
  props_ = p;
  if (boundsChange)
    markNeedsLayout();
  else
    markNeedsPaint();
}

QPainterPath RenderPhysicalShape::shapePath(const QRectF& rect) const {
  BoxDecoration d;
  d.shape = props_.shape;
  d.borderRadius = props_.borderRadius;
  return d.shapePath(rect);
}

QRectF RenderPhysicalShape::computePaintBounds() const {
  const double reach = props_.elevation * 2;
  return localBounds().adjusted(-reach, -reach, reach, reach * 2);
}

void RenderPhysicalShape::paint(PaintContext& context, QPointF offset) const {
  QPainter& p = context.painter();
  const QPainterPath path = shapePath(QRectF(offset, size()));
  p.save();
  p.setRenderHint(QPainter::Antialiasing, props_.clipBehavior != Clip::hardEdge);
  if (props_.elevation > 0) {
    // Key light below the shape and an ambient light around it.
    QColor key = props_.shadowColor, ambient = props_.shadowColor;
    key.setAlphaF(0.24 * props_.shadowColor.alphaF());
    ambient.setAlphaF(0.12 * props_.shadowColor.alphaF());
    paintShadow(p, path.translated(0, props_.elevation * 0.5), key, props_.elevation * 0.5);
    paintShadow(p, path, ambient, props_.elevation * 0.35);
  }
  p.fillPath(path, props_.color);
  if (props_.clipBehavior != Clip::none) p.setClipPath(path, Qt::IntersectClip);
  RenderProxyBox::paint(context, offset);
  p.restore();
}

}  // namespace vt
