#pragma once

#include "render_box.h"
#include "state_store.h"

namespace vt {

struct ViewportProps {
  Axis axis = Axis::vertical;
  bool reverse = false;
  bool shrinkWrap = false;
  EdgeInsets padding;
  Clip clipBehavior = Clip::hardEdge;
  bool operator==(const ViewportProps&) const = default;
};

// A scrolling window onto children laid out along the main axis. Children keep their place
// in content coordinates; the scroll offset (shared through a ScrollPosition) moves them
// at paint and hit test, so scrolling repaints without relayout.
class RenderViewportBase : public RenderBox {
public:
  RenderViewportBase(ViewportProps props, std::shared_ptr<ScrollPosition> position);
  ~RenderViewportBase() override;
  const ViewportProps& viewportProps() const { return props_; }
  void setViewportProps(ViewportProps p);
  ScrollPosition& position() const { return *position_; }
  void setPosition(std::shared_ptr<ScrollPosition> position);
  // Length of the scrolled content along the main axis, padding included.
  double contentExtent() const { return contentExtent_; }
  QTransform childTransform(const RenderBox& child) const override;

protected:
  void performLayout() override;
  void paint(PaintContext& context, QPointF offset) const override;
  bool clipsContent() const override { return props_.clipBehavior != Clip::none; }
  bool hitTestSelf(QPointF) override { return true; }

  bool vertical() const { return props_.axis == Axis::vertical; }
  // Lays the children out for a cross extent and (when known) a viewport main extent,
  // placing each child's main-axis start in content coordinates; returns the content extent.
  virtual double layoutContent(double crossExtent, double mainExtent) = 0;
  // A viewport that sizes itself to its content instead of filling the main axis.
  virtual bool sizesToContent() const { return props_.shrinkWrap; }
  // Whether an unbounded main axis is an error when not sizing to content.
  virtual bool needsBoundedCrossAxis() const { return true; }
  // Places a child at a content-coordinate main position and a cross position.
  void placeChild(RenderBox& child, double main, double cross);

private:
  bool childVisible(const RenderBox& child) const;
  ViewportProps props_;
  std::shared_ptr<ScrollPosition> position_;
  int listenerId_ = -1;
  double contentExtent_ = 0;
};

}  // namespace vt
