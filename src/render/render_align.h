#pragma once

#include "render_box.h"

namespace vt {

// Places its child, laid out with loose constraints, by the alignment; sizes itself to the
// biggest allowed size or to the child times the factors.
struct AlignProps {
  Alignment alignment;
  std::optional<double> widthFactor;
  std::optional<double> heightFactor;
  bool operator==(const AlignProps&) const = default;
};

class RenderAlign : public RenderBox {
public:
  using Props = AlignProps;
  explicit RenderAlign(Props props = {}, std::unique_ptr<RenderBox> child = nullptr);
  const char* typeName() const override { return "RenderPositionedBox"; }
  const Props& props() const { return props_; }
  void setProps(Props p);

protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;

private:
  Props props_;
};

// Sizes its child to a fraction of the space it is given, then aligns it.
struct FractionallySizedProps {
  std::optional<double> widthFactor;
  std::optional<double> heightFactor;
  Alignment alignment;
  bool operator==(const FractionallySizedProps&) const = default;
};

class RenderFractionallySizedBox : public RenderBox {
public:
  using Props = FractionallySizedProps;
  explicit RenderFractionallySizedBox(Props props = {}, std::unique_ptr<RenderBox> child = nullptr);
  const char* typeName() const override { return "RenderFractionallySizedOverflowBox"; }
  void setProps(Props p);

protected:
  void performLayout() override;

private:
  BoxConstraints innerConstraints(const BoxConstraints& c) const;
  Props props_;
};

}  // namespace vt
