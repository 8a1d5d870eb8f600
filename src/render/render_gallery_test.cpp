// Renders one page with every kind of render box to a PNG for a person to look at.
#include <gtest/gtest.h>

#include <QPainter>
#include <QtMath>

#include "render_align.h"
#include "render_clip.h"
#include "render_constrained_box.h"
#include "render_custom_paint.h"
#include "render_decorated_box.h"
#include "render_effects.h"
#include "render_flex.h"
#include "render_image.h"
#include "render_layout_builder.h"
#include "render_list_viewport.h"
#include "render_padding.h"
#include "render_paragraph.h"
#include "render_picture.h"
#include "render_pointer_regions.h"
#include "render_stack.h"
#include "render_wrap.h"
#include "test_support.h"

namespace vt {
namespace {

const QColor kPalette[] = {QColor(0xEF5350), QColor(0x42A5F5), QColor(0x66BB6A), QColor(0xFFA726),
                           QColor(0xAB47BC), QColor(0x26C6DA)};

std::unique_ptr<RenderBox> sized(std::optional<double> w, std::optional<double> h,
                                 std::unique_ptr<RenderBox> child = nullptr) {
  return makeSizedBox(w, h, std::move(child));
}

std::unique_ptr<RenderBox> box(int colour, std::optional<double> w, std::optional<double> h,
                               std::unique_ptr<RenderBox> child = nullptr) {
  return std::make_unique<RenderDecoratedBox>(BoxDecoration{.color = kPalette[colour % 6]}, sized(w, h, std::move(child)));
}

std::unique_ptr<RenderParagraph> text(QString t, double size = 12, QColor colour = QColor(0x212121), int weight = 400) {
  TextStyle s;
  s.fontSize = size;
  s.color = colour;
  s.fontWeight = weight;
  return std::make_unique<RenderParagraph>(t, s);
}

std::unique_ptr<RenderParagraph> paragraph(QString t, ParagraphInput in, TextStyle s = {},
                                           std::optional<AutoSize> autoSize = std::nullopt) {
  in.spans = {TextSpan{t, s}};
  return std::make_unique<RenderParagraph>(ParagraphProps{in, autoSize});
}

std::unique_ptr<RenderFlex> row(RenderBoxes c, MainAxisAlignment m = MainAxisAlignment::start,
                                CrossAxisAlignment x = CrossAxisAlignment::center) {
  return std::make_unique<RenderFlex>(FlexProps{.mainAxisAlignment = m, .crossAxisAlignment = x}, std::move(c));
}

std::unique_ptr<RenderFlex> column(RenderBoxes c, CrossAxisAlignment x = CrossAxisAlignment::start) {
  return std::make_unique<RenderFlex>(
      FlexProps{.direction = Axis::vertical, .mainAxisSize = MainAxisSize::min, .crossAxisAlignment = x},
      std::move(c));
}

std::unique_ptr<RenderBox> pad(double v, std::unique_ptr<RenderBox> child) {
  return std::make_unique<RenderPadding>(EdgeInsets::all(v), std::move(child));
}

std::unique_ptr<RenderBox> section(QString title, std::unique_ptr<RenderBox> content) {
  return pad(6, column(boxes(text(title, 11, QColor(0x616161), 700), sized(std::nullopt, 4), std::move(content)),
                       CrossAxisAlignment::stretch));
}

QImage landscape() {
  QImage image(160, 100, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  QLinearGradient sky(0, 0, 0, 100);
  sky.setColorAt(0, QColor(0x1E88E5));
  sky.setColorAt(1, QColor(0xBBDEFB));
  p.fillRect(image.rect(), sky);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0xFDD835));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(120, 30), 16, 16);
  p.setBrush(QColor(0x2E7D32));
  p.drawPolygon(QPolygonF({QPointF(0, 100), QPointF(50, 45), QPointF(100, 100)}));
  p.setBrush(QColor(0x388E3C));
  p.drawPolygon(QPolygonF({QPointF(60, 100), QPointF(115, 55), QPointF(160, 100)}));
  return image;
}

std::unique_ptr<RenderBox> flexSection() {
  RenderBoxes rows;
  for (auto m : {MainAxisAlignment::start, MainAxisAlignment::center, MainAxisAlignment::spaceBetween,
                 MainAxisAlignment::spaceEvenly}) {
    rows.push_back(pad(1, row(boxes(box(0, 40, 16), box(1, 40, 24), box(2, 40, 16)), m)));
  }
  rows.push_back(pad(1, row(boxes(box(3, 60, 20), flexible(box(4, std::nullopt, 20)), box(5, 30, 20)))));
  TextStyle big;
  big.fontSize = 24;
  rows.push_back(pad(1, row(boxes(text("baseline", 12), paragraph("Aligned", {}, big), text("text", 16)),
                            MainAxisAlignment::start, CrossAxisAlignment::baseline)));
  return column(std::move(rows), CrossAxisAlignment::stretch);
}

