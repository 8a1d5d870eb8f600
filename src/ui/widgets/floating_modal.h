#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "ui/icons/icon_fonts.h"

namespace vt {

enum class ReleaseTagType { beta, alpha };

// A small window floating over the editor: title bar with icon, title and close button, content
// below; dragged by its title bar and, when allowed, resized by its bottom-right corner.
class VantrelFloatingModal : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    double width = 400;
    double height = 600;  // content height; the window is 52 higher
    QString title;
    IconGlyph icon;
    bool resizable = false;
    double opacity = 1;
    bool centered = false;
    std::optional<QPointF> position;
    std::optional<ReleaseTagType> releaseTag;
  };
  VantrelFloatingModal(Options options, QWidget* child, std::function<void()> onClose);

  // Shows the window in the overlay layer of `context`'s window.
  static VantrelFloatingModal* show(QWidget* context, Options options, QWidget* child, std::function<void()> onClose);
  void close();

  QPointF position() const { return position_.value_or(QPointF()); }
  QSizeF contentSize() const { return {currentWidth_, currentHeight_}; }
  // Pointer handling of the title bar and the resize handle, in window coordinates.
  void beginDrag(const QPointF& pointer);
  void dragTo(const QPointF& pointer);
  void endDrag();
  void beginResize(const QPointF& pointer);
  void resizeTo(const QPointF& pointer);
  void endResize();
  QRect resizeHandleRect() const;
  QRect titleBarRect() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void place(const QSize& window);
  QSize windowSize() const;

  Options options_;
  QWidget* child_;
  std::function<void()> onClose_;
  QWidget* closeButton_;
  std::optional<QPointF> position_;
  double currentWidth_, currentHeight_;
  std::optional<QPointF> dragStartPosition_, dragStartPointer_;
  std::optional<QPointF> resizeStartPointer_;
  std::optional<QSizeF> resizeStartSize_;
};

}  // namespace vt
