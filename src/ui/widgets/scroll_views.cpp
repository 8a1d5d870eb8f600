#include "ui/widgets/scroll_views.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>

#include "ui/theme/vantrel_theme.h"

namespace vt {

class EdgeFade : public QWidget {
 public:
  EdgeFade(QWidget* parent, bool start, bool horizontal, std::optional<QColor> color)
      : QWidget(parent), start_(start), horizontal_(horizontal), color_(color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    effect_ = new QGraphicsOpacityEffect(this);
    effect_->setOpacity(0);
    setGraphicsEffect(effect_);
    anim_ = new QPropertyAnimation(effect_, "opacity", this);
    anim_->setDuration(300);
  }
  void setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    anim_->stop();
    if (!isVisible()) {
      effect_->setOpacity(shown ? 1 : 0);
      return;
    }
    anim_->setStartValue(effect_->opacity());
    anim_->setEndValue(shown ? 1.0 : 0.0);
    anim_->start();
  }
  bool shown() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor full = color_.value_or(theme().panelColor);
    QColor clear = full;
    clear.setAlpha(0);
    QLinearGradient g(0, 0, horizontal_ ? width() : 0, horizontal_ ? 0 : height());
    g.setColorAt(0, start_ ? full : clear);
    g.setColorAt(1, start_ ? clear : full);
    p.fillRect(rect(), g);
  }

 private:
  bool start_, horizontal_;
  std::optional<QColor> color_;
  bool shown_ = false;
  QGraphicsOpacityEffect* effect_;
  QPropertyAnimation* anim_;
};

VantrelGradientScrollView::VantrelGradientScrollView(QAbstractScrollArea* content, bool horizontal,
                                                     std::optional<QColor> gradientColor, QWidget* parent)
    : QWidget(parent), content_(content), horizontal_(horizontal) {
  content_->setParent(this);
  start_ = new EdgeFade(this, true, horizontal, gradientColor);
  end_ = new EdgeFade(this, false, horizontal, gradientColor);
  QScrollBar* bar = horizontal ? content_->horizontalScrollBar() : content_->verticalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, &VantrelGradientScrollView::refresh);
  connect(bar, &QScrollBar::rangeChanged, this, &VantrelGradientScrollView::refresh);
  content_->installEventFilter(this);
}

bool VantrelGradientScrollView::showsStartFade() const { return start_->shown(); }
bool VantrelGradientScrollView::showsEndFade() const { return end_->shown(); }

void VantrelGradientScrollView::refresh() {
  QScrollBar* bar = horizontal_ ? content_->horizontalScrollBar() : content_->verticalScrollBar();
  start_->setShown(bar->value() > bar->minimum());
  end_->setShown(bar->value() < bar->maximum());
}

void VantrelGradientScrollView::resizeEvent(QResizeEvent*) {
  content_->setGeometry(rect());
  const int fade = 50;
  if (horizontal_) {
    start_->setGeometry(0, 0, fade, height());
    end_->setGeometry(width() - fade, 0, fade, height());
  } else {
    start_->setGeometry(0, 0, width(), fade);
    end_->setGeometry(0, height() - fade, width(), fade);
  }
  start_->raise();
  end_->raise();
  refresh();
}

bool VantrelGradientScrollView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) refresh();
  return QWidget::eventFilter(watched, event);
}

DraggingScrollView::DraggingScrollView(QAbstractScrollArea* area, int step) : QObject(area), area_(area), step_(step) {
  area_->viewport()->installEventFilter(this);
}

void DraggingScrollView::pointerMoved(const QPointF& global) {
  const QPoint top = area_->mapToGlobal(QPoint(0, 0));
  const double y = global.y();
  const bool above = y < top.y();
  const bool below = y > top.y() + area_->height();
  if (above || below) {
    if (!autoScroll_) {
      up_ = above;
      setAutoScroll(true);
    }
  } else {
    setAutoScroll(false);
  }
}

void DraggingScrollView::pointerReleased() { setAutoScroll(false); }

void DraggingScrollView::setAutoScroll(bool on) {
  if (on == autoScroll_) return;
  autoScroll_ = on;
  if (on) {
    tick_ = UiScheduler::instance().schedule(16, [this] { frame(); });
  } else if (tick_) {
    UiScheduler::instance().cancel(tick_);
    tick_ = 0;
  }
}

void DraggingScrollView::frame() {
  tick_ = 0;
  QScrollBar* bar = area_->verticalScrollBar();
  if ((up_ && bar->value() <= bar->minimum()) || (!up_ && bar->value() >= bar->maximum())) return;  // the ticker stops
  bar->setValue(bar->value() + (up_ ? -step_ : step_));
  tick_ = UiScheduler::instance().schedule(16, [this] { frame(); });
}

bool DraggingScrollView::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    auto* m = static_cast<QMouseEvent*>(event);
    if (m->buttons() != Qt::NoButton) pointerMoved(m->globalPosition());
  } else if (event->type() == QEvent::MouseButtonRelease) {
    pointerReleased();
  }
  return false;
}

}  // namespace vt
