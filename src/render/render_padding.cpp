#include "render_padding.h"

#include <algorithm>

namespace vt {

RenderPadding::RenderPadding(EdgeInsets padding, std::unique_ptr<RenderBox> child) : padding_(padding) {
  setChild(std::move(child));
}

void RenderPadding::setPadding(EdgeInsets p) {
  if (p == padding_) return;
  padding_ = p;
  markNeedsLayout();
}

void RenderPadding::performLayout() {
  const BoxConstraints& c = constraints();
  RenderBox* ch = child();
  if (!ch) {
    setSize(c.constrain(QSizeF(padding_.horizontal(), padding_.vertical())));
    return;
  }
  ch->layout(c.deflate(padding_));
  positionChild(*ch, QPointF(padding_.left, padding_.top));
  setSize(c.constrain(QSizeF(padding_.horizontal() + ch->size().width(), padding_.vertical() + ch->size().height())));
}

double RenderPadding::computeMinIntrinsicWidth(double h) const {
  double inner = child() ? child()->minIntrinsicWidth(std::max(0.0, h - padding_.vertical())) : 0;
  return inner + padding_.horizontal();
}
double RenderPadding::computeMaxIntrinsicWidth(double h) const {
  double inner = child() ? child()->maxIntrinsicWidth(std::max(0.0, h - padding_.vertical())) : 0;
  return inner + padding_.horizontal();
}
double RenderPadding::computeMinIntrinsicHeight(double w) const {
  double inner = child() ? child()->minIntrinsicHeight(std::max(0.0, w - padding_.horizontal())) : 0;
  return inner + padding_.vertical();
}
double RenderPadding::computeMaxIntrinsicHeight(double w) const {
  double inner = child() ? child()->maxIntrinsicHeight(std::max(0.0, w - padding_.horizontal())) : 0;
  return inner + padding_.vertical();
}

}  // namespace vt
