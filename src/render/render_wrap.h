#pragma once

#include "render_box.h"
#include "render_flex.h"

namespace vt {

enum class WrapAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class WrapCrossAlignment { start, end, center };

// Lays children out in runs, starting a new run when the next child does not fit.
struct WrapProps {
  Axis direction = Axis::horizontal;
  WrapAlignment alignment = WrapAlignment::start;
  double spacing = 0;
  WrapAlignment runAlignment = WrapAlignment::start;
  double runSpacing = 0;
  WrapCrossAlignment crossAxisAlignment = WrapCrossAlignment::start;
  VerticalDirection verticalDirection = VerticalDirection::down;
  TextDirection textDirection = TextDirection::ltr;
  Clip clipBehavior = Clip::none;
  bool operator==(const WrapProps&) const = default;
};

class RenderWrap : public RenderBox {
public:
  using Props = WrapProps;
  explicit RenderWrap(Props props = {}, RenderBoxes children = {});
  const char* typeName() const override { return "RenderWrap"; }
  void setProps(Props p);
  int runCount() const { return runCount_; }

protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;

private:
  QSizeF runsSize(double maxMain) const;
  Props props_;
  int runCount_ = 0;
};

}  // namespace vt
