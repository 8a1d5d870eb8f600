#pragma once

#include <QButtonGroup>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/core/paint_helpers.h"
#include "ui/core/placement.h"
#include "ui/icons/icon_fonts.h"

class QHBoxLayout;

namespace vt {

class BubbleToggle;

// One pill of a bubble toggle.
class BubbleOption : public QWidget {
  Q_OBJECT
 public:
  BubbleOption(BubbleToggle* owner, int index);
  double optionWidth() const;
  QColor fill() const;
  QColor labelColor() const;
  QColor iconColor() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  friend class BubbleToggle;
  void animateTo(double width);
  BubbleToggle* owner_;
  int index_;
  QVariantAnimation widthAnim_;
};

// A segmented choice drawn as a row of rounded pills, the selected one filled.
class BubbleToggle : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QStringList labels;
    QList<IconGlyph> icons;
    QStringList tooltips;
    bool tooltipOnItem = false;
    TooltipDirection tooltipDirection = TooltipDirection::down;
    std::optional<double> tooltipWrapLength;
    std::optional<double> width;
    std::optional<double> itemWidth;
    double itemHeight = 40;
    std::optional<double> iconSize;  // 22
    QList<double> iconSizes;
    std::optional<double> fontSize;
    std::optional<QColor> backgroundColor, selectedColor, hoverColor, selectedIconColor, selectedTextColor,
        hoverIconColor, borderColor;
    double borderRadius = 8;
    double innerPadding = 0;
    double selectedPadding = 10;
    double unselectedPadding = 5;
    bool spaceEvenly = false;  // main axis maximal
    bool expandItems = false;
  };
  BubbleToggle(Options options, int selectedIndex, QWidget* parent = nullptr);

  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  int hoveredIndex() const { return hovered_; }
  const Options& options() const { return options_; }
  BubbleOption* option(int i) const { return options_widgets_.value(i); }
  // Width of option i for the current selection (itemWidth + 3 selected, - 3 otherwise).
  std::optional<double> optionWidth(int i) const;
  double iconSizeFor(int i) const;

 signals:
  void tapped(int index);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  friend class BubbleOption;
  void setHovered(int i);
  Options options_;
  int selected_;
  int hovered_ = -1;
  QList<BubbleOption*> options_widgets_;
};

enum class GroupedButtonsOrientation { VERTICAL, HORIZONTAL, WRAP };

// A group of labelled radio buttons. With `picked` given, the caller controls the selection.
class RadioButtonGroup : public QWidget {
  Q_OBJECT
 public:
  RadioButtonGroup(QStringList labels, std::optional<QString> picked, GroupedButtonsOrientation orientation,
                   QWidget* parent = nullptr);
  QString selected() const { return selected_; }
  void setPicked(std::optional<QString> picked);
  void choose(int index);
  int checkedIndex() const;

 signals:
  void changed(const QString& label, int index);
  void selectedLabel(const QString& label);

 private:
  void sync();
  QStringList labels_;
  std::optional<QString> picked_;
  QString selected_;
  QButtonGroup group_;
};

}  // namespace vt
