#include "ui/widgets/toggles.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>

#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/tooltip.h"

namespace vt {

BubbleOption::BubbleOption(BubbleToggle* owner, int index) : QWidget(owner), owner_(owner), index_(index) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  widthAnim_.setDuration(200);
  widthAnim_.setEasingCurve(QEasingCurve::InOutCubic);
  connect(&widthAnim_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { setFixedWidth(qRound(v.toDouble() + 2 * owner_->options().innerPadding)); });
  const auto& o = owner_->options();
  if (index < o.tooltips.size() && !o.tooltips[index].isEmpty()) {
    StyledTooltipOptions t;
    t.preferredDirection = o.tooltipDirection;
    t.forceWrapAtLength = o.tooltipWrapLength;
    if (o.tooltipOnItem) t.waitMs = 1000;
    attachStyledTooltip(this, o.tooltips[index], t);
  }
}

double BubbleOption::optionWidth() const {
  if (auto w = owner_->optionWidth(index_)) return *w;
  const auto& o = owner_->options();
  const bool selected = index_ == owner_->selectedIndex();
  const double pad = selected ? o.selectedPadding : o.unselectedPadding;
  const QString label = o.labels.value(index_);
  const bool hasIcon = index_ < o.icons.size() && !o.icons[index_].isNull();
  const double s = hasIcon ? owner_->iconSizeFor(index_) : 0;
  const double g = hasIcon && !label.isEmpty() ? 10 : 0;
  TextStyle ts = productSans(theme(), std::nullopt, o.fontSize.value_or(14), 700);
  return 2 * pad + s + g + (label.isEmpty() ? 0 : textSize(ts, label).width() + 2);
}

QSize BubbleOption::sizeHint() const {
  const double p = owner_->options().innerPadding;
  return QSize(qCeil(optionWidth() + 2 * p), qCeil(owner_->options().itemHeight + 2 * p));
}

QColor BubbleOption::fill() const {
  const auto& o = owner_->options();
  const ThemeTokens& t = theme();
  if (index_ == owner_->selectedIndex()) return o.selectedColor.value_or(t.primaryColor);
  if (index_ == owner_->hoveredIndex() && o.hoverColor) return *o.hoverColor;
  return o.backgroundColor.value_or(Qt::transparent);
}

QColor BubbleOption::labelColor() const {
  const auto& o = owner_->options();
  const ThemeTokens& t = theme();
  return index_ == owner_->selectedIndex() ? o.selectedTextColor.value_or(t.white) : t.workspaceOptionsTextColor1;
}

QColor BubbleOption::iconColor() const {
  const auto& o = owner_->options();
  const ThemeTokens& t = theme();
  const bool selected = index_ == owner_->selectedIndex();
  if (selected) return o.selectedIconColor.value_or(t.white);
  if (index_ == owner_->hoveredIndex()) return o.hoverIconColor.value_or(palette().color(QPalette::WindowText));
  return t.workspaceOptionsTextColor1;
}

void BubbleOption::animateTo(double width) {
  if (!isVisible()) {
    setFixedWidth(qRound(width + 2 * owner_->options().innerPadding));
    return;
  }
  widthAnim_.stop();
  widthAnim_.setStartValue(static_cast<double>(this->width() - 2 * owner_->options().innerPadding));
  widthAnim_.setEndValue(width);
  widthAnim_.start();
}

void BubbleOption::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const auto& o = owner_->options();
  const double pad = o.innerPadding;
  const QRectF pill = QRectF(rect()).adjusted(pad, pad, -pad, -pad);
  BoxStyle box;
  box.fill = fill();
  box.radii = Radii::all(std::max(0.0, o.borderRadius - pad));
  paintBox(p, pill, box);
  const bool selected = index_ == owner_->selectedIndex();
  const double h = selected ? o.selectedPadding : o.unselectedPadding;
  const QRectF content = pill.adjusted(h, 0, -h, 0);
  const QString label = o.labels.value(index_);
  const bool hasIcon = index_ < o.icons.size() && !o.icons[index_].isNull();
  const double s = hasIcon ? owner_->iconSizeFor(index_) : 0;
  const double g = hasIcon && !label.isEmpty() ? 10 : 0;
  TextStyle ts = productSans(theme(), labelColor(), o.fontSize.value_or(14), selected ? 700 : 400);
  const double tw = label.isEmpty() ? 0 : std::min(textSize(ts, label).width() + 1, content.width() - s - g);
  double x = content.center().x() - (s + g + tw) / 2;
  if (hasIcon) {
    paintIcon(p, QRectF(x, content.top(), s, content.height()), o.icons[index_], iconColor(), s);
    x += s + g;
  }
  if (!label.isEmpty()) {
    if (o.tooltips.isEmpty()) ts.size = autoSizeFontSize(ts, label, QSizeF(content.width() - s - g, content.height()), 1);
    paintText(p, QRectF(x, content.top(), tw + 1, content.height()), ts, label, Qt::AlignCenter);
  }
}

