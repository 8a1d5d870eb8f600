#include "render_align.h"

namespace vt {

RenderAlign::RenderAlign(Props props, std::unique_ptr<RenderBox> child) : props_(props) {
  setChild(std::move(child));
}

void RenderAlign::setProps(Props p) {
  if (p == props_) return;
  props_ = p;
  markNeedsLayout();
}

void RenderAlign::performLayout() {
  const BoxConstraints& c = constraints();
  bool shrinkWrapWidth = props_.widthFactor || c.maxWidth >= kInfinity;
  bool shrinkWrapHeight = props_.heightFactor || c.maxHeight >= kInfinity;
  RenderBox* ch = child();
  if (!ch) {
    setSize(c.constrain(QSizeF(shrinkWrapWidth ? 0 : kInfinity, shrinkWrapHeight ? 0 : kInfinity)));
    return;
  }
  ch->layout(c.loosen());
  QSizeF cs = ch->size();
  setSize(c.constrain(QSizeF(shrinkWrapWidth ? cs.width() * props_.widthFactor.value_or(1) : kInfinity,
                             shrinkWrapHeight ? cs.height() * props_.heightFactor.value_or(1) : kInfinity)));
  QSizeF free(size().width() - cs.width(), size().height() - cs.height());
  positionChild(*ch, props_.alignment.alongOffset(free));
  setOverflow({std::max(0.0, -free.width()), std::max(0.0, -free.height())});
}

// The child's intrinsic sizes times the factors.
double RenderAlign::computeMinIntrinsicWidth(double h) const {
  return RenderBox::computeMinIntrinsicWidth(h) * props_.widthFactor.value_or(1);
}
double RenderAlign::computeMaxIntrinsicWidth(double h) const {
  return RenderBox::computeMaxIntrinsicWidth(h) * props_.widthFactor.value_or(1);
}
double RenderAlign::computeMinIntrinsicHeight(double w) const {
  return RenderBox::computeMinIntrinsicHeight(w) * props_.heightFactor.value_or(1);
}
double RenderAlign::computeMaxIntrinsicHeight(double w) const {
  return RenderBox::computeMaxIntrinsicHeight(w) * props_.heightFactor.value_or(1);
}

RenderFractionallySizedBox::RenderFractionallySizedBox(Props props, std::unique_ptr<RenderBox> child)
    : props_(props) {
  setChild(std::move(child));
}

void RenderFractionallySizedBox::setProps(Props p) {
  if (p == props_) return;
  props_ = p;
  markNeedsLayout();
}

BoxConstraints RenderFractionallySizedBox::innerConstraints(const BoxConstraints& c) const {
  BoxConstraints inner = c;
  if (props_.widthFactor) inner.minWidth = inner.maxWidth = c.maxWidth * *props_.widthFactor;
  if (props_.heightFactor) inner.minHeight = inner.maxHeight = c.maxHeight * *props_.heightFactor;
  return inner;
}

void RenderFractionallySizedBox::performLayout() {
  const BoxConstraints& c = constraints();
  BoxConstraints inner = innerConstraints(c);
  RenderBox* ch = child();
  if (!ch) {
    setSize(c.constrain(inner.constrain(QSizeF(0, 0))));
    return;
  }
  ch->layout(inner);
  setSize(c.constrain(ch->size()));
  QSizeF free(size().width() - ch->size().width(), size().height() - ch->size().height());
  positionChild(*ch, props_.alignment.alongOffset(free));
}

}  // namespace vt
