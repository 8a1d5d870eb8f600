#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "ui/core/paint_helpers.h"
#include "ui/core/placement.h"

namespace vt {

// Wraps a side panel and gives it a user-adjustable width: a bar on one edge is dragged between
// the bounds, double-clicked to go back to the initial width, and coloured for hover, dragging
// and reaching a bound. Descendants read the width through `PanelResizerWidget::of`.
class PanelResizerWidget : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    double initialWidth = 290;
    double minWidth = 290;
    double maxWidth = 600;
    double resizeBarWidth = 10;
    ResizeBarSide resizeBarSide = ResizeBarSide::right;
    bool showShadow = false;
    std::optional<Radii> resizeBarRadius;
  };
  PanelResizerWidget(Options options, QWidget* child, QWidget* parent = nullptr);

  // The nearest enclosing resizer (programming error when there is none).
  static PanelResizerWidget* of(const QWidget* descendant);

  double panelWidth() const { return panelWidth_; }
  bool isDragging() const { return dragStartX_.has_value(); }
  bool isHovered() const { return hovered_; }
  bool isMinOrMaxWidth() const { return panelWidth_ == options_.minWidth || panelWidth_ == options_.maxWidth; }
  QColor barColor() const;
  QColor gripColor() const;
  QRect barRect() const;

  // Pointer handling on the bar, with global x positions.
  void press(double globalX);
  void setWidth(double globalX);
  void release();
  void endDrag();
  void resetWidth();

  QSize sizeHint() const override;

 signals:
  void draggingChanged(bool dragging);
  void widthChanged(double width);   // at every release on the bar
  void panelWidthChanged(double width);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  void applyWidth(double w);

  Options options_;
  QWidget* child_;
  double panelWidth_;
  bool hovered_ = false;
  std::optional<double> dragStartX_;
  std::optional<double> dragStartWidth_;
};

}  // namespace vt
