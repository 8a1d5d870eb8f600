#include "ui/widgets/snack_bar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include "ui/core/overlay_layer.h"
#include "ui/core/paint_helpers.h"
#include "ui/core/ui_events.h"
#include "ui/theme/color_helpers.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/hover_widget.h"
#include "ui/widgets/vt_button.h"

namespace vt {

namespace {
const QColor kWhite(0xFF, 0xFF, 0xFF);
constexpr int kMargin = 10;
constexpr int kDayMs = 24 * 60 * 60 * 1000;
}  // namespace

QColor snackBarCardColor(const ThemeTokens& t, SnackBarType type) {
  switch (type) {
    case SnackBarType::success: return applyAlpha(darken(t.successToastColor, 20), 0.8);
    case SnackBarType::neutral: return applyAlpha(t.primaryColor, 0.8);
    case SnackBarType::warning: return applyAlpha(darken(t.warningOrange, 10), 0.8);
    case SnackBarType::error: return applyAlpha(darken(t.errorColor, 20), 0.8);
  }
  return t.primaryColor;
}

QColor snackBarBorderColor(const ThemeTokens& t, SnackBarType type) {
  switch (type) {
    case SnackBarType::success: return t.successToastColor;
    case SnackBarType::neutral: return t.primaryColorText;
    case SnackBarType::warning: return t.warningOrange;
    case SnackBarType::error: return t.coralRed;
  }
  return t.primaryColorText;
}

SnackBar::SnackBar(const QString& message, SnackBarType type, SnackBarOptions options)
    : message_(message), type_(type), options_(std::move(options)) {
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  auto styleLabel = [](QLabel* l, const TextStyle& s) {
    l->setFont(s.font());
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, s.color);
    l->setPalette(pal);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setFocusPolicy(Qt::NoFocus);
  };
  if (!options_.title.isEmpty()) {
    title_ = new QLabel(options_.title, this);
    styleLabel(title_, panelTextStyle(kWhite).withSize(16).withWeight(700));
  }
  text_ = new QLabel(message, this);
  styleLabel(text_, panelTextStyle(kWhite).withSize(14));
  if (options_.customTextWidget) {
    custom_ = options_.customTextWidget();
    custom_->setParent(this);
    text_->hide();
  }
  const bool longLived = options_.showLoadingIndicator && !options_.useLoadingDuration;
  if (longLived || options_.dismissable) {
    closeButton_ = new HoverableIcon(materialIcon("clear"), 18, this);
    closeButton_->setColors(kWhite, applyAlpha(kWhite, 0.8));
    connect(closeButton_, &HoverableIcon::tapped, this, &SnackBar::dismiss);
  }
  if (!options_.actionButtonText.isEmpty()) {
    const SnackBarType t = type_;
    action_ = new VtButtonWidget(options_.actionButtonText, [t](const ThemeTokens& tokens) {
      VtButtonOptions o;
      o.width = 120;
      o.height = 30;
      o.color = snackBarBorderColor(tokens, t);
      o.textStyle = productSans(tokens, QColor(0xFF, 0xFF, 0xFF), 14, 700);
      return o;
    }, this);
    action_->setFocusPolicy(Qt::NoFocus);
    action_->setOnPressed([this] {
      if (options_.onPressed) options_.onPressed();
    });
  }
  if (options_.showLoadingIndicator) spinnerTimer_ = startTimer(16);
  if (!options_.vtLogMessage.isEmpty()) logUiEvent(options_.vtLogMessage);
  if (options_.onPressed && !action_) setCursor(Qt::PointingHandCursor);
}

SnackBar::~SnackBar() {
  if (hideTask_) UiScheduler::instance().cancel(hideTask_);
}

int SnackBar::effectiveDurationMs() const {
  if (options_.showLoadingIndicator && !options_.useLoadingDuration) return kDayMs;
  return options_.durationMs;
}

void SnackBar::dismiss() {
  if (!parentWidget()) return;
  if (OverlayLayer* layer = OverlayLayer::of(parentWidget()); layer->contains(this)) layer->remove(this);
}

QMargins SnackBar::textPadding() const {
  int left = options_.showLoadingIndicator ? 60 : 20;
  if (options_.icon) left += 32;
  int right = closeButton_ ? 48 : 16;
  if (action_) right += 120;
  const int bottom = 12 + (action_ ? 30 : 0);
  return QMargins(left, 12, right, bottom);
}

