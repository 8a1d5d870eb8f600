#include "vantrel_app/pages/create_account_page.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QSettings>
#include <QVBoxLayout>

#include "backend/calls/debug_print.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/vt_button.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/build_environment.h"
#include "vantrel_app/pages/auth_pages_theme.h"
#include "vantrel_app/pages/provider_buttons.h"
#include "vantrel_app/pages/validators.h"

namespace vt {
namespace {
// The referral id kept in the preferences, if any.
std::optional<std::string> maybeGetReferrer() {
  QSettings settings;
  const QString id = settings.value("referralId").toString();
  if (id.isEmpty()) return std::nullopt;
  return id.toStdString();
}
}  // namespace

CreateAccountPage::CreateAccountPage(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
  setObjectName("CreateAccountPage");
  AuthPageFrame frame(this, context, 630, false);
  QVBoxLayout* card = frame.card();
  card->addWidget(auth_theme::label("Create Account", auth_theme::title2().withWeight(700)));
  card->addWidget(auth_theme::label(
      "By creating an account you agree to accept our Terms of Service and Privacy Policy, available in the links below.",
      auth_theme::bodyText2().withWeight(500)));
  auto* providers = new QHBoxLayout;
  providers->addStretch();
  auto* google = providerSignInButton("Google", 0xf1a0);
  google->setOnPressed([this] {
    hideCurrentSnackBar(this);
    showSnackBar(this, providerNotAvailableOfflineText("Google"), SnackBarType::error);
  });
  providers->addWidget(google);
  providers->addStretch();
  card->addLayout(providers);
  auto* orLine = auth_theme::label("Or continue with", auth_theme::bodyText2().withWeight(500));
  orLine->setAlignment(Qt::AlignCenter);
  card->addWidget(orLine);

  name_ = auth_theme::field("Your Name", "Enter your name (optional)...", "create-account-name", false, {});
  email_ = auth_theme::field("Email Address", "Enter your email address...", "create-account-email", false,
                             signInEmailValidator);
  password_ = auth_theme::field("Password", "Enter your password...", "create-account-password-1", true,
                                createAccountPasswordValidator);
  confirm_ = auth_theme::field("Confirm Password", "Re-enter your password...", "create-account-password-2", true,
                               [this](const QString& text) { return confirmPasswordValidator(text, password_->text()); });
  for (auto* f : {name_, email_, password_, confirm_}) card->addWidget(f);
  for (auto* f : {email_, password_, confirm_}) {
    connect(f, &VantrelTextField::textChanged, this, [this, f] {
      if (validating_) f->validate();
    });
  }
  connect(confirm_, &VantrelTextField::submitted, this, [this] { createAccount(); });

  auto* row = new QHBoxLayout;
  row->addStretch();
  create_ = auth_theme::primaryButton("Create Account", "create-account-button", 160, 48);
  create_->setOnPressed([this] { createAccount(); });
  row->addWidget(create_);
  card->addSpacing(8);
  card->addLayout(row);

  if (!BuildEnvironment::current().isEnterprise()) {
    auto* strip = new QWidget;
    auto* s = new QHBoxLayout(strip);
    s->setContentsMargins(0, 0, 0, 0);
    s->addWidget(auth_theme::label("Already have an account?", auth_theme::bodyText1()));
    auto* login = auth_theme::linkButton("Login", auth_theme::kSecondary);
    login->setObjectName("go-to-login");
    login->setOnPressed([this] { context_.navigate("/"); });
    s->addWidget(login);
    frame.addCardStrip(strip);
  }
  name_->setFocus();
}

void CreateAccountPage::createAccount() {
  validating_ = true;
  bool ok = true;
  for (auto* f : {email_, password_, confirm_}) ok = f->validate() && ok;
  if (!ok || create_->isLoading()) return;
  vtLogEvent("create_account_attempt");
  hideCurrentSnackBar(this);
  SnackBarOptions loading;
  loading.showLoadingIndicator = true;
  loading.dismissable = false;
  showSnackBar(this, "Creating account...", SnackBarType::neutral, loading);
  create_->setLoading(true);
  QPointer<CreateAccountPage> self(this);
  context_.backend.auth().signUp(
      email_->text().trimmed().toStdString(), password_->text().toStdString(), name_->text().toStdString(),
      [self](const BackendResult<AuthUser>& result) {
        if (!self) return;
        if (!result) {
          self->create_->setLoading(false);
          const auto& error = result.error();
          vtLogEvent("create_account_fail", {{"error", errorCodeName(error.code)}});
          printD(std::string("Failed with error code: ") + errorCodeName(error.code));
          printD(error.message);
          hideCurrentSnackBar(self);
          SnackBarOptions o;
          o.durationMs = 20000;
          showSnackBar(self, QString::fromStdString(error.message), SnackBarType::error, o);
          return;
        }
        vtLogEvent("create_account_success", {{"provider", "email"}});
        self->finishSignUp(100);
      });
}

// Waits (every 100 ms) for the user stream to report the new account, then records the name.
void CreateAccountPage::finishSignUp(int attemptsLeft) {
  if (!context_.userInfo.isSignedIn() && attemptsLeft > 0) {
    QPointer<CreateAccountPage> self(this);
    context_.scheduler.schedule(100, [self, attemptsLeft] {
      if (self) self->finishSignUp(attemptsLeft - 1);
    });
    return;
  }
  UserInfoUpdate update;
  update.name = name_->text().toStdString();
  if (auto referrer = maybeGetReferrer()) {
    vtLogEvent("referral-sign-up");
    update.referrer = *referrer;
  }
  context_.account.updateUserInfo(update, [](const nlohmann::json&) {});
  create_->setLoading(false);
  hideCurrentSnackBar(this);
  context_.navigate("/dashboard");
}

}  // namespace vt
