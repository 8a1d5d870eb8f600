#pragma once

#include <QPointF>
#include <QRectF>
#include <memory>
#include <optional>
#include <vector>

#include "geometry.h"
#include "text_style.h"

class QPainter;
class QTextLayout;

namespace vt {

// What decides how a paragraph lays out, apart from the width.
struct ParagraphInput {
  std::vector<TextSpan> spans;
  TextAlign textAlign = TextAlign::start;
  TextDirection textDirection = TextDirection::ltr;
  bool softWrap = true;
  TextOverflow overflow = TextOverflow::clip;
  std::optional<int> maxLines;
  double textScale = 1;
  bool operator==(const ParagraphInput&) const = default;
  QString plainText() const;
};

// A paragraph laid out for one width range, with the toolkit's line metrics.
class ParagraphLayout {
public:
  struct Line {
    QString text;     // the characters shown on the line, the ellipsis included
    QRectF rect;      // the line box
    double baseline;  // from the paragraph's top
  };
  ~ParagraphLayout();

  double width() const { return width_; }
  double height() const { return height_; }
  // Width of the text without wrapping; when the text wrapped, the wrap width stands for it.
  double maxIntrinsicWidth() const { return maxIntrinsicWidth_; }
  double longestLine() const { return longestLine_; }
  bool didExceedMaxLines() const { return didExceedMaxLines_; }
  const std::vector<Line>& lines() const { return lines_; }
  void paint(QPainter& painter, QPointF offset) const;

private:
  friend std::shared_ptr<const ParagraphLayout> buildParagraph(const ParagraphInput&, double, double);
  std::unique_ptr<QTextLayout> layout_;
  std::vector<Line> lines_;
  double width_ = 0;
  double height_ = 0;
  double maxIntrinsicWidth_ = 0;
  double longestLine_ = 0;
  bool didExceedMaxLines_ = false;
};

// Lays a paragraph out (width clamped between the bounds, as the toolkit does), through a
// cache keyed by text, style and width.
std::shared_ptr<const ParagraphLayout> layoutParagraph(const ParagraphInput& input, double minWidth,
                                                       double maxWidth);
// The same without the cache.
std::shared_ptr<const ParagraphLayout> buildParagraph(const ParagraphInput& input, double minWidth,
                                                      double maxWidth);
// Width of the longest word.
double paragraphMinIntrinsicWidth(const ParagraphInput& input);

struct TextLayoutCacheStats {
  std::size_t hits = 0;
  std::size_t misses = 0;
  std::size_t entries = 0;
};
TextLayoutCacheStats textLayoutCacheStats();
void clearTextLayoutCache();

}  // namespace vt