QSize SnackBar::cardSizeFor(int maxWidth) const {
  const QMargins pad = textPadding();
  const int textMax = std::max(60, maxWidth - pad.left() - pad.right());
  int textW = std::min(textMax, text_->fontMetrics().horizontalAdvance(message_) + 2);
  if (title_) textW = std::max(textW, std::min(textMax, title_->fontMetrics().horizontalAdvance(options_.title) + 2));
  if (custom_) textW = std::min(textMax, std::max(textW, custom_->sizeHint().width()));
  int h = custom_ ? custom_->sizeHint().height() : text_->heightForWidth(textW);
  if (title_) h += title_->heightForWidth(textW) + 4;
  return QSize(textW + pad.left() + pad.right(), std::max(h + pad.top() + pad.bottom(), 44));
}

QSize SnackBar::sizeHint() const { return cardSizeFor(480) + QSize(2 * kMargin, 2 * kMargin); }

void SnackBar::relayout() {
  const QRect card = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  const QMargins pad = textPadding();
  const QRect textBox = card.marginsRemoved(pad);
  int y = textBox.top();
  if (title_) {
    const int th = title_->heightForWidth(textBox.width());
    title_->setGeometry(textBox.left(), y, textBox.width(), th);
    y += th + 4;
  }
  if (custom_) custom_->setGeometry(textBox.left(), y, textBox.width(), custom_->sizeHint().height());
  else text_->setGeometry(textBox.left(), y, textBox.width(), text_->heightForWidth(textBox.width()));
  if (closeButton_) closeButton_->move(card.right() - 8 - 18, card.top() + 12);
  if (action_) action_->setGeometry(card.right() - 16 - 120, card.bottom() - 16 - 30, 120, 30);
}

void SnackBar::resizeEvent(QResizeEvent*) { relayout(); }

void SnackBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeTokens& t = theme();
  const QRectF card = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
  BoxStyle box;
  box.fill = snackBarCardColor(t, type_);
  box.border = snackBarBorderColor(t, type_);
  box.borderWidth = 2;
  box.elevation = 8;
  paintBox(p, card, box);
  if (options_.icon) paintIcon(p, QRectF(card.left() + 16, card.top(), 18, card.height()), *options_.icon, kWhite, 18);
  if (options_.showLoadingIndicator) {
    const double x = card.left() + (options_.icon ? 50 : 20);
    paintSpinner(p, QRectF(x, card.center().y() - 10, 20, 20), kWhite, 4, spinnerAngle_);
  }
}

void SnackBar::mouseReleaseEvent(QMouseEvent* e) {
  if (!action_ && options_.onPressed && rect().contains(e->position().toPoint())) options_.onPressed();
}

void SnackBar::timerEvent(QTimerEvent* e) {
  if (e->timerId() == spinnerTimer_) {
    spinnerAngle_ = (spinnerAngle_ + 8) % 360;
    update();
  }
}

SnackBar* currentSnackBar(QWidget* context) {
  for (QWidget* w : OverlayLayer::of(context)->entries())
    if (auto* bar = qobject_cast<SnackBar*>(w)) return bar;
  return nullptr;
}

void hideCurrentSnackBar(QWidget* context) {
  OverlayLayer* layer = OverlayLayer::of(context);
  for (QWidget* w : layer->entries())
    if (qobject_cast<SnackBar*>(w)) layer->remove(w);
}

SnackBar* showSnackBar(QWidget* context, const QString& message, SnackBarType type, SnackBarOptions options) {
  hideCurrentSnackBar(context);
  auto* bar = new SnackBar(message, type, std::move(options));
  OverlayLayer* layer = OverlayLayer::of(context);
  layer->insert(bar, [bar](const QSize& window) {
    const QSize card = bar->cardSizeFor(std::max(200, window.width() / 2));
    const QSize outer = card + QSize(2 * kMargin, 2 * kMargin);
    return QRect(QPoint((window.width() - outer.width()) / 2, 0), outer);
  });
  QPointer<SnackBar> guard(bar);
  UiScheduler::instance().schedule(bar->effectiveDurationMs(), [guard] {
    if (guard) guard->dismiss();
  });
  return bar;
}

}  // namespace vt
