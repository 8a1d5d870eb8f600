#include "render_constrained_box.h"

#include <algorithm>

namespace vt {

RenderConstrainedBox::RenderConstrainedBox(BoxConstraints additional, std::unique_ptr<RenderBox> child)
    : additional_(additional) {
  setChild(std::move(child));
}

void RenderConstrainedBox::setAdditionalConstraints(BoxConstraints c) {
  if (c == additional_) return;
  additional_ = c;
  markNeedsLayout();
}

void RenderConstrainedBox::performLayout() {
  BoxConstraints inner = additional_.enforce(constraints());
  if (RenderBox* ch = child()) {
    ch->layout(inner);
    setSize(ch->size());
  } else {
    setSize(inner.constrain(QSizeF(0, 0)));
  }
}

double RenderConstrainedBox::computeMinIntrinsicWidth(double h) const {
  if (additional_.hasBoundedWidth() && additional_.hasTightWidth()) return additional_.minWidth;
  double w = child() ? child()->minIntrinsicWidth(h) : 0;
  return additional_.minWidth >= kInfinity ? w : additional_.constrainWidth(w);
}
double RenderConstrainedBox::computeMaxIntrinsicWidth(double h) const {
  if (additional_.hasBoundedWidth() && additional_.hasTightWidth()) return additional_.minWidth;
  double w = child() ? child()->maxIntrinsicWidth(h) : 0;
  return additional_.minWidth >= kInfinity ? w : additional_.constrainWidth(w);
}
double RenderConstrainedBox::computeMinIntrinsicHeight(double w) const {
  if (additional_.hasBoundedHeight() && additional_.hasTightHeight()) return additional_.minHeight;
  double h = child() ? child()->minIntrinsicHeight(w) : 0;
  return additional_.minHeight >= kInfinity ? h : additional_.constrainHeight(h);
}
double RenderConstrainedBox::computeMaxIntrinsicHeight(double w) const {
  if (additional_.hasBoundedHeight() && additional_.hasTightHeight()) return additional_.minHeight;
  double h = child() ? child()->maxIntrinsicHeight(w) : 0;
  return additional_.minHeight >= kInfinity ? h : additional_.constrainHeight(h);
}

std::unique_ptr<RenderConstrainedBox> makeSizedBox(std::optional<double> width, std::optional<double> height,
                                                   std::unique_ptr<RenderBox> child) {
  return std::make_unique<RenderConstrainedBox>(BoxConstraints::tightFor(width, height), std::move(child));
}

RenderLimitedBox::RenderLimitedBox(double maxWidth, double maxHeight, std::unique_ptr<RenderBox> child)
    : maxWidth_(maxWidth), maxHeight_(maxHeight) {
  setChild(std::move(child));
}

BoxConstraints RenderLimitedBox::limit(const BoxConstraints& c) const {
  return {c.minWidth, c.hasBoundedWidth() ? c.maxWidth : c.constrainWidth(maxWidth_), c.minHeight,
          c.hasBoundedHeight() ? c.maxHeight : c.constrainHeight(maxHeight_)};
}

void RenderLimitedBox::performLayout() {
  if (RenderBox* ch = child()) {
    ch->layout(limit(constraints()));
    setSize(constraints().constrain(ch->size()));
  } else {
    setSize(limit(constraints()).constrain(QSizeF(0, 0)));
  }
}

RenderAspectRatio::RenderAspectRatio(double aspectRatio, std::unique_ptr<RenderBox> child)
    : aspectRatio_(aspectRatio) {
  setChild(std::move(child));
}

void RenderAspectRatio::setAspectRatio(double r) {
  if (r == aspectRatio_) return;
  aspectRatio_ = r;
  markNeedsLayout();
}

QSizeF RenderAspectRatio::applyAspectRatio(const BoxConstraints& c) const {
  if (c.isTight()) return c.smallest();
  double width = c.maxWidth, height;
  if (width < kInfinity) {
    height = width / aspectRatio_;
  } else {
    height = c.maxHeight;
    width = height * aspectRatio_;
  }
  if (width > c.maxWidth) { width = c.maxWidth; height = width / aspectRatio_; }
  if (height > c.maxHeight) { height = c.maxHeight; width = height * aspectRatio_; }
  if (width < c.minWidth) { width = c.minWidth; height = width / aspectRatio_; }
  if (height < c.minHeight) { height = c.minHeight; width = height * aspectRatio_; }
  return c.constrain(QSizeF(width, height));
}

// A finite extent on one axis gives the other by the ratio; otherwise the child's.
double RenderAspectRatio::computeMinIntrinsicWidth(double h) const {
  if (h < kInfinity) return h * aspectRatio_;
  return child() ? child()->minIntrinsicWidth(h) : 0;
}
double RenderAspectRatio::computeMaxIntrinsicWidth(double h) const {
  if (h < kInfinity) return h * aspectRatio_;
  return child() ? child()->maxIntrinsicWidth(h) : 0;
}
double RenderAspectRatio::computeMinIntrinsicHeight(double w) const {
  if (w < kInfinity) return w / aspectRatio_;
  return child() ? child()->minIntrinsicHeight(w) : 0;
}
double RenderAspectRatio::computeMaxIntrinsicHeight(double w) const {
  if (w < kInfinity) return w / aspectRatio_;
  return child() ? child()->maxIntrinsicHeight(w) : 0;
}

void RenderAspectRatio::performLayout() {
  if (aspectRatio_ <= 0) {
    reportError(QStringLiteral("The aspect ratio %1 is not greater than zero.").arg(aspectRatio_));
    return;
  }
  const BoxConstraints& c = constraints();
  if (!c.hasBoundedWidth() && !c.hasBoundedHeight()) {
    reportError(QStringLiteral("RenderAspectRatio has unbounded constraints.\n"
                               "This RenderAspectRatio was given unbounded constraints in both "
                               "dimensions, so it cannot pick a size that keeps its aspect ratio."));
    return;
  }
  QSizeF s = applyAspectRatio(c);
  setSize(s);
  if (RenderBox* ch = child()) ch->layout(BoxConstraints::tight(s));
}

}  // namespace vt
