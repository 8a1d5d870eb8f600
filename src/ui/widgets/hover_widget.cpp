#include "ui/widgets/hover_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/theme/vantrel_theme.h"

namespace vt {

VantrelHoverWidget::VantrelHoverWidget(QWidget* parent)
    : QWidget(parent), layout_(new QHBoxLayout(this)), fill_(this, 200) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  refresh(false);
}

void VantrelHoverWidget::setStyle(const Style& style) {
  style_ = style;
  fill_.setDuration(style.animationDurationMs);
  refresh(false);
}

void VantrelHoverWidget::setContent(QWidget* content) {
  if (content_) content_->deleteLater();
  content_ = content;
  if (content) layout_->addWidget(content);
}

void VantrelHoverWidget::setContentMargins(const QMargins& m) { layout_->setContentsMargins(m); }

void VantrelHoverWidget::setCanRequestFocus(bool can) { setFocusPolicy(can ? Qt::TabFocus : Qt::NoFocus); }

void VantrelHoverWidget::setFixedBoxSize(std::optional<double> width, std::optional<double> height) {
  if (width) setFixedWidth(qRound(*width));
  if (height) setFixedHeight(qRound(*height));
}

QColor VantrelHoverWidget::backgroundColor() const {
  const ThemeTokens& t = theme();
  return hovered_ ? style_.hoverBackgroundColor.value_or(t.panelBorderColor)
                  : style_.backgroundColor.value_or(t.dark200);
}

std::optional<QColor> VantrelHoverWidget::borderColor() const {
  if (!style_.borderColor && !style_.borderWidth) return std::nullopt;
  const ThemeTokens& t = theme();
  if (hovered_) return style_.hoverBorderColor.value_or(style_.borderColor.value_or(t.panelBorderColor));
  return style_.borderColor.value_or(t.dark200);
}

void VantrelHoverWidget::refresh(bool animate) { fill_.setTarget(backgroundColor(), animate); }

void VantrelHoverWidget::setHovered(bool h) {
  if (hovered_ == h) return;
  hovered_ = h;
  refresh(true);
  update();
  emit hoverChanged(h);
}

void VantrelHoverWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  BoxStyle box;
  box.fill = fill_.current();
  box.radii = style_.borderRadius.value_or(Radii::all(8));
  box.elevation = style_.elevation;
  if (auto b = borderColor()) {
    box.border = *b;
    box.borderWidth = style_.borderWidth.value_or(1);
  }
  paintBox(p, QRectF(rect()), box);
}

void VantrelHoverWidget::enterEvent(QEnterEvent*) { setHovered(true); }
void VantrelHoverWidget::leaveEvent(QEvent*) { setHovered(false); }

void VantrelHoverWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit tapped();
}

void VantrelHoverWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit doubleTapped();
}

void VantrelHoverWidget::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
    emit tapped();
    return;
  }
  QWidget::keyPressEvent(e);
}

void VantrelHoverWidget::changeEvent(QEvent* e) {
  if (e->type() == QEvent::PaletteChange) refresh(false);
  QWidget::changeEvent(e);
}

HoverableIcon::HoverableIcon(const IconGlyph& icon, double size, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size) {
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

void HoverableIcon::setColors(std::optional<QColor> color, std::optional<QColor> hoverColor) {
  color_ = color;
  hoverColor_ = hoverColor;
  update();
}

void HoverableIcon::setIcon(const IconGlyph& icon) {
  icon_ = icon;
  update();
}

QColor HoverableIcon::currentColor() const {
  const QColor ambient = palette().color(QPalette::WindowText);
  if (hovered_) return hoverColor_.value_or(ambient);
  return color_.value_or(ambient);
}

QSize HoverableIcon::sizeHint() const { return QSize(qCeil(size_), qCeil(size_)); }

void HoverableIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintIcon(p, QRectF(rect()), icon_, currentColor(), size_);
}

void HoverableIcon::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}
void HoverableIcon::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}
void HoverableIcon::mouseReleaseEvent(QMouseEvent* e) {
  if (rect().contains(e->position().toPoint())) emit tapped();
}

}  // namespace vt
