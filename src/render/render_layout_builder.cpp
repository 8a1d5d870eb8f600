#include "render_layout_builder.h"

namespace vt {

RenderLayoutBuilder::RenderLayoutBuilder(Builder builder) : builder_(std::move(builder)) {}

void RenderLayoutBuilder::setBuilder(Builder builder) {
  builder_ = std::move(builder);
  markNeedsBuild();
}

void RenderLayoutBuilder::markNeedsBuild() {
  builtFor_.reset();
  markNeedsLayout();
}

void RenderLayoutBuilder::performLayout() {
  if (!builtFor_ || *builtFor_ != constraints()) {
    setChild(builder_ ? builder_(constraints()) : nullptr);
    builtFor_ = constraints();
    ++buildCount_;
  }
  if (RenderBox* c = child()) {
    c->layout(constraints());
    setSize(constraints().constrain(c->size()));
  } else {
    setSize(constraints().smallest());
  }
}

}  // namespace vt
