#include "ui/widgets/small_widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include "ui/core/ui_utils.h"
#include "ui/theme/color_helpers.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/snack_bar.h"

namespace vt {

// ---- ActionText

ActionText::ActionText(const QString& text, std::function<void()> onTap, Options options, QWidget* parent)
    : QWidget(parent), text_(text), onTap_(std::move(onTap)), options_(std::move(options)) {
  setAttribute(Qt::WA_Hover);
  if (options_.enabled) setCursor(Qt::PointingHandCursor);
}

ActionText::~ActionText() {
  if (confirmTask_) UiScheduler::instance().cancel(confirmTask_);
}

bool ActionText::showsIcon() const {
  return (options_.enabled || hovered_ || options_.alwaysShowIcon) && !options_.hideIcon && !options_.icon.isNull();
}

std::optional<QColor> ActionText::frameInEffect() const {
  if (hovered_ && options_.hoverFrameColor) return options_.hoverFrameColor;
  return options_.frameColor;
}

QSize ActionText::sizeHint() const {
  const TextStyle style = options_.style.value_or(productSans(theme(), theme().white, 12, 400));
  const QMargins pad = options_.padding.value_or(QMargins(4, 1, 4, 1));
  const QSizeF t = textSize(style, text_);
  const double icon = showsIcon() ? 4 + options_.iconSize : 0;
  return QSize(qCeil(t.width() + icon + pad.left() + pad.right() + 1),
               qCeil(std::max(t.height(), icon > 0 ? options_.iconSize : 0.0) + pad.top() + pad.bottom()));
}

void ActionText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeTokens& t = theme();
  BoxStyle frame;
  frame.radii = Radii::all(4);
  if (auto c = frameInEffect()) {
    frame.fill = applyAlpha(*c, 0.4);
    frame.border = *c;
    frame.borderWidth = 1;
  }
  paintBox(p, QRectF(rect()), frame);
  const TextStyle style = options_.style.value_or(productSans(t, t.white, 12, 400));
  const QMargins pad = options_.padding.value_or(QMargins(4, 1, 4, 1));
  QRectF content = QRectF(rect()).marginsRemoved(QMarginsF(pad));
  if (showsIcon()) {
    const QRectF iconBox(content.right() - options_.iconSize, content.top(), options_.iconSize, content.height());
    if (isConfirming()) paintIcon(p, iconBox, roundedIcon("check"), t.greenAccent, options_.iconSize);
    else paintIcon(p, iconBox, options_.icon, applyAlpha(t.white, hovered_ ? 0.8 : 0.5), options_.iconSize);
    content.setRight(iconBox.left() - 4);
  }
  paintText(p, content, style, text_, Qt::AlignLeft | Qt::AlignVCenter);
}

void ActionText::enterEvent(QEnterEvent*) {
  hovered_ = true;
  updateGeometry();
  update();
}

void ActionText::leaveEvent(QEvent*) {
  hovered_ = false;
  updateGeometry();
  update();
}

void ActionText::mouseReleaseEvent(QMouseEvent* e) {
  if (rect().contains(e->position().toPoint())) tap();
}

void ActionText::tap() {
  if (!options_.enabled) return;
  if (options_.copyConfirmation) {
    if (confirmTask_) UiScheduler::instance().cancel(confirmTask_);
    confirmTask_ = UiScheduler::instance().schedule(1000, [this] { tick(); });
    update();
  }
  if (onTap_) onTap_();
}

void ActionText::tick() {
  // The countdown is never reset: the tick shows about 2 seconds after the first tap, 1 after later ones.
  confirmTask_ = 0;
  if (countdown_ != 0) {
    --countdown_;
    confirmTask_ = UiScheduler::instance().schedule(1000, [this] { tick(); });
  }
  update();
}

ActionText* makeLinkText(const QString& text, const QString& url, std::function<void()> onTap,
                         std::optional<QColor> hoverColor, bool alwaysShowIcon, bool hideIcon) {
  ActionText::Options o;
  o.enabled = !url.trimmed().isEmpty();
  o.icon = roundedIcon("open_in_new");
  o.iconSize = 16;
  o.hoverFrameColor = hoverColor;
  o.alwaysShowIcon = alwaysShowIcon;
  o.hideIcon = hideIcon;
  auto action = onTap ? onTap : std::function<void()>([url] { maybeLaunchUrl(url); });
  return new ActionText(text, action, o);
}

