#include "ui/widgets/modal_menu.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "ui/core/overlay_layer.h"
#include "ui/core/paint_helpers.h"
#include "ui/core/ui_events.h"
#include "ui/theme/color_helpers.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/tooltip.h"
#include "ui/widgets/vt_button.h"

namespace vt {

QPointer<QWidget> ModalMenuButton::lastMenuEntry_;

namespace {

QLabel* label(const QString& text, const TextStyle& style) {
  auto* l = new QLabel(text);
  l->setFont(style.font());
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, style.color);
  l->setPalette(pal);
  return l;
}

// The overlay entry of a menu: the card with the menu, and (with outside taps closing it) a
// transparent layer over the whole window.
class MenuLayer : public QWidget {
 public:
  MenuLayer(QWidget* menu, bool wrapInCard, bool barrier, std::function<void()> close)
      : menu_(menu), card_(wrapInCard), barrier_(barrier), close_(std::move(close)) {
    setAttribute(Qt::WA_NoSystemBackground);
    menu_->setParent(this);
  }
  QMargins cardMargins() const { return card_ ? QMargins(3, 0, 3, 3) : QMargins(); }
  QSize menuSize() const {
    const QSize s = menu_->sizeHint().expandedTo(menu_->minimumSizeHint()).expandedTo(menu_->minimumSize()).boundedTo(menu_->maximumSize());
    return s + QSize(cardMargins().left() + cardMargins().right(), cardMargins().top() + cardMargins().bottom());
  }
  void setMenuRect(const QRect& r) {
    menuRect_ = r;
    menu_->setGeometry(r.marginsRemoved(cardMargins()));
    update();
  }
  bool hasBarrier() const { return barrier_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!card_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintElevation(p, roundedPath(QRectF(menu_->geometry()), Radii::all(8)), 5);
  }
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    if (barrier_ && !menu_->geometry().contains(e->position().toPoint()) && close_) close_();
  }

 private:
  QWidget* menu_;
  bool card_, barrier_;
  std::function<void()> close_;
  QRect menuRect_;
};

}  // namespace

// ---- ModalMenuButton

ModalMenuButton::ModalMenuButton(ButtonBuilder buttonBuilder, MenuBuilder menuBuilder, Options options, QWidget* parent)
    : QWidget(parent), buttonBuilder_(std::move(buttonBuilder)), menuBuilder_(std::move(menuBuilder)), options_(options) {
  setObjectName("modalMenuButton");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  button_ = buttonBuilder_([this](const QString& eventName) { toggleMenu(eventName, options_.removeLastMenu); });
  layout->addWidget(button_);
}

ModalMenuButton::~ModalMenuButton() { removeMenu(); }

bool ModalMenuButton::isMenuHidden() const {
  return !entry_ || !window() || !OverlayLayer::of(const_cast<ModalMenuButton*>(this))->contains(entry_);
}

bool ModalMenuButton::toggleMenu(const QString& eventName, bool removeLastMenu) {
  if (isShowing()) {
    if (removeLastMenu) removeMenu();
    return false;
  }
  OverlayLayer* layer = OverlayLayer::of(this);
  if (removeLastMenu && lastMenuEntry_ && layer->contains(lastMenuEntry_)) layer->remove(lastMenuEntry_);
  QWidget* entry = buildMenu();
  entry_ = entry;
  lastMenuEntry_ = entry;
  logUiEvent(eventName);
  auto* menuLayer = static_cast<MenuLayer*>(entry);
  QPointer<ModalMenuButton> self(this);
  layer->insert(entry, [self, menuLayer](const QSize& window) {
    if (!self) return QRect();
    const MenuOffset offset = self->computeMenuOffset(QSizeF(window));
    const QRect menu = menuRect(offset, QSizeF(menuLayer->menuSize()), QSizeF(window)).toRect();
    if (menuLayer->hasBarrier()) {
      menuLayer->setMenuRect(menu);
      return QRect(QPoint(0, 0), window);
    }
    const QRect outer = menu.adjusted(-8, -8, 8, 8);
    menuLayer->setMenuRect(menu.translated(-outer.topLeft()));
    return outer;
  }, button_);
  return true;
}

