#pragma once

#include <QWidget>
#include <optional>

#include "ui/core/paint_helpers.h"
#include "ui/icons/icon_fonts.h"

class QHBoxLayout;

namespace vt {

// A box that changes its background and border while the pointer is over it and reacts to taps:
// the building block of menu entries, list rows, table cells, setting rows and section headers.
class VantrelHoverWidget : public QWidget {
  Q_OBJECT
 public:
  struct Style {
    std::optional<QColor> backgroundColor;       // dark200
    std::optional<QColor> hoverBackgroundColor;  // panelBorderColor
    std::optional<QColor> borderColor;           // dark200; a border only with a colour or a width
    std::optional<QColor> hoverBorderColor;      // borderColor, else panelBorderColor
    std::optional<double> borderWidth;           // 1
    std::optional<Radii> borderRadius;           // 8
    double elevation = 0;
    int animationDurationMs = 200;
  };

  explicit VantrelHoverWidget(QWidget* parent = nullptr);
  void setStyle(const Style& style);
  const Style& style() const { return style_; }
  // The content; the widget takes ownership. Content that should follow the hover state
  // listens to `hoverChanged`.
  void setContent(QWidget* content);
  QWidget* content() const { return content_; }
  void setContentMargins(const QMargins& m);
  void setCanRequestFocus(bool can);
  void setFixedBoxSize(std::optional<double> width, std::optional<double> height);

  bool isHovered() const { return hovered_; }
  QColor backgroundColor() const;  // the colour for the current state
  std::optional<QColor> borderColor() const;

 signals:
  void tapped();
  void doubleTapped();
  void hoverChanged(bool hovered);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void setHovered(bool h);
  void refresh(bool animate);

  Style style_;
  QWidget* content_ = nullptr;
  QHBoxLayout* layout_;
  bool hovered_ = false;
  AnimatedColor fill_;
};

// An icon that changes colour under the pointer.
class HoverableIcon : public QWidget {
  Q_OBJECT
 public:
  HoverableIcon(const IconGlyph& icon, double size, QWidget* parent = nullptr);
  void setColors(std::optional<QColor> color, std::optional<QColor> hoverColor);
  void setIcon(const IconGlyph& icon);
  bool isHovered() const { return hovered_; }
  QColor currentColor() const;
  QSize sizeHint() const override;

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  IconGlyph icon_;
  double size_;
  std::optional<QColor> color_, hoverColor_;
  bool hovered_ = false;
};

}  // namespace vt