ActionText* makeCopyText(const QString& text, const QString& textToCopy, const QString& copiedMessage, double iconSize,
                         std::optional<QColor> color, std::optional<QColor> hoverColor, bool alwaysShowIcon) {
  ActionText::Options o;
  o.enabled = !textToCopy.isEmpty();
  o.icon = roundedIcon("content_copy");
  o.iconSize = iconSize;
  o.frameColor = color;
  o.hoverFrameColor = hoverColor;
  o.alwaysShowIcon = alwaysShowIcon;
  o.copyConfirmation = true;
  auto* w = new ActionText(text, {}, o);
  QPointer<ActionText> guard(w);
  w->setOnTap([guard, textToCopy, copiedMessage] {
    QGuiApplication::clipboard()->setText(textToCopy);
    if (guard) showSnackBar(guard, copiedMessage, SnackBarType::success);
  });
  return w;
}

// ---- UrlLink

UrlLink::UrlLink(const QString& text, std::function<void()> onTap, std::optional<QColor> color,
                 std::optional<QColor> hoverColor, double fontSize, bool alwaysUnderline, QWidget* parent)
    : QWidget(parent), text_(text), onTap_(std::move(onTap)), color_(color), hoverColor_(hoverColor),
      fontSize_(fontSize), alwaysUnderline_(alwaysUnderline) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
}

QSize UrlLink::sizeHint() const {
  const QSizeF s = textSize(productSans(theme(), std::nullopt, fontSize_, 700), text_);
  return QSize(qCeil(s.width()) + 2, qCeil(s.height()) + 3);
}

void UrlLink::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor c = hovered_ && hoverColor_ ? *hoverColor_ : color_.value_or(theme().highlightColor);
  const TextStyle s = productSans(theme(), c, fontSize_, 700);
  const QSizeF ts = textSize(s, text_);
  const double top = (height() - ts.height() - 3) / 2;
  paintText(p, QRectF(0, top, width(), ts.height()), s, text_);
  if (hovered_ || alwaysUnderline_) {
    const double w = std::min<double>(ts.width(), width());
    const double thick = hovered_ ? 2 : 1;
    p.fillRect(QRectF(0, top + ts.height() + 0.5, w, thick), c);
  }
}

void UrlLink::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
  emit hoverChanged(true);
}
void UrlLink::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
  emit hoverChanged(false);
}
void UrlLink::mouseReleaseEvent(QMouseEvent* e) {
  if (rect().contains(e->position().toPoint()) && onTap_) onTap_();
}

// ---- CollapseExpandIcon

CollapseExpandIcon::CollapseExpandIcon(bool expanded, double size, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), expanded_(expanded), size_(size), color_(color), turns_(expanded ? 0 : -0.25) {
  setFixedSize(qCeil(size), qCeil(size));
  anim_.setDuration(300);
  connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    turns_ = v.toDouble();
    update();
  });
}

void CollapseExpandIcon::setExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  const double target = expanded ? 0 : -0.25;
  anim_.stop();
  anim_.setStartValue(turns_);
  anim_.setEndValue(target);
  if (isVisible()) {
    anim_.start();
  } else {
    turns_ = target;
  }
  turns_ = isVisible() ? turns_ : target;
  update();
}

void CollapseExpandIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.translate(width() / 2.0, height() / 2.0);
  p.rotate(turns_ * 360);
  p.translate(-width() / 2.0, -height() / 2.0);
  paintIcon(p, QRectF(rect()), vtIcon(kVtChevronDown), color_.value_or(theme().panelGrey), size_);
}

// ---- LabeledCheckbox

namespace {
class CheckBox16 : public QWidget {
 public:
  CheckBox16(LabeledCheckbox* owner, std::optional<QColor> active) : owner_(owner), active_(active) { setFixedSize(16, 16); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeTokens& t = theme();
    BoxStyle b;
    b.radii = Radii::all(3);
    if (owner_->value()) {
      b.fill = active_.value_or(t.primaryColor);
    } else {
      b.fill = Qt::transparent;
      b.border = t.panelBorderColor;
      b.borderWidth = 1.5;
    }
    paintBox(p, QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), b);
    if (owner_->value()) {
      QPen pen(QColor(0xFF, 0xFF, 0xFF), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      p.setPen(pen);
      p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12.5, 5)}));
    }
  }

 private:
  LabeledCheckbox* owner_;
  std::optional<QColor> active_;
};
}  // namespace

