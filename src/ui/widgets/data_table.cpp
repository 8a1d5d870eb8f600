#include "ui/widgets/data_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include "ui/core/paint_helpers.h"
#include "ui/core/placement.h"
#include "ui/core/ui_utils.h"
#include "ui/theme/color_helpers.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/hover_widget.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/tooltip.h"

namespace vt {

namespace {
int cellHeight(const QWidget* cell, int width) {
  if (cell->hasHeightForWidth()) return cell->heightForWidth(width);
  const QSize hint = cell->sizeHint();
  return hint.isValid() ? hint.height() : cell->minimumHeight();
}

QLabel* styled(const QString& text, const TextStyle& s) {
  auto* l = new QLabel(text);
  l->setFont(s.font());
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, s.color);
  l->setPalette(pal);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}
TextStyle fieldStyle() { return productSans(theme(), theme().white, 14, 400); }
}  // namespace

VantrelDataTable::VantrelDataTable(QStringList titles, QList<QList<QWidget*>> rows, QVector<int> weights, QWidget* parent)
    : QWidget(parent), titles_(std::move(titles)), rows_(std::move(rows)), weights_(std::move(weights)) {
  for (const auto& row : rows_)
    for (QWidget* cell : row) cell->setParent(this);
  QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
}

QVector<double> VantrelDataTable::columnWidths() const {
  return proportionalColumnWidths(width() - 2 * kMargin, weights_, kSpacing);
}

int VantrelDataTable::rowHeight(int row, const QVector<double>& widths) const {
  int h = 48;
  for (int c = 0; c < rows_[row].size() && c < widths.size(); ++c) {
    QWidget* cell = rows_[row][c];
    h = std::max(h, cellHeight(cell, qRound(widths[c])) + 16);
  }
  return h;
}

int VantrelDataTable::heightForWidth(int w) const {
  if (rows_.isEmpty()) return 0;
  const QVector<double> widths = proportionalColumnWidths(w - 2 * kMargin, weights_, kSpacing);
  int h = kHeaderHeight;
  for (int r = 0; r < rows_.size(); ++r) h += rowHeight(r, widths) + 2;
  return h;
}

QSize VantrelDataTable::sizeHint() const { return QSize(600, heightForWidth(600)); }

void VantrelDataTable::resizeEvent(QResizeEvent*) {
  const QVector<double> widths = columnWidths();
  int y = kHeaderHeight + 2;
  for (int r = 0; r < rows_.size(); ++r) {
    const int h = rowHeight(r, widths);
    double x = kMargin;
    for (int c = 0; c < rows_[r].size() && c < widths.size(); ++c) {
      QWidget* cell = rows_[r][c];
      const int ch = std::min(h, cellHeight(cell, qRound(widths[c])));
      const int cw = cell->maximumWidth() < QWIDGETSIZE_MAX ? std::min(cell->maximumWidth(), qRound(widths[c])) : qRound(widths[c]);
      cell->setGeometry(qRound(x), y + (h - ch) / 2, cw, ch);
      x += widths[c] + kSpacing;
    }
    y += h + 2;
  }
}

void VantrelDataTable::paintEvent(QPaintEvent*) {
  if (rows_.isEmpty()) return;
  QPainter p(this);
  const ThemeTokens& t = theme();
  const QVector<double> widths = columnWidths();
  double x = kMargin;
  const TextStyle header = productSans(t, t.panelTextColor2, 14, 500);
  for (int c = 0; c < titles_.size() && c < widths.size(); ++c) {
    paintText(p, QRectF(x, 0, widths[c], kHeaderHeight), header, titles_[c]);
    x += widths[c] + kSpacing;
  }
  double y = kHeaderHeight;
  p.fillRect(QRectF(0, y, width(), 1.5), t.lineColor);
  y += 2;
  for (int r = 0; r < rows_.size(); ++r) {
    y += rowHeight(r, widths);
    if (r + 1 < rows_.size()) p.fillRect(QRectF(0, y, width(), 1.5), t.lineColor);
    y += 2;
  }
}

QWidget* textDataCell(const QString& text) {
  auto* l = styled(text, fieldStyle());
  l->setWordWrap(true);
  return l;
}

QString formatTableDate(const QDateTime& date, const QDateTime& now) {
  const QLocale en(QLocale::English);
  const QString day = date.date().year() == now.date().year() ? en.toString(date.date(), "MMM d")
                                                               : en.toString(date.date(), "MMM d, yyyy");
  return day + " , " + en.toString(date.time(), "h:mm AP");
}

QWidget* dateDataCell(const QDateTime& date, const QDateTime& now) { return styled(formatTableDate(date, now), fieldStyle()); }

QWidget* linkDataCell(const QString& text, const QString& address, std::function<void()> onTap, const QString& tooltip) {
  const QString url = address.trimmed().isEmpty() ? QString() : address;
  ActionText* link = makeLinkText(text, url, onTap, std::nullopt, /*alwaysShowIcon=*/true, /*hideIcon=*/false);
  auto* box = new QWidget;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(link, 0, Qt::AlignLeft | Qt::AlignVCenter);
  layout->addStretch();
  if (!tooltip.isEmpty()) withTooltip(link, tooltip, TooltipDirection::down);
  return box;
}

