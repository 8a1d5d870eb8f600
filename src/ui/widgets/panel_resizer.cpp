#include "ui/widgets/panel_resizer.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/theme/vantrel_theme.h"

namespace vt {

namespace {
constexpr int kShadowRoom = 6;
}

PanelResizerWidget::PanelResizerWidget(Options options, QWidget* child, QWidget* parent)
    : QWidget(parent), options_(options), child_(child), panelWidth_(options.initialWidth) {
  setObjectName("panelResizer");
  child_->setParent(this);
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  applyWidth(panelWidth_);
}

PanelResizerWidget* PanelResizerWidget::of(const QWidget* descendant) {
  for (QWidget* w = descendant ? descendant->parentWidget() : nullptr; w; w = w->parentWidget())
    if (auto* r = qobject_cast<PanelResizerWidget*>(w)) return r;
  qFatal("PanelResizerWidget::of called outside a resizer");
  return nullptr;
}

QSize PanelResizerWidget::sizeHint() const { return QSize(qRound(panelWidth_) + (options_.showShadow ? kShadowRoom : 0), 400); }

void PanelResizerWidget::applyWidth(double w) {
  panelWidth_ = w;
  setFixedWidth(qRound(w) + (options_.showShadow ? kShadowRoom : 0));
  resizeEvent(nullptr);
  update();
  emit panelWidthChanged(w);
}

QRect PanelResizerWidget::barRect() const {
  const int bw = qRound(options_.resizeBarWidth);
  const int x = options_.resizeBarSide == ResizeBarSide::right ? qRound(panelWidth_) - bw : 0;
  return QRect(x, 0, bw, height() - (options_.showShadow ? kShadowRoom : 0));
}

void PanelResizerWidget::resizeEvent(QResizeEvent*) {
  const QRect bar = barRect();
  const int contentW = qRound(panelWidth_) - bar.width();
  const int x = options_.resizeBarSide == ResizeBarSide::right ? 0 : bar.width();
  child_->setGeometry(x, 0, std::max(0, contentW), bar.height());
}

QColor PanelResizerWidget::barColor() const {
  const ThemeTokens& t = theme();
  if (isDragging()) return isMinOrMaxWidth() ? t.errorColor : t.dark200;
  return hovered_ ? t.dark200 : t.dark300;
}

QColor PanelResizerWidget::gripColor() const {
  const ThemeTokens& t = theme();
  return isDragging() && isMinOrMaxWidth() ? t.white : t.panelTextColor2;
}

void PanelResizerWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF panel(0, 0, panelWidth_, height() - (options_.showShadow ? kShadowRoom : 0));
  if (options_.showShadow) {
    for (int i = 4; i >= 1; --i) p.fillRect(panel.translated(2, 4).adjusted(-i, -i, i, i), QColor(0, 0, 0, 9));
  }
  p.fillRect(panel, theme().panelColor);
  const QRectF bar(barRect());
  BoxStyle b;
  b.fill = barColor();
  b.radii = options_.resizeBarRadius.value_or(Radii::none());
  paintBox(p, bar, b);
  BoxStyle grip;
  grip.fill = gripColor();
  grip.radii = Radii::all(6);
  paintBox(p, QRectF(bar.center().x() - 2.5, bar.center().y() - 15, 5, 30), grip);
}

void PanelResizerWidget::press(double globalX) {
  dragStartX_ = globalX;
  dragStartWidth_ = panelWidth_;
  emit draggingChanged(true);
  update();
}

void PanelResizerWidget::setWidth(double globalX) {
  if (!dragStartX_ || !dragStartWidth_) return;
  applyWidth(panelResizeWidth(*dragStartWidth_, *dragStartX_, globalX, options_.resizeBarSide, options_.minWidth,
                              options_.maxWidth));
}

void PanelResizerWidget::release() {
  emit widthChanged(panelWidth_);
  endDrag();
}

void PanelResizerWidget::endDrag() {
  dragStartX_.reset();
  dragStartWidth_.reset();
  emit draggingChanged(false);
  update();
}

void PanelResizerWidget::resetWidth() { applyWidth(options_.initialWidth); }

void PanelResizerWidget::mousePressEvent(QMouseEvent* e) {
  if (barRect().contains(e->position().toPoint())) press(e->globalPosition().x());
}

void PanelResizerWidget::mouseMoveEvent(QMouseEvent* e) {
  const bool over = barRect().contains(e->position().toPoint());
  if (over != hovered_) {
    hovered_ = over;
    update();
  }
  setCursor(over || isDragging() ? Qt::SplitHCursor : Qt::ArrowCursor);
  if (isDragging()) setWidth(e->globalPosition().x());
}

void PanelResizerWidget::mouseReleaseEvent(QMouseEvent*) {
  if (isDragging()) release();
}

void PanelResizerWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (barRect().contains(e->position().toPoint())) resetWidth();
}

void PanelResizerWidget::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

}  // namespace vt
