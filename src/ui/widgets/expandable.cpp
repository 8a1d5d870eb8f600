#include "ui/widgets/expandable.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/hover_widget.h"
#include "ui/widgets/small_widgets.h"

namespace vt {

ExpandWidget::ExpandWidget(Builder builder, ExpandController* controller, bool initiallyExpanded, QWidget* parent)
    : QWidget(parent), builder_(std::move(builder)), controller_(controller), initiallyExpanded_(initiallyExpanded),
      expanded_(controller ? controller->isExpanded() : initiallyExpanded) {
  if (controller_) connect(controller_, &ExpandController::changed, this, [this] { apply(controller_->isExpanded()); });
}

void ExpandWidget::apply(bool v) {
  if (v == expanded_) return;
  expanded_ = v;
  if (builder_) builder_(this, v);
  emit expandedChanged(v);
}

void ExpandWidget::setExpanded(bool v) {
  apply(v);
  if (controller_) controller_->setExpanded(v);
}

void ExpandWidget::toggle() { setExpanded(!expanded_); }

void ExpandWidget::reconfigure(bool initiallyExpanded, bool followInitialValue, ExpandController* controller) {
  if (followInitialValue && initiallyExpanded != initiallyExpanded_) apply(initiallyExpanded);
  initiallyExpanded_ = initiallyExpanded;
  if (controller != controller_) {
    if (controller_) disconnect(controller_, nullptr, this, nullptr);
    controller_ = controller;
    if (controller_) connect(controller_, &ExpandController::changed, this, [this] { apply(controller_->isExpanded()); });
  }
}

ExpandableWidget::ExpandableWidget(QWidget* header, QWidget* body, Options options, ExpandController* controller,
                                   QWidget* parent)
    : ExpandWidget(nullptr, controller, options.initiallyExpanded, parent), body_(body) {
  const ThemeTokens& t = theme();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new VantrelHoverWidget;
  VantrelHoverWidget::Style s;
  s.backgroundColor = options.backgroundColor.value_or(Qt::transparent);
  s.hoverBackgroundColor = options.hoverBackgroundColor.value_or(t.dark400);
  s.borderRadius = Radii::none();
  header_->setStyle(s);
  auto* row = new QWidget;
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->addWidget(header, 1);
  icon_ = new CollapseExpandIcon(isExpanded(), options.iconSize, options.iconColor.value_or(t.white));
  auto* iconBox = new QWidget;
  auto* iconLayout = new QHBoxLayout(iconBox);
  iconLayout->setContentsMargins(options.iconInsets);
  iconLayout->addWidget(icon_);
  rowLayout->addWidget(iconBox);
  for (QWidget* w : row->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
  header_->setContent(row);
  column->addWidget(header_);
  column->addWidget(body_);
  body_->setVisible(isExpanded());
  heightAnim_.setDuration(300);
  heightAnim_.setEasingCurve(QEasingCurve::InOutCubic);
  connect(&heightAnim_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { body_->setMaximumHeight(v.toInt()); });
  connect(&heightAnim_, &QVariantAnimation::finished, this, [this] {
    body_->setMaximumHeight(QWIDGETSIZE_MAX);
    body_->setVisible(ExpandWidget::isExpanded());
  });
  connect(header_, &VantrelHoverWidget::tapped, this, &ExpandWidget::toggle);
  connect(this, &ExpandWidget::expandedChanged, this, [this](bool expanded) {
    icon_->setExpanded(expanded);
    if (!isVisible()) {
      body_->setVisible(expanded);
      return;
    }
    const int full = body_->sizeHint().height();
    body_->setVisible(true);
    heightAnim_.stop();
    heightAnim_.setStartValue(expanded ? 0 : body_->height());
    heightAnim_.setEndValue(expanded ? full : 0);
    heightAnim_.start();
  });
}

}  // namespace vt
