#pragma once

#include "paragraph_layout.h"
#include "render_box.h"

namespace vt {

// Shrink-to-fit text: the font is made smaller in steps until the text fits, but never
// below the minimum size.
struct AutoSize {
  double minFontSize = 12;
  double stepGranularity = 1;
  bool operator==(const AutoSize&) const = default;
};

struct ParagraphProps {
  ParagraphInput text;
  std::optional<AutoSize> autoSize;
  bool operator==(const ParagraphProps&) const = default;
};

// A paragraph of styled text.
class RenderParagraph : public RenderBox {
public:
  using Props = ParagraphProps;
  explicit RenderParagraph(Props props);
  RenderParagraph(const QString& text, TextStyle style = {});
  const char* typeName() const override { return "RenderParagraph"; }
  const Props& props() const { return props_; }
  void setProps(Props p);

  const ParagraphLayout* paragraph() const { return paragraph_.get(); }
  // Font size of the first span as laid out (smaller than asked when shrunk to fit).
  double effectiveFontSize() const;
  bool didExceedMaxLines() const { return paragraph_ && paragraph_->didExceedMaxLines(); }
  bool hasVisualOverflow() const { return visualOverflow_; }

protected:
  void performLayout() override;
  void paint(PaintContext& context, QPointF offset) const override;
  bool hitTestSelf(QPointF) override { return true; }
  double computeMinIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMinIntrinsicHeight(double width) const override;
  double computeMaxIntrinsicHeight(double width) const override;
  std::optional<double> computeDistanceToBaseline() const override;

private:
  ParagraphInput scaledInput(double fontScale) const;
  bool fits(const ParagraphInput& in, const ParagraphLayout& p, const BoxConstraints& c) const;

  Props props_;
  std::shared_ptr<const ParagraphLayout> paragraph_;
  double fontScale_ = 1;
  bool visualOverflow_ = false;
};

}  // namespace vt
