#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

namespace vt {

// The overlay of one top-level window: drop-downs, menus, searchable lists, tooltips, message bars
// and floating windows are entries placed over the window's content. An entry may follow an
// anchor widget: it is placed again whenever the anchor or the window moves or resizes, and hidden
// while the anchor is hidden. Entries never take the keyboard focus by being shown.
class OverlayLayer : public QObject {
  Q_OBJECT
 public:
  // Computes the entry's geometry in window coordinates from the window's size.
  using Placement = std::function<QRect(const QSize& window)>;

  // The layer of the window that `widget` belongs to (created on first use).
  static OverlayLayer* of(QWidget* widget);

  QWidget* window() const { return window_; }
  // Shows `entry` on top of the window's content and of the earlier entries. The layer owns it.
  void insert(QWidget* entry, Placement placement, QWidget* anchor = nullptr);
  // Removes and deletes the entry (nothing when it is not in the layer).
  void remove(QWidget* entry);
  bool contains(const QWidget* entry) const;
  QList<QWidget*> entries() const;
  // Places every entry again.
  void relayout();
  // The anchor's rectangle in window coordinates.
  QRect rectInWindow(const QWidget* w) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit OverlayLayer(QWidget* window);
  struct Entry {
    QPointer<QWidget> widget;
    Placement placement;
    QPointer<QWidget> anchor;
  };
  void place(Entry& e);
  void watchAnchor(QWidget* anchor);
  void prune();

  QWidget* window_;
  QList<Entry> entries_;
  QList<QPointer<QWidget>> watched_;
};

// A transparent entry covering the window; a press on it runs `onPress` (closing a menu).
class OverlayBarrier : public QWidget {
  Q_OBJECT
 public:
  explicit OverlayBarrier(std::function<void()> onPress, QColor fill = Qt::transparent);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  std::function<void()> onPress_;
  QColor fill_;
};

}  // namespace vt
