#include "render_fitted_box.h"

#include <QPainter>

namespace vt {

RenderFittedBox::RenderFittedBox(BoxFit fit, std::unique_ptr<RenderBox> child, Alignment alignment,
                                 Clip clipBehavior)
    : fit_(fit), alignment_(alignment), clipBehavior_(clipBehavior) {
  setChild(std::move(child));
}

void RenderFittedBox::performLayout() {
  RenderBox* c = child();
  if (!c) {
    setSize(constraints().smallest());
    return;
  }
  c->layout(BoxConstraints());
  if (!c->isRendered()) {
    setSize(constraints().smallest());
    return;
  }
  // Scaling down keeps the child's aspect ratio within the loosened constraints.
  setSize(fit_ == BoxFit::scaleDown
              ? constraints().constrain(constraints().loosen().constrainSizeAndAttemptToPreserveAspectRatio(c->size()))
              : constraints().constrainSizeAndAttemptToPreserveAspectRatio(c->size()));
}

QTransform RenderFittedBox::childTransform(const RenderBox& c) const {
  const QSizeF childSize = c.size();
  if (childSize.isEmpty() || size().isEmpty()) return QTransform::fromScale(0, 0);
  const FittedSizes sizes = applyBoxFit(fit_, childSize, size());
  const QRectF source = alignment_.inscribe(sizes.source, QRectF(QPointF(), childSize));
  const QRectF dest = alignment_.inscribe(sizes.destination, QRectF(QPointF(), size()));
  const double sx = dest.width() / source.width(), sy = dest.height() / source.height();
  return QTransform::fromTranslate(-source.left(), -source.top()) * QTransform::fromScale(sx, sy) *
         QTransform::fromTranslate(dest.left(), dest.top());
}

void RenderFittedBox::paint(PaintContext& context, QPointF offset) const {
  RenderBox* c = child();
  if (!c || size().isEmpty() || c->size().isEmpty()) return;
  QPainter& p = context.painter();
  p.save();
  if (clipBehavior_ != Clip::none) p.setClipRect(QRectF(offset, size()), Qt::IntersectClip);
  p.translate(offset);
  p.setWorldTransform(childTransform(*c), true);
  context.paintChild(*c, QPointF());
  p.restore();
}

}  // namespace vt
