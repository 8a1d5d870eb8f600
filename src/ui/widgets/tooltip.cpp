#include "ui/widgets/tooltip.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "ui/core/overlay_layer.h"
#include "ui/core/paint_helpers.h"
#include "ui/theme/color_helpers.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/hover_widget.h"

namespace vt {

QString wrapTextToFitWidth(const QString& text, const std::function<double(const QString&)>& measure,
                           double maxWidth) {
  const QStringList paragraphs = text.split('\n');
  QString out;
  for (int pi = 0; pi < paragraphs.size(); ++pi) {
    const QStringList words = paragraphs[pi].split(' ');
    QString line;
    for (const QString& word : words) {
      const QString candidate = line.isEmpty() ? word : line + ' ' + word;
      if (measure(candidate) > maxWidth && !line.isEmpty()) {
        out += line + '\n';
        line = word;
      } else {
        line = candidate;
      }
    }
    if (!line.isEmpty()) out += line;
    if (pi + 1 < paragraphs.size()) out += '\n';
  }
  return out;
}

QString wrapTextToFitWidth(const QString& text, const TextStyle& style, double maxWidth) {
  const QFontMetricsF fm(style.font());
  return wrapTextToFitWidth(text, [&fm](const QString& s) { return fm.horizontalAdvance(s); }, maxWidth);
}

QPainterPath pointerPathBuilder(const QPointF& tip, const QPointF& p1, const QPointF& p2, double c) {
  auto sign = [](double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); };
  const QPointF d1 = tip - p1, d2 = tip - p2;
  QPainterPath path;
  path.moveTo(p1);
  path.lineTo(tip - QPointF(sign(d1.x()) * c, sign(d1.y()) * c));
  path.quadTo(tip, tip - QPointF(sign(d2.x()) * c, sign(d2.y()) * c));
  path.lineTo(p2);
  path.closeSubpath();
  return path;
}

// ---- bubble

TooltipBubble::TooltipBubble(QWidget* content, double elevation, std::optional<QColor> background)
    : content_(content), elevation_(elevation), background_(background) {
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  content_->setParent(this);
  content_->adjustSize();
}

QColor TooltipBubble::background() const {
  const ThemeTokens& t = theme();
  return background_.value_or(t.isLightMode() ? t.panelColor : t.dark200);
}

QSize TooltipBubble::bubbleSize() const { return content_->sizeHint(); }

void TooltipBubble::setPlacement(const TooltipPlacement& placement, const QPoint& origin) {
  placement_ = placement;
  origin_ = origin;
  const QPointF local = placement.bubble.topLeft() - QPointF(origin);
  content_->setGeometry(QRectF(local, placement.bubble.size()).toRect());
  update();
}

void TooltipBubble::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF body(placement_.bubble.translated(-QPointF(origin_)));
  const QPointF tip = placement_.tip - QPointF(origin_);
  QPointF b1, b2;
  switch (placement_.side) {
    case TooltipDirection::down: b1 = {tip.x() - 10, body.top() + 0.5}; b2 = {tip.x() + 10, body.top() + 0.5}; break;
    case TooltipDirection::up: b1 = {tip.x() - 10, body.bottom() - 0.5}; b2 = {tip.x() + 10, body.bottom() - 0.5}; break;
    case TooltipDirection::right: b1 = {body.left() + 0.5, tip.y() - 10}; b2 = {body.left() + 0.5, tip.y() + 10}; break;
    case TooltipDirection::left: b1 = {body.right() - 0.5, tip.y() - 10}; b2 = {body.right() - 0.5, tip.y() + 10}; break;
  }
  QPainterPath shape = roundedPath(body, Radii::all(8)).united(pointerPathBuilder(tip, b1, b2));
  paintElevation(p, shape, elevation_);
  p.setPen(QPen(theme().panelBorderColor, 1));
  p.setBrush(background());
  p.drawPath(shape);
}

void TooltipBubble::enterEvent(QEnterEvent*) { emit entered(); }
void TooltipBubble::leaveEvent(QEvent*) { emit left(); }

// ---- controller

VantrelTooltip::VantrelTooltip(QWidget* anchor, ContentFactory content, Options options)
    : QObject(anchor), anchor_(anchor), content_(std::move(content)), options_(options) {
  anchor->setAttribute(Qt::WA_Hover);
  anchor->installEventFilter(this);
  anchor->setProperty("vtTooltip", QVariant::fromValue<QObject*>(this));
  if (anchor->cursor().shape() == Qt::ArrowCursor) anchor->setCursor(Qt::PointingHandCursor);
}

VantrelTooltip::~VantrelTooltip() {
  cancel(showTask_);
  cancel(removeTask_);
  cancel(fadeTask_);
  if (bubble_) {
    if (auto* layer = bubble_->parentWidget() ? OverlayLayer::of(bubble_->parentWidget()) : nullptr)
      layer->remove(bubble_);
  }
}