LabeledCheckbox::LabeledCheckbox(QWidget* label, bool value, std::optional<QColor> activeColor, QWidget* trailing,
                                 QWidget* parent)
    : QWidget(parent), value_(value), activeColor_(activeColor), label_(label), trailing_(trailing) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(2, 0, 0, 0);
  outer->setSpacing(4);
  row_ = new QWidget;
  row_->setCursor(Qt::PointingHandCursor);
  auto* layout = new QHBoxLayout(row_);
  layout->setContentsMargins(0, 8, 0, 8);
  layout->setSpacing(8);
  box_ = new CheckBox16(this, activeColor);
  layout->addWidget(box_);
  if (label_) layout->addWidget(label_);
  row_->installEventFilter(this);
  for (QWidget* w : row_->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
  outer->addWidget(row_);
  if (trailing_) outer->addWidget(trailing_);
  outer->addStretch();
}

void LabeledCheckbox::setValue(bool v) {
  value_ = v;
  box_->update();
}

void LabeledCheckbox::tapRow() {
  if (onChanged_) onChanged_(!value_);
}

bool LabeledCheckbox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == row_ && event->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(event);
    if (row_->rect().contains(m->position().toPoint())) tapRow();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void LabeledCheckbox::paintEvent(QPaintEvent*) {}

// ---- MaybeAutoSizeText

MaybeAutoSizeText::MaybeAutoSizeText(const QString& text, bool autoSize, TextStyle style, int maxLines,
                                     Qt::Alignment align, QWidget* parent)
    : QWidget(parent), text_(text), autoSize_(autoSize), style_(std::move(style)), maxLines_(maxLines), align_(align) {}

double MaybeAutoSizeText::shownFontSize() const {
  if (!autoSize_) return style_.size;
  return autoSizeFontSize(style_, text_, QSizeF(width(), height()), maxLines_);
}

QSize MaybeAutoSizeText::sizeHint() const {
  const QSizeF s = textSize(style_, text_);
  return QSize(qCeil(s.width()) + 1, qCeil(s.height()) * std::max(1, maxLines_ == 1 ? 1 : 1));
}

void MaybeAutoSizeText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const TextStyle s = style_.withSize(shownFontSize());
  paintText(p, QRectF(rect()), s, text_, static_cast<int>(align_) | (maxLines_ != 1 ? Qt::TextWordWrap : 0));
}

QWidget* makeReleaseTag(QWidget* child, ReleaseTagType type, double fontSize) {
  auto* w = new QWidget;
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->setAlignment(Qt::AlignTop);
  row->addWidget(child);
  auto* tag = new QLabel(type == ReleaseTagType::beta ? "BETA" : "ALPHA");
  const TextStyle s = productSans(theme(), applyAlpha(theme().white, 0.6), fontSize, 700);
  tag->setFont(s.font());
  QPalette pal = tag->palette();
  pal.setColor(QPalette::WindowText, s.color);
  tag->setPalette(pal);
  row->addWidget(tag, 0, Qt::AlignTop);
  row->addStretch();
  return w;
}

// ---- ConditionallyDisableWidget

namespace {
class RoundedMessage : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* e) override {
    {
      QPainter p(this);
      BoxStyle b;
      b.fill = palette().color(QPalette::Window);
      paintBox(p, QRectF(rect()), b);
    }
    QLabel::paintEvent(e);
  }
};
}  // namespace

ConditionallyDisableWidget::ConditionallyDisableWidget(bool disabled, const QString& message, QWidget* child, QWidget* parent)
    : QWidget(parent), disabled_(disabled), message_(message), child_(child) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child);
  setAttribute(Qt::WA_Hover);
  if (disabled) {
    auto* effect = new QGraphicsOpacityEffect(child);
    effect->setOpacity(0.4);
    child->setGraphicsEffect(effect);
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    child->setFocusPolicy(Qt::NoFocus);
    for (QWidget* w : child->findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ForbiddenCursor);
    auto* box = new RoundedMessage(message, this);
    box->setObjectName("disabledMessage");
    box->setWordWrap(true);
    box->setAlignment(Qt::AlignCenter);
    box->setMargin(16);
    const ThemeTokens& t = theme();
    box->setFont(productSans(t, t.white, 13, 600).font());
    QPalette pal = box->palette();
    pal.setColor(QPalette::WindowText, t.white);
    pal.setColor(QPalette::Window, applyAlpha(t.navPanelColor, 0.8));
    box->setPalette(pal);
    box->setAutoFillBackground(false);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->hide();
    messageBox_ = box;
  }
}

void ConditionallyDisableWidget::resizeEvent(QResizeEvent*) {
  if (messageBox_) messageBox_->setGeometry(rect());
}