std::unique_ptr<RenderBox> stackAndWrap() {
  auto stack = std::make_unique<RenderStack>(
      StackProps{.alignment = Alignment::center()},
      boxes(box(1, 150, 90), box(3, 60, 60), positioned(box(0, 24, 24), {.top = 6, .right = 6}),
            positioned(text("positioned", 10, Qt::white), {.left = 6, .bottom = 4})));
  RenderBoxes chips;
  const char* words[] = {"Boxes", "layout", "in", "C++", "wrap", "runs", "chips", "spacing"};
  int i = 0;
  for (const char* w : words) {
    chips.push_back(std::make_unique<RenderDecoratedBox>(
        BoxDecoration{.color = kPalette[i++ % 6].lighter(150), .borderRadius = BorderRadius::circular(10)},
        std::make_unique<RenderPadding>(EdgeInsets::symmetric(8, 3), text(w, 11))));
  }
  auto wrap = std::make_unique<RenderWrap>(WrapProps{.spacing = 4, .runSpacing = 4}, std::move(chips));
  return row(boxes(std::move(stack), sized(10, 1), flexible(std::move(wrap))), MainAxisAlignment::start,
             CrossAxisAlignment::start);
}

std::unique_ptr<RenderBox> decorations() {
  auto d = [](BoxDecoration dec) { return std::make_unique<RenderDecoratedBox>(dec, sized(60, 60)); };
  return row(boxes(d({.color = kPalette[1], .border = Border::all(QColor(0x0D47A1), 3),
                      .borderRadius = BorderRadius::circular(12)}),
                   d({.gradient = LinearGradient{Alignment::topLeft(), Alignment::bottomRight(),
                                                 {kPalette[0], kPalette[3], kPalette[4]}, {}}}),
                   d({.color = kPalette[2], .border = Border::all(QColor(0x1B5E20), 4), .shape = BoxShape::circle}),
                   d({.color = Qt::white, .borderRadius = BorderRadius::circular(8),
                      .boxShadow = {BoxShadow{QColor(0, 0, 0, 90), QPointF(0, 4), 8, 1}}}),
                   d({.borderRadius = BorderRadius::circular(30),
                      .image = DecorationImage{landscape(), BoxFit::cover, Alignment::center(), 1}})),
             MainAxisAlignment::spaceEvenly);
}

std::unique_ptr<RenderBox> shapesAndClips() {
  auto card = [](double elevation) {
    return std::make_unique<RenderPhysicalShape>(
        RenderPhysicalShape::Props{.color = Qt::white, .elevation = elevation, .borderRadius = BorderRadius::circular(6)},
        sized(50, 50, std::make_unique<RenderAlign>(AlignProps{}, text(QString::number(elevation), 12))));
  };
  auto img = [] {
    return std::make_unique<RenderImage>(RenderImage::Props{.image = landscape(), .width = 60, .height = 60,
                                                            .fit = BoxFit::cover});
  };
  auto triangle = std::make_unique<RenderClip>(RenderClip::Props{.shape = ClipShape::path,
                                                                 .clipBehavior = Clip::antiAlias},
                                               img());
  triangle->setPathBuilder([](QSizeF s) {
    QPainterPath p;
    p.addPolygon(QPolygonF({QPointF(s.width() / 2, 0), QPointF(s.width(), s.height()), QPointF(0, s.height())}));
    p.closeSubpath();
    return p;
  });
  return row(boxes(card(1), card(4), card(10),
                   std::make_unique<RenderClip>(RenderClip::Props{.shape = ClipShape::roundedRect,
                                                                  .borderRadius = BorderRadius::circular(14),
                                                                  .clipBehavior = Clip::antiAlias},
                                                img()),
                   std::make_unique<RenderClip>(RenderClip::Props{.shape = ClipShape::oval,
                                                                  .clipBehavior = Clip::antiAlias},
                                                img()),
                   std::move(triangle)),
             MainAxisAlignment::spaceEvenly);
}

