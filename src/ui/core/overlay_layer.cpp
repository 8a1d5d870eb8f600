#include "ui/core/overlay_layer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vt {

OverlayLayer* OverlayLayer::of(QWidget* widget) {
  QWidget* win = widget->window();
  if (auto* layer = win->findChild<OverlayLayer*>(QString(), Qt::FindDirectChildrenOnly)) return layer;
  return new OverlayLayer(win);
}

OverlayLayer::OverlayLayer(QWidget* window) : QObject(window), window_(window) {
  window_->installEventFilter(this);
}

void OverlayLayer::insert(QWidget* entry, Placement placement, QWidget* anchor) {
  entry->setParent(window_);
  entry->setAttribute(Qt::WA_ShowWithoutActivating);
  entries_.append(Entry{entry, std::move(placement), anchor});
  if (anchor) watchAnchor(anchor);
  place(entries_.last());
  entry->raise();
}

void OverlayLayer::remove(QWidget* entry) {
  for (int i = 0; i < entries_.size(); ++i) {
    if (entries_[i].widget == entry) {
      entries_.removeAt(i);
      entry->hide();
      entry->deleteLater();
      return;
    }
  }
}

bool OverlayLayer::contains(const QWidget* entry) const {
  for (const Entry& e : entries_)
    if (e.widget == entry) return true;
  return false;
}

QList<QWidget*> OverlayLayer::entries() const {
  QList<QWidget*> out;
  for (const Entry& e : entries_)
    if (e.widget) out.append(e.widget);
  return out;
}

QRect OverlayLayer::rectInWindow(const QWidget* w) const {
  return QRect(w->mapTo(window_, QPoint(0, 0)), w->size());
}

void OverlayLayer::place(Entry& e) {
  if (!e.widget) return;
  const bool anchorShown = !e.anchor || e.anchor->isVisibleTo(window_) || !window_->isVisible();
  if (e.anchor.isNull() && !e.placement) return;
  if (!anchorShown) {
    e.widget->hide();
    return;
  }
  if (e.placement) e.widget->setGeometry(e.placement(window_->size()));
  e.widget->show();
}

void OverlayLayer::relayout() {
  prune();
  for (Entry& e : entries_) place(e);
  for (Entry& e : entries_)
    if (e.widget) e.widget->raise();
}

void OverlayLayer::prune() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.widget.isNull(); }),
                 entries_.end());
}

void OverlayLayer::watchAnchor(QWidget* anchor) {
  for (QWidget* w = anchor; w && w != window_; w = w->parentWidget()) {
    bool known = false;
    for (const auto& p : watched_) known = known || p == w;
    if (known) continue;
    watched_.append(w);
    w->installEventFilter(this);
  }
}

bool OverlayLayer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
      if (watched == window_ || watched->isWidgetType()) relayout();
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

OverlayBarrier::OverlayBarrier(std::function<void()> onPress, QColor fill)
    : onPress_(std::move(onPress)), fill_(fill) {
  setAttribute(Qt::WA_NoSystemBackground);
}

void OverlayBarrier::mousePressEvent(QMouseEvent* e) {
  e->accept();
  if (onPress_) onPress_();
}

void OverlayBarrier::paintEvent(QPaintEvent*) {
  if (fill_.alpha() == 0) return;
  QPainter p(this);
  p.fillRect(rect(), fill_);
}

}  // namespace vt
