#include "vantrel_app/pages/auth_action_page.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/widgets/snack_bar.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/vt_button.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/pages/auth_pages_theme.h"
#include "vantrel_app/pages/validators.h"

namespace vt {
namespace {
QString failureText(ErrorCode code) {
  switch (code) {
    case ErrorCode::Unauthenticated:
      return "The action code is invalid. This can happen if the code is malformed, expired, or has already been used.";
    case ErrorCode::InvalidArgument:
      return "The given password is invalid.";
    case ErrorCode::NotFound:
      return "There is no user corresponding to the password reset code. The user may have been deleted.";
    default:
      return "An unknown error occurred. Please try again.";
  }
}
}  // namespace

AuthActionPage::AuthActionPage(AppContext& context, const QUrlQuery& query, QWidget* parent)
    : QWidget(parent), context_(context) {
  setObjectName("AuthActionPage");
  mode_ = query.hasQueryItem("mode") ? query.queryItemValue("mode") : "resetPassword";
  code_ = query.queryItemValue("oobCode");
  continueUrl_ = query.queryItemValue("continueUrl");
  AuthPageFrame frame(this, context, 530, false);
  QVBoxLayout* card = frame.card();
  if (mode_ == "resetPassword") {
    card->addWidget(auth_theme::label("Reset Password", auth_theme::title2()));
    card->addWidget(auth_theme::label("Enter your new password to complete the reset.", auth_theme::subtitle2()));
    password_ = auth_theme::field("Password", "", "password-field", true, {});
    connect(password_, &VantrelTextField::submitted, this, [this] { resetPassword(); });
    card->addWidget(password_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    reset_ = auth_theme::primaryButton("Reset Password", "reset-password", 170, 50);
    reset_->setOnPressed([this] { resetPassword(); });
    row->addWidget(reset_);
    card->addLayout(row);
  } else {
    const QString heading = mode_ == "verifyEmail" ? "Verifying email..." : mode_ == "recoverEmail" ? "Recovering Email..." : "";
    card->addWidget(auth_theme::label(heading, auth_theme::title3()));
    QTimer::singleShot(0, this, [this] { applyEmailAction(); });
  }
}

void AuthActionPage::applyEmailAction() {
  // The local sign-in service sends no verification or recovery messages, so no such code is valid.
  vtLogEvent("auth_action_exception", {{"error", "invalid-action-code"}, {"message", "unknown action code"}});
  showSnackBar(this, failureText(ErrorCode::Unauthenticated), SnackBarType::error);
}

void AuthActionPage::resetPassword() {
  vtLogEvent("reset_password");
  hideCurrentSnackBar(this);
  const QString password = password_->text();
  if (continueUrl_ == "login-enterprise" && !isEnterprisePasswordStrongEnough(password)) {
    showSnackBar(this, "Your password needs to have 8 or more characters including an uppercase, lowercase, and a number",
                 SnackBarType::error);
    return;
  }
  QPointer<AuthActionPage> self(this);
  context_.backend.auth().confirmPasswordReset(code_.toStdString(), password.toStdString(), [self](const BackendStatus& s) {
    if (!self) return;
    if (s) {
      showSnackBar(self, "Successfully reset password! Redirecting to login page...", SnackBarType::success);
      self->context_.scheduler.schedule(2000, [self] {
        if (self) self->context_.navigate("/");
      });
      return;
    }
    vtLogEvent("reset_password_exception", {{"error", errorCodeName(s.error().code)}, {"message", s.error().message}});
    showSnackBar(self, failureText(s.error().code), SnackBarType::error);
  });
}

}  // namespace vt