void ModalMenuButton::removeMenu() {
  if (entry_ && window()) {
    OverlayLayer* layer = OverlayLayer::of(this);
    if (layer->contains(entry_)) layer->remove(entry_);
  }
  entry_ = nullptr;
  lastMenuEntry_ = nullptr;
}

QWidget* ModalMenuButton::buildMenu() {
  QPointer<ModalMenuButton> self(this);
  auto close = [self] {
    if (self) self->removeMenu();
  };
  return new MenuLayer(menuBuilder_(close), options_.wrapInCard, options_.closeOnTapOutside, close);
}

MenuOffset ModalMenuButton::computeMenuOffset(const QSizeF& window) const {
  MenuPlacementInput in;
  in.button = QRectF(OverlayLayer::of(const_cast<ModalMenuButton*>(this))->rectInWindow(button_));
  in.window = window;
  in.gap = options_.gap;
  in.alignment = options_.alignment;
  in.menuWidth = options_.menuWidth;
  in.menuHeight = options_.menuHeight;
  in.shiftX = options_.shiftX;
  in.shiftY = options_.shiftY;
  return vt::computeMenuOffset(in);
}

// ---- ModalMenu / ModalMenuItem

ModalMenu::ModalMenu(double width, const QList<QWidget*>& items, QWidget* parent) : QWidget(parent) {
  setFixedWidth(qRound(width));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  for (QWidget* item : items) layout->addWidget(item);
}

void ModalMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  BoxStyle box;
  box.fill = theme().navPanelColor;
  box.border = theme().panelBorderColor;
  box.borderWidth = 1;
  paintBox(p, QRectF(rect()), box);
}

ModalMenuItem::ModalMenuItem(const QString& text, QColor color, std::function<void()> onTap, Options options,
                             QWidget* parent)
    : VantrelHoverWidget(parent), itemOptions_(std::move(options)) {
  const ThemeTokens& t = theme();
  Style s;
  s.backgroundColor = t.navPanelColor;
  s.hoverBackgroundColor = t.dark400;
  s.borderRadius = corners();
  setStyle(s);
  if (itemOptions_.width) setFixedWidth(qRound(*itemOptions_.width));
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(0);
  if (itemOptions_.icon) {
    auto* icon = new HoverableIcon(*itemOptions_.icon, 18);
    icon->setColors(color, color);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(icon);
    layout->addSpacing(10);
  }
  auto* l = label(text, productSans(t, color, itemOptions_.fontSize, 700));
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(l, 1);
  for (QWidget* w : itemOptions_.trailing) layout->addWidget(w);
  row->setAttribute(Qt::WA_TransparentForMouseEvents, itemOptions_.trailing.isEmpty());
  setContent(row);
  if (!itemOptions_.disabled && onTap) connect(this, &VantrelHoverWidget::tapped, this, onTap);
}

Radii ModalMenuItem::corners() const {
  if (itemOptions_.borderRadius) return *itemOptions_.borderRadius;
  const double top = itemOptions_.isTop ? 8 : 0, bottom = itemOptions_.isBottom ? 8 : 0;
  return Radii{top, top, bottom, bottom};
}

// ---- VantrelModal / VantrelModalItem

VantrelModal::VantrelModal(QWidget* child, std::optional<double> width, std::optional<QColor> background, QWidget* parent)
    : QWidget(parent), background_(background) {
  if (width) setFixedWidth(qRound(*width));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(child);
}

void VantrelModal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  BoxStyle box;
  box.fill = background_.value_or(theme().dark400);
  box.border = theme().panelBorderColor;
  box.borderWidth = 1;
  paintBox(p, QRectF(rect()), box);
}

