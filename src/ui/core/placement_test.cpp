#include "ui/core/placement.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

struct MenuCase {
  const char* name;
  QRectF button;
  QSizeF window;
  ModalMenuAlignment alignment;
  std::optional<double> menuWidth, menuHeight;
  double shiftY;
  double expectX, expectTop;
};

TEST(ComputeMenuOffset, PlacesMenusAsTheTableSays) {
  using A = ModalMenuAlignment;
  const MenuCase cases[] = {
      {"opens above near the bottom", {100, 600, 40, 30}, {1000, 700}, A::alignLeftSides, {}, 300, 0, 100, 290},
      {"opens above in 800", {100, 500, 40, 40}, {1000, 800}, A::alignLeftSides, {}, 300, 0, 100, 190},
      {"no room above or below: centred on top edge, raised to 0", {100, 100, 40, 40}, {1000, 400},
       A::alignLeftSides, {}, 300, 0, 100, 0},
      {"no menu height: always below", {100, 680, 40, 30}, {1000, 700}, A::alignLeftSides, {}, {}, 0, 100, 720},
      {"right sides: distance from the right edge", {800, 10, 40, 30}, {1000, 700}, A::alignRightSides, {}, {}, 0,
       160, 50},
      {"centres with a menu width", {500, 10, 40, 30}, {1000, 700}, A::alignCenters, 360, {}, 0, 340, 50},
      {"centres without a width like left sides", {500, 10, 40, 30}, {1000, 700}, A::alignCenters, {}, {}, 0, 500,
       50},
      {"right top of screen", {500, 300, 40, 90}, {1000, 700}, A::alignRightTopOfScreen, {}, {}, 4, 540, -4},
      {"window smaller than the menu: max below min gives max", {10, 10, 40, 30}, {1000, 200}, A::alignLeftSides,
       {}, 300, 0, 10, -100},
  };
  for (const MenuCase& c : cases) {
    MenuPlacementInput in;
    in.button = c.button;
    in.window = c.window;
    in.gap = 10;
    in.alignment = c.alignment;
    in.menuWidth = c.menuWidth;
    in.menuHeight = c.menuHeight;
    in.shiftY = c.shiftY;
    const MenuOffset o = computeMenuOffset(in);
    EXPECT_DOUBLE_EQ(o.x, c.expectX) << c.name;
    EXPECT_DOUBLE_EQ(o.top, c.expectTop) << c.name;
    EXPECT_EQ(o.fromRight, c.alignment == A::alignRightSides) << c.name;
  }
}

TEST(ClampMaxBelowMin, InvertedBoundsGiveTheUpperBound) {
  EXPECT_EQ(clampMaxBelowMin(5, 0, 10), 5);
  EXPECT_EQ(clampMaxBelowMin(-5, 0, 10), 0);
  EXPECT_EQ(clampMaxBelowMin(50, 0, 10), 10);
  EXPECT_EQ(clampMaxBelowMin(5, 10, 0), 0);
  EXPECT_EQ(clampMaxBelowMin(50, 10, 0), 0);
}

TEST(FloatingModal, PlacementDragAndResize) {
  EXPECT_EQ(floatingModalCenteredPosition({1440, 900}, 800, 500), QPointF(320, 200));
  // Dragging past the left/top edge stops at 0; the left edge never passes width - 200.
  EXPECT_EQ(floatingModalDragPosition({100, 100}, {0, 0}, {-500, -500}, {1440, 900}), QPointF(0, 0));
  EXPECT_EQ(floatingModalDragPosition({100, 100}, {0, 0}, {5000, 100}, {1440, 900}), QPointF(1240, 200));
  // Screen narrower than 200: the upper bound wins.
  EXPECT_EQ(floatingModalDragPosition({0, 0}, {0, 0}, {50, 0}, {150, 900}), QPointF(-50, 0));
  EXPECT_EQ(floatingModalResize({400, 500}, {0, 0}, {-500, 1000}, 900), QSizeF(300, 828));
  EXPECT_EQ(floatingModalResize({400, 500}, {0, 0}, {900, -900}, 900), QSizeF(800, 400));
  EXPECT_EQ(floatingModalResize({400, 500}, {0, 0}, {0, 0}, 450), QSizeF(400, 378));
}