QColor userAvatarColor(const QString& email) {
  static const quint32 palette[] = {0xFF4B39EF, 0xFF39D2C0, 0xFFEE8B60, 0xFF3474E0, 0xFFFF5963, 0xFF249689, 0xFFFB8C00, 0xFF928163};
  const size_t n = sizeof(palette) / sizeof(palette[0]);
  return QColor::fromRgba(palette[qHash(email.toLower()) % n]);
}

namespace {
class Avatar : public QWidget {
 public:
  Avatar(const QString& name, const QString& email) : name_(name), color_(userAvatarColor(email)) { setFixedSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(rect());
    QString initials;
    for (const QString& part : name_.split(' ', Qt::SkipEmptyParts)) {
      initials += part.left(1).toUpper();
      if (initials.size() == 2) break;
    }
    paintText(p, QRectF(rect()), bodyText1(theme()).withColor(QColor(0xFF, 0xFF, 0xFF)).withSize(12), initials,
              Qt::AlignCenter, false);
  }

 private:
  QString name_;
  QColor color_;
};
}  // namespace

QWidget* userDataCell(std::optional<QString> displayName, std::optional<QString> email, std::optional<QString> photoUrl) {
  auto blank = [](std::optional<QString>& s) {
    if (s && s->trimmed().isEmpty()) s.reset();
  };
  blank(displayName);
  blank(email);
  blank(photoUrl);
  auto* cell = new QWidget;
  cell->setMaximumWidth(150);
  if (!email) return cell;
  auto* row = new QHBoxLayout(cell);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new Avatar(displayName.value_or("Unknown"), *email));
  auto* name = styled(displayName.value_or(*email), productSans(theme(), theme().white, 14, 500));
  name->setObjectName("userName");
  row->addWidget(name, 1);
  return cell;
}

DataTableIcon::DataTableIcon(QColor color, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), color_(color), onTap_(std::move(onTap)) {
  setFixedSize(28, 28);
  setCursor(Qt::PointingHandCursor);
}

QColor DataTableIcon::currentColor() const { return hovered_ ? brighten(color_, 25) : color_; }

void DataTableIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintIcon(p, QRectF(rect()), roundedIcon("delete_outline"), currentColor(), 20);
}
void DataTableIcon::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}
void DataTableIcon::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}
void DataTableIcon::mouseReleaseEvent(QMouseEvent* e) {
  if (rect().contains(e->position().toPoint()) && onTap_) onTap_();
}

SettingsItem::SettingsItem(TabData tab, bool selected, QWidget* parent)
    : QWidget(parent), tab_(std::move(tab)), selected_(selected) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(8, 0, 10, 0);
  hover_ = new VantrelHoverWidget;
  hover_->setFixedHeight(32);
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(12, 0, 8, 0);
  layout->setSpacing(0);
  if (tab_.icon) {
    icon_ = new HoverableIcon(*tab_.icon, 18);
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(icon_);
  }
  layout->addSpacing(12);
  title_ = new QLabel(tab_.title);
  title_->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(title_, 1);
  InfoIconTooltip::Options info;
  info.preferredDirection = TooltipDirection::down;
  info.forceWrapAtLength = 276;
  layout->addWidget(new InfoIconTooltip(tab_.description, info));
  hover_->setContent(row);
  outer->addWidget(hover_);
  connect(hover_, &VantrelHoverWidget::hoverChanged, this, [this] { refresh(); });
  refresh();
}

bool SettingsItem::isHovered() const { return hover_->isHovered(); }

void SettingsItem::setSelected(bool selected) {
  selected_ = selected;
  refresh();
}

QColor SettingsItem::backgroundColor() const { return hover_->backgroundColor(); }

QColor SettingsItem::titleColor() const {
  const ThemeTokens& t = theme();
  return selected_ || hover_->isHovered() ? t.white : t.panelTextColor1;
}

void SettingsItem::refresh() {
  const ThemeTokens& t = theme();
  VantrelHoverWidget::Style s;
  s.backgroundColor = selected_ ? t.panelBorderColor : t.panelColor;
  s.hoverBackgroundColor = selected_ ? t.panelBorderColor : t.dark400;
  s.borderRadius = Radii::all(8);
  if (hover_->style().backgroundColor != s.backgroundColor) hover_->setStyle(s);
  const bool strong = selected_ || hover_->isHovered();
  const TextStyle ts = productSans(t, titleColor(), 13, strong ? 700 : 400);
  title_->setFont(ts.font());
  QPalette pal = title_->palette();
  pal.setColor(QPalette::WindowText, ts.color);
  title_->setPalette(pal);
  if (icon_) icon_->setColors(ts.color, ts.color);
}

}  // namespace vt
