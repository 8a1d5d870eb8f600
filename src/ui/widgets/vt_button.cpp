#include "ui/widgets/vt_button.h"

#include <QFutureWatcher>
#include <QPainter>
#include <QTimerEvent>

#include "ui/theme/color_helpers.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/tooltip.h"

namespace vt {

namespace {
const QColor kPureWhite(0xFF, 0xFF, 0xFF);

TextStyle label(const ThemeTokens& t, double size, std::optional<QColor> color) {
  return productSans(t, color, size, 700);
}
}  // namespace

QColor panelHoverColor(const ThemeTokens& t) {
  return t.isLightMode() ? darken(t.panelColor, 5) : brighten(t.panelColor, 5);
}

VtButtonOptions smallPrimary(const ThemeTokens& t, const ButtonPresetArgs& a) {
  VtButtonOptions o;
  o.textStyle = label(t, 14, a.textColor.value_or(kPureWhite));
  o.color = a.backgroundColor.value_or(t.primaryColor);
  o.disabledColor = a.disabledColor.value_or(t.dark300);
  o.disabledTextColor = applyAlpha(t.white, 0.5);
  o.iconSize = 20;
  o.height = a.height.value_or(36);
  o.width = a.width;
  o.elevation = a.elevation;
  o.borderRadius = a.borderRadius;
  return o;
}

VtButtonOptions smallSecondary(const ThemeTokens& t, const ButtonPresetArgs& a) {
  VtButtonOptions o;
  o.textStyle = label(t, 14, std::nullopt);
  o.elevation = 0;
  o.height = 36;
  o.color = a.backgroundColor.value_or(t.panelColor);
  o.disabledTextColor = applyAlpha(t.white, 0.5);
  o.borderSide = BorderSide{t.panelBorderColor, 1};
  o.hoverColor = a.hoverBackgroundColor.value_or(panelHoverColor(t));
  o.width = a.width;
  return o;
}

VtButtonOptions smallHollow(const ThemeTokens& t, const ButtonPresetArgs& a) {
  const QColor c = a.color.value_or(t.secondaryColor);
  VtButtonOptions o;
  o.color = applyAlpha(c, a.opacity.value_or(0.4));
  o.hoverColor = applyAlpha(c, a.hoverOpacity.value_or(0.6));
  o.borderSide = BorderSide{a.borderColor.value_or(c), a.borderWidth.value_or(1)};
  o.hoverBorderSide = BorderSide{a.hoverBorderColor.value_or(c), a.hoverBorderWidth.value_or(2)};
  o.textStyle = a.textStyle ? *a.textStyle : label(t, 14, a.textColor.value_or(t.white));
  o.elevation = 0;
  o.iconSize = 20;
  o.height = a.height.value_or(36);
  o.width = a.width;
  o.padding = a.padding;
  o.disabledTextColor = a.disabledTextColor;
  o.borderRadius = a.borderRadius;
  return o;
}

VtButtonOptions smallText(const ThemeTokens& t, const ButtonPresetArgs& a) {
  VtButtonOptions o;
  o.textStyle = label(t, 14, std::nullopt);
  o.elevation = 0;
  o.color = QColor(Qt::transparent);
  o.hoverColor = a.hoverBackgroundColor.value_or(panelHoverColor(t));
  o.height = a.height.value_or(36);
  return o;
}

VtButtonOptions mediumPrimary(const ThemeTokens& t, const ButtonPresetArgs& a) {
  VtButtonOptions o;
  o.textStyle = label(t, a.fontSize.value_or(16), kPureWhite);
  o.height = 40;
  o.color = a.color.value_or(t.primaryColor);
  o.disabledColor = a.disabledColor.value_or(t.dark300);
  o.disabledTextColor = a.disabledTextColor.value_or(applyAlpha(t.white, 0.5));
  o.iconSize = a.iconSize;
  o.width = a.width;
  o.borderRadius = a.borderRadius;
  return o;
}

VtButtonOptions mediumHollow(const ThemeTokens& t, const ButtonPresetArgs& a) {
  const QColor c = a.color.value_or(t.secondaryColor);
  VtButtonOptions o;
  o.color = applyAlpha(c, a.opacity.value_or(0.4));
  o.hoverColor = applyAlpha(c, a.hoverOpacity.value_or(0.6));
  o.borderSide = BorderSide{c, 1};
  o.hoverBorderSide = BorderSide{c, 2};
  o.textStyle = label(t, a.fontSize.value_or(14), a.textColor.value_or(t.white));
  o.elevation = 0;
  o.iconSize = 20;
  o.height = a.height.value_or(40);
  o.width = a.width;
  o.borderRadius = a.borderRadius;
  return o;
}

VtButtonOptions largePrimary(const ThemeTokens& t, const ButtonPresetArgs& a) {
  VtButtonOptions o;
  o.textStyle = label(t, 16, kPureWhite);
  o.color = a.color.value_or(t.primaryColor);
  o.disabledColor = t.dark300;
  o.disabledTextColor = applyAlpha(t.white, 0.5);
  o.height = a.height.value_or(48);
  o.width = a.width;
  return o;
}

VtButtonOptions largeSecondary(const ThemeTokens& t, const ButtonPresetArgs& a) {
  VtButtonOptions o;
  o.textStyle = label(t, 16, t.white);
  o.height = 48;
  o.color = t.primaryBackground;
  o.width = a.width;
  return o;
}

VtButtonOptions largeHollow(const ThemeTokens& t, const ButtonPresetArgs& a) {
  const QColor c = a.color.value_or(t.secondaryColor);
  VtButtonOptions o;
  o.color = applyAlpha(c, a.opacity.value_or(0.4));
  o.hoverColor = applyAlpha(c, a.hoverOpacity.value_or(0.6));
  o.borderSide = BorderSide{c, 1.5};
  o.hoverBorderSide = BorderSide{c, 2};
  o.textStyle = label(t, 16, a.textColor.value_or(t.white));
  o.elevation = 0;
  o.iconSize = 22;
  o.height = a.height.value_or(48);
  o.width = a.width;
  return o;
}

VtButtonOptions dialogSmallPrimary(const ThemeTokens& t, const ButtonPresetArgs& a) {
  VtButtonOptions o;
  o.textStyle = label(t, a.fontSize.value_or(16), kPureWhite);
  o.height = 36;
  o.color = a.color.value_or(t.primaryColor);
  o.disabledColor = applyAlpha(t.primaryColor, 0.5);
  o.disabledTextColor = applyAlpha(kPureWhite, 0.54);
  o.disabledElevation = 0;
  o.iconSize = a.iconSize.value_or(16);
  o.width = a.width;
  return o;
}

VtButtonOptions dialogSmallSecondary(const ThemeTokens& t, const ButtonPresetArgs& a) {
  VtButtonOptions o;
  o.textStyle = label(t, a.fontSize.value_or(16), std::nullopt);
  o.elevation = 0;
  o.height = 36;
  o.color = t.panelColor;
  o.borderSide = BorderSide{t.panelBorderColor, 1};
  if (!a.hover) o.hoverColor = panelHoverColor(t);
  o.width = a.width;
  return o;
}

VtButtonOptions dialogMediumPrimary(const ThemeTokens& t, const ButtonPresetArgs& a) {
  VtButtonOptions o;
  o.textStyle = label(t, 16, kPureWhite);
  o.elevation = 0;
  o.height = 40;
  o.color = a.buttonColor.value_or(t.primaryColor);
  o.disabledColor = applyAlpha(t.primaryColor, 0.5);
  o.disabledTextColor = a.disabledTextColor.value_or(applyAlpha(kPureWhite, 0.5));
  o.width = a.width.value_or(80);
  return o;
}

VtButtonOptions dialogMediumSecondary(const ThemeTokens& t, const ButtonPresetArgs& a) {
  VtButtonOptions o;
  o.textStyle = label(t, 16, std::nullopt);
  o.elevation = 0;
  o.height = 40;
  o.color = t.panelColor;
  o.borderSide = BorderSide{t.panelBorderColor, 1};
  o.hoverColor = panelHoverColor(t);
  o.width = a.width.value_or(80);
  return o;
}

VtButtonOptions dialogLargeSecondary(const ThemeTokens& t, const ButtonPresetArgs& a) {
  VtButtonOptions o = dialogMediumSecondary(t, a);
  o.height = 48;
  return o;
}

VtButtonOptions dialogLargeBluePrimary(const ThemeTokens& t, const ButtonPresetArgs& a) {
  VtButtonOptions o;
  o.textStyle = label(t, 16, kPureWhite);
  o.elevation = 0;
  o.height = 48;
  o.color = t.primaryColor;
  o.disabledColor = a.disabledColor.value_or(applyAlpha(t.primaryColor, 0.5));
  o.disabledTextColor = a.disabledTextColor;
  o.width = a.width;
  return o;
}

VtButtonOptions dialogLargeOrangePrimary(const ThemeTokens& t, const ButtonPresetArgs& a) {
  const QColor s = t.secondaryColor;
  VtButtonOptions o;
  o.color = applyAlpha(s, 0.4);
  o.hoverColor = applyAlpha(s, 0.6);
  o.borderSide = BorderSide{s, 1.5};
  o.hoverBorderSide = BorderSide{s, 2};
  o.textStyle = label(t, 16, t.white);
  o.elevation = 0;
  o.height = 48;
  o.width = a.width;
  return o;
}

VtButtonOptions simpleButtonOptions(const ThemeTokens& t) {
  VtButtonOptions o;
  o.color = t.white;
  TextStyle s;
  s.family = QString();
  s.color = t.panelBorderColor;
  s.size = 15;
  s.weight = 700;
  o.textStyle = s;
  o.borderSide = BorderSide{t.workspaceButtonColor, 2};
  o.elevation = 0;
  o.iconSize = 18;
  o.iconPadding = QMargins();
  return o;
}

ButtonOptionsProvider preset(ButtonPreset p, ButtonPresetArgs args) {
  return [p, args](const ThemeTokens& t) { return p(t, args); };
}

// ---- spinner

void paintSpinner(QPainter& p, const QRectF& box, const QColor& color, double stroke, int angle) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(color, stroke);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  const QRectF r = box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
  p.drawArc(r, -angle * 16, 270 * 16);
  p.restore();
}

