// Build, layout and paint of a 500-box page at 390 by 844, relayout after one change, and
// repaint of the cached picture (hover, zoom).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

#include "render/render_align.h"
#include "render/render_clip.h"
#include "render/render_constrained_box.h"
#include "render/render_decorated_box.h"
#include "render/render_flex.h"
#include "render/render_image.h"
#include "render/render_list_viewport.h"
#include "render/render_padding.h"
#include "render/render_paragraph.h"
#include "render/render_picture.h"
#include "render/render_stack.h"
#include "render/render_wrap.h"

namespace vt {
namespace {

void ensureApp() {
  static QGuiApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vt_render_bench";
    static char* argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

const QImage& avatar() {
  static QImage image = [] {
    QImage i(64, 64, QImage::Format_ARGB32_Premultiplied);
    i.fill(QColor(0x42A5F5));
    QPainter p(&i);
    p.fillRect(16, 16, 32, 32, QColor(0xFFA726));
    return i;
  }();
  return image;
}

struct Counter {
  int boxes = 0;
  template <class T>
  std::unique_ptr<T> operator()(std::unique_ptr<T> b) {
    ++boxes;
    return b;
  }
};

std::unique_ptr<RenderBox> text(Counter& n, const QString& t, double size = 14, bool ellipsis = false) {
  ParagraphProps p;
  TextStyle s;
  s.fontSize = size;
  p.text.spans = {TextSpan{t, s}};
  if (ellipsis) {
    p.text.overflow = TextOverflow::ellipsis;
    p.text.maxLines = 1;
  }
  return n(std::make_unique<RenderParagraph>(p));
}

std::unique_ptr<RenderBox> listTile(Counter& n, int i) {
  auto image = n(std::make_unique<RenderClip>(
      RenderClip::Props{.shape = ClipShape::oval},
      n(std::make_unique<RenderImage>(RenderImage::Props{.image = avatar(), .width = 40, .height = 40, .fit = BoxFit::cover}))));
  auto texts = n(std::make_unique<RenderFlex>(
      FlexProps{.direction = Axis::vertical, .mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::start},
      boxes(text(n, QStringLiteral("Item %1").arg(i)),
            text(n, QStringLiteral("A subtitle that is long enough to be cut off at the end %1").arg(i), 12, true))));
  auto badge = n(std::make_unique<RenderStack>(
      StackProps{},
      boxes(n(makeSizedBox(24, 24)),
            positioned(n(std::make_unique<RenderDecoratedBox>(
                           BoxDecoration{.color = Qt::red, .shape = BoxShape::circle}, n(makeSizedBox(10, 10)))),
                       {.top = 0, .right = 0}))));
  auto row = n(std::make_unique<RenderFlex>(
      FlexProps{}, boxes(std::move(image), n(makeSizedBox(12, std::nullopt)), flexible(std::move(texts)), std::move(badge))));
  return n(std::make_unique<RenderDecoratedBox>(
      BoxDecoration{.color = Qt::white, .borderRadius = BorderRadius::circular(8)},
      n(std::make_unique<RenderPadding>(EdgeInsets::all(8), std::move(row)))));
}

std::unique_ptr<RenderBox> chips(Counter& n) {
  RenderBoxes list;
  for (const char* w : {"one", "two", "three", "four", "five"}) {
    list.push_back(n(std::make_unique<RenderDecoratedBox>(
        BoxDecoration{.color = QColor(0xE0E0E0), .borderRadius = BorderRadius::circular(10)},
        n(std::make_unique<RenderPadding>(EdgeInsets::symmetric(8, 2), text(n, w, 12))))));
  }
  return n(std::make_unique<RenderWrap>(WrapProps{.spacing = 4, .runSpacing = 4}, std::move(list)));
}

std::unique_ptr<RenderBox> carousel(Counter& n) {
  RenderBoxes cards;
  for (int i = 0; i < 6; ++i)
    cards.push_back(n(std::make_unique<RenderPadding>(
        EdgeInsets::all(4), n(std::make_unique<RenderDecoratedBox>(BoxDecoration{.color = QColor(0x66BB6A)},
                                                                    n(makeSizedBox(80, std::nullopt)))))));
  return n(makeSizedBox(std::nullopt, 90,
                        n(std::make_unique<RenderListViewport>(ViewportProps{.axis = Axis::horizontal}, std::move(cards)))));
}

// A page of about 500 render boxes: tiles, chips and horizontal lists in a column.
std::unique_ptr<RenderBox> buildPage(Counter& n, RenderConstrainedBox** changeable = nullptr) {
  RenderBoxes sections;
  int i = 0;
  while (n.boxes < 480) {
    sections.push_back(n(std::make_unique<RenderPadding>(EdgeInsets::symmetric(12, 4), listTile(n, i))));
    if (i % 4 == 1) sections.push_back(n(std::make_unique<RenderPadding>(EdgeInsets::all(8), chips(n))));
    if (i % 6 == 3) sections.push_back(carousel(n));
    ++i;
  }
  auto spacer = n(makeSizedBox(std::nullopt, 8));
  if (changeable) *changeable = static_cast<RenderConstrainedBox*>(spacer.get());
  sections.insert(sections.begin(), std::move(spacer));
  auto column = n(std::make_unique<RenderFlex>(
      FlexProps{.direction = Axis::vertical, .crossAxisAlignment = CrossAxisAlignment::stretch}, std::move(sections)));
  return n(std::make_unique<RenderDecoratedBox>(
      BoxDecoration{.color = QColor(0xF5F5F5)},
      n(std::make_unique<RenderSingleChildScrollView>(ViewportProps{}, std::move(column)))));
}

const QSizeF kScreen(390, 844);

void BM_BuildLayoutPaint(benchmark::State& state) {
  ensureApp();
  const bool coldText = state.range(0) != 0;
  QImage target(kScreen.toSize(), QImage::Format_ARGB32_Premultiplied);
  int count = 0;
  for (auto _ : state) {
    if (coldText) clearTextLayoutCache();
    Counter n;
    auto page = buildPage(n, nullptr);
    count = n.boxes;
    page->layout(BoxConstraints::tight(kScreen));
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    paintVisibleRegion(painter, *page, QPointF(), QRectF(QPointF(), kScreen));
  }
  state.counters["boxes"] = count;
}
BENCHMARK(BM_BuildLayoutPaint)->Arg(0)->Arg(1)->ArgNames({"coldText"})->Unit(benchmark::kMillisecond);

void BM_RelayoutAfterOneChange(benchmark::State& state) {
  ensureApp();
  Counter n;
  RenderConstrainedBox* spacer = nullptr;
  auto page = buildPage(n, &spacer);
  page->layout(BoxConstraints::tight(kScreen));
  double height = 8;
  for (auto _ : state) {
    height = height == 8 ? 16 : 8;
    spacer->setAdditionalConstraints(BoxConstraints::tightFor(std::nullopt, height));
    page->layout(BoxConstraints::tight(kScreen));
  }
  state.counters["boxes"] = n.boxes;
}
BENCHMARK(BM_RelayoutAfterOneChange)->Unit(benchmark::kMicrosecond);

void BM_PaintWholePage(benchmark::State& state) {
  ensureApp();
  Counter n;
  auto page = buildPage(n, nullptr);
  page->layout(BoxConstraints::tight(kScreen));
  QImage target(kScreen.toSize(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    target.fill(Qt::white);
    QPainter painter(&target);
    PaintContext context(painter);
    page->paintAt(context, QPointF());
  }
}
BENCHMARK(BM_PaintWholePage)->Unit(benchmark::kMillisecond);

// Hover: the overlay changes and the page picture is drawn again as it is.
void BM_RepaintCachedPicture(benchmark::State& state) {
  ensureApp();
  Counter n;
  auto page = buildPage(n, nullptr);
  page->layout(BoxConstraints::tight(kScreen));
  PictureCache cache;
  const double zoom = state.range(0) / 100.0;
  QImage target((kScreen * zoom).toSize(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    target.fill(Qt::white);
    QPainter painter(&target);
    cache.draw(painter, *page, QPointF(), zoom);
  }
  state.counters["records"] = cache.recordCount();
}
BENCHMARK(BM_RepaintCachedPicture)->Arg(100)->Arg(150)->ArgNames({"zoomPercent"})->Unit(benchmark::kMicrosecond);

// Zoom: each step paints the laid-out page into the picture at the new resolution.
void BM_ZoomStep(benchmark::State& state) {
  ensureApp();
  Counter n;
  auto page = buildPage(n, nullptr);
  page->layout(BoxConstraints::tight(kScreen));
  PictureCache cache;
  QImage target((kScreen * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    const double zoom = 1 + (step++ % 10) / 10.0;
    QPainter painter(&target);
    cache.draw(painter, *page, QPointF(), zoom);
  }
  state.counters["layoutDirty"] = page->needsLayout();
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

// Zoom gesture: each frame draws the cached picture stretched to the new zoom.
void BM_ZoomGestureFrame(benchmark::State& state) {
  ensureApp();
  Counter n;
  auto page = buildPage(n, nullptr);
  page->layout(BoxConstraints::tight(kScreen));
  PictureCache cache;
  QImage target((kScreen * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&target);
    cache.draw(painter, *page, QPointF(), 1);
  }
  int step = 0;
  for (auto _ : state) {
    const double zoom = 1 + (step++ % 10) / 10.0;
    QPainter painter(&target);
    cache.draw(painter, *page, QPointF(), zoom, PictureCache::OnScaleChange::stretch);
  }
  state.counters["records"] = cache.recordCount();
}
BENCHMARK(BM_ZoomGestureFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vt
