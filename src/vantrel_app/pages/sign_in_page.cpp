#include "vantrel_app/pages/sign_in_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "backend/calls/debug_print.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/vt_button.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/build_environment.h"
#include "vantrel_app/pages/auth_pages_theme.h"
#include "vantrel_app/pages/forgot_password_page.h"
#include "vantrel_app/pages/provider_buttons.h"
#include "vantrel_app/pages/validators.h"

namespace vt {

SignInPage::SignInPage(AppContext& context, bool navigateToDashboard, QWidget* parent)
    : QWidget(parent), context_(context), navigateToDashboard_(navigateToDashboard) {
  setObjectName("SignInPage");
  AuthPageFrame frame(this, context, 630, true);
  QVBoxLayout* card = frame.card();

  card->addWidget(auth_theme::label("Login", auth_theme::title2().withWeight(700)));
  card->addWidget(auth_theme::label("Sign into your account by entering your information below.", auth_theme::subtitle2()));
  card->addSpacing(8);

  auto* providers = new QHBoxLayout;
  providers->setSpacing(8);
  providers->addStretch();
  for (auto [name, glyph] : {std::pair<QString, char32_t>{"Google", 0xf1a0}, {"GitHub", 0xf09b}}) {
    auto* b = providerSignInButton(name, glyph);
    const QString provider = name;
    b->setOnPressed([this, provider] { signInWithProvider(provider); });
    providers->addWidget(b);
  }
  providers->addStretch();
  card->addLayout(providers);
  auto* orLine = auth_theme::label("Or continue with", auth_theme::bodyText2());
  orLine->setAlignment(Qt::AlignCenter);
  card->addWidget(orLine);

  email_ = auth_theme::field("Email Address", "Enter your email address...", "email-field", false, signInEmailValidator);
  password_ = auth_theme::field("Password", "Enter your password...", "password-field", true, signInPasswordValidator);
  card->addWidget(email_);
  card->addSpacing(4);
  card->addWidget(password_);
  for (auto* f : {email_, password_}) {
    connect(f, &VantrelTextField::textChanged, this, [this, f] {
      if (validating_) f->validate();
    });
  }
  connect(password_, &VantrelTextField::submitted, this, [this] { signInWithEmail(); });

  auto* buttons = new QHBoxLayout;
  auto* forgot = new VtButtonWidget("Forgot Password?", [](const ThemeTokens& t) {
    VtButtonOptions o = largeSecondary(t);
    o.color = auth_theme::kPanelBackground;
    o.elevation = 0;
    o.width = 160;
    o.height = 48;
    TextStyle ts = auth_theme::bodyText1();
    ts.weight = 500;
    o.textStyle = ts;
    return o;
  });
  forgot->setObjectName("forgot-password");
  forgot->setOnPressed([this] {
    vtLogEvent("tap-forgot-password");
    context_.pushPage(new ForgotPasswordPage(context_));
  });
  login_ = auth_theme::primaryButton("Login", "sign-in", 140, 48);
  login_->setOnPressed([this] { signInWithEmail(); });
  buttons->addWidget(forgot);
  buttons->addStretch();
  buttons->addWidget(login_);
  card->addSpacing(8);
  card->addLayout(buttons);

  if (!BuildEnvironment::current().isEnterprise()) {
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(auth_theme::label("Don't have an account?", auth_theme::bodyText1()));
    auto* create = auth_theme::linkButton("Create Account", auth_theme::kSecondary);
    create->setObjectName("go-to-create-account");
    create->setOnPressed([this] { context_.navigate("/create-account?"); });
    row->addWidget(create);
    frame.addCardStrip(strip);
  }
  email_->setFocus();
}

void SignInPage::validateAll() {
  validating_ = true;
  const bool a = email_->validate();
  const bool b = password_->validate();
  Q_UNUSED(a);
  Q_UNUSED(b);
}

void SignInPage::signInWithEmail() {
  validating_ = true;
  const bool emailOk = email_->validate();
  const bool passwordOk = password_->validate();
  if (!emailOk || !passwordOk) return;
  if (login_->isLoading()) return;
  vtLogEvent("sign_in_attempt");
  SnackBarOptions loading;
  loading.showLoadingIndicator = true;
  loading.dismissable = false;
  showSnackBar(this, "Signing in...", SnackBarType::neutral, loading);
  login_->setLoading(true);
  QPointer<SignInPage> self(this);
  const bool navigate = navigateToDashboard_;
  AppContext* context = &context_;
  context_.backend.auth().signIn(
      email_->text().trimmed().toStdString(), password_->text().toStdString(),
      [self, navigate, context](const BackendResult<AuthUser>& result) {
        if (self) self->login_->setLoading(false);
        if (result) {
          vtLogEvent("sign_in_success");
          if (navigate) {
            if (self) hideCurrentSnackBar(self);
            context->navigate("/dashboard");
          }
          return;
        }
        const auto& error = result.error();
        vtLogEvent("sign_in_fail", {{"code", errorCodeName(error.code)}, {"message", error.message}});
        printD(std::string("Failed with error code: ") + errorCodeName(error.code));
        printD(error.message);
        if (!self) return;
        SnackBarOptions o;
        o.durationMs = 20000;
        showSnackBar(self, "Incorrect email or password. Please double check and try again.", SnackBarType::error, o);
      });
}

void SignInPage::signInWithProvider(const QString& provider) {
  vtLogEvent(provider.toLower().toStdString() + "_sign_in_exception", {{"code", "not-available-offline"}});
  hideCurrentSnackBar(this);
  showSnackBar(this, providerNotAvailableOfflineText(provider), SnackBarType::error);
}

}  // namespace vt