// ---- VtButtonWidget

VtButtonWidget::VtButtonWidget(const QString& text, ButtonOptionsProvider options, QWidget* parent)
    : QAbstractButton(parent), provider_(std::move(options)) {
  setText(text);
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setEnabled(false);
  connect(this, &QAbstractButton::clicked, this, &VtButtonWidget::onClicked);
}

void VtButtonWidget::setOptions(ButtonOptionsProvider options) {
  provider_ = std::move(options);
  updateGeometry();
  update();
}

VtButtonOptions VtButtonWidget::options() const { return provider_ ? provider_(theme()) : VtButtonOptions{}; }

void VtButtonWidget::setOnPressed(std::function<void()> action) {
  action_ = std::move(action);
  asyncAction_ = nullptr;
  setEnabled(static_cast<bool>(action_));
}

void VtButtonWidget::setOnPressedAsync(std::function<QFuture<void>()> action, bool showLoadingIndicator) {
  asyncAction_ = std::move(action);
  action_ = nullptr;
  showLoadingIndicator_ = showLoadingIndicator;
  setEnabled(static_cast<bool>(asyncAction_));
}

void VtButtonWidget::setLoading(std::optional<bool> loading) {
  callerLoading_ = loading;
  if (isLoading() && !spinnerTimer_) spinnerTimer_ = startTimer(16);
  updateGeometry();
  update();
}

