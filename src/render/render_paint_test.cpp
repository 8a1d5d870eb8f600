#include <gtest/gtest.h>

#include <QPainter>

#include "render_align.h"
#include "render_clip.h"
#include "render_constrained_box.h"
#include "render_custom_paint.h"
#include "render_decorated_box.h"
#include "render_effects.h"
#include "render_flex.h"
#include "render_image.h"
#include "render_padding.h"
#include "render_paragraph.h"
#include "render_picture.h"
#include "render_stack.h"

namespace vt {
namespace {

std::unique_ptr<RenderBox> sized(double w, double h, std::unique_ptr<RenderBox> child = nullptr) {
  return makeSizedBox(w, h, std::move(child));
}

std::unique_ptr<RenderBox> filled(QColor color, double w, double h) {
  return std::make_unique<RenderDecoratedBox>(BoxDecoration{.color = color}, sized(w, h));
}

std::unique_ptr<RenderAlign> page(std::unique_ptr<RenderBox> child) {
  return std::make_unique<RenderAlign>(AlignProps{Alignment::topLeft()},
                                       std::make_unique<RenderPadding>(EdgeInsets::all(10), std::move(child)));
}

// Places `child` at (10, 10) on a white 200 by 200 page.
QImage paintOnPage(std::unique_ptr<RenderBox> child) {
  auto root = page(std::move(child));
  return renderToImage(*root, QSizeF(200, 200));
}

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

void expectColor(const QImage& image, int x, int y, QColor expected, int tolerance = 8) {
  const QColor c = at(image, x, y);
  EXPECT_NEAR(c.red(), expected.red(), tolerance) << x << "," << y;
  EXPECT_NEAR(c.green(), expected.green(), tolerance) << x << "," << y;
  EXPECT_NEAR(c.blue(), expected.blue(), tolerance) << x << "," << y;
}

QImage twoTone() {
  QImage image(20, 10, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QPainter p(&image);
  p.fillRect(10, 0, 10, 10, Qt::blue);
  return image;
}

TEST(Paint, DecorationColourBorderAndRadius) {
  BoxDecoration d{.color = Qt::blue, .border = Border::all(Qt::red, 4), .borderRadius = BorderRadius::circular(20)};
  QImage img = paintOnPage(std::make_unique<RenderDecoratedBox>(d, sized(100, 60)));
  expectColor(img, 60, 40, Qt::blue);
  expectColor(img, 12, 40, Qt::red);
  expectColor(img, 60, 67, Qt::red);
  expectColor(img, 11, 11, Qt::white);  // outside the rounded corner
  expectColor(img, 111, 40, Qt::white);
}

TEST(Paint, CircleShapeAndGradient) {
  QImage circle = paintOnPage(std::make_unique<RenderDecoratedBox>(
      BoxDecoration{.color = Qt::green, .shape = BoxShape::circle}, sized(100, 100)));
  expectColor(circle, 60, 60, Qt::green);
  expectColor(circle, 14, 14, Qt::white);

  LinearGradient g{.colors = {Qt::red, Qt::blue}};
  QImage gradient = paintOnPage(std::make_unique<RenderDecoratedBox>(BoxDecoration{.gradient = g}, sized(100, 20)));
  expectColor(gradient, 10, 20, Qt::red, 12);
  expectColor(gradient, 109, 20, Qt::blue, 12);
}

TEST(Paint, ShadowReachesOutsideTheBox) {
  BoxDecoration d{.color = Qt::white, .boxShadow = {BoxShadow{QColor(0, 0, 0, 128), QPointF(0, 4), 8, 0}}};
  QImage img = paintOnPage(std::make_unique<RenderDecoratedBox>(d, sized(100, 50)));
  EXPECT_LT(at(img, 60, 64).red(), 245);  // just below the box
  expectColor(img, 60, 35, Qt::white);
  expectColor(img, 190, 190, Qt::white);
}

TEST(Paint, ClipsCutTheirChild) {
  QImage rect = paintOnPage(std::make_unique<RenderClip>(
      RenderClip::Props{}, std::make_unique<RenderConstrainedBox>(BoxConstraints::tight(QSizeF(100, 100)),
                                                                  std::make_unique<RenderStack>(
                                                                      StackProps{.clipBehavior = Clip::none},
                                                                      boxes(filled(Qt::red, 150, 150))))));
  expectColor(rect, 50, 50, Qt::red);
  expectColor(rect, 130, 50, Qt::white);

  QImage oval = paintOnPage(
      std::make_unique<RenderClip>(RenderClip::Props{.shape = ClipShape::oval}, filled(Qt::red, 100, 100)));
  expectColor(oval, 60, 60, Qt::red);
  expectColor(oval, 13, 13, Qt::white);
}

TEST(Paint, OpacityAndVisibility) {
  QImage half = paintOnPage(std::make_unique<RenderOpacity>(0.5, filled(Qt::red, 50, 50)));
  expectColor(half, 30, 30, QColor(255, 128, 128), 3);
  QImage hidden = paintOnPage(std::make_unique<RenderVisibility>(false, filled(Qt::red, 50, 50)));
  expectColor(hidden, 30, 30, Qt::white);
}

TEST(Paint, TransformMovesPaintAndHitTest) {
  auto transform = std::make_unique<RenderTransform>(
      RenderTransform::Props{QTransform::fromTranslate(50, 0)}, filled(Qt::red, 40, 40));
  RenderTransform* raw = transform.get();
  auto root = page(std::move(transform));
  QImage img = renderToImage(*root, QSizeF(200, 200));
  expectColor(img, 30, 30, Qt::white);
  expectColor(img, 80, 30, Qt::red);
  HitTestResult hit;
  EXPECT_FALSE(raw->hitTest(hit, QPointF(10, 10)));
  EXPECT_EQ(raw->boundsIn(raw).topLeft(), QPointF(0, 0));
  EXPECT_EQ(raw->child()->boundsIn(raw), QRectF(50, 0, 40, 40));
}

TEST(Paint, ImageFitContainAndCover) {
  QImage contain = paintOnPage(std::make_unique<RenderImage>(
      RenderImage::Props{.image = twoTone(), .width = 100, .height = 100, .fit = BoxFit::contain}));
  expectColor(contain, 60, 20, Qt::white);  // letterbox above
  expectColor(contain, 30, 60, Qt::red);
  expectColor(contain, 90, 60, Qt::blue);
  QImage cover = paintOnPage(std::make_unique<RenderImage>(
      RenderImage::Props{.image = twoTone(), .width = 100, .height = 100, .fit = BoxFit::cover}));
  expectColor(cover, 20, 15, Qt::red);
  expectColor(cover, 100, 100, Qt::blue);
}

TEST(Paint, ImageKeepsAspectRatioWithinConstraints) {
  RenderImage image(RenderImage::Props{.image = twoTone()});
  image.layout(BoxConstraints(0, 100, 0, 100));
  EXPECT_EQ(image.size(), QSizeF(20, 10));
  image.layout(BoxConstraints(40, 100, 0, 100));
  EXPECT_EQ(image.size(), QSizeF(40, 20));
}

TEST(Paint, OverflowingRowShowsStripedMarker) {
  auto row = std::make_unique<RenderFlex>(FlexProps{.clipBehavior = Clip::hardEdge},
                                          boxes(filled(Qt::blue, 100, 40), filled(Qt::blue, 100, 40)));
  QImage img = paintOnPage(sized(150, 40, std::move(row)));
  expectColor(img, 30, 30, Qt::blue);
  int yellow = 0;
  for (int x = 145; x < 160; ++x)
    for (int y = 10; y < 50; ++y) {
      const QColor c = at(img, x, y);
      if (c.red() > 150 && c.green() > 150 && c.blue() < 100) ++yellow;
    }
  EXPECT_GT(yellow, 20);
  expectColor(img, 170, 30, Qt::white);  // clipped
}

TEST(Paint, TextDrawsInItsColour) {
  TextStyle style;
  style.color = Qt::red;
  style.fontSize = 30;
  QImage img = paintOnPage(std::make_unique<RenderParagraph>(QStringLiteral("\u2588\u2588"), style));
  int reddish = 0;
  for (int x = 10; x < 60; ++x)
    for (int y = 10; y < 45; ++y) {
      QColor c = at(img, x, y);
      if (c.red() > 200 && c.green() < 60) ++reddish;
    }
  EXPECT_GT(reddish, 100);
}

TEST(Paint, VisibleRegionSkipsBoxesOutsideIt) {
  int painted = 0;
  RenderBoxes items;
  for (int i = 0; i < 10; ++i)
    items.push_back(std::make_unique<RenderCustomPaint>([&](QPainter&, QSizeF) { ++painted; }, nullptr,
                                                        QSizeF(100, 100)));
  RenderFlex column(FlexProps{.direction = Axis::vertical}, std::move(items));
  column.layout(BoxConstraints::loose(QSizeF(100, 1000)));
  QImage target(100, 1000, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&target);
  paintVisibleRegion(p, column, QPointF(), QRectF(0, 150, 100, 100));
  EXPECT_EQ(painted, 2);
}

TEST(Paint, PictureCacheRepaintsWithoutRelayout) {
  int painted = 0;
  auto paintBox = std::make_unique<RenderCustomPaint>(
      [&](QPainter& p, QSizeF s) {
        ++painted;
        p.fillRect(QRectF(QPointF(), s), Qt::red);
      },
      nullptr, QSizeF(50, 50));
  RenderCustomPaint* raw = paintBox.get();
  RenderAlign root(AlignProps{Alignment::topLeft()}, std::move(paintBox));
  root.layout(BoxConstraints::tight(QSizeF(100, 100)));
  PictureCache cache;
  QImage target(200, 200, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::white);
  {
    QPainter p(&target);
    cache.draw(p, root, QPointF(), 1);
    cache.draw(p, root, QPointF(), 1);  // hover: the picture is drawn again as it is
    EXPECT_EQ(painted, 1);
    cache.draw(p, root, QPointF(), 1.5, PictureCache::OnScaleChange::stretch);  // zoom gesture
    EXPECT_EQ(painted, 1);
    cache.draw(p, root, QPointF(), 2);  // zoom settled: painted again at the new resolution
    EXPECT_EQ(painted, 2);
  }
  EXPECT_FALSE(root.needsLayout());
  expectColor(target, 90, 90, Qt::red);  // drawn at twice the size
  expectColor(target, 110, 110, Qt::white);
  raw->setPainter([&](QPainter& p, QSizeF s) {
    ++painted;
    p.fillRect(QRectF(QPointF(), s), Qt::blue);
  });
  EXPECT_FALSE(root.needsLayout());
  QPainter p(&target);
  cache.draw(p, root, QPointF(), 2);
  EXPECT_EQ(cache.recordCount(), 3);
  p.end();
  expectColor(target, 90, 90, Qt::blue);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

TEST(Paint, BackdropFilterBlursWhatIsBehind) {
  for (double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    auto stripes = std::make_unique<RenderCustomPaint>(
        [](QPainter& p, QSizeF s) {
          for (int x = 0; x < s.width(); x += 8) p.fillRect(QRectF(x, 0, 4, s.height()), Qt::black);
        },
        nullptr, QSizeF(80, 40));
    RenderStack stack(StackProps{}, boxes(std::move(stripes),
                                          positioned(std::make_unique<RenderBackdropFilter>(3, sized(40, 40)),
                                                     {.left = 40, .top = 0})));
    QImage img = renderToImage(stack, QSizeF(80, 40), ratio);
    const auto px = [&](int x, int y) { return img.pixelColor(int(x * ratio), int(y * ratio)).red(); };
    EXPECT_LT(px(1, 20), 20);     // sharp stripe on the left
    EXPECT_GT(px(6, 20), 235);    // sharp gap on the left
    EXPECT_GT(px(57, 20), 40);    // blurred stripe on the right
    EXPECT_LT(px(62, 20), 215);   // blurred gap on the right
  }
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

TEST(Paint, ThumbnailAtAQuarterOfTheSize) {
  auto root = std::make_unique<RenderFlex>(FlexProps{}, boxes(filled(Qt::red, 200, 844), filled(Qt::blue, 190, 844)));
  QImage thumb = renderToImage(*root, QSizeF(390, 844), 0.25);
  EXPECT_EQ(thumb.size(), QSize(98, 211));
  expectColor(thumb, 10, 100, Qt::red);
  expectColor(thumb, 90, 100, Qt::blue);
}

}  // namespace
}  // namespace vt

#include "render_fitted_box.h"

namespace vt {
namespace {

TEST(Paint, FittedBoxScalesItsChild) {
  auto fitted = std::make_unique<RenderFittedBox>(BoxFit::contain, filled(Qt::red, 20, 10));
  RenderFittedBox* raw = fitted.get();
  auto root = page(makeSizedBox(100, 100, std::move(fitted)));
  QImage img = renderToImage(*root, QSizeF(200, 200));
  EXPECT_EQ(raw->child()->size(), QSizeF(20, 10));
  EXPECT_EQ(raw->child()->boundsIn(raw), QRectF(0, 25, 100, 50));
  expectColor(img, 60, 60, Qt::red);
  expectColor(img, 60, 20, Qt::white);
  RenderFittedBox scaleDown(BoxFit::scaleDown, makeSizedBox(20, 10));
  scaleDown.layout(BoxConstraints::loose(QSizeF(100, 100)));
  EXPECT_EQ(scaleDown.size(), QSizeF(20, 10));
}

}  // namespace
}  // namespace vt
