#include "render_viewport.h"

#include <gtest/gtest.h>

#include "render_constrained_box.h"
#include "render_decorated_box.h"
#include "render_flex.h"
#include "render_list_viewport.h"

namespace vt {
namespace {

std::unique_ptr<RenderBox> leaf(std::optional<double> w, std::optional<double> h) { return makeSizedBox(w, h); }

RenderBoxes items(int n, double extent) {
  RenderBoxes list;
  for (int i = 0; i < n; ++i)
    list.push_back(std::make_unique<RenderDecoratedBox>(BoxDecoration{.color = Qt::red}, leaf(std::nullopt, extent)));
  return list;
}

std::unique_ptr<RenderFlex> column(RenderBoxes children, MainAxisSize size = MainAxisSize::max) {
  return std::make_unique<RenderFlex>(FlexProps{.direction = Axis::vertical, .mainAxisSize = size},
                                      std::move(children));
}

const BoxConstraints kUnboundedHeight(0, 390, 0, kInfinity);

TEST(Viewport, ListWithoutShrinkWrapInUnboundedHeightIsNotRendered) {
  auto col = column(boxes(leaf(10, 10), std::make_unique<RenderListViewport>(ViewportProps{}, items(3, 50)),
                          leaf(10, 20)));
  auto scroll = std::make_unique<RenderSingleChildScrollView>(ViewportProps{}, std::move(col));
  scroll->layout(BoxConstraints::tight(QSizeF(390, 844)));
  RenderBox* list = scroll->child()->children()[1].get();
  EXPECT_FALSE(list->isRendered());
  ASSERT_TRUE(list->layoutError());
  EXPECT_TRUE(list->layoutError()->message.startsWith("Vertical viewport was given unbounded height."));
  // Siblings still lay out around it.
  EXPECT_TRUE(scroll->child()->children()[2]->isRendered());
  EXPECT_DOUBLE_EQ(scroll->child()->children()[2]->offset().y(), 10);
  EXPECT_EQ(collectLayoutErrors(*scroll).size(), 1u);
}

TEST(Viewport, ShrinkWrappedListTakesItsContentHeight) {
  ViewportProps props{.shrinkWrap = true, .padding = EdgeInsets::symmetric(0, 8)};
  auto list = std::make_unique<RenderListViewport>(props, items(3, 50));
  list->layout(kUnboundedHeight);
  EXPECT_TRUE(list->isRendered());
  EXPECT_EQ(list->size(), QSizeF(390, 166));
  EXPECT_EQ(list->children()[1]->constraints(), BoxConstraints(390, 390, 0, kInfinity));
  EXPECT_DOUBLE_EQ(list->children()[1]->offset().y(), 58);
}

TEST(Viewport, HorizontalListNeedsBoundedWidthAndHeight) {
  auto list = std::make_unique<RenderListViewport>(ViewportProps{.axis = Axis::horizontal}, items(2, 10));
  list->layout(BoxConstraints(0, 390, 0, kInfinity));
  ASSERT_TRUE(list->layoutError());
  EXPECT_TRUE(list->layoutError()->message.startsWith("Horizontal viewport was given unbounded height."));
}

TEST(Viewport, ColumnWithExpandedInsideScrollViewIsNotRendered) {
  auto scroll = std::make_unique<RenderSingleChildScrollView>(
      ViewportProps{}, column(boxes(flexible(leaf(std::nullopt, std::nullopt)), leaf(50, 50))));
  scroll->layout(BoxConstraints::tight(QSizeF(390, 844)));
  EXPECT_TRUE(scroll->isRendered());
  ASSERT_TRUE(scroll->child()->layoutError());
  EXPECT_TRUE(scroll->child()->layoutError()->message.contains("incoming height constraints are unbounded"));
  EXPECT_EQ(scroll->firstChildConstraints(), BoxConstraints(0, 390, 0, kInfinity).widthConstraints().tighten(390, {}));
}

TEST(Viewport, ScrollOffsetMovesChildrenAndIsClamped) {
  StateStore store;
  auto list = std::make_unique<RenderListViewport>(ViewportProps{}, items(10, 100), store.scrollPosition("list"));
  list->layout(BoxConstraints::tight(QSizeF(300, 400)));
  EXPECT_DOUBLE_EQ(list->position().maxScrollExtent(), 600);
  store.scrollPosition("list")->jumpTo(250);
  EXPECT_TRUE(list->needsPaint());
  EXPECT_FALSE(list->needsLayout());
  EXPECT_EQ(list->children()[3]->boundsIn(list.get()), QRectF(0, 50, 300, 100));
  HitTestResult hit;
  list->hitTest(hit, QPointF(10, 60));
  ASSERT_GE(hit.path.size(), 2u);
  EXPECT_EQ(hit.path[0].box, list->children()[3].get());
  EXPECT_EQ(hit.path[0].localPosition, QPointF(10, 10));
  store.scrollPosition("list")->jumpTo(5000);
  EXPECT_DOUBLE_EQ(store.scrollPosition("list")->pixels(), 600);
}

TEST(Viewport, ScrollOffsetSurvivesRebuild) {
  StateStore store;
  {
    RenderListViewport first(ViewportProps{}, items(10, 100), store.scrollPosition("n1"));
    first.layout(BoxConstraints::tight(QSizeF(300, 400)));
    first.position().jumpTo(120);
  }
  RenderListViewport rebuilt(ViewportProps{}, items(10, 100), store.scrollPosition("n1"));
  rebuilt.layout(BoxConstraints::tight(QSizeF(300, 400)));
  EXPECT_DOUBLE_EQ(rebuilt.position().pixels(), 120);
  EXPECT_EQ(rebuilt.children()[0]->boundsIn(&rebuilt).top(), -120);
}

TEST(Viewport, ReverseListStartsAtTheBottom) {
  RenderListViewport list(ViewportProps{.reverse = true}, items(3, 100));
  list.layout(BoxConstraints::tight(QSizeF(300, 400)));
  EXPECT_EQ(list.children()[0]->boundsIn(&list), QRectF(0, 300, 300, 100));
  EXPECT_EQ(list.children()[2]->boundsIn(&list), QRectF(0, 100, 300, 100));
}

TEST(Viewport, GridPlacesChildrenInRowsAndColumns) {
  RenderGridViewport grid(ViewportProps{.shrinkWrap = true},
                          GridLayout{.crossAxisCount = 3, .mainAxisSpacing = 10, .crossAxisSpacing = 15},
                          items(5, 1));
  grid.layout(BoxConstraints(0, 330, 0, kInfinity));
  EXPECT_EQ(grid.size(), QSizeF(330, 210));
  EXPECT_EQ(grid.children()[4]->boundsIn(&grid), QRectF(115, 110, 100, 100));
}

TEST(Viewport, PageViewPagesFillTheViewport) {
  RenderPageView pages(Axis::horizontal, items(3, 1));
  pages.layout(BoxConstraints::tight(QSizeF(390, 500)));
  EXPECT_EQ(pages.children()[2]->size(), QSizeF(390, 500));
  pages.jumpToPage(2);
  EXPECT_EQ(pages.currentPage(), 2);
  EXPECT_EQ(pages.children()[2]->boundsIn(&pages).left(), 0);
  pages.jumpToPage(7);
  EXPECT_EQ(pages.currentPage(), 2);
}

TEST(Viewport, SingleChildScrollViewShrinkWrapsShortContent) {
  RenderSingleChildScrollView scroll(ViewportProps{}, leaf(100, 200));
  scroll.layout(BoxConstraints::loose(QSizeF(390, 844)));
  EXPECT_EQ(scroll.size(), QSizeF(100, 200));
  RenderSingleChildScrollView tall(ViewportProps{}, leaf(100, 2000));
  tall.layout(BoxConstraints::tight(QSizeF(390, 844)));
  EXPECT_DOUBLE_EQ(tall.position().maxScrollExtent(), 2000 - 844);
}

}  // namespace
}  // namespace vt
