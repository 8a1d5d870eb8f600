#pragma once

#include "render_box.h"

namespace vt {

enum class StackFit { loose, expand, passthrough };

// Layers children: non-positioned ones aligned and sizing the stack, positioned ones
// placed by their edges.
struct StackProps {
  Alignment alignment = Alignment::topLeft();
  StackFit fit = StackFit::loose;
  Clip clipBehavior = Clip::hardEdge;
  // A size of its own (for example a stack with fixed dimensions); else sized by children.
  std::optional<double> width;
  std::optional<double> height;
  bool operator==(const StackProps&) const = default;
};

class RenderStack : public RenderBox {
public:
  using Props = StackProps;
  explicit RenderStack(Props props = {}, RenderBoxes children = {});
  const char* typeName() const override { return "RenderStack"; }
  const Props& props() const { return props_; }
  void setProps(Props p);
  bool hasVisualOverflow() const { return hasVisualOverflow_; }

protected:
  void performLayout() override;
  void paint(PaintContext& context, QPointF offset) const override;
  bool clipsContent() const override { return props_.clipBehavior != Clip::none && hasVisualOverflow_; }

private:
  bool layoutPositionedChild(RenderBox& child);
  Props props_;
  bool hasVisualOverflow_ = false;
};

}  // namespace vt