std::unique_ptr<RenderBox> effects() {
  QTransform rotate;
  rotate.rotate(20);
  auto stripes = std::make_unique<RenderCustomPaint>(
      [](QPainter& p, QSizeF s) {
        for (int x = 0; x < s.width(); x += 8) p.fillRect(QRectF(x, 0, 4, s.height()), QColor(0x37474F));
      },
      nullptr, QSizeF(70, 50));
  auto backdrop = std::make_unique<RenderStack>(
      StackProps{}, boxes(std::move(stripes),
                          positioned(std::make_unique<RenderBackdropFilter>(4, sized(35, 50)),
                                     {.left = 35, .top = 0})));
  TextStyle bold;
  bold.fontSize = 16;
  bold.fontWeight = 700;
  RenderBoxes hiddenRow = boxes(box(0, 16, 16), std::make_unique<RenderVisibility>(false, box(1, 30, 16)),
                                box(2, 16, 16));
  return row(boxes(std::make_unique<RenderOpacity>(0.35, box(4, 50, 50)),
                   std::make_unique<RenderTransform>(RenderTransform::Props{rotate}, box(5, 40, 40)),
                   std::make_unique<RenderImageFilter>(2.5, paragraph("Blur", {}, bold)), std::move(backdrop),
                   row(std::move(hiddenRow))),
             MainAxisAlignment::spaceEvenly);
}

std::unique_ptr<RenderBox> texts() {
  const QString longText = QStringLiteral("The quick brown fox jumps over the lazy dog, again and again.");
  TextStyle spaced;
  spaced.letterSpacing = 3;
  TextStyle tall;
  tall.height = 2;
  tall.fontSize = 11;
  TextStyle big;
  big.fontSize = 28;
  ParagraphInput rich;
  TextStyle b, i, u;
  b.fontWeight = 700;
  i.italic = true;
  i.color = kPalette[4];
  u.underline = true;
  u.color = kPalette[1];
  rich.spans = {{"Bold, ", b}, {"italic ", i}, {"and underlined", u}, {" spans.", {}}};
  rich.textAlign = TextAlign::center;
  return column(boxes(paragraph(longText, {.overflow = TextOverflow::ellipsis, .maxLines = 1}),
                      paragraph(longText + " " + longText, {.overflow = TextOverflow::ellipsis, .maxLines = 2}),
                      paragraph("Letter spacing 3", {}, spaced),
                      paragraph("Line height 2.0\nsecond line", {}, tall),
                      paragraph("Text scale 1.5", {.textScale = 1.5}),
                      std::make_unique<RenderAlign>(
                          AlignProps{Alignment::centerLeft()},
                          sized(200, std::nullopt, paragraph("Shrinks to fit one line", {.maxLines = 1}, big, AutoSize{8, 1}))),
                      std::make_unique<RenderParagraph>(ParagraphProps{rich, std::nullopt})),
                CrossAxisAlignment::stretch);
}

std::unique_ptr<RenderBox> imageFits() {
  RenderBoxes cells;
  const std::pair<BoxFit, const char*> fits[] = {{BoxFit::fill, "fill"},         {BoxFit::contain, "contain"},
                                                 {BoxFit::cover, "cover"},       {BoxFit::fitWidth, "fitWidth"},
                                                 {BoxFit::fitHeight, "fitHeight"}, {BoxFit::none, "none"},
                                                 {BoxFit::scaleDown, "scaleDown"}};
  for (const auto& [fit, name] : fits) {
    auto framed = std::make_unique<RenderDecoratedBox>(
        BoxDecoration{.color = QColor(0xEEEEEE), .border = Border::all(QColor(0xBDBDBD), 1)},
        std::make_unique<RenderImage>(RenderImage::Props{.image = landscape(), .width = 44, .height = 60, .fit = fit}));
    cells.push_back(column(boxes(std::move(framed), text(name, 8)), CrossAxisAlignment::center));
  }
  return row(std::move(cells), MainAxisAlignment::spaceBetween, CrossAxisAlignment::start);
}

