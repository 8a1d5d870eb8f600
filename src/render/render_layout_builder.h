#pragma once

#include <functional>

#include "render_box.h"

namespace vt {

// Builds its child at layout time from the constraints it receives; the child is rebuilt
// when the constraints change or a rebuild is asked for.
class RenderLayoutBuilder : public RenderBox {
public:
  using Builder = std::function<std::unique_ptr<RenderBox>(const BoxConstraints&)>;
  explicit RenderLayoutBuilder(Builder builder);
  const char* typeName() const override { return "RenderLayoutBuilder"; }
  void setBuilder(Builder builder);
  void markNeedsBuild();
  int buildCount() const { return buildCount_; }

protected:
  void performLayout() override;

private:
  Builder builder_;
  std::optional<BoxConstraints> builtFor_;
  int buildCount_ = 0;
};

}  // namespace vt
