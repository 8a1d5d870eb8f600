#pragma once

#include "render_box.h"

namespace vt {

enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class MainAxisSize { min, max };
enum class CrossAxisAlignment { start, end, center, stretch, baseline };
enum class VerticalDirection { down, up };

// Row and column: lays children out in a line, sharing the free space among flexible ones.
struct FlexProps {
  Axis direction = Axis::horizontal;
  MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
  MainAxisSize mainAxisSize = MainAxisSize::max;
  CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
  VerticalDirection verticalDirection = VerticalDirection::down;
  TextDirection textDirection = TextDirection::ltr;
  Clip clipBehavior = Clip::none;
  bool showOverflowIndicator = true;
  bool operator==(const FlexProps&) const = default;
};

class RenderFlex : public RenderBox {
public:
  using Props = FlexProps;
  explicit RenderFlex(Props props = {}, RenderBoxes children = {});
  const char* typeName() const override { return "RenderFlex"; }
  const Props& props() const { return props_; }
  void setProps(Props p);
  // "A RenderFlex overflowed by 20 pixels on the right." when the children do not fit.
  QString overflowMessage() const;

protected:
  void performLayout() override;
  void paint(PaintContext& context, QPointF offset) const override;
  bool clipsContent() const override { return props_.clipBehavior != Clip::none && overflowAmount_ > 0; }
  QRectF computePaintBounds() const override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;
  std::optional<double> computeDistanceToBaseline() const override;

private:
  struct Sizes {
    double mainSize = 0;
    double crossSize = 0;
    double allocatedSize = 0;
  };
  bool horizontal() const { return props_.direction == Axis::horizontal; }
  double mainOf(QSizeF s) const { return horizontal() ? s.width() : s.height(); }
  double crossOf(QSizeF s) const { return horizontal() ? s.height() : s.width(); }
  bool computeSizes(Sizes& out);
  double intrinsicSize(Axis sizingDirection, double extent, bool max) const;

  Props props_;
  double overflowAmount_ = 0;
};

}  // namespace vt