std::unique_ptr<RenderBox> scrolling(StateStore& store) {
  RenderBoxes cards;
  for (int i = 0; i < 8; ++i) cards.push_back(pad(3, box(i, 60, std::nullopt, std::make_unique<RenderAlign>(AlignProps{}, text(QString::number(i), 14, Qt::white)))));
  auto list = std::make_unique<RenderListViewport>(ViewportProps{.axis = Axis::horizontal}, std::move(cards),
                                                   store.scrollPosition("list"));
  store.scrollPosition("list")->jumpTo(40);
  RenderBoxes tiles;
  for (int i = 0; i < 6; ++i) tiles.push_back(box(i + 2, std::nullopt, std::nullopt));
  auto grid = std::make_unique<RenderGridViewport>(
      ViewportProps{.shrinkWrap = true}, GridLayout{.crossAxisCount = 3, .mainAxisSpacing = 4, .crossAxisSpacing = 4},
      std::move(tiles));
  RenderBoxes pages;
  for (int i = 0; i < 3; ++i)
    pages.push_back(box(i, std::nullopt, std::nullopt,
                        std::make_unique<RenderAlign>(AlignProps{}, text(QStringLiteral("page %1").arg(i), 12, Qt::white))));
  auto pageView = std::make_unique<RenderPageView>(Axis::horizontal, std::move(pages), store.scrollPosition("pages"), 0.8);
  auto builder = std::make_unique<RenderLayoutBuilder>([](const BoxConstraints& c) {
    return std::make_unique<RenderDecoratedBox>(
        BoxDecoration{.border = Border::all(QColor(0x9E9E9E), 1)},
        pad(4, text(QStringLiteral("LayoutBuilder\nmaxWidth %1").arg(c.maxWidth), 10)));
  });
  return row(boxes(flexible(column(boxes(sized(std::nullopt, 56, std::move(list)), sized(std::nullopt, 4),
                                         sized(std::nullopt, 56, std::move(pageView))),
                                   CrossAxisAlignment::stretch)),
                   sized(8, 1), sized(110, std::nullopt, std::move(grid)), sized(8, 1), flexible(std::move(builder))),
             MainAxisAlignment::start, CrossAxisAlignment::start);
}

std::unique_ptr<RenderBox> customPaintAndFailures() {
  auto wave = std::make_unique<RenderCustomPaint>(
      [](QPainter& p, QSizeF s) {
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        for (int x = 0; x <= s.width(); ++x) {
          const double y = s.height() / 2 + std::sin(x / 8.0) * s.height() / 3;
          x == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
        }
        p.setPen(QPen(kPalette[4], 2));
        p.drawPath(path);
      },
      nullptr, QSizeF(120, 40));
  auto overflow = sized(120, 60, row(boxes(box(1, 90, 60), box(2, 60, 60))));
  auto notRendered = std::make_unique<RenderSingleChildScrollView>(
      ViewportProps{}, column(boxes(flexible(box(0, 50, 20)))));
  auto regions = std::make_unique<RenderMouseRegion>(
      RenderMouseRegion::Callbacks{}, std::make_unique<RenderGestureRegion>(RenderGestureRegion::Callbacks{}, box(3, 30, 30)));
  return row(boxes(std::move(wave), std::move(overflow), sized(40, 30, std::move(notRendered)), std::move(regions)),
             MainAxisAlignment::spaceEvenly);
}

TEST(Gallery, RendersEveryRenderBoxToPng) {
  StateStore store;
  auto page = std::make_unique<RenderDecoratedBox>(
      BoxDecoration{.color = QColor(0xFAFAFA)},
      std::make_unique<RenderAlign>(
          AlignProps{Alignment::topCenter()},
          pad(8, column(boxes(section("Flex: start, center, spaceBetween, spaceEvenly, Expanded, baseline", flexSection()),
                              section("Stack with positioned children; Wrap", stackAndWrap()),
                              section("Decorated boxes: border and radius, gradient, circle, shadow, image", decorations()),
                              section("Elevation 1, 4, 10; clips: rounded, oval, path", shapesAndClips()),
                              section("Opacity, transform, blur, backdrop blur, hidden child", effects()),
                              section("Text: ellipsis, max lines, spacing, height, scale, shrink-to-fit, spans", texts()),
                              section("Image fits", imageFits()),
                              section("List (scrolled 40), page view (0.8), grid, layout builder", scrolling(store)),
                              section("Custom paint, overflow marker, not rendered, pointer regions", customPaintAndFailures())),
                        CrossAxisAlignment::stretch))));
  const QSizeF size(390, 1180);
  QImage image = renderToImage(*page, size, 2);
  const QString path = test::outputDir() + "/render_gallery.png";
  ASSERT_TRUE(image.save(path)) << path.toStdString();
  // The only failure on the page is the one shown on purpose.
  const auto errors = collectLayoutErrors(*page);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0]->layoutError()->message.contains("non-zero flex"));
  // The content fits the page height.
  const RenderBox* content = page->child()->child()->child();
  EXPECT_LE(content->size().height() + 16, size.height());
}

}  // namespace
}  // namespace vt
