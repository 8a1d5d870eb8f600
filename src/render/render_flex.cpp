#include "render_flex.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "overflow_indicator.h"

namespace vt {
namespace {

QString unboundedFlexMessage(Axis direction) {
  const bool h = direction == Axis::horizontal;
  const QString dim = h ? QStringLiteral("width") : QStringLiteral("height");
  const QString axis = h ? QStringLiteral("horizontal") : QStringLiteral("vertical");
  return QStringLiteral(
             "RenderFlex children have non-zero flex but incoming %1 constraints are unbounded.\n"
             "When a %2 is in a parent that does not provide a finite %1 constraint, for example if it is "
             "in a %3 scrollable, it will try to shrink-wrap its children along the %3 axis. Setting a flex "
             "on a child (e.g. using Expanded) indicates that the child is to expand to fill the remaining "
             "space in the %3 direction.")
      .arg(dim, h ? QStringLiteral("row") : QStringLiteral("column"), axis);
}

}  // namespace

RenderFlex::RenderFlex(Props props, RenderBoxes children) : props_(props) {
  for (auto& c : children) appendChild(std::move(c));
}

void RenderFlex::setProps(Props p) {
  if (p == props_) return;
  props_ = p;
  markNeedsLayout();
}

QString RenderFlex::overflowMessage() const {
  if (overflowAmount_ <= 0) return {};
  const char* side = horizontal() ? (props_.textDirection == TextDirection::ltr ? "right" : "left")
                                  : (props_.verticalDirection == VerticalDirection::down ? "bottom" : "top");
  return QStringLiteral("A RenderFlex overflowed by %1 pixels on the %2.")
      .arg(formatOverflowPixels(overflowAmount_), QLatin1String(side));
}

bool RenderFlex::computeSizes(Sizes& out) {
  const BoxConstraints& c = constraints();
  const double maxMainSize = horizontal() ? c.maxWidth : c.maxHeight;
  const bool canFlex = maxMainSize < kInfinity;
  const bool stretch = props_.crossAxisAlignment == CrossAxisAlignment::stretch;
  const double maxCross = horizontal() ? c.maxHeight : c.maxWidth;

  auto crossConstraints = [&](double minMain, double maxMain) {
    if (horizontal())
      return BoxConstraints(minMain, maxMain, stretch ? maxCross : 0, maxCross);
    return BoxConstraints(stretch ? maxCross : 0, maxCross, minMain, maxMain);
  };

  double crossSize = 0, allocatedSize = 0;
  int totalFlex = 0;
  RenderBox* lastFlexChild = nullptr;
  for (const auto& child : children()) {
    const ParentData& pd = child->parentData();
    if (pd.flex > 0) {
      if (!canFlex && (props_.mainAxisSize == MainAxisSize::max || pd.fit == FlexFit::tight)) {
        reportError(unboundedFlexMessage(props_.direction));
        return false;
      }
      totalFlex += pd.flex;
      lastFlexChild = child.get();
      continue;
    }
    child->layout(crossConstraints(0, kInfinity));
    allocatedSize += mainOf(child->size());
    crossSize = std::max(crossSize, crossOf(child->size()));
  }

  const double freeSpace = std::max(0.0, (canFlex ? maxMainSize : 0) - allocatedSize);
  double allocatedFlexSpace = 0;
  if (totalFlex > 0) {
    const double spacePerFlex = canFlex ? freeSpace / totalFlex : std::nan("");
    for (const auto& child : children()) {
      const ParentData& pd = child->parentData();
      if (pd.flex <= 0) continue;
      const double maxChildExtent = canFlex ? (child.get() == lastFlexChild ? freeSpace - allocatedFlexSpace
                                                                            : spacePerFlex * pd.flex)
                                            : kInfinity;
      const double minChildExtent = pd.fit == FlexFit::tight ? maxChildExtent : 0;
      child->layout(crossConstraints(minChildExtent, maxChildExtent));
      allocatedSize += mainOf(child->size());
      allocatedFlexSpace += maxChildExtent;
      crossSize = std::max(crossSize, crossOf(child->size()));
    }
  }
  const double idealSize = canFlex && props_.mainAxisSize == MainAxisSize::max ? maxMainSize : allocatedSize;
  out = {idealSize, crossSize, allocatedSize};
  return true;
}

void RenderFlex::performLayout() {
  overflowAmount_ = 0;
  Sizes sizes;
  if (!computeSizes(sizes)) return;
  double crossSize = sizes.crossSize;
  const bool baseline = horizontal() && props_.crossAxisAlignment == CrossAxisAlignment::baseline;
  double maxBaselineDistance = 0;
  if (baseline) {
    double above = 0, below = 0;
    for (const auto& child : children()) {
      if (auto d = child->distanceToBaseline()) {
        maxBaselineDistance = std::max(maxBaselineDistance, *d);
        above = std::max(above, *d);
        below = std::max(below, child->size().height() - *d);
      }
    }
    crossSize = std::max(crossSize, above + below);
  }

  const BoxConstraints& c = constraints();
  setSize(c.constrain(horizontal() ? QSizeF(sizes.mainSize, crossSize) : QSizeF(crossSize, sizes.mainSize)));
  const double actualSize = mainOf(size());
  crossSize = crossOf(size());
  const double actualSizeDelta = actualSize - sizes.allocatedSize;
  // Rounding errors are no overflow.
  constexpr double kPrecisionErrorTolerance = 1e-10;
  overflowAmount_ = -actualSizeDelta > kPrecisionErrorTolerance ? -actualSizeDelta : 0;
  const double remainingSpace = std::max(0.0, actualSizeDelta);
  const int count = static_cast<int>(children().size());

  double leading = 0, between = 0;
  switch (props_.mainAxisAlignment) {
    case MainAxisAlignment::start: break;
    case MainAxisAlignment::end: leading = remainingSpace; break;
    case MainAxisAlignment::center: leading = remainingSpace / 2; break;
    case MainAxisAlignment::spaceBetween: between = count > 1 ? remainingSpace / (count - 1) : 0; break;
    case MainAxisAlignment::spaceAround:
      between = count > 0 ? remainingSpace / count : 0;
      leading = between / 2;
      break;
    case MainAxisAlignment::spaceEvenly:
      between = count > 0 ? remainingSpace / (count + 1) : 0;
      leading = between;
      break;
  }

  const bool up = props_.verticalDirection == VerticalDirection::up;
  const bool rtl = props_.textDirection == TextDirection::rtl;
  const bool flipMain = horizontal() ? rtl : up;
  const bool flipCross = horizontal() ? up : rtl;
  double childMain = flipMain ? actualSize - leading : leading;
  for (const auto& child : children()) {
    const double childCross = crossOf(child->size());
    double crossPos = 0;
    switch (props_.crossAxisAlignment) {
      case CrossAxisAlignment::start: crossPos = flipCross ? crossSize - childCross : 0; break;
      case CrossAxisAlignment::end: crossPos = flipCross ? 0 : crossSize - childCross; break;
      case CrossAxisAlignment::center: crossPos = crossSize / 2 - childCross / 2; break;
      case CrossAxisAlignment::stretch: crossPos = 0; break;
      case CrossAxisAlignment::baseline:
        if (horizontal()) {
          auto d = child->distanceToBaseline();
          crossPos = d ? maxBaselineDistance - *d : 0;
        }
        break;
    }
    if (flipMain) childMain -= mainOf(child->size());
    positionChild(*child, horizontal() ? QPointF(childMain, crossPos) : QPointF(crossPos, childMain));
    if (flipMain)
      childMain -= between;
    else
      childMain += mainOf(child->size()) + between;
  }
  setOverflow(horizontal() ? Overflow{overflowAmount_, 0} : Overflow{0, overflowAmount_});
}

QRectF RenderFlex::computePaintBounds() const {
  QRectF bounds = RenderBox::computePaintBounds();
  return overflowAmount_ > 0 && props_.showOverflowIndicator ? bounds | localBounds() : bounds;
}

void RenderFlex::paint(PaintContext& context, QPointF offset) const {
  if (overflowAmount_ <= 0) {
    RenderBox::paint(context, offset);
    return;
  }
  QPainter& p = context.painter();
  const QRectF rect(offset, size());
  if (props_.clipBehavior != Clip::none) {
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    RenderBox::paint(context, offset);
    p.restore();
  } else {
    RenderBox::paint(context, offset);
  }
  if (!props_.showOverflowIndicator) return;
  // The children reach past the end edge (the start edge when the main axis is flipped).
  const bool flipped = horizontal() ? props_.textDirection == TextDirection::rtl
                                    : props_.verticalDirection == VerticalDirection::up;
  const double shift = flipped ? -overflowAmount_ : 0;
  QRectF childRect = horizontal() ? QRectF(offset.x() + shift, offset.y(), size().width() + overflowAmount_, 0)
                                  : QRectF(offset.x(), offset.y() + shift, 0, size().height() + overflowAmount_);
  paintOverflowIndicator(p, rect, childRect);
}

double RenderFlex::intrinsicSize(Axis sizingDirection, double extent, bool max) const {
  auto childSize = [&](const RenderBox& c, double e, Axis axis) {
    if (axis == Axis::horizontal) return max ? c.maxIntrinsicWidth(e) : c.minIntrinsicWidth(e);
    return max ? c.maxIntrinsicHeight(e) : c.minIntrinsicHeight(e);
  };
  if (sizingDirection == props_.direction) {
    double totalFlex = 0, inflexible = 0, maxFlexFraction = 0;
    for (const auto& c : children()) {
      const int flex = c->parentData().flex;
      totalFlex += flex;
      const double s = childSize(*c, extent, sizingDirection);
      if (flex > 0)
        maxFlexFraction = std::max(maxFlexFraction, s / flex);
      else
        inflexible += s;
    }
    return maxFlexFraction * totalFlex + inflexible;
  }
  // Cross axis: share the available main extent among flexible children first.
  const Axis mainAxis = props_.direction;
  double totalFlex = 0, inflexible = 0, maxCross = 0;
  for (const auto& c : children()) {
    const int flex = c->parentData().flex;
    totalFlex += flex;
    if (flex > 0) continue;
    const double mainSize =
        mainAxis == Axis::horizontal ? c->maxIntrinsicWidth(kInfinity) : c->maxIntrinsicHeight(kInfinity);
    inflexible += mainSize;
    maxCross = std::max(maxCross, childSize(*c, mainSize, sizingDirection));
  }
  const double spacePerFlex = totalFlex > 0 ? std::max(0.0, (extent - inflexible) / totalFlex) : 0;
  for (const auto& c : children()) {
    const int flex = c->parentData().flex;
    if (flex > 0) maxCross = std::max(maxCross, childSize(*c, spacePerFlex * flex, sizingDirection));
  }
  return maxCross;
}

double RenderFlex::computeMinIntrinsicWidth(double h) const { return intrinsicSize(Axis::horizontal, h, false); }
double RenderFlex::computeMaxIntrinsicWidth(double h) const { return intrinsicSize(Axis::horizontal, h, true); }
double RenderFlex::computeMinIntrinsicHeight(double w) const { return intrinsicSize(Axis::vertical, w, false); }
double RenderFlex::computeMaxIntrinsicHeight(double w) const { return intrinsicSize(Axis::vertical, w, true); }

std::optional<double> RenderFlex::computeDistanceToBaseline() const {
  if (!horizontal()) return RenderBox::computeDistanceToBaseline();
  std::optional<double> highest;
  for (const auto& c : children()) {
    if (!c->isRendered()) continue;
    if (auto d = c->distanceToBaseline()) {
      double v = *d + c->offset().y();
      highest = highest ? std::min(*highest, v) : v;
    }
  }
  return highest;
}

}  // namespace vt
