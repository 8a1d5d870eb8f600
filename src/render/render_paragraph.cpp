#include "render_paragraph.h"

#include <QPainter>
#include <algorithm>

namespace vt {

RenderParagraph::RenderParagraph(Props props) : props_(std::move(props)) {}

RenderParagraph::RenderParagraph(const QString& text, TextStyle style)
    : RenderParagraph([&] {
        Props p;
        p.text.spans = {TextSpan{text, std::move(style)}};
        return p;
      }()) {}

void RenderParagraph::setProps(Props p) {
  if (p == props_) return;
  props_ = std::move(p);
  markNeedsLayout();
}

double RenderParagraph::effectiveFontSize() const {
  if (props_.text.spans.empty()) return 0;
  return props_.text.spans.front().style.fontSize * fontScale_;
}

ParagraphInput RenderParagraph::scaledInput(double fontScale) const {
  ParagraphInput in = props_.text;
  if (fontScale == 1) return in;
  for (TextSpan& s : in.spans) s.style.fontSize *= fontScale;
  return in;
}

bool RenderParagraph::fits(const ParagraphInput& in, const ParagraphLayout& p, const BoxConstraints& c) const {
  // Words are not broken: the longest word must fit on a line too.
  return !p.didExceedMaxLines() && p.height() <= c.maxHeight && p.longestLine() <= c.maxWidth + 1e-6 &&
         paragraphMinIntrinsicWidth(in) <= c.maxWidth + 1e-6;
}

void RenderParagraph::performLayout() {
  const BoxConstraints& c = constraints();
  fontScale_ = 1;
  paragraph_ = layoutParagraph(props_.text, c.minWidth, c.maxWidth);
  if (props_.autoSize && !props_.text.spans.empty() && !fits(props_.text, *paragraph_, c)) {
    // Shrink in steps from the style's size down to the minimum.
    const double base = props_.text.spans.front().style.fontSize;
    const double step = std::max(0.1, props_.autoSize->stepGranularity);
    const double minSize = std::min(base, props_.autoSize->minFontSize);
    ParagraphInput probe = props_.text;
    if (probe.overflow == TextOverflow::ellipsis) probe.overflow = TextOverflow::clip;
    for (double size = base - step; size >= minSize - 1e-9; size -= step) {
      fontScale_ = size / base;
      ParagraphInput scaled = scaledInput(fontScale_);
      scaled.overflow = probe.overflow;
      if (fits(scaled, *layoutParagraph(scaled, c.minWidth, c.maxWidth), c)) break;
    }
    if (fontScale_ * base < minSize) fontScale_ = minSize / base;
    paragraph_ = layoutParagraph(scaledInput(fontScale_), c.minWidth, c.maxWidth);
  }
  setSize(c.constrain(QSizeF(paragraph_->width(), paragraph_->height())));
  visualOverflow_ = paragraph_->didExceedMaxLines() || paragraph_->width() > size().width() + 1e-6 ||
                    paragraph_->height() > size().height() + 1e-6 ||
                    paragraph_->longestLine() > size().width() + 1e-6;
}

void RenderParagraph::paint(PaintContext& context, QPointF offset) const {
  if (!paragraph_) return;
  QPainter& p = context.painter();
  const bool clip = visualOverflow_ && props_.text.overflow != TextOverflow::visible;
  if (clip) {
    p.save();
    p.setClipRect(QRectF(offset, size()), Qt::IntersectClip);
  }
  paragraph_->paint(p, offset);
  if (clip) p.restore();
}

double RenderParagraph::computeMinIntrinsicWidth(double) const { return paragraphMinIntrinsicWidth(props_.text); }

double RenderParagraph::computeMaxIntrinsicWidth(double) const {
  return layoutParagraph(props_.text, 0, kInfinity)->maxIntrinsicWidth();
}

double RenderParagraph::computeMinIntrinsicHeight(double width) const {
  return layoutParagraph(props_.text, 0, width)->height();
}

double RenderParagraph::computeMaxIntrinsicHeight(double width) const { return computeMinIntrinsicHeight(width); }

std::optional<double> RenderParagraph::computeDistanceToBaseline() const {
  if (!paragraph_ || paragraph_->lines().empty()) return std::nullopt;
  return paragraph_->lines().front().baseline;
}

}  // namespace vt