void BubbleOption::enterEvent(QEnterEvent*) { owner_->setHovered(index_); }
void BubbleOption::leaveEvent(QEvent*) {
  if (owner_->hoveredIndex() == index_) owner_->setHovered(-1);
}
void BubbleOption::mouseReleaseEvent(QMouseEvent* e) {
  if (rect().contains(e->position().toPoint())) emit owner_->tapped(index_);
}

BubbleToggle::BubbleToggle(Options options, int selectedIndex, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), selected_(selectedIndex) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(options_.borderColor ? 1 : 0, options_.borderColor ? 1 : 0, options_.borderColor ? 1 : 0,
                          options_.borderColor ? 1 : 0);
  row->setSpacing(0);
  if (options_.spaceEvenly) row->addStretch();
  for (int i = 0; i < options_.labels.size(); ++i) {
    auto* opt = new BubbleOption(this, i);
    options_widgets_ << opt;
    opt->setFixedHeight(qRound(options_.itemHeight + 2 * options_.innerPadding));
    if (!options_.expandItems) opt->setFixedWidth(opt->sizeHint().width());
    row->addWidget(opt, options_.expandItems ? 1 : 0);
    if (options_.spaceEvenly) row->addStretch();
  }
  if (!options_.spaceEvenly && !options_.expandItems) row->addStretch();
  if (options_.width) setFixedWidth(qRound(*options_.width));
}

std::optional<double> BubbleToggle::optionWidth(int i) const {
  if (!options_.itemWidth) return std::nullopt;
  return i == selected_ ? *options_.itemWidth + 3 : *options_.itemWidth - 3;
}

double BubbleToggle::iconSizeFor(int i) const {
  if (options_.iconSizes.size() == options_.labels.size()) return options_.iconSizes[i];
  return options_.iconSize.value_or(22);
}

void BubbleToggle::setSelectedIndex(int index) {
  if (index == selected_) return;
  selected_ = index;
  if (!options_.expandItems)
    for (BubbleOption* o : options_widgets_) o->animateTo(o->optionWidth());
  update();
  for (BubbleOption* o : options_widgets_) o->update();
}

void BubbleToggle::setHovered(int i) {
  hovered_ = i;
  for (BubbleOption* o : options_widgets_) o->update();
}

void BubbleToggle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  BoxStyle box;
  box.fill = options_.backgroundColor.value_or(Qt::transparent);
  if (options_.borderColor) {
    box.border = *options_.borderColor;
    box.borderWidth = 1;
  }
  box.radii = Radii::all(options_.borderRadius);
  paintBox(p, QRectF(rect()), box);
}

RadioButtonGroup::RadioButtonGroup(QStringList labels, std::optional<QString> picked,
                                   GroupedButtonsOrientation orientation, QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), picked_(std::move(picked)), selected_(picked_.value_or(QString())) {
  QBoxLayout* layout = orientation == GroupedButtonsOrientation::VERTICAL
                           ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                           : static_cast<QBoxLayout*>(new QHBoxLayout(this));
  layout->setContentsMargins(0, 0, 0, 0);
  group_.setExclusive(false);
  for (int i = 0; i < labels_.size(); ++i) {
    auto* b = new QRadioButton(labels_[i]);
    b->setFont(productSans(theme(), std::nullopt, 14).font());
    group_.addButton(b, i);
    layout->addWidget(b);
  }
  if (orientation != GroupedButtonsOrientation::VERTICAL) layout->addStretch();
  connect(&group_, &QButtonGroup::idClicked, this, &RadioButtonGroup::choose);
  sync();
}

int RadioButtonGroup::checkedIndex() const { return labels_.indexOf(selected_); }

void RadioButtonGroup::setPicked(std::optional<QString> picked) {
  picked_ = std::move(picked);
  if (picked_) selected_ = *picked_;
  sync();
}

void RadioButtonGroup::choose(int index) {
  if (index < 0 || index >= labels_.size()) return;
  selected_ = labels_[index];
  emit changed(selected_, index);
  emit selectedLabel(selected_);
  if (picked_) selected_ = *picked_;  // the caller's choice rules on the next build
  sync();
}

void RadioButtonGroup::sync() {
  const int idx = checkedIndex();
  for (QAbstractButton* b : group_.buttons()) b->setChecked(group_.id(b) == idx);
}

}  // namespace vt