void VantrelTooltip::setContentFactory(ContentFactory content) {
  content_ = std::move(content);
  if (isShown()) {
    hideNow();
    show();
  }
}

void VantrelTooltip::cancel(UiScheduler::TaskId& id) {
  if (id) UiScheduler::instance().cancel(id);
  id = 0;
}

void VantrelTooltip::anchorEntered() {
  // Re-entering the anchor keeps the bubble: a pending removal is cancelled.
  cancel(removeTask_);
  if (state_ == State::shown || state_ == State::waiting) return;
  if (state_ == State::fadingOut) {
    cancel(fadeTask_);
    hideNow();
  }
  state_ = State::waiting;
  const int wait = options_.waitMs.value_or(kDefaultWaitMs);
  showTask_ = UiScheduler::instance().schedule(wait, [this] {
    showTask_ = 0;
    show();
  });
}

void VantrelTooltip::anchorLeft() {
  if (state_ == State::waiting) {
    requestHide();
    return;
  }
  if (state_ != State::shown) return;
  cancel(removeTask_);
  removeTask_ = UiScheduler::instance().schedule(kRemoveDelayMs, [this] {
    removeTask_ = 0;
    if (isShown()) requestHide();
  });
}

void VantrelTooltip::bubbleEntered() { cancel(removeTask_); }

void VantrelTooltip::bubbleLeft() {
  if (isShown()) requestHide();
}

void VantrelTooltip::requestHide() {
  cancel(showTask_);
  cancel(removeTask_);
  if (state_ == State::waiting || !bubble_) {
    state_ = State::hidden;
    return;
  }
  state_ = State::fadingOut;
  if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(bubble_->graphicsEffect())) {
    auto* anim = new QPropertyAnimation(effect, "opacity", bubble_);
    anim->setDuration(kFadeOutMs);
    anim->setStartValue(effect->opacity());
    anim->setEndValue(0.0);
    anim->setEasingCurve(QEasingCurve::InOutCubic);
    QPointer<QPropertyAnimation> guard(anim);
    UiScheduler::instance().schedule(kFadeOutDelayMs, [guard] {
      if (guard) guard->start(QAbstractAnimation::DeleteWhenStopped);
    });
  }
  fadeTask_ = UiScheduler::instance().schedule(kFadeOutDelayMs + kFadeOutMs, [this] {
    fadeTask_ = 0;
    hideNow();
  });
}

void VantrelTooltip::hideNow() {
  cancel(showTask_);
  cancel(removeTask_);
  cancel(fadeTask_);
  if (bubble_ && anchor_) OverlayLayer::of(anchor_)->remove(bubble_);
  bubble_ = nullptr;
  state_ = State::hidden;
}

void VantrelTooltip::show() {
  if (!anchor_ || !content_) return;
  QWidget* content = content_();
  if (!content) {
    state_ = State::hidden;
    return;
  }
  auto* bubble = new TooltipBubble(content, options_.elevation, options_.background);
  bubble_ = bubble;
  connect(bubble, &TooltipBubble::entered, this, &VantrelTooltip::bubbleEntered);
  connect(bubble, &TooltipBubble::left, this, &VantrelTooltip::bubbleLeft);
  auto* effect = new QGraphicsOpacityEffect(bubble);
  effect->setOpacity(0);
  bubble->setGraphicsEffect(effect);
  auto* fadeIn = new QPropertyAnimation(effect, "opacity", bubble);
  fadeIn->setDuration(150);
  fadeIn->setStartValue(0.0);
  fadeIn->setEndValue(1.0);
  fadeIn->setEasingCurve(QEasingCurve::InOutCubic);
  fadeIn->start(QAbstractAnimation::DeleteWhenStopped);

  OverlayLayer* layer = OverlayLayer::of(anchor_);
  QPointer<QWidget> anchor = anchor_;
  const TooltipDirection dir = options_.preferredDirection;
  layer->insert(
      bubble,
      [layer, anchor, bubble, dir](const QSize& window) {
        if (!anchor) return QRect();
        const QRectF a = layer->rectInWindow(anchor);
        const TooltipPlacement pl = placeTooltip(a, bubble->bubbleSize(), window, dir);
        const int m = TooltipBubble::kShadowMargin;
        QRect outer = pl.bubble.toAlignedRect().united(QRectF(pl.tip, QSizeF(1, 1)).toAlignedRect());
        outer.adjust(-m, -m, m, m);
        bubble->setPlacement(pl, outer.topLeft());
        return outer;
      },
      anchor_);
  state_ = State::shown;
}

bool VantrelTooltip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == anchor_) {
    if (event->type() == QEvent::Enter) anchorEntered();
    if (event->type() == QEvent::Leave) anchorLeft();
    if (event->type() == QEvent::Hide) hideNow();
  }
  return QObject::eventFilter(watched, event);
}

