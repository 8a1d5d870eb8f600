#pragma once

#include "render_box.h"

namespace vt {

// Applies extra constraints to its child (ConstrainedBox; SizedBox is tight extra constraints).
class RenderConstrainedBox : public RenderBox {
public:
  explicit RenderConstrainedBox(BoxConstraints additional, std::unique_ptr<RenderBox> child = nullptr);
  const char* typeName() const override { return "RenderConstrainedBox"; }
  const BoxConstraints& additionalConstraints() const { return additional_; }
  void setAdditionalConstraints(BoxConstraints c);

protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;

private:
  BoxConstraints additional_;
};

// SizedBox: width and/or height fixed, the other free.
std::unique_ptr<RenderConstrainedBox> makeSizedBox(std::optional<double> width, std::optional<double> height,
                                                   std::unique_ptr<RenderBox> child = nullptr);

// Limits its child's size only along an axis the parent leaves unbounded.
class RenderLimitedBox : public RenderBox {
public:
  RenderLimitedBox(double maxWidth, double maxHeight, std::unique_ptr<RenderBox> child = nullptr);
  const char* typeName() const override { return "RenderLimitedBox"; }

protected:
  void performLayout() override;

private:
  BoxConstraints limit(const BoxConstraints& c) const;
  double maxWidth_;
  double maxHeight_;
};

// Gives its child a size of the given width-to-height ratio.
class RenderAspectRatio : public RenderBox {
public:
  explicit RenderAspectRatio(double aspectRatio, std::unique_ptr<RenderBox> child = nullptr);
  const char* typeName() const override { return "RenderAspectRatio"; }
  void setAspectRatio(double r);

protected:
  void performLayout() override;
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;

private:
  QSizeF applyAspectRatio(const BoxConstraints& c) const;
  double aspectRatio_;
};

}  // namespace vt
