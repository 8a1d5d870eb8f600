#include "vantrel_app/pages/promo_dialog_and_badge.h"

#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "ui/icons/icon_fonts.h"
#include "ui/theme/text_styles.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/vt_button.h"
#include "vantrel_app/app_context.h"

namespace vt {
namespace {
constexpr const char* kRegistrationPage = "https://vantrel.local/vtdc";

QLabel* styled(const QString& text, const TextStyle& style) {
  auto* l = new QLabel(text);
  l->setFont(style.font());
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, style.color);
  l->setPalette(p);
  l->setWordWrap(true);
  return l;
}

// Starts hidden; fades in after `delayMs` on the context's scheduler.
void fadeInLater(QWidget* w, AppContext& context, int delayMs) {
  auto* effect = new QGraphicsOpacityEffect(w);
  effect->setOpacity(0);
  w->setGraphicsEffect(effect);
  QPointer<QGraphicsOpacityEffect> guard(effect);
  context.scheduler.schedule(delayMs, [guard] {
    if (!guard) return;
    auto* anim = new QPropertyAnimation(guard, "opacity", guard);
    anim->setDuration(VtdcEasterEggDialog::kFadeMs);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
  });
}
}  // namespace

VtdcEasterEggDialog::VtdcEasterEggDialog(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
  setObjectName("VtdcEasterEggDialog");
  setFixedSize(360, 320);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(16, 16, 16, 16);
  auto* titleRow = new QWidget;
  auto* tr = new QHBoxLayout(titleRow);
  tr->setContentsMargins(0, 0, 0, 0);
  tr->addWidget(styled("🎟", title2(theme())));
  tr->addWidget(styled("Nice find", title2(theme())), 1);
  l->addWidget(titleRow);
  auto* text = styled("You found a promo code for 2 free tickets to the <b>Vantrel Developers Conference </b>in NYC "
                      "this September! 🎉 Bring a friend for free and don't miss it 😉",
                      bodyText1(theme()));
  text->setTextFormat(Qt::RichText);
  l->addWidget(text);
  code_ = new VtButtonWidget("Generating promo code", preset(largeHollow, {.width = 328}));
  code_->setObjectName("PromoCodeButton");
  code_->setIcon(roundedIcon("content_copy"));
  code_->setEnabled(false);
  code_->setOnPressed([this] {
    QGuiApplication::clipboard()->setText(value_);
    showSnackBar(this, "Copied to clipboard!", SnackBarType::success);
  });
  l->addWidget(code_);
  auto* reg = new VtButtonWidget("Register here", preset(dialogLargeBluePrimary, {.width = 328}));
  reg->setOnPressed([this] {
    if (context_.openUrl) context_.openUrl(kRegistrationPage);
  });
  l->addWidget(reg);
  const QWidget* elements[] = {titleRow, text, code_, reg};
  for (int i = 0; i < 4; ++i) fadeInLater(const_cast<QWidget*>(elements[i]), context_, kFadeDelaysMs[i]);

  QPointer<VtdcEasterEggDialog> self(this);
  context_.calls.cloudCall("createVTDCDiscountCode", nlohmann::json::object(), [self](const nlohmann::json& r) {
    if (!self) return;
    const bool ok = r.value("success", false) == true && r.contains("value") && r["value"].is_string();
    self->value_ = ok ? QString::fromStdString(r["value"].get<std::string>()) : QString("Error generating promo code");
    self->loading_ = false;
    self->code_->setText(self->value_);
    self->code_->setEnabled(true);
  });
}

DialogOverlay* VtdcEasterEggDialog::show(QWidget* window, AppContext& context) {
  VantrelDialog::Options o;
  o.width = 360;
  o.height = 320;
  o.padding = QMargins(0, 0, 0, 0);
  o.borderRadius = 12;
  auto* dialog = new VantrelDialog(o);
  auto* content = new VtdcEasterEggDialog(context);
  auto* stack = new QWidget;
  auto* sl = new QVBoxLayout(stack);
  sl->setContentsMargins(0, 0, 0, 0);
  sl->addWidget(content);
  dialog->setChild(stack);
  DialogOverlay* overlay = DialogOverlay::show(window, dialog, true);
  auto* close = new VantrelIconButton(roundedIcon("close"), VantrelIconButton::Style{.padding = 4, .iconSize = 20}, content);
  close->setObjectName("vtdc-close");
  close->move(content->width() - 32, 4);
  QPointer<DialogOverlay> guard(overlay);
  close->setOnPressed([guard] {
    if (guard) guard->close(false);
  });
  return overlay;
}

TeamProjectInfoBadge::TeamProjectInfoBadge(QWidget* parent) : QWidget(parent) {
  setFixedSize(24, 24);
  setToolTip("Team Design System Component");
}

void TeamProjectInfoBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor green = theme().panelButtonGreen;
  QColor fill = green;
  fill.setAlphaF(0.2);
  p.setPen(QPen(green, 2));
  p.setBrush(fill);
  p.drawEllipse(QRectF(1, 1, 22, 22));
  paintIcon(p, QRectF(4, 4, 16, 16), vtIcon(59681), green, 16);
}

}  // namespace vt
