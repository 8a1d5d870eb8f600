#pragma once

#include "box_decoration.h"
#include "render_proxy_box.h"

namespace vt {

enum class DecorationPosition { background, foreground };

// Paints a decoration behind (or in front of) its child.
class RenderDecoratedBox : public RenderProxyBox {
public:
  explicit RenderDecoratedBox(BoxDecoration decoration, std::unique_ptr<RenderBox> child = nullptr,
                              DecorationPosition position = DecorationPosition::background);
  const char* typeName() const override { return "RenderDecoratedBox"; }
  const BoxDecoration& decoration() const { return decoration_; }
  void setDecoration(BoxDecoration d);

protected:
  void paint(PaintContext& context, QPointF offset) const override;
  bool hitTestSelf(QPointF p) override;
  QRectF computePaintBounds() const override;

private:
  BoxDecoration decoration_;
  DecorationPosition position_;
};

// A Material-like surface: a shape filled with a colour, with an elevation shadow, clipping
// its child to the shape.
class RenderPhysicalShape : public RenderProxyBox {
public:
  struct Props {
    QColor color = Qt::white;
    double elevation = 0;
    QColor shadowColor = Qt::black;
    BoxShape shape = BoxShape::rectangle;
    BorderRadius borderRadius;
    Clip clipBehavior = Clip::antiAlias;
    bool operator==(const Props&) const = default;
  };
  explicit RenderPhysicalShape(Props props, std::unique_ptr<RenderBox> child = nullptr);
  const char* typeName() const override { return "RenderPhysicalShape"; }
  void setProps(Props p);

protected:
  void paint(PaintContext& context, QPointF offset) const override;
  bool hitTestSelf(QPointF) override { return true; }
  bool clipsContent() const override { return props_.clipBehavior != Clip::none; }
  QRectF computePaintBounds() const override;

private:
  QPainterPath shapePath(const QRectF& rect) const;
  Props props_;
};

}  // namespace vt
