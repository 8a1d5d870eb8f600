#include "render_stack.h"

#include <QPainter>
#include <algorithm>

namespace vt {

RenderStack::RenderStack(Props props, RenderBoxes children) : props_(props) {
  for (auto& c : children) appendChild(std::move(c));
}

void RenderStack::setProps(Props p) {
  if (p == props_) return;
  props_ = p;
  markNeedsLayout();
}

void RenderStack::performLayout() {
  hasVisualOverflow_ = false;
  const BoxConstraints c =
      BoxConstraints::tightFor(props_.width, props_.height).enforce(constraints());
  BoxConstraints nonPositioned;
  switch (props_.fit) {
    case StackFit::loose: nonPositioned = c.loosen(); break;
    case StackFit::expand: nonPositioned = BoxConstraints::tight(c.biggest()); break;
    case StackFit::passthrough: nonPositioned = c; break;
  }

  bool hasNonPositioned = false;
  double width = c.minWidth, height = c.minHeight;
  for (const auto& child : children()) {
    if (child->parentData().positioned.isPositioned()) continue;
    hasNonPositioned = true;
    child->layout(nonPositioned);
    width = std::max(width, child->size().width());
    height = std::max(height, child->size().height());
  }
  if (hasNonPositioned) {
    setSize(c.constrain(QSizeF(width, height)));
  } else {
    const QSizeF biggest = c.biggest();
    setSize(biggest.width() < kInfinity && biggest.height() < kInfinity ? biggest : c.smallest());
  }

  for (const auto& child : children()) {
    if (child->parentData().positioned.isPositioned()) {
      hasVisualOverflow_ = layoutPositionedChild(*child) || hasVisualOverflow_;
    } else {
      QSizeF free(size().width() - child->size().width(), size().height() - child->size().height());
      positionChild(*child, props_.alignment.alongOffset(free));
      if (free.width() < 0 || free.height() < 0) hasVisualOverflow_ = true;
    }
  }
}

bool RenderStack::layoutPositionedChild(RenderBox& child) {
  const Positioned& p = child.parentData().positioned;
  const QSizeF s = size();
  BoxConstraints cc;
  if (p.left && p.right)
    cc = cc.tighten(s.width() - *p.right - *p.left, std::nullopt);
  else if (p.width)
    cc = cc.tighten(*p.width, std::nullopt);
  if (p.top && p.bottom)
    cc = cc.tighten(std::nullopt, s.height() - *p.bottom - *p.top);
  else if (p.height)
    cc = cc.tighten(std::nullopt, *p.height);
  cc = cc.normalize();
  child.layout(cc);

  const QSizeF cs = child.size();
  const QPointF aligned = props_.alignment.alongOffset(QSizeF(s.width() - cs.width(), s.height() - cs.height()));
  const double x = p.left ? *p.left : p.right ? s.width() - *p.right - cs.width() : aligned.x();
  const double y = p.top ? *p.top : p.bottom ? s.height() - *p.bottom - cs.height() : aligned.y();
  positionChild(child, QPointF(x, y));
  return x < 0 || x + cs.width() > s.width() || y < 0 || y + cs.height() > s.height();
}

void RenderStack::paint(PaintContext& context, QPointF offset) const {
  if (!clipsContent()) {
    RenderBox::paint(context, offset);
    return;
  }
  QPainter& p = context.painter();
  p.save();
  p.setClipRect(QRectF(offset, size()), Qt::IntersectClip);
  RenderBox::paint(context, offset);
  p.restore();
}

}  // namespace vt
