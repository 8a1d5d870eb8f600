#pragma once

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/core/placement.h"
#include "ui/icons/icon_fonts.h"
#include "ui/widgets/hover_widget.h"

class QCalendarWidget;
class QLabel;

namespace vt {

// The editor's anchored pop-up: the caller builds the button (which calls the toggle callback
// with an analytics event name) and the menu; the menu opens in the window's overlay layer next
// to the button and stays on screen. Opening one menu closes the one opened last unless the
// button keeps it (`removeLastMenu` off).
class ModalMenuButton : public QWidget {
  Q_OBJECT
 public:
  using Toggle = std::function<void(const QString& eventName)>;
  using ButtonBuilder = std::function<QWidget*(Toggle toggle)>;
  using MenuBuilder = std::function<QWidget*(std::function<void()> close)>;
  struct Options {
    double gap = 10;
    ModalMenuAlignment alignment = ModalMenuAlignment::alignRightSides;
    std::optional<double> menuWidth, menuHeight;
    double shiftX = 0, shiftY = 0;
    bool closeOnTapOutside = true;
    bool wrapInCard = true;
    bool removeLastMenu = true;
  };

  ModalMenuButton(ButtonBuilder buttonBuilder, MenuBuilder menuBuilder, Options options, QWidget* parent = nullptr);
  ~ModalMenuButton() override;

  // Returns true when it opened the menu.
  bool toggleMenu(const QString& eventName, bool removeLastMenu = true);
  void removeMenu();
  bool isMenuHidden() const;
  bool isShowing() const { return !isMenuHidden(); }
  QWidget* menuEntry() const { return entry_; }
  QWidget* button() const { return button_; }
  MenuOffset computeMenuOffset(const QSizeF& window) const;
  const Options& options() const { return options_; }

 private:
  QWidget* buildMenu();

  ButtonBuilder buttonBuilder_;
  MenuBuilder menuBuilder_;
  Options options_;
  QWidget* button_ = nullptr;
  QPointer<QWidget> entry_;
  static QPointer<QWidget> lastMenuEntry_;
};

// The frame of a pop-up menu: a bordered column of entries.
class ModalMenu : public QWidget {
  Q_OBJECT
 public:
  ModalMenu(double width, const QList<QWidget*>& items, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// One entry of a pop-up menu.
class ModalMenuItem : public VantrelHoverWidget {
  Q_OBJECT
 public:
  struct Options {
    std::optional<IconGlyph> icon;
    bool isTop = false, isBottom = false;
    std::optional<double> width;
    bool disabled = false;
    double fontSize = 12;
    std::optional<Radii> borderRadius;
    QList<QWidget*> trailing;
  };
  ModalMenuItem(const QString& text, QColor color, std::function<void()> onTap, Options options, QWidget* parent = nullptr);
  Radii corners() const;

 private:
  Options itemOptions_;
};

// A framed panel that holds pop-up content.
class VantrelModal : public QWidget {
  Q_OBJECT
 public:
  VantrelModal(QWidget* child, std::optional<double> width = {}, std::optional<QColor> background = {},
               QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::optional<QColor> background_;
};

// One clickable row of a pop-up menu; an item without action is disabled.
class VantrelModalItem : public VantrelHoverWidget {
  Q_OBJECT
 public:
  struct Options {
    double iconSize = 18;
    QString tooltip;
    std::optional<QColor> color, hoverColor;
  };
  VantrelModalItem(const IconGlyph& icon, const QString& label, std::function<void()> onTap, Options options,
                   QWidget* parent = nullptr);
  bool isDisabled() const { return !onTap_; }

 private:
  std::function<void()> onTap_;
};

// A filter button with a panel of filter controls and a "CLEAR ALL" button.
ModalMenuButton* makeFilterModal(const QString& title, ModalMenuButton::ButtonBuilder buttonBuilder,
                                 std::function<QList<QWidget*>()> filters, std::function<void()> onClearAll,
                                 QWidget* parent = nullptr);

struct DateRange {
  std::optional<QDateTime> start, end;
  bool hasRange() const { return start || end; }
};
// The range a calendar reports: the first date at midnight, the second at 23:59.
DateRange dateRangeFromCalendar(const QDate& first, const QDate& second);
QString formatDateRange(const DateRange& range);

// A labelled field that opens a calendar for picking a date range.
class VantrelDateRangeModal : public QWidget {
  Q_OBJECT
 public:
  VantrelDateRangeModal(const QString& label, DateRange range, std::function<void(DateRange)> onChanged,
                        QWidget* parent = nullptr);
  void setDateRange(const DateRange& range);
  ModalMenuButton* menuButton() const { return menu_; }
  QString fieldText() const;
  // Feeds one picked day to the open calendar (two complete the range).
  void pickDay(const QDate& day);

 private:
  DateRange range_;
  std::function<void(DateRange)> onChanged_;
  ModalMenuButton* menu_;
  QWidget* field_ = nullptr;
  std::optional<QDate> pendingFirst_;
};

// A button that opens a menu 8 below it; the toggle logs its event name.
ModalMenuButton* makeMenuAnchorButton(ModalMenuButton::ButtonBuilder buttonBuilder,
                                      ModalMenuButton::MenuBuilder menuBuilder, QWidget* parent = nullptr);

}  // namespace vt