void VtButtonWidget::setTooltipText(const QString& text) {
  hasTooltip_ = !text.trimmed().isEmpty();
  attachStyledTooltip(this, text);
}

void VtButtonWidget::onClicked() {
  if (action_) {
    action_();
    return;
  }
  if (!asyncAction_) return;
  if (!showLoadingIndicator_ || callerLoading_) {
    asyncAction_();
    return;
  }
  if (ownLoading_) return;  // a press while the task runs is ignored
  ownLoading_ = true;
  if (!spinnerTimer_) spinnerTimer_ = startTimer(16);
  update();
  QFuture<void> future = asyncAction_();
  auto* watcher = new QFutureWatcher<void>(this);
  connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher] {
    ownLoading_ = false;
    watcher->deleteLater();
    update();
  });
  watcher->setFuture(future);
}

QString VtButtonWidget::labelText() const {
  const VtButtonOptions o = options();
  if (o.textStyle && o.textStyle->size == 0) return QString();
  return text();
}

TextStyle VtButtonWidget::labelStyle() const {
  const VtButtonOptions o = options();
  TextStyle s = o.textStyle.value_or(TextStyle{});
  if (s.size == 0) s.size = 14;
  s.color = currentLabelColor();
  return s;
}

bool VtButtonWidget::hasIconOnlyForm() const { return !icon_.isNull() && labelText().isEmpty() && !isLoading(); }

