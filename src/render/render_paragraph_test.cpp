#include "render_paragraph.h"

#include <gtest/gtest.h>

#include "render_flex.h"

namespace vt {
namespace {

const QString kLong = QStringLiteral("The quick brown fox jumps over the lazy dog again and again");

std::unique_ptr<RenderParagraph> paragraph(QString text, ParagraphInput options = {}, TextStyle style = {},
                                           std::optional<AutoSize> autoSize = std::nullopt) {
  options.spans = {TextSpan{std::move(text), std::move(style)}};
  return std::make_unique<RenderParagraph>(ParagraphProps{options, autoSize});
}

TEST(Paragraph, SingleLineEllipsisEndsInEllipsis) {
  for (bool softWrap : {true, false}) {
    SCOPED_TRACE(softWrap);
    auto p = paragraph(kLong, {.softWrap = softWrap, .overflow = TextOverflow::ellipsis, .maxLines = 1});
    p->layout(BoxConstraints(0, 120, 0, kInfinity));
    ASSERT_EQ(p->paragraph()->lines().size(), 1u);
    const QString shown = p->paragraph()->lines()[0].text;
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(kLong.startsWith(shown.chopped(1)));
    EXPECT_LE(p->paragraph()->longestLine(), 120.0 + 1e-6);
    EXPECT_DOUBLE_EQ(p->size().width(), 120);
    EXPECT_TRUE(p->didExceedMaxLines());
  }
}

TEST(Paragraph, EllipsisWithoutMaxLinesKeepsOneLine) {
  auto p = paragraph(kLong, {.overflow = TextOverflow::ellipsis});
  p->layout(BoxConstraints(0, 120, 0, kInfinity));
  ASSERT_EQ(p->paragraph()->lines().size(), 1u);
  EXPECT_TRUE(p->paragraph()->lines()[0].text.endsWith(QChar(0x2026)));
}

TEST(Paragraph, MaxLinesEllipsizesTheLastLine) {
  auto p = paragraph(kLong, {.overflow = TextOverflow::ellipsis, .maxLines = 2});
  p->layout(BoxConstraints(0, 120, 0, kInfinity));
  ASSERT_EQ(p->paragraph()->lines().size(), 2u);
  EXPECT_FALSE(p->paragraph()->lines()[0].text.endsWith(QChar(0x2026)));
  EXPECT_TRUE(p->paragraph()->lines()[1].text.endsWith(QChar(0x2026)));
}

TEST(Paragraph, ShortTextTakesItsOwnWidthAndWrappedTextTheMaximum) {
  auto shortText = paragraph("Hi");
  shortText->layout(BoxConstraints(0, 300, 0, kInfinity));
  EXPECT_GT(shortText->size().width(), 5);
  EXPECT_LT(shortText->size().width(), 30);
  auto wrapped = paragraph(kLong);
  wrapped->layout(BoxConstraints(0, 120, 0, kInfinity));
  EXPECT_DOUBLE_EQ(wrapped->size().width(), 120);
  EXPECT_GT(wrapped->paragraph()->lines().size(), 2u);
  EXPECT_FALSE(wrapped->didExceedMaxLines());
}

TEST(Paragraph, StartAlignmentFollowsTheTextDirection) {
  for (auto [direction, align, expectRight] :
       {std::tuple{TextDirection::ltr, TextAlign::start, false}, std::tuple{TextDirection::rtl, TextAlign::start, true},
        std::tuple{TextDirection::rtl, TextAlign::end, false}, std::tuple{TextDirection::ltr, TextAlign::right, true}}) {
    auto p = paragraph("short", {.textAlign = align, .textDirection = direction});
    p->layout(BoxConstraints::tightFor(200, std::nullopt));
    const QRectF line = p->paragraph()->lines()[0].rect;
    EXPECT_EQ(line.right() > 199, expectRight);
    EXPECT_EQ(line.left() < 1, !expectRight);
  }
}

TEST(Paragraph, LineHeightIsAMultipleOfTheFontSize) {
  TextStyle style;
  style.fontSize = 10;
  style.height = 2;
  auto p = paragraph("one\ntwo\nthree", {}, style);
  p->layout(BoxConstraints(0, 300, 0, kInfinity));
  ASSERT_EQ(p->paragraph()->lines().size(), 3u);
  EXPECT_NEAR(p->size().height(), 60, 1e-6);
  EXPECT_EQ(p->paragraph()->lines()[2].text, "three");
}

TEST(Paragraph, DefaultLineHeightFollowsTheFont) {
  auto p = paragraph("Hello");
  p->layout(BoxConstraints(0, 300, 0, kInfinity));
  EXPECT_GT(p->size().height(), 14);
  EXPECT_LT(p->size().height(), 20);
  ASSERT_TRUE(p->distanceToBaseline());
  EXPECT_GT(*p->distanceToBaseline(), 10);
}

TEST(Paragraph, LetterSpacingAndTextScaleWidenText) {
  auto plain = paragraph("spacing");
  plain->layout(BoxConstraints());
  TextStyle spaced;
  spaced.letterSpacing = 2;
  auto wide = paragraph("spacing", {}, spaced);
  wide->layout(BoxConstraints());
  EXPECT_NEAR(wide->size().width() - plain->size().width(), 14, 1.5);
  auto scaled = paragraph("spacing", {.textScale = 2});
  scaled->layout(BoxConstraints());
  EXPECT_NEAR(scaled->size().width(), 2 * plain->size().width(), 2);
  EXPECT_NEAR(scaled->size().height(), 2 * plain->size().height(), 2);
}

TEST(Paragraph, ShrinkToFitStopsAtItsMinimumSize) {
  auto tooLong = paragraph(kLong, {.maxLines = 1}, {}, AutoSize{10, 1});
  tooLong->layout(BoxConstraints(0, 100, 0, kInfinity));
  EXPECT_DOUBLE_EQ(tooLong->effectiveFontSize(), 10);

  auto fitsAlready = paragraph("Hi", {.maxLines = 1}, {}, AutoSize{10, 1});
  fitsAlready->layout(BoxConstraints(0, 100, 0, kInfinity));
  EXPECT_DOUBLE_EQ(fitsAlready->effectiveFontSize(), 14);

  // Wide enough at some size between the minimum and the style's size.
  auto plain = paragraph("Shrink me a bit");
  plain->layout(BoxConstraints());
  const double width = plain->size().width() * 0.8;
  auto shrinks = paragraph("Shrink me a bit", {.maxLines = 1}, {}, AutoSize{6, 1});
  shrinks->layout(BoxConstraints(0, width, 0, kInfinity));
  EXPECT_LT(shrinks->effectiveFontSize(), 14);
  EXPECT_GT(shrinks->effectiveFontSize(), 6);
  EXPECT_FALSE(shrinks->didExceedMaxLines());
}

TEST(Paragraph, IntrinsicWidths) {
  auto p = paragraph("a longestword b");
  EXPECT_LT(p->minIntrinsicWidth(kInfinity), p->maxIntrinsicWidth(kInfinity));
  auto word = paragraph("longestword");
  EXPECT_NEAR(p->minIntrinsicWidth(kInfinity), word->maxIntrinsicWidth(kInfinity), 1);
}

TEST(Paragraph, BaselineAlignmentInARow) {
  TextStyle big;
  big.fontSize = 30;
  RenderFlex row(FlexProps{.crossAxisAlignment = CrossAxisAlignment::baseline},
                 boxes(paragraph("small"), paragraph("BIG", {}, big)));
  row.layout(BoxConstraints::loose(QSizeF(390, 844)));
  const RenderBox& a = *row.children()[0];
  const RenderBox& b = *row.children()[1];
  EXPECT_NEAR(a.offset().y() + *a.distanceToBaseline(), b.offset().y() + *b.distanceToBaseline(), 1e-6);
  EXPECT_GT(a.offset().y(), 0);
}

TEST(Paragraph, LayoutsAreCachedByTextStyleAndWidth) {
  clearTextLayoutCache();
  auto a = paragraph("cached");
  a->layout(BoxConstraints(0, 200, 0, 100));
  auto b = paragraph("cached");
  b->layout(BoxConstraints(0, 200, 0, 100));
  EXPECT_EQ(a->paragraph(), b->paragraph());
  auto c = paragraph("cached");
  c->layout(BoxConstraints(0, 150, 0, 100));
  EXPECT_NE(a->paragraph(), c->paragraph());
  EXPECT_EQ(textLayoutCacheStats().hits, 1u);
}

}  // namespace
}  // namespace vt
