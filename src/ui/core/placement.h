#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVector>
#include <optional>

namespace vt {

// Clamp whose bounds may be inverted: the value is raised to `lo`, then lowered to `hi`, so
// when `hi` < `lo` the result is `hi` (never undefined like std::clamp with inverted bounds).
double clampMaxBelowMin(double value, double lo, double hi);

enum class ModalMenuAlignment { alignLeftSides, alignRightSides, alignCenters, alignRightTopOfScreen };

struct MenuPlacementInput {
  QRectF button;       // the button's box in window coordinates
  QSizeF window;       // the window (screen) size
  double gap = 10;     // between the button and the menu
  ModalMenuAlignment alignment = ModalMenuAlignment::alignRightSides;
  std::optional<double> menuWidth;
  std::optional<double> menuHeight;
  double shiftX = 0;
  double shiftY = 0;
};

// Horizontal value and top of an anchored menu. For `alignRightSides` the horizontal value is a
// distance from the window's right edge (`fromRight`), otherwise the menu's left edge.
struct MenuOffset {
  double x = 0;
  double top = 0;
  bool fromRight = false;
};

MenuOffset computeMenuOffset(const MenuPlacementInput& in);
// The menu's rectangle in window coordinates for a menu of the given size.
QRectF menuRect(const MenuOffset& offset, const QSizeF& menuSize, const QSizeF& window);

// Searchable menu: width is min(menuWidth, windowWidth - buttonLeft - 12).
double searchableMenuWidth(double menuWidth, double windowWidth, double buttonLeft);

// Floating window.
QPointF floatingModalCenteredPosition(const QSizeF& screen, double width, double contentHeight);
QPointF floatingModalDragPosition(const QPointF& startPosition, const QPointF& startPointer,
                                  const QPointF& pointer, const QSizeF& screen);
QSizeF floatingModalResize(const QSizeF& startSize, const QPointF& startPointer, const QPointF& pointer,
                           double screenHeight);

// Side panel width while dragging its bar.
enum class ResizeBarSide { left, right };
double panelResizeWidth(double startWidth, double startX, double pointerX, ResizeBarSide side,
                        double minWidth, double maxWidth);

// Suggestion drop-down list.
double dropDownFullContentHeight(int count, double itemHeight, double itemSpacing, double paddingVertical);
double dropDownHeightLimit(bool expandOverlay, double overlayHeight, double fullContentHeight,
                           double roomBelow);
// Scroll offset that makes room for the list under a focused field inside a scroll area, or none.
// `fieldTop` is the field's top within the viewport, `neededHeight` the list's room.
std::optional<double> scrollForFocusedField(double fieldTop, double fieldHeight, double viewportHeight,
                                            double neededHeight, double offset, double maxScrollExtent);
// New scroll offset to keep the highlighted row visible, or none when no scroll is needed.
std::optional<double> dropDownScrollToHighlighted(int index, int count, bool movingDown, double itemHeight,
                                                  double itemSpacing, double overlayHeight, double scrollOffset,
                                                  double maxScrollExtent);

// Searchable list highlight: new (selectedIndex, firstVisibleIndex) after a key.
struct ListHighlight {
  int selectedIndex = -1;
  int firstVisibleIndex = 0;
};
ListHighlight moveListHighlight(ListHighlight current, int delta, int count, int numItemsToShow);

// Tooltip bubble placement: on the preferred side of the anchor, flipped when that side lacks
// room, and kept `margin` away from the window edges.
enum class TooltipDirection { up, down, left, right };
struct TooltipPlacement {
  QRectF bubble;
  TooltipDirection side = TooltipDirection::down;
  QPointF tip;  // where the pointer touches the anchor
};
TooltipPlacement placeTooltip(const QRectF& anchor, const QSizeF& bubble, const QSizeF& window,
                              TooltipDirection preferred, double pointerLength = 10, double margin = 10);

// Column widths of a proportional table.
QVector<double> proportionalColumnWidths(double maxWidth, const QVector<int>& weights, double spacing = 24);

}  // namespace vt