QColor VtButtonWidget::currentFill() const {
  const VtButtonOptions o = options();
  if (!isEnabled() && o.disabledColor) return *o.disabledColor;
  if (hovered_ && o.hoverColor) return *o.hoverColor;
  if (o.color) return *o.color;
  return theme().buttonColor;
}

QColor VtButtonWidget::currentLabelColor() const {
  const VtButtonOptions o = options();
  if (!isEnabled() && o.disabledTextColor) return *o.disabledTextColor;
  if (hovered_ && o.hoverTextColor) return *o.hoverTextColor;
  if (o.textStyle && o.textStyle->color.isValid()) return o.textStyle->color;
  return kPureWhite;
}

double VtButtonWidget::currentElevation() const {
  const VtButtonOptions o = options();
  if (!isEnabled() && o.disabledElevation) return *o.disabledElevation;
  if (hovered_ && o.hoverElevation) return *o.hoverElevation;
  return o.elevation.value_or(2);
}

QSize VtButtonWidget::sizeHint() const {
  const VtButtonOptions o = options();
  const QMargins pad = o.padding.value_or(QMargins(12, 4, 12, 4));
  const QString text = labelText();
  const double iconSize = icon_.isNull() ? 0 : o.iconSize.value_or(20);
  double w = pad.left() + pad.right() + textSize(labelStyle(), text).width() + 4;
  if (iconSize > 0) w += iconSize + (text.isEmpty() ? 0 : 8);
  if (isLoading() && !loadingText_.isEmpty()) w += textSize(labelStyle(), loadingText_).width() + 12 + 23;
  double h = std::max(36.0, textSize(labelStyle(), "Ag").height() + pad.top() + pad.bottom());
  if (o.width) w = *o.width;
  if (o.height) h = *o.height;
  return QSize(qCeil(w), qCeil(h));
}

void VtButtonWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const VtButtonOptions o = options();
  const double elevation = currentElevation();
  const double shadowRoom = elevation > 0 ? 2 : 0;
  QRectF r = QRectF(rect()).adjusted(shadowRoom / 2, 0, -shadowRoom / 2, -shadowRoom);
  BoxStyle box;
  box.radii = o.borderRadius.value_or(Radii::all(8));
  box.fill = currentFill();
  box.elevation = isDown() ? elevation * 2 : elevation;
  const std::optional<BorderSide> side = hovered_ && o.hoverBorderSide ? o.hoverBorderSide : o.borderSide;
  if (side) {
    box.border = side->color;
    box.borderWidth = side->width;
  }
  paintBox(p, r, box);
  if (isDown() || (hovered_ && !o.hoverColor)) {
    // The pressed overlay, and the hover shading when no hover fill is given.
    BoxStyle overlay;
    overlay.radii = box.radii;
    overlay.fill = applyAlpha(currentLabelColor(), isDown() ? 0.16 : 0.08);
    paintBox(p, r, overlay);
  }
  if (hasFocus() && focusPolicy() != Qt::NoFocus) {
    BoxStyle ring;
    ring.radii = box.radii;
    ring.border = applyAlpha(theme().primaryColor, 0.6);
    ring.borderWidth = 2;
    paintBox(p, r.adjusted(-0.5, -0.5, 0.5, 0.5), ring);
  }

  const QMargins pad = o.padding.value_or(QMargins(12, 4, 12, 4));
  const QRectF content = r.marginsRemoved(QMarginsF(pad));
  const TextStyle style = labelStyle();
  if (isLoading()) {
    const double s = 23;
    if (loadingText_.isEmpty()) {
      paintSpinner(p, QRectF(content.center() - QPointF(s / 2 - 4, s / 2 - 4), QSizeF(s - 8, s - 8)), style.color, 3,
                   spinnerAngle_);
    } else {
      const double tw = textSize(style, loadingText_).width();
      const double total = tw + 12 + s;
      const double x0 = content.center().x() - total / 2;
      paintText(p, QRectF(x0, content.top(), tw + 1, content.height()), style, loadingText_, Qt::AlignVCenter);
      paintSpinner(p, QRectF(x0 + tw + 12 + 4, content.center().y() - s / 2 + 4, s - 8, s - 8), style.color, 3,
                   spinnerAngle_);
    }
    return;
  }
  const QString text = labelText();
  const double iconSize = o.iconSize.value_or(20);
  const QColor iconColor = (!isEnabled() && o.disabledTextColor)   ? *o.disabledTextColor
                           : (hovered_ && o.hoverTextColor)        ? *o.hoverTextColor
                           : o.iconColor.value_or(style.color);
  if (text.isEmpty()) {
    paintIcon(p, content, icon_, iconColor, iconSize);
    return;
  }
  TextStyle shown = style;
  const double iconRoom = icon_.isNull() ? 0 : iconSize + 8;
  const QSizeF room(content.width() - iconRoom, content.height());
  if (autoSize_ && !hasTooltip_) shown.size = autoSizeFontSize(style, text, room, o.maxLines.value_or(1));
  const double tw = std::min(textSize(shown, text).width(), room.width());
  const double total = tw + iconRoom;
  double x = content.center().x() - total / 2;
  const bool iconAtEnd = o.iconAlignment.value_or(IconAlignment::start) == IconAlignment::end;
  if (!icon_.isNull() && !iconAtEnd) {
    paintIcon(p, QRectF(x, content.top(), iconSize, content.height()), icon_, iconColor, iconSize);
    x += iconRoom;
  }
  paintText(p, QRectF(x, content.top(), tw + 1, content.height()), shown, text,
            static_cast<int>(o.textAlign.value_or(Qt::AlignHCenter)) | Qt::AlignVCenter);
  if (!icon_.isNull() && iconAtEnd)
    paintIcon(p, QRectF(x + tw + 8, content.top(), iconSize, content.height()), icon_, iconColor, iconSize);
}

