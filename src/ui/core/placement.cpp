#include "ui/core/placement.h"

#include <QVector>
#include <algorithm>
#include <numeric>

namespace vt {

double clampMaxBelowMin(double value, double lo, double hi) {
  double v = value < lo ? lo : value;
  return v > hi ? hi : v;
}

MenuOffset computeMenuOffset(const MenuPlacementInput& in) {
  const double bx = in.button.x(), by = in.button.y(), bw = in.button.width(), bh = in.button.height();
  const double screenW = in.window.width(), screenH = in.window.height();
  MenuOffset out;
  double y = by + bh + in.gap;
  if (in.menuHeight && y + *in.menuHeight > screenH) {
    if (by - in.gap - *in.menuHeight >= 0) {
      y = by - *in.menuHeight - in.gap;
    } else {
      y = by - *in.menuHeight / 2;
    }
  }
  y = in.menuHeight ? clampMaxBelowMin(y, 0, screenH - *in.menuHeight) : std::max(y, 0.0);
  double x = bx;
  switch (in.alignment) {
    case ModalMenuAlignment::alignLeftSides: x = bx; break;
    case ModalMenuAlignment::alignRightSides:
      x = screenW - (bx + bw);
      out.fromRight = true;
      break;
    case ModalMenuAlignment::alignCenters: x = in.menuWidth ? bx - *in.menuWidth / 2 + bw / 2 : bx; break;
    case ModalMenuAlignment::alignRightTopOfScreen:
      x = bx + bw;
      y = 0;
      break;
  }
  out.x = x - in.shiftX;
  out.top = y - in.shiftY;
  return out;
}

QRectF menuRect(const MenuOffset& offset, const QSizeF& menuSize, const QSizeF& window) {
  const double left = offset.fromRight ? window.width() - offset.x - menuSize.width() : offset.x;
  return QRectF(QPointF(left, offset.top), menuSize);
}

double searchableMenuWidth(double menuWidth, double windowWidth, double buttonLeft) {
  return std::min(menuWidth, windowWidth - buttonLeft - 12);
}

QPointF floatingModalCenteredPosition(const QSizeF& screen, double width, double contentHeight) {
  return {screen.width() / 2 - width / 2, screen.height() / 2 - contentHeight / 2};
}

QPointF floatingModalDragPosition(const QPointF& startPosition, const QPointF& startPointer,
                                  const QPointF& pointer, const QSizeF& screen) {
  const QPointF p = startPosition + (pointer - startPointer);
  return {clampMaxBelowMin(p.x(), 0, screen.width() - 200), clampMaxBelowMin(p.y(), 0, screen.height() - 150)};
}

QSizeF floatingModalResize(const QSizeF& startSize, const QPointF& startPointer, const QPointF& pointer,
                           double screenHeight) {
  const double w = clampMaxBelowMin(startSize.width() + (pointer.x() - startPointer.x()), 300, 800);
  const double h = clampMaxBelowMin(startSize.height() + (pointer.y() - startPointer.y()), 400,
                                    screenHeight - 52 - 20);
  return {w, h};
}

double panelResizeWidth(double startWidth, double startX, double pointerX, ResizeBarSide side,
                        double minWidth, double maxWidth) {
  double delta = pointerX - startX;
  if (side == ResizeBarSide::left) delta = -delta;
  return clampMaxBelowMin(startWidth + delta, minWidth, maxWidth);
}

double dropDownFullContentHeight(int count, double itemHeight, double itemSpacing, double paddingVertical) {
  if (count <= 0) return 0;
  return itemHeight * count + itemSpacing * (count - 1) + 3 + paddingVertical;
}

double dropDownHeightLimit(bool expandOverlay, double overlayHeight, double fullContentHeight,
                           double roomBelow) {
  if (!expandOverlay) return std::min(overlayHeight, fullContentHeight);
  return std::min(fullContentHeight, std::max(roomBelow, overlayHeight));
}

std::optional<double> scrollForFocusedField(double y, double f, double viewportHeight, double needed, double offset,
                                            double maxScrollExtent) {
  if (y + 2 * f <= viewportHeight - needed) return std::nullopt;
  return std::min(maxScrollExtent, offset + y + 2 * f - (viewportHeight - needed));
}

std::optional<double> dropDownScrollToHighlighted(int i, int count, bool movingDown, double h, double s,
                                                  double H, double p, double maxScrollExtent) {
  if (i < 0 || i >= count) return std::nullopt;
  const double top = i * h + s * i;
  if (movingDown) {
    if (top - p >= H - s * i - h) {
      double target = std::min(maxScrollExtent, top - H + h + s * i);
      if (i == count - 1) target -= s;
      return target;
    }
    return std::nullopt;
  }
  if (top < p) return top;
  return std::nullopt;
}

ListHighlight moveListHighlight(ListHighlight c, int delta, int count, int numItemsToShow) {
  ListHighlight n = c;
  n.selectedIndex = std::clamp(c.selectedIndex + delta, 0, std::max(0, count - 1));
  if (n.selectedIndex >= n.firstVisibleIndex + numItemsToShow) {
    n.firstVisibleIndex = n.selectedIndex - numItemsToShow + 1;
  } else if (n.selectedIndex < n.firstVisibleIndex) {
    n.firstVisibleIndex = n.selectedIndex;
  }
  return n;
}

TooltipPlacement placeTooltip(const QRectF& anchor, const QSizeF& bubble, const QSizeF& window,
                              TooltipDirection preferred, double pointerLength, double margin) {
  auto fits = [&](TooltipDirection d) {
    switch (d) {
      case TooltipDirection::down: return anchor.bottom() + pointerLength + bubble.height() <= window.height() - margin;
      case TooltipDirection::up: return anchor.top() - pointerLength - bubble.height() >= margin;
      case TooltipDirection::right: return anchor.right() + pointerLength + bubble.width() <= window.width() - margin;
      case TooltipDirection::left: return anchor.left() - pointerLength - bubble.width() >= margin;
    }
    return true;
  };
  auto opposite = [](TooltipDirection d) {
    switch (d) {
      case TooltipDirection::down: return TooltipDirection::up;
      case TooltipDirection::up: return TooltipDirection::down;
      case TooltipDirection::left: return TooltipDirection::right;
      case TooltipDirection::right: return TooltipDirection::left;
    }
    return d;
  };
  TooltipDirection side = preferred;
  if (!fits(side) && fits(opposite(side))) side = opposite(side);

  TooltipPlacement out;
  out.side = side;
  const QPointF c = anchor.center();
  double x = 0, y = 0;
  switch (side) {
    case TooltipDirection::down:
      out.tip = {c.x(), anchor.bottom()};
      x = c.x() - bubble.width() / 2;
      y = anchor.bottom() + pointerLength;
      break;
    case TooltipDirection::up:
      out.tip = {c.x(), anchor.top()};
      x = c.x() - bubble.width() / 2;
      y = anchor.top() - pointerLength - bubble.height();
      break;
    case TooltipDirection::right:
      out.tip = {anchor.right(), c.y()};
      x = anchor.right() + pointerLength;
      y = c.y() - bubble.height() / 2;
      break;
    case TooltipDirection::left:
      out.tip = {anchor.left(), c.y()};
      x = anchor.left() - pointerLength - bubble.width();
      y = c.y() - bubble.height() / 2;
      break;
  }
  x = clampMaxBelowMin(x, margin, window.width() - margin - bubble.width());
  y = clampMaxBelowMin(y, margin, window.height() - margin - bubble.height());
  out.bubble = QRectF(QPointF(x, y), bubble);
  return out;
}

QVector<double> proportionalColumnWidths(double maxWidth, const QVector<int>& weights, double spacing) {
  QVector<double> out;
  if (weights.isEmpty()) return out;
  const double available = maxWidth - (weights.size() - 1) * spacing;
  const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
  for (int w : weights) out.push_back(total > 0 ? available * w / total : 0);
  return out;
}

}  // namespace vt
