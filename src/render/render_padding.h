#pragma once

#include "render_box.h"

namespace vt {

// Insets its child by the padding.
class RenderPadding : public RenderBox {
public:
  explicit RenderPadding(EdgeInsets padding, std::unique_ptr<RenderBox> child = nullptr);
  const char* typeName() const override { return "RenderPadding"; }
  const EdgeInsets& padding() const { return padding_; }
  void setPadding(EdgeInsets p);

protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;

private:
  EdgeInsets padding_;
};

}  // namespace vt