void VtButtonWidget::enterEvent(QEnterEvent* e) {
  hovered_ = true;
  emit hoverChanged(true);
  update();
  QAbstractButton::enterEvent(e);
}

void VtButtonWidget::leaveEvent(QEvent* e) {
  hovered_ = false;
  emit hoverChanged(false);
  update();
  QAbstractButton::leaveEvent(e);
}

void VtButtonWidget::changeEvent(QEvent* e) {
  if (e->type() == QEvent::PaletteChange) updateGeometry();
  QAbstractButton::changeEvent(e);
}

void VtButtonWidget::timerEvent(QTimerEvent* e) {
  if (e->timerId() != spinnerTimer_) return QAbstractButton::timerEvent(e);
  if (!isLoading()) {
    killTimer(spinnerTimer_);
    spinnerTimer_ = 0;
  }
  spinnerAngle_ = (spinnerAngle_ + 8) % 360;
  update();
}

// ---- VantrelIconButton

VantrelIconButton::VantrelIconButton(const IconGlyph& icon, Style style, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), style_(style) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setEnabled(false);
  if (style_.buttonSize) setFixedSize(qRound(*style_.buttonSize), qRound(*style_.buttonSize));
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (action_) action_();
  });
}

void VantrelIconButton::setOnPressed(std::function<void()> action) {
  action_ = std::move(action);
  setEnabled(static_cast<bool>(action_));
}

QSize VantrelIconButton::sizeHint() const {
  const int s = qCeil(style_.buttonSize.value_or(style_.iconSize + 2 * style_.padding));
  return QSize(s, s);
}

void VantrelIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Style& s = style_;
  std::optional<QColor> fill = (!isEnabled() && s.disabledColor) ? s.disabledColor
                               : (hovered_ && s.hoverColor)     ? s.hoverColor
                                                                : s.fillColor;
  QColor iconColor = (!isEnabled() && s.disabledIconColor) ? *s.disabledIconColor
                     : (hovered_ && s.hoverIconColor)      ? *s.hoverIconColor
                     : s.iconColor.value_or(palette().color(QPalette::WindowText));
  BoxStyle box;
  box.radii = s.borderRadius.value_or(Radii::none());
  box.fill = fill.value_or(Qt::transparent);
  if (hovered_) {
    box.border = s.hoverBorderColor.value_or(s.borderColor.value_or(Qt::transparent));
    box.borderWidth = s.hoverBorderWidth.value_or(s.borderWidth.value_or(0));
  } else {
    box.border = s.borderColor.value_or(Qt::transparent);
    box.borderWidth = s.borderWidth.value_or(0);
  }
  paintBox(p, QRectF(rect()), box);
  if (isDown()) {
    BoxStyle overlay;
    overlay.radii = box.radii;
    overlay.fill = applyAlpha(iconColor, 0.12);
    paintBox(p, QRectF(rect()), overlay);
  }
  paintIcon(p, QRectF(rect()), icon_, iconColor, s.iconSize);
}

void VantrelIconButton::enterEvent(QEnterEvent* e) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(e);
}

void VantrelIconButton::leaveEvent(QEvent* e) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(e);
}

}  // namespace vt
