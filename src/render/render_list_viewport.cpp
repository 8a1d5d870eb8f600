#include "render_list_viewport.h"

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

double crossPadding(const ViewportProps& p, bool vertical) {
  return vertical ? p.padding.horizontal() : p.padding.vertical();
}
double mainStartPadding(const ViewportProps& p, bool vertical) { return vertical ? p.padding.top : p.padding.left; }
double mainEndPadding(const ViewportProps& p, bool vertical) { return vertical ? p.padding.bottom : p.padding.right; }
double crossStartPadding(const ViewportProps& p, bool vertical) { return vertical ? p.padding.left : p.padding.top; }

BoxConstraints childConstraints(bool vertical, double crossMin, double crossMax, double mainMin, double mainMax) {
  return vertical ? BoxConstraints(crossMin, crossMax, mainMin, mainMax)
                  : BoxConstraints(mainMin, mainMax, crossMin, crossMax);
}

}  // namespace

RenderListViewport::RenderListViewport(ViewportProps props, RenderBoxes children,
                                       std::shared_ptr<ScrollPosition> position, std::optional<double> itemExtent)
    : RenderViewportBase(props, std::move(position)), itemExtent_(itemExtent) {
  for (auto& c : children) appendChild(std::move(c));
}

double RenderListViewport::layoutContent(double crossExtent, double) {
  const ViewportProps& p = viewportProps();
  const double cross = std::max(0.0, crossExtent - crossPadding(p, vertical()));
  double main = mainStartPadding(p, vertical());
  for (const auto& ch : children()) {
    const double mainMin = itemExtent_ ? *itemExtent_ : 0, mainMax = itemExtent_ ? *itemExtent_ : kInfinity;
    ch->layout(std::isinf(cross) ? childConstraints(vertical(), 0, kInfinity, mainMin, mainMax)
                                 : childConstraints(vertical(), cross, cross, mainMin, mainMax));
    placeChild(*ch, main, crossStartPadding(p, vertical()));
    main += vertical() ? ch->size().height() : ch->size().width();
  }
  return main + mainEndPadding(p, vertical());
}

RenderGridViewport::RenderGridViewport(ViewportProps props, GridLayout grid, RenderBoxes children,
                                       std::shared_ptr<ScrollPosition> position)
    : RenderViewportBase(props, std::move(position)), grid_(grid) {
  for (auto& c : children) appendChild(std::move(c));
}

double RenderGridViewport::layoutContent(double crossExtent, double) {
  const ViewportProps& p = viewportProps();
  const int count = std::max(1, grid_.crossAxisCount);
  const double cross = std::max(0.0, crossExtent - crossPadding(p, vertical()));
  const double usable = std::max(0.0, cross - grid_.crossAxisSpacing * (count - 1));
  const double childCross = usable / count;
  const double childMain = grid_.mainAxisExtent ? *grid_.mainAxisExtent
                                                : (grid_.childAspectRatio > 0 ? childCross / grid_.childAspectRatio : 0);
  const double mainStride = childMain + grid_.mainAxisSpacing, crossStride = childCross + grid_.crossAxisSpacing;
  const double start = mainStartPadding(p, vertical());
  int index = 0;
  for (const auto& ch : children()) {
    const int row = index / count, column = index % count;
    ch->layout(childConstraints(vertical(), childCross, childCross, childMain, childMain));
    placeChild(*ch, start + row * mainStride, crossStartPadding(p, vertical()) + column * crossStride);
    ++index;
  }
  const int rows = (static_cast<int>(children().size()) + count - 1) / count;
  const double content = rows > 0 ? rows * mainStride - grid_.mainAxisSpacing : 0;
  return start + content + mainEndPadding(p, vertical());
}

RenderPageView::RenderPageView(Axis axis, RenderBoxes children, std::shared_ptr<ScrollPosition> position,
                               double viewportFraction)
    : RenderViewportBase(
          [axis] {
            ViewportProps p;
            p.axis = axis;
            return p;
          }(),
          std::move(position)),
      viewportFraction_(viewportFraction) {
  for (auto& c : children) appendChild(std::move(c));
}

double RenderPageView::layoutContent(double crossExtent, double mainExtent) {
  pageExtent_ = mainExtent * viewportFraction_;
  const double leading = (mainExtent - pageExtent_) / 2;
  double main = 0;
  for (const auto& ch : children()) {
    ch->layout(childConstraints(vertical(), crossExtent, crossExtent, pageExtent_, pageExtent_));
    placeChild(*ch, leading + main, 0);
    main += pageExtent_;
  }
  return main + 2 * leading;
}

int RenderPageView::currentPage() const {
  return pageExtent_ > 0 ? static_cast<int>(std::lround(position().pixels() / pageExtent_)) : 0;
}

void RenderPageView::jumpToPage(int page) { position().jumpTo(page * pageExtent_); }

RenderSingleChildScrollView::RenderSingleChildScrollView(ViewportProps props, std::unique_ptr<RenderBox> child,
                                                         std::shared_ptr<ScrollPosition> position)
    : RenderViewportBase(props, std::move(position)) {
  setChild(std::move(child));
}

double RenderSingleChildScrollView::layoutContent(double, double) {
  const ViewportProps& p = viewportProps();
  RenderBox* ch = child();
  const BoxConstraints c = constraints().deflate(p.padding);
  const double start = mainStartPadding(p, vertical()), end = mainEndPadding(p, vertical());
  if (!ch) return start + end;
  ch->layout(vertical() ? c.widthConstraints() : c.heightConstraints());
  placeChild(*ch, start, crossStartPadding(p, vertical()));
  return start + (vertical() ? ch->size().height() : ch->size().width()) + end;
}

}  // namespace vt