// ---- styled tooltips

namespace {

QWidget* makeTextContent(const QString& text, QMargins padding) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(padding);
  auto* label = new QLabel(text);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  const TextStyle style = defaultTooltipTextStyle(theme());
  label->setFont(style.font());
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, style.color);
  label->setPalette(pal);
  layout->addWidget(label);
  return box;
}

}  // namespace

VantrelTooltip* tooltipOf(const QWidget* anchor) {
  return qobject_cast<VantrelTooltip*>(anchor->property("vtTooltip").value<QObject*>());
}

void detachTooltip(QWidget* anchor) {
  if (VantrelTooltip* t = tooltipOf(anchor)) {
    anchor->setProperty("vtTooltip", QVariant());
    delete t;
  }
}

VantrelTooltip* attachStyledTooltip(QWidget* anchor, const QString& message, StyledTooltipOptions options) {
  detachTooltip(anchor);
  if (message.trimmed().isEmpty() && !options.textWidget) return nullptr;
  const QMargins padding = options.padding.value_or(QMargins(12, 10, 12, 10));
  QString text = message;
  if (options.forceWrapAtLength && !text.isEmpty())
    text = wrapTextToFitWidth(text, defaultTooltipTextStyle(theme()), *options.forceWrapAtLength);
  auto factory = [text, padding, textWidget = options.textWidget]() -> QWidget* {
    if (textWidget) {
      auto* box = new QWidget;
      auto* layout = new QVBoxLayout(box);
      layout->setContentsMargins(padding);
      layout->addWidget(textWidget());
      return box;
    }
    return makeTextContent(text, padding);
  };
  VantrelTooltip::Options o;
  o.preferredDirection = options.preferredDirection;
  o.waitMs = options.waitMs;
  o.elevation = 4;
  return new VantrelTooltip(anchor, factory, o);
}

VantrelTooltip* attachTwoLineTooltip(QWidget* anchor, const QString& first, const QString& second) {
  detachTooltip(anchor);
  auto factory = [first, second]() -> QWidget* {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(first.isEmpty() || second.isEmpty() ? 0 : 2);
    const ThemeTokens& t = theme();
    auto add = [&](const QString& s, const TextStyle& st) {
      if (s.isEmpty()) return;
      auto* l = new QLabel(s);
      l->setTextInteractionFlags(Qt::TextSelectableByMouse);
      l->setFont(st.font());
      QPalette pal = l->palette();
      pal.setColor(QPalette::WindowText, st.color);
      l->setPalette(pal);
      layout->addWidget(l);
    };
    add(first, defaultTooltipTextStyle(t).withWeight(700));
    add(second, defaultTooltipTextStyle(t).withSize(12));
    return box;
  };
  VantrelTooltip::Options o;
  o.preferredDirection = TooltipDirection::up;
  o.waitMs = 0;
  o.elevation = 15;
  return new VantrelTooltip(anchor, factory, o);
}

QString DescriptionTooltip::normalizeDescription(const QString& description) {
  static const QRegularExpression single(QStringLiteral("(?<!\\n)\\n(?!\\n)"));
  QString s = description;
  return s.replace(single, QStringLiteral(" "));
}

DescriptionTooltip::DescriptionTooltip(const QString& description, QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (description.isEmpty()) {
    setFixedSize(0, 0);
    return;
  }
  const ThemeTokens& t = theme();
  icon_ = new HoverableIcon(vtIcon(kVtInfo), 14);
  icon_->setColors(applyAlpha(t.panelButtonGreen, 0.6), t.panelButtonGreen);
  layout->addWidget(icon_);
  StyledTooltipOptions o;
  o.preferredDirection = TooltipDirection::down;
  o.forceWrapAtLength = 320;
  attachStyledTooltip(icon_, normalizeDescription(description), o);
}

InfoIconTooltip::InfoIconTooltip(const QString& message, Options options, QWidget* parent)
    : QWidget(parent), isWarning_(!options.warning.isEmpty()) {
  const ThemeTokens& t = theme();
  shown_ = isWarning_ ? options.warning : message;
  const QColor color = options.iconColor.value_or(isWarning_ ? t.secondaryColor : t.tooltip);
  const QColor hover = options.hoverColor.value_or(applyAlpha(color, 0.6));
  icon_ = new HoverableIcon(isWarning_ ? roundedIcon("warning_amber") : outlinedIcon("info"), options.iconSize);
  icon_->setColors(color, hover);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 2, 0);
  layout->addWidget(icon_);
  StyledTooltipOptions o;
  o.preferredDirection = options.preferredDirection;
  o.forceWrapAtLength = options.forceWrapAtLength;
  o.textWidget = options.textWidget;
  attachStyledTooltip(icon_, shown_, o);
}

}  // namespace vt
