#pragma once

#include <QPainterPath>
#include <functional>

#include "render_proxy_box.h"

namespace vt {

enum class ClipShape { rect, roundedRect, oval, path };

// Clips its child's painting and hit testing to a shape.
class RenderClip : public RenderProxyBox {
public:
  struct Props {
    ClipShape shape = ClipShape::rect;
    BorderRadius borderRadius;
    Clip clipBehavior = Clip::hardEdge;
    bool operator==(const Props&) const = default;
  };
  explicit RenderClip(Props props, std::unique_ptr<RenderBox> child = nullptr);
  const char* typeName() const override;
  void setProps(Props p);
  // The path for ClipShape::path, given the box size.
  void setPathBuilder(std::function<QPainterPath(QSizeF)> builder);
  QPainterPath clipPath() const;

protected:
  void paint(PaintContext& context, QPointF offset) const override;
  bool hitTest(HitTestResult& result, QPointF position) override;
  bool clipsContent() const override { return props_.clipBehavior != Clip::none; }

private:
  Props props_;
  std::function<QPainterPath(QSizeF)> pathBuilder_;
};

}  // namespace vt
