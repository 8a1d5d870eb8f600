#pragma once

#include "render_viewport.h"

namespace vt {

// A list: children one after another along the main axis, each as wide as the cross axis.
class RenderListViewport : public RenderViewportBase {
public:
  RenderListViewport(ViewportProps props, RenderBoxes children = {}, std::shared_ptr<ScrollPosition> position = {},
                     std::optional<double> itemExtent = std::nullopt);
  const char* typeName() const override { return "RenderViewport"; }

protected:
  double layoutContent(double crossExtent, double mainExtent) override;

private:
  std::optional<double> itemExtent_;
};

// A grid with a fixed number of children across.
struct GridLayout {
  int crossAxisCount = 2;
  double mainAxisSpacing = 0;
  double crossAxisSpacing = 0;
  double childAspectRatio = 1;
  std::optional<double> mainAxisExtent;
  bool operator==(const GridLayout&) const = default;
};

class RenderGridViewport : public RenderViewportBase {
public:
  RenderGridViewport(ViewportProps props, GridLayout grid, RenderBoxes children = {},
                     std::shared_ptr<ScrollPosition> position = {});
  const char* typeName() const override { return "RenderViewport"; }

protected:
  double layoutContent(double crossExtent, double mainExtent) override;

private:
  GridLayout grid_;
};

// Pages that each fill the viewport; the scroll offset is a multiple of the page extent.
class RenderPageView : public RenderViewportBase {
public:
  RenderPageView(Axis axis, RenderBoxes children = {}, std::shared_ptr<ScrollPosition> position = {},
                 double viewportFraction = 1);
  const char* typeName() const override { return "RenderViewport"; }
  double pageExtent() const { return pageExtent_; }
  int currentPage() const;
  void jumpToPage(int page);

protected:
  double layoutContent(double crossExtent, double mainExtent) override;

private:
  double viewportFraction_;
  double pageExtent_ = 0;
};

// One child that scrolls when it is longer than the space along the axis; it shrink-wraps
// the child otherwise.
class RenderSingleChildScrollView : public RenderViewportBase {
public:
  RenderSingleChildScrollView(ViewportProps props, std::unique_ptr<RenderBox> child = nullptr,
                              std::shared_ptr<ScrollPosition> position = {});
  const char* typeName() const override { return "_RenderSingleChildViewport"; }

protected:
  double layoutContent(double crossExtent, double mainExtent) override;
  bool sizesToContent() const override { return true; }
  bool needsBoundedCrossAxis() const override { return false; }
};

}  // namespace vt
