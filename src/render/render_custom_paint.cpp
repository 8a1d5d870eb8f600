#include "render_custom_paint.h"

#include <QPainter>

namespace vt {

RenderCustomPaint::RenderCustomPaint(Painter painter, Painter foregroundPainter, QSizeF preferredSize,
                                     std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)),
      painter_(std::move(painter)),
      foregroundPainter_(std::move(foregroundPainter)),
      preferredSize_(preferredSize) {}

void RenderCustomPaint::setPainter(Painter painter) {
  painter_ = std::move(painter);
  markNeedsPaint();
}

void RenderCustomPaint::performLayout() {
  if (child()) {
    RenderProxyBox::performLayout();
  } else {
    setSize(constraints().constrain(preferredSize_));
  }
}

void RenderCustomPaint::paint(PaintContext& context, QPointF offset) const {
  QPainter& p = context.painter();
  auto run = [&](const Painter& fn) {
    if (!fn) return;
    p.save();
    p.translate(offset);
    p.setClipRect(QRectF(QPointF(), size()), Qt::IntersectClip);
    fn(p, size());
    p.restore();
  };
  run(painter_);
  RenderProxyBox::paint(context, offset);
  run(foregroundPainter_);
}

}  // namespace vt
