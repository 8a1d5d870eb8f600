#pragma once

#include <functional>

#include "render_proxy_box.h"

namespace vt {

// Runs painter functions behind and in front of its child; without a child it takes the
// preferred size within the constraints.
class RenderCustomPaint : public RenderProxyBox {
public:
  using Painter = std::function<void(QPainter&, QSizeF)>;
  RenderCustomPaint(Painter painter, Painter foregroundPainter = {}, QSizeF preferredSize = {},
                    std::unique_ptr<RenderBox> child = nullptr);
  const char* typeName() const override { return "RenderCustomPaint"; }
  void setPainter(Painter painter);

protected:
  void performLayout() override;
  void paint(PaintContext& context, QPointF offset) const override;
  bool hitTestSelf(QPointF) override { return static_cast<bool>(painter_); }

private:
  Painter painter_;
  Painter foregroundPainter_;
  QSizeF preferredSize_;
};

}  // namespace vt
