#pragma once

#include "box_fit.h"
#include "render_box.h"

namespace vt {

// Lays its child out at the child's own size, then scales and places it within itself by
// the fit and alignment.
class RenderFittedBox : public RenderBox {
public:
  explicit RenderFittedBox(BoxFit fit = BoxFit::contain, std::unique_ptr<RenderBox> child = nullptr,
                           Alignment alignment = Alignment::center(), Clip clipBehavior = Clip::none);
  const char* typeName() const override { return "RenderFittedBox"; }
  QTransform childTransform(const RenderBox& child) const override;

protected:
  void performLayout() override;
  void paint(PaintContext& context, QPointF offset) const override;
  bool clipsContent() const override { return clipBehavior_ != Clip::none; }

private:
  BoxFit fit_;
  Alignment alignment_;
  Clip clipBehavior_;
};

}  // namespace vt