VantrelModalItem::VantrelModalItem(const IconGlyph& icon, const QString& text, std::function<void()> onTap,
                                   Options options, QWidget* parent)
    : VantrelHoverWidget(parent), onTap_(std::move(onTap)) {
  const ThemeTokens& t = theme();
  const bool disabled = !onTap_;
  Style s;
  s.backgroundColor = disabled ? t.dark300 : t.secondaryBackground;
  s.hoverBackgroundColor = disabled ? t.dark300 : options.hoverColor.value_or(t.primaryBackground);
  s.borderRadius = Radii::none();
  setStyle(s);
  setMinimumHeight(40);
  setMaximumWidth(600);
  const QColor textColor = disabled ? t.secondaryText : t.primaryText;
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->setSpacing(0);
  auto* iconW = new HoverableIcon(icon, options.iconSize);
  iconW->setColors(options.color.value_or(textColor), options.color.value_or(textColor));
  iconW->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(iconW);
  layout->addSpacing(12);
  auto* l = label(text, bodyText1(t).withColor(options.color.value_or(textColor)));
  layout->addWidget(l, 1);
  if (!options.tooltip.isEmpty()) withTooltip(l, options.tooltip, TooltipDirection::down);
  else l->setAttribute(Qt::WA_TransparentForMouseEvents);
  setContent(row);
  if (disabled) setCursor(Qt::ArrowCursor);
  connect(this, &VantrelHoverWidget::tapped, this, [this] {
    if (onTap_) onTap_();
  });
}

// ---- filter modal

ModalMenuButton* makeFilterModal(const QString& title, ModalMenuButton::ButtonBuilder buttonBuilder,
                                 std::function<QList<QWidget*>()> filters, std::function<void()> onClearAll,
                                 QWidget* parent) {
  ModalMenuButton::Options o;
  o.gap = 10;
  o.alignment = ModalMenuAlignment::alignRightSides;
  o.removeLastMenu = false;
  auto menu = [title, filters, onClearAll](std::function<void()> close) -> QWidget* {
    const ThemeTokens& t = theme();
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->addWidget(label(title, productSans(t, std::nullopt, 16, 700)));
    header->addStretch();
    auto* clear = new VtButtonWidget("CLEAR ALL", [](const ThemeTokens& tk) {
      VtButtonOptions b;
      b.textStyle = productSans(tk, tk.panelTextColor2, 12, 400);
      b.height = 24;
      b.color = tk.dark400;
      b.borderRadius = Radii::all(30);
      b.elevation = 0;
      return b;
    });
    clear->setOnPressed([onClearAll, close] {
      if (onClearAll) onClearAll();
      close();
    });
    header->addWidget(clear);
    column->addLayout(header);
    column->addSpacing(8);
    for (QWidget* f : filters()) column->addWidget(f);
    auto* modal = new VantrelModal(panel, 300, t.panelColor);
    return modal;
  };
  return new ModalMenuButton(std::move(buttonBuilder), menu, o, parent);
}

// ---- date range

DateRange dateRangeFromCalendar(const QDate& first, const QDate& second) {
  return DateRange{QDateTime(first, QTime(0, 0)), QDateTime(second, QTime(23, 59))};
}

QString formatDateRange(const DateRange& range) {
  if (!range.hasRange()) return QStringLiteral("Pick a date range...");
  const QLocale locale;
  auto fmt = [&locale](const std::optional<QDateTime>& d) {
    return d ? locale.toString(d->date(), QStringLiteral("MMM d, yyyy")) : QString();
  };
  return fmt(range.start) + " - " + fmt(range.end);
}

namespace {

// The field that toggles the calendar: icon, text, optional clear icon and an arrow.
class DateRangeField : public QWidget {
 public:
  DateRangeField(std::function<void()> toggle, std::function<void()> clear) : toggle_(std::move(toggle)), clear_(std::move(clear)) {
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(34);
  }
  void setRange(const DateRange& r) {
    range_ = r;
    update();
  }
  QString text() const { return formatDateRange(range_); }
  QSize sizeHint() const override { return QSize(260, 34); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeTokens& t = theme();
    BoxStyle box;
    box.fill = t.dark800;
    box.border = t.panelBorderColor;
    box.borderWidth = 1;
    paintBox(p, QRectF(rect()), box);
    const bool has = range_.hasRange();
    const QRectF r = QRectF(rect()).adjusted(8, 5, -4, -5);
    paintIcon(p, QRectF(r.left(), r.top(), 16, r.height()), materialIcon("calendar_today"),
              has ? t.primaryText : t.secondaryText, 16);
    double right = r.right() - 20;
    paintIcon(p, QRectF(right, r.top(), 20, r.height()), materialIcon("arrow_drop_down"), t.secondaryText, 20);
    if (has) {
      right -= 4 + 16;
      clearRect_ = QRectF(right, r.top(), 16, r.height());
      paintIcon(p, clearRect_, materialIcon("close"), t.secondaryText, 16);
    } else {
      clearRect_ = QRectF();
    }
    paintText(p, QRectF(r.left() + 24, r.top(), right - r.left() - 28, r.height()),
              productSans(t, has ? t.primaryText : t.panelTextColor1, 14), text());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!clearRect_.isNull() && clearRect_.adjusted(-4, -4, 4, 4).contains(e->position())) {
      if (clear_) clear_();
    }
    if (toggle_) toggle_();
  }

