#pragma once

#include <QTransform>

#include "render_proxy_box.h"

namespace vt {

// Paints its child at a given opacity (as one layer); 0 paints nothing.
class RenderOpacity : public RenderProxyBox {
public:
  explicit RenderOpacity(double opacity, std::unique_ptr<RenderBox> child = nullptr);
  const char* typeName() const override { return "RenderOpacity"; }
  double opacity() const { return opacity_; }
  void setOpacity(double o);

protected:
  void paint(PaintContext& context, QPointF offset) const override;

private:
  double opacity_;
};

// Paints and hit-tests its child through a transform about an aligned origin.
class RenderTransform : public RenderProxyBox {
public:
  struct Props {
    QTransform transform;
    Alignment alignment = Alignment::center();
    bool transformHitTests = true;
    bool operator==(const Props&) const = default;
  };
  explicit RenderTransform(Props props, std::unique_ptr<RenderBox> child = nullptr);
  const char* typeName() const override { return "RenderTransform"; }
  void setProps(Props p);
  QTransform effectiveTransform() const;
  QTransform childTransform(const RenderBox& child) const override;

protected:
  void paint(PaintContext& context, QPointF offset) const override;
  bool hitTestChildren(HitTestResult& result, QPointF position) override;

private:
  Props props_;
};

// Blurs its child's painting.
class RenderImageFilter : public RenderProxyBox {
public:
  RenderImageFilter(double sigmaX, std::unique_ptr<RenderBox> child = nullptr);
  const char* typeName() const override { return "RenderImageFilter"; }
  void setSigma(double sigma);

protected:
  void paint(PaintContext& context, QPointF offset) const override;
  QRectF computePaintBounds() const override;

private:
  double sigma_;
};

// Blurs what was painted behind it within its bounds, then paints its child on top. The blur
// needs a raster target; on a recorded picture only the child is painted.
class RenderBackdropFilter : public RenderProxyBox {
public:
  RenderBackdropFilter(double sigma, std::unique_ptr<RenderBox> child = nullptr);
  const char* typeName() const override { return "RenderBackdropFilter"; }

protected:
  void paint(PaintContext& context, QPointF offset) const override;

private:
  double sigma_;
};

// Hidden children take no space (unless their size is kept) and are neither painted nor hit.
class RenderVisibility : public RenderBox {
public:
  RenderVisibility(bool visible, std::unique_ptr<RenderBox> child = nullptr, bool maintainSize = false);
  const char* typeName() const override { return "RenderVisibility"; }
  bool visible() const { return visible_; }
  void setVisible(bool v);

protected:
  void performLayout() override;
  void paint(PaintContext& context, QPointF offset) const override;
  bool hitTestChildren(HitTestResult& result, QPointF position) override;

private:
  bool visible_;
  bool maintainSize_;
};

}  // namespace vt
