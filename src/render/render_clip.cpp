#include "render_clip.h"

#include <QPainter>

#include "box_decoration.h"

namespace vt {

RenderClip::RenderClip(Props props, std::unique_ptr<RenderBox> child)
    : RenderProxyBox(std::move(child)), props_(props) {}

const char* RenderClip::typeName() const {
  switch (props_.shape) {
    case ClipShape::rect: return "RenderClipRect";
    case ClipShape::roundedRect: return "RenderClipRRect";
    case ClipShape::oval: return "RenderClipOval";
    case ClipShape::path: return "RenderClipPath";
  }
  return "RenderClip";
}

void RenderClip::setProps(Props p) {
  if (p == props_) return;
  props_ = p;
  markNeedsPaint();
}

void RenderClip::setPathBuilder(std::function<QPainterPath(QSizeF)> builder) {
  pathBuilder_ = std::move(builder);
  markNeedsPaint();
}

QPainterPath RenderClip::clipPath() const {
  QPainterPath path;
  const QRectF r = localBounds();
  switch (props_.shape) {
    case ClipShape::rect: path.addRect(r); break;
    case ClipShape::roundedRect: path = roundedRectPath(r, props_.borderRadius); break;
    case ClipShape::oval: path.addEllipse(r); break;
    case ClipShape::path:
      if (pathBuilder_)
        path = pathBuilder_(size());
      else
        path.addRect(r);
      break;
  }
  return path;
}

void RenderClip::paint(PaintContext& context, QPointF offset) const {
  if (props_.clipBehavior == Clip::none) {
    RenderProxyBox::paint(context, offset);
    return;
  }
  QPainter& p = context.painter();
  p.save();
  p.setRenderHint(QPainter::Antialiasing, props_.clipBehavior == Clip::antiAlias);
  if (props_.shape == ClipShape::rect)
    p.setClipRect(QRectF(offset, size()), Qt::IntersectClip);
  else
    p.setClipPath(clipPath().translated(offset), Qt::IntersectClip);
  RenderProxyBox::paint(context, offset);
  p.restore();
}

bool RenderClip::hitTest(HitTestResult& result, QPointF position) {
  if (props_.clipBehavior != Clip::none && !clipPath().contains(position)) return false;
  return RenderProxyBox::hitTest(result, position);
}

}  // namespace vt