 private:
  std::function<void()> toggle_, clear_;
  DateRange range_;
  QRectF clearRect_;
};

}  // namespace

VantrelDateRangeModal::VantrelDateRangeModal(const QString& text, DateRange range,
                                             std::function<void(DateRange)> onChanged, QWidget* parent)
    : QWidget(parent), range_(range), onChanged_(std::move(onChanged)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(label(text, propertyName(theme())));
  ModalMenuButton::Options o;
  o.gap = 10;
  o.alignment = ModalMenuAlignment::alignCenters;
  o.menuWidth = 326;
  o.shiftY = 4;
  o.removeLastMenu = false;
  auto button = [this](ModalMenuButton::Toggle toggle) -> QWidget* {
    auto* f = new DateRangeField([toggle] { toggle("toggle-date-range-picker-menu"); },
                                 [this] {
                                   range_ = DateRange{};
                                   static_cast<DateRangeField*>(field_)->setRange(range_);
                                   if (onChanged_) onChanged_(range_);
                                 });
    f->setRange(range_);
    field_ = f;
    return f;
  };
  auto menu = [this](std::function<void()> close) -> QWidget* {
    const ThemeTokens& t = theme();
    pendingFirst_.reset();
    auto* cal = new QCalendarWidget;
    cal->setObjectName("dateRangeCalendar");
    cal->setMinimumDate(QDate(2000, 1, 1));
    cal->setMaximumDate(QDate::currentDate());
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cal->setGridVisible(false);
    QTextCharFormat selected;
    selected.setBackground(applyAlpha(t.primaryColor, 0.35));
    if (range_.start && range_.end) {
      for (QDate d = range_.start->date(); d <= range_.end->date(); d = d.addDays(1)) cal->setDateTextFormat(d, selected);
    }
    QObject::connect(cal, &QCalendarWidget::clicked, this, [this, close](const QDate& d) {
      pickDay(d);
      if (!pendingFirst_) close();
    });
    auto* modal = new VantrelModal(cal, 320, t.panelColor);
    return modal;
  };
  menu_ = new ModalMenuButton(button, menu, o);
  column->addWidget(menu_);
}

void VantrelDateRangeModal::pickDay(const QDate& day) {
  if (!pendingFirst_) {
    pendingFirst_ = day;
    return;
  }
  QDate a = *pendingFirst_, b = day;
  if (b < a) std::swap(a, b);
  pendingFirst_.reset();
  setDateRange(dateRangeFromCalendar(a, b));
  if (onChanged_) onChanged_(range_);
}

void VantrelDateRangeModal::setDateRange(const DateRange& range) {
  range_ = range;
  if (field_) static_cast<DateRangeField*>(field_)->setRange(range_);
}

QString VantrelDateRangeModal::fieldText() const { return formatDateRange(range_); }

ModalMenuButton* makeMenuAnchorButton(ModalMenuButton::ButtonBuilder buttonBuilder,
                                      ModalMenuButton::MenuBuilder menuBuilder, QWidget* parent) {
  ModalMenuButton::Options o;
  o.gap = 8;
  o.alignment = ModalMenuAlignment::alignLeftSides;
  o.closeOnTapOutside = true;
  return new ModalMenuButton(std::move(buttonBuilder), std::move(menuBuilder), o, parent);
}

}  // namespace vt