void ConditionallyDisableWidget::enterEvent(QEnterEvent*) {
  hovered_ = true;
  if (messageBox_) {
    messageBox_->setGeometry(rect());
    messageBox_->raise();
    messageBox_->show();
  }
}
void ConditionallyDisableWidget::leaveEvent(QEvent*) {
  hovered_ = false;
  if (messageBox_) messageBox_->hide();
}

void ConditionallyDisableWidget::paintEvent(QPaintEvent*) {
  if (!isShowingMessage()) return;
}

bool isReadOnlyForUser(bool readOnlyFlag, const ReadOnlyContext& c, const QList<TeamAccessLevel>& readOnlyLevels,
                       std::optional<bool> isTeamsRelatedWidget) {
  if (readOnlyFlag) return true;
  if (!c.userLevel) return false;
  if (*c.userLevel != TeamAccessLevel::READ_ONLY && !readOnlyLevels.contains(*c.userLevel)) return false;
  if (c.userOwnsProject) return false;
  return isTeamsRelatedWidget.value_or(c.isTeamProject);
}

// ---- ReadOnlyWrapperWidget

ReadOnlyWrapperWidget::ReadOnlyWrapperWidget(QWidget* child, bool readOnly, QWidget* parent)
    : QWidget(parent), child_(child) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child);
  setReadOnly(readOnly);
}

void ReadOnlyWrapperWidget::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  child_->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
  QList<QWidget*> all = child_->findChildren<QWidget*>();
  all << child_;
  for (QWidget* w : all) {
    if (readOnly) {
      if (!w->property("vtFocusPolicy").isValid()) w->setProperty("vtFocusPolicy", static_cast<int>(w->focusPolicy()));
      w->setFocusPolicy(Qt::NoFocus);
      if (w->hasFocus()) w->clearFocus();
    } else if (w->property("vtFocusPolicy").isValid()) {
      w->setFocusPolicy(static_cast<Qt::FocusPolicy>(w->property("vtFocusPolicy").toInt()));
    }
  }
  setCursor(readOnly ? Qt::ForbiddenCursor : Qt::ArrowCursor);
}

// ---- animated gradient border

QConicalGradient animatedSweepGradient(const QPointF& center, const QList<QColor>& colors, double t) {
  // QConicalGradient runs anticlockwise from its angle; the sweep runs clockwise from t x 360.
  QConicalGradient g(center, -t * 360);
  QList<QColor> stops = colors;
  if (!colors.isEmpty()) stops << colors.first();
  const int n = stops.size();
  for (int i = 0; i < n; ++i) g.setColorAt(n == 1 ? 0 : 1.0 - double(i) / (n - 1), stops[i]);
  return g;
}

void paintAnimatedGradientBorder(QPainter& p, const QRectF& r, const QList<QColor>& colors, double t,
                                 std::optional<double> radius, bool circle, double glowStroke) {
  if (colors.isEmpty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QConicalGradient g = animatedSweepGradient(r.center(), colors, t);
  QPainterPath path;
  if (circle) {
    const double rad = (std::min(r.width(), r.height()) - 2) / 2;
    path.addEllipse(r.center(), rad, rad);
  } else {
    const double rho = radius.value_or(0);
    path.addPath(roundedPath(r.adjusted(-1, -1, 1, 1), Radii::all(rho)));
    path.addPath(roundedPath(r.adjusted(1, 1, -1, -1), Radii::all(std::max(0.0, rho))));
    path.setFillRule(Qt::OddEvenFill);
  }
  // The glow: the same path stroked softly around it.
  for (int i = 3; i >= 1; --i) {
    QPen glow(QBrush(g), glowStroke + i * 2.5);
    QColor c = colors.first();
    p.setOpacity(0.12);
    p.strokePath(path, glow);
  }
  p.setOpacity(1);
  p.fillPath(path, QBrush(g));
  p.restore();
}

AnimatedGradientBorder::AnimatedGradientBorder(QWidget* child, QList<QColor> colors, std::optional<double> radius,
                                               QWidget* parent)
    : QWidget(parent), colors_(std::move(colors)), radius_(radius) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(child);
  anim_.setStartValue(0.0);
  anim_.setEndValue(1.0);
  anim_.setDuration(3000);
  anim_.setLoopCount(-1);
  connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setTurn(v.toDouble()); });
  anim_.start();
}

void AnimatedGradientBorder::setTurn(double t) {
  turn_ = t;
  update();
}

void AnimatedGradientBorder::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintAnimatedGradientBorder(p, QRectF(rect()).adjusted(2, 2, -2, -2), colors_, turn_, radius_);
}

}  // namespace vt