TEST(PanelResize, BoundsSideAndInvertedBounds) {
  EXPECT_EQ(panelResizeWidth(290, 100, 0, ResizeBarSide::right, 290, 600), 290);
  EXPECT_EQ(panelResizeWidth(338, 500, 450, ResizeBarSide::left, 338, 600), 388);
  EXPECT_EQ(panelResizeWidth(400, 0, 1000, ResizeBarSide::right, 290, 600), 600);
  EXPECT_EQ(panelResizeWidth(400, 0, 0, ResizeBarSide::right, 500, 300), 300);
}

TEST(DropDownGeometry, HeightsAndScrolling) {
  EXPECT_EQ(dropDownFullContentHeight(0, 36, 0, 0), 0);
  EXPECT_EQ(dropDownFullContentHeight(3, 36, 0, 0), 111);
  EXPECT_EQ(dropDownHeightLimit(false, 250, dropDownFullContentHeight(20, 36, 0, 0), 0), 250);
  EXPECT_EQ(dropDownHeightLimit(false, 250, 111, 0), 111);
  EXPECT_EQ(dropDownHeightLimit(true, 250, 723, 400), 400);
  // Moving down onto a row below the visible area scrolls so that it is the last visible row.
  EXPECT_EQ(dropDownScrollToHighlighted(7, 20, true, 36, 0, 250, 0, 1000), 7 * 36 - 250 + 36);
  EXPECT_EQ(dropDownScrollToHighlighted(2, 20, true, 36, 0, 250, 0, 1000), std::nullopt);
  EXPECT_EQ(dropDownScrollToHighlighted(2, 20, false, 36, 0, 250, 100, 1000), 72);
}

TEST(DropDownGeometry, MakesRoomOnThePage) {
  EXPECT_EQ(scrollForFocusedField(100, 40, 600, 300, 0, 1000), std::nullopt);
  EXPECT_EQ(scrollForFocusedField(400, 40, 600, 300, 50, 1000), 50 + 400 + 80 - 300);
  EXPECT_EQ(scrollForFocusedField(400, 40, 600, 300, 50, 100), 100);
}

TEST(SearchableList, HighlightAndWidth) {
  ListHighlight h;
  for (int i = 0; i < 7; ++i) h = moveListHighlight(h, +1, 20, 6);
  EXPECT_EQ(h.selectedIndex, 6);
  EXPECT_EQ(h.firstVisibleIndex, 1);  // scrolls to 1 x (36 + 2) = 38
  h = moveListHighlight({0, 0}, -1, 20, 6);
  EXPECT_EQ(h.selectedIndex, 0);
  h = moveListHighlight({-1, 0}, 0, 20, 6);
  EXPECT_EQ(h.selectedIndex, 0);
  h = moveListHighlight({9, 5}, 0, 3, 6);  // list narrowed below the highlight
  EXPECT_EQ(h.selectedIndex, 2);
  EXPECT_EQ(h.firstVisibleIndex, 2);
  EXPECT_EQ(searchableMenuWidth(300, 1200, 1100), 88);
}

TEST(TooltipPlacement, PreferredSideFlipAndMargins) {
  const QSizeF window(800, 600);
  auto p = placeTooltip({100, 100, 40, 20}, {120, 40}, window, TooltipDirection::down);
  EXPECT_EQ(p.side, TooltipDirection::down);
  EXPECT_EQ(p.bubble, QRectF(60, 130, 120, 40));
  p = placeTooltip({100, 570, 40, 20}, {120, 40}, window, TooltipDirection::down);
  EXPECT_EQ(p.side, TooltipDirection::up);
  EXPECT_EQ(p.bubble.bottom(), 560);
  p = placeTooltip({0, 100, 20, 20}, {120, 40}, window, TooltipDirection::down);
  EXPECT_EQ(p.bubble.left(), 10);
}

TEST(ProportionalColumns, WeightsShareTheWidth) {
  EXPECT_EQ(proportionalColumnWidths(624, {2, 1}), (QVector<double>{400, 200}));
  EXPECT_TRUE(proportionalColumnWidths(624, {}).isEmpty());
}

}  // namespace
}  // namespace vt
