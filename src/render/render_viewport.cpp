#include "render_viewport.h"

#include <QPainter>

namespace vt {

RenderViewportBase::RenderViewportBase(ViewportProps props, std::shared_ptr<ScrollPosition> position)
    : props_(props) {
  setPosition(position ? std::move(position) : std::make_shared<ScrollPosition>());
}

RenderViewportBase::~RenderViewportBase() {
  if (position_) position_->removeListener(listenerId_);
}

void RenderViewportBase::setViewportProps(ViewportProps p) {
  if (p == props_) return;
  props_ = p;
  markNeedsLayout();
}

void RenderViewportBase::setPosition(std::shared_ptr<ScrollPosition> position) {
  if (position_) position_->removeListener(listenerId_);
  position_ = std::move(position);
  listenerId_ = position_->addListener([this] { markNeedsPaint(); });
  markNeedsLayout();
}

void RenderViewportBase::placeChild(RenderBox& child, double main, double cross) {
  positionChild(child, vertical() ? QPointF(cross, main) : QPointF(main, cross));
}

void RenderViewportBase::performLayout() {
  const BoxConstraints& c = constraints();
  const bool boundedMain = vertical() ? c.hasBoundedHeight() : c.hasBoundedWidth();
  const bool boundedCross = vertical() ? c.hasBoundedWidth() : c.hasBoundedHeight();
  const char* direction = vertical() ? "Vertical" : "Horizontal";
  if (!sizesToContent() && !boundedMain) {
    reportError(QStringLiteral("%1 viewport was given unbounded %2.\n"
                               "Viewports expand in the scrolling direction to fill their container. In this case, "
                               "a %3 viewport was given an unlimited amount of %4 space in which to expand.")
                    .arg(QLatin1String(direction), vertical() ? QStringLiteral("height") : QStringLiteral("width"),
                         vertical() ? QStringLiteral("vertical") : QStringLiteral("horizontal"),
                         vertical() ? QStringLiteral("vertical") : QStringLiteral("horizontal")));
    return;
  }
  if (needsBoundedCrossAxis() && !boundedCross) {
    reportError(QStringLiteral("%1 viewport was given unbounded %2.\n"
                               "Viewports expand in the cross axis to fill their container and constrain their "
                               "children to match their extent in the cross axis.")
                    .arg(QLatin1String(direction), vertical() ? QStringLiteral("width") : QStringLiteral("height")));
    return;
  }
  const double crossExtent = vertical() ? c.maxWidth : c.maxHeight;
  const double maxMain = vertical() ? c.maxHeight : c.maxWidth;
  contentExtent_ = layoutContent(crossExtent, sizesToContent() ? kInfinity : maxMain);
  double crossSize = crossExtent;
  if (!boundedCross || !needsBoundedCrossAxis()) {
    crossSize = 0;
    for (const auto& ch : children()) crossSize = std::max(crossSize, vertical() ? ch->size().width() : ch->size().height());
    crossSize += vertical() ? props_.padding.horizontal() : props_.padding.vertical();
  }
  const double mainSize = sizesToContent() ? contentExtent_ : maxMain;
  setSize(c.constrain(vertical() ? QSizeF(crossSize, mainSize) : QSizeF(mainSize, crossSize)));
  const double viewportMain = vertical() ? size().height() : size().width();
  position_->applyDimensions(viewportMain, contentExtent_ - viewportMain);
}

QTransform RenderViewportBase::childTransform(const RenderBox& child) const {
  const double viewportMain = vertical() ? size().height() : size().width();
  const double childMain = vertical() ? child.size().height() : child.size().width();
  const double start = vertical() ? child.offset().y() : child.offset().x();
  const double cross = vertical() ? child.offset().x() : child.offset().y();
  const double pixels = position_->pixels();
  const double main = props_.reverse ? viewportMain - (start + childMain) + pixels : start - pixels;
  return vertical() ? QTransform::fromTranslate(cross, main) : QTransform::fromTranslate(main, cross);
}

bool RenderViewportBase::childVisible(const RenderBox& child) const {
  return childTransform(child).mapRect(child.paintBounds()).intersects(localBounds());
}

void RenderViewportBase::paint(PaintContext& context, QPointF offset) const {
  QPainter& p = context.painter();
  const bool clip = props_.clipBehavior != Clip::none;
  if (clip) {
    p.save();
    p.setClipRect(QRectF(offset, size()), Qt::IntersectClip);
  }
  for (const auto& ch : children()) {
    if (!ch->isRendered() || (clip && !childVisible(*ch))) continue;
    const QTransform t = childTransform(*ch);
    context.paintChild(*ch, offset + QPointF(t.dx(), t.dy()));
  }
  if (clip) p.restore();
}

}  // namespace vt
