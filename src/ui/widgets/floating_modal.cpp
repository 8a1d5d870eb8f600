#include "ui/widgets/floating_modal.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/core/overlay_layer.h"
#include "ui/core/paint_helpers.h"
#include "ui/core/placement.h"
#include "ui/theme/color_helpers.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/hover_widget.h"

namespace vt {

namespace {
constexpr int kTitleTop = 8;
constexpr int kTitleHeight = 34;
constexpr int kChrome = 52;
}  // namespace

VantrelFloatingModal::VantrelFloatingModal(Options options, QWidget* child, std::function<void()> onClose)
    : options_(std::move(options)), child_(child), onClose_(std::move(onClose)),
      currentWidth_(options_.width), currentHeight_(options_.height) {
  setAttribute(Qt::WA_NoSystemBackground);
  child_->setParent(this);
  auto* close = new HoverableIcon(roundedIcon("close"), 24, this);
  close->setColors(theme().panelGrey, theme().white);
  connect(close, &HoverableIcon::tapped, this, [this] {
    if (onClose_) onClose_();
  });
  closeButton_ = close;
}

VantrelFloatingModal* VantrelFloatingModal::show(QWidget* context, Options options, QWidget* child,
                                                 std::function<void()> onClose) {
  auto* modal = new VantrelFloatingModal(std::move(options), child, std::move(onClose));
  OverlayLayer* layer = OverlayLayer::of(context);
  layer->insert(modal, [modal](const QSize& window) {
    modal->place(window);
    const QPointF p = modal->position();
    return QRect(qRound(p.x()), qRound(p.y()), qRound(modal->currentWidth_) + 8, qRound(modal->currentHeight_) + kChrome + 8);
  });
  return modal;
}

void VantrelFloatingModal::close() {
  if (parentWidget()) OverlayLayer::of(parentWidget())->remove(this);
}

QSize VantrelFloatingModal::windowSize() const { return parentWidget() ? parentWidget()->size() : QSize(1440, 900); }

void VantrelFloatingModal::place(const QSize& window) {
  if (position_) return;
  if (options_.centered) {
    position_ = floatingModalCenteredPosition(QSizeF(window), currentWidth_, currentHeight_);
  } else if (options_.position) {
    position_ = *options_.position;
  } else {
    // Beside the right edge of the window's content, near the top.
    position_ = QPointF(std::max(0.0, window.width() - currentWidth_ - 50), 0);
  }
}

QRect VantrelFloatingModal::titleBarRect() const { return QRect(0, kTitleTop, qRound(currentWidth_), kTitleHeight); }

QRect VantrelFloatingModal::resizeHandleRect() const {
  if (!options_.resizable) return QRect();
  return QRect(qRound(currentWidth_) - 12, qRound(currentHeight_) + kChrome - 12, 16, 16);
}

void VantrelFloatingModal::resizeEvent(QResizeEvent*) {
  child_->setGeometry(0, kTitleTop + kTitleHeight + 10, qRound(currentWidth_), qRound(currentHeight_));
  closeButton_->move(qRound(currentWidth_) - 8 - 4 - 24, kTitleTop + (kTitleHeight - 24) / 2);
}

void VantrelFloatingModal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeTokens& t = theme();
  const QRectF box(0, 0, currentWidth_, currentHeight_ + kChrome);
  BoxStyle outer;
  outer.fill = applyAlpha(t.isLightMode() ? t.dark600 : t.dark300, options_.opacity);
  outer.border = t.panelBorderColor;
  outer.borderWidth = 1;
  outer.elevation = 4;
  paintBox(p, box, outer);
  BoxStyle inner;
  inner.fill = applyAlpha(t.navPanelColor, options_.opacity);
  paintBox(p, box.adjusted(1, 1, -1, -1), inner);
  const QRectF title(titleBarRect());
  paintIcon(p, QRectF(8, title.top(), 24, title.height()), options_.icon, t.panelGrey, 24);
  const TextStyle ts = productSans(t, t.white, 18, 700);
  const double tagRoom = options_.releaseTag ? 50 : 0;
  const QRectF textRect(40, title.top(), currentWidth_ - 40 - 44 - tagRoom, title.height());
  paintText(p, textRect, ts, options_.title);
  if (options_.releaseTag) {
    const double tw = std::min(textSize(ts, options_.title).width(), textRect.width());
    paintText(p, QRectF(40 + tw + 4, title.top() + 2, 46, title.height()),
              productSans(t, applyAlpha(t.white, 0.6), 10, 700),
              *options_.releaseTag == ReleaseTagType::beta ? "BETA" : "ALPHA", Qt::AlignLeft | Qt::AlignTop);
  }
  if (options_.resizable) {
    const QRectF h(resizeHandleRect());
    p.setPen(QPen(t.panelGrey, 1.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
      const double o = 4 + i * 4;
      p.drawLine(QPointF(h.right() - 3, h.bottom() - 3 - o + 4), QPointF(h.right() - 3 - o + 4, h.bottom() - 3));
    }
  }
}

void VantrelFloatingModal::beginDrag(const QPointF& pointer) {
  dragStartPosition_ = position();
  dragStartPointer_ = pointer;
}

void VantrelFloatingModal::dragTo(const QPointF& pointer) {
  if (!dragStartPosition_) beginDrag(pointer);
  position_ = floatingModalDragPosition(*dragStartPosition_, *dragStartPointer_, pointer, QSizeF(windowSize()));
  if (parentWidget()) OverlayLayer::of(parentWidget())->relayout();
}

void VantrelFloatingModal::endDrag() {
  dragStartPosition_.reset();
  dragStartPointer_.reset();
}

void VantrelFloatingModal::beginResize(const QPointF& pointer) {
  resizeStartPointer_ = pointer;
  resizeStartSize_ = QSizeF(currentWidth_, currentHeight_);
}

void VantrelFloatingModal::resizeTo(const QPointF& pointer) {
  if (!resizeStartPointer_) return;
  const QSizeF s = floatingModalResize(*resizeStartSize_, *resizeStartPointer_, pointer, windowSize().height());
  currentWidth_ = s.width();
  currentHeight_ = s.height();
  if (parentWidget()) OverlayLayer::of(parentWidget())->relayout();
}

void VantrelFloatingModal::endResize() {
  resizeStartPointer_.reset();
  resizeStartSize_.reset();
}

void VantrelFloatingModal::mousePressEvent(QMouseEvent* e) {
  const QPointF global = mapTo(parentWidget() ? parentWidget() : this, e->position().toPoint());
  if (resizeHandleRect().contains(e->position().toPoint())) beginResize(global);
  else if (titleBarRect().contains(e->position().toPoint())) beginDrag(global);
  e->accept();
}

void VantrelFloatingModal::mouseMoveEvent(QMouseEvent* e) {
  const QPointF global = mapTo(parentWidget() ? parentWidget() : this, e->position().toPoint());
  if (resizeStartPointer_) resizeTo(global);
  else if (dragStartPointer_) dragTo(global);
  setCursor(resizeHandleRect().contains(e->position().toPoint()) ? Qt::SizeFDiagCursor
            : titleBarRect().contains(e->position().toPoint()) ? Qt::PointingHandCursor
                                                                : Qt::ArrowCursor);
}

void VantrelFloatingModal::mouseReleaseEvent(QMouseEvent*) {
  endDrag();
  endResize();
}

}  // namespace vt
