#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "ui/core/ui_scheduler.h"

namespace vt {

class EdgeFade;

// Lays fading gradients over the start and end of a scroll area whenever there is more
// content beyond that edge.
class VantrelGradientScrollView : public QWidget {
  Q_OBJECT
 public:
  VantrelGradientScrollView(QAbstractScrollArea* content, bool horizontal = false,
                            std::optional<QColor> gradientColor = {}, QWidget* parent = nullptr);
  bool showsStartFade() const;
  bool showsEndFade() const;
  QAbstractScrollArea* content() const { return content_; }
  // Checks the extent again (done after each layout).
  void refresh();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractScrollArea* content_;
  bool horizontal_;
  EdgeFade* start_;
  EdgeFade* end_;
};

// Scrolls its content by itself (3 px a frame) while a drag is held above or below it.
class DraggingScrollView : public QObject {
  Q_OBJECT
 public:
  DraggingScrollView(QAbstractScrollArea* area, int step = 3);
  bool isAutoScrolling() const { return autoScroll_; }
  bool isTicking() const { return tick_ != 0; }
  // Pointer handling with the pointer's global position.
  void pointerMoved(const QPointF& global);
  void pointerReleased();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setAutoScroll(bool on);
  void frame();
  QAbstractScrollArea* area_;
  int step_;
  bool autoScroll_ = false;
  bool up_ = false;
  UiScheduler::TaskId tick_ = 0;
};

}  // namespace vt
