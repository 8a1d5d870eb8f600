#pragma once

#include "render_box.h"

namespace vt {

// A box that takes its child's size (or the smallest size without a child).
class RenderProxyBox : public RenderBox {
public:
  explicit RenderProxyBox(std::unique_ptr<RenderBox> child = nullptr) { setChild(std::move(child)); }
  const char* typeName() const override { return "RenderProxyBox"; }

protected:
  void performLayout() override;
};

// An empty box of the smallest allowed size unless it has a child (a plain placeholder).
using RenderEmpty = RenderProxyBox;

}  // namespace vt
