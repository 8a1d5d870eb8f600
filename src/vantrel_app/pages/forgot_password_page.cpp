#include "vantrel_app/pages/forgot_password_page.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "ui/widgets/snack_bar.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/vt_button.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/pages/auth_pages_theme.h"
#include "vantrel_app/pages/sign_in_page.h"
#include "vantrel_app/pages/validators.h"

namespace vt {

ForgotPasswordPage::ForgotPasswordPage(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
  setObjectName("ForgotPasswordPage");
  AuthPageFrame frame(this, context, 570, false);
  QVBoxLayout* card = frame.card();
  auto* header = new QHBoxLayout;
  auto* back = new VantrelIconButton(roundedIcon("arrow_back"),
                                     VantrelIconButton::Style{.iconColor = QColor(Qt::white), .padding = 4, .iconSize = 32});
  back->setObjectName("forgot-password-back");
  back->setOnPressed([this] {
    vtLogEvent("cancel-reset-password");
    context_.pushPage(new SignInPage(context_, true));
  });
  header->addWidget(back);
  header->addWidget(auth_theme::label("Forgot Password", auth_theme::title2()));
  header->addStretch();
  card->addLayout(header);
  card->addWidget(auth_theme::label("Enter your email below in order to be sent a reset link.", auth_theme::bodyText2()));
  email_ = auth_theme::field("Email Address", "", "forgot-password-email", false, forgotPasswordEmailValidator);
  card->addWidget(email_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  send_ = auth_theme::primaryButton("Send Reset Link", "send-reset-link", 200, 50);
  send_->setOnPressed([this] { sendResetLink(); });
  row->addWidget(send_);
  card->addLayout(row);
  email_->setFocus();
}

void ForgotPasswordPage::sendResetLink() {
  if (!email_->validate() || send_->isLoading()) return;
  const std::string email = email_->text().trimmed().toStdString();
  // The address itself is masked by the analytics layer.
  vtLogEvent("reset-password", {{"email", email}});
  send_->setLoading(true);
  QPointer<ForgotPasswordPage> self(this);
  AppContext* context = &context_;
  context_.account.sendResetPasswordEmail(email, "", [self, context](bool) {
    if (!self) return;
    SnackBarOptions o;
    o.durationMs = 10000;
    showSnackBar(self, "If an account with this email exists, a password reset email has been sent to your inbox.",
                 SnackBarType::success, o);
    context->pushPage(new SignInPage(*context, true));
  });
}

}  // namespace vt
