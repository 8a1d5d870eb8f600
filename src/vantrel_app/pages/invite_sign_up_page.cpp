#include "vantrel_app/pages/invite_sign_up_page.h"

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "backend/calls/debug_print.h"
#include "ui/theme/text_styles.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/progress_indicators.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/vt_button.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/build_environment.h"

namespace vt {
namespace {
QLabel* styled(const QString& text, const TextStyle& style) {
  auto* l = new QLabel(text);
  l->setFont(style.font());
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, style.color);
  l->setPalette(p);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  return l;
}
}  // namespace

InviteSignUpPage::InviteSignUpPage(AppContext& context, const QString& route, QWidget* parent)
    : QWidget(parent), context_(context) {
  setObjectName("InviteSignUpPage");
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, theme().panelColor);
  setPalette(pal);
  stack_ = new QStackedLayout(this);
  auto* loading = new QWidget;
  auto* ll = new QVBoxLayout(loading);
  ll->addWidget(new VtProgressIndicator, 0, Qt::AlignCenter);
  stack_->addWidget(loading);
  stack_->addWidget(styled(QString("Invalid invitation token.\n\nPlease check your email, or contact us at %1.")
                               .arg(QString::fromStdString(BuildEnvironment::current().supportEmail())),
                           subtitle1(theme())));
  auto* form = new QWidget;
  auto* fl = new QVBoxLayout(form);
  fl->addStretch();
  auto* column = new QWidget;
  column->setFixedWidth(250);
  auto* cl = new QVBoxLayout(column);
  cl->setContentsMargins(0, 0, 0, 0);
  cl->setSpacing(12);
  cl->addWidget(styled("Vantrel", title1(theme()).withWeight(700)));
  emailLabel_ = styled("", bodyText1(theme()));
  emailLabel_->setObjectName("invite-email");
  cl->addWidget(emailLabel_);
  VantrelTextField::Options o;
  o.hintText = "Set password";
  o.obscureText = true;
  o.autocorrect = false;
  o.autofocus = false;
  o.maxLines = 1;
  password_ = new VantrelTextField(o);
  password_->setObjectName("invite-password");
  connect(password_, &VantrelTextField::submitted, this, [this] { signup(); });
  cl->addWidget(password_);
  create_ = new VtButtonWidget("Create Account", preset(largePrimary, {.height = 40, .width = 250}));
  create_->setObjectName("invite-create-account");
  create_->setOnPressed([this] { signup(); });
  cl->addWidget(create_);
  error_ = styled("", bodyText1(theme()).withColor(theme().messageRed));
  error_->setFixedHeight(40);
  cl->addWidget(error_);
  fl->addWidget(column, 0, Qt::AlignHCenter);
  fl->addStretch();
  stack_->addWidget(form);

  const int q = route.indexOf('?');
  if (q < 0) return;  // no query: the page keeps its loading indicator
  const QString query = route.mid(q + 1).section('?', 0, 0);
  token_ = QUrlQuery(query).queryItemValue("token", QUrl::FullyDecoded);
  vtLogEvent("invite-sign-up-load", {{"invite_token", token_->toStdString()}});
  QTimer::singleShot(0, this, [this] { lookUpEmail(); });
}

QString InviteSignUpPage::errorMessage() const { return error_->text(); }

void InviteSignUpPage::lookUpEmail() {
  if (context_.calls.isCurrentlyLoggedIn()) {
    context_.navigate("/");
    return;
  }
  QPointer<InviteSignUpPage> self(this);
  context_.account.getEmailAddressFromInviteToken(token_.value_or("").toStdString(),
                                                  [self](std::optional<std::string> email) {
                                                    if (!self) return;
                                                    self->fetching_ = false;
                                                    if (!email) {
                                                      // The token itself is a secret: the notice leaves it out.
                                                      self->context_.calls.notifySlack("invalid invitation token");
                                                      self->stack_->setCurrentIndex(1);
                                                      return;
                                                    }
                                                    self->email_ = QString::fromStdString(*email);
                                                    self->emailLabel_->setText(*self->email_);
                                                    self->stack_->setCurrentIndex(2);
                                                    self->password_->setFocus();
                                                  });
}

void InviteSignUpPage::signup() {
  if (loading_ || !email_) return;
  const std::string token = token_.value_or("").toStdString();
  vtLogEvent("invite-sign-up", {{"invite_token", token}});
  loading_ = true;
  create_->setLoading(true);
  error_->clear();
  QPointer<InviteSignUpPage> self(this);
  context_.backend.auth().signUp(
      email_->toStdString(), password_->text().toStdString(), "", [self, token](const Result<AuthUser>& r) {
        if (!self) return;
        self->loading_ = false;
        self->create_->setLoading(false);
        if (r) {
          AppContext& context = self->context_;
          context.navigate("/");
          vtLogEvent("invite-sign-up-success", {{"invite_token", token}});
          return;
        }
        if (r.error().code == ErrorCode::AlreadyExists) {
          showSnackBar(self, "Account already created, redirecting to sign in page...", SnackBarType::warning);
          self->context_.scheduler.schedule(1000, [self] {
            if (self) self->context_.navigate("/");
          });
          return;
        }
        vtLogEvent("invite-sign-up-failed", {{"error", r.error().message}, {"invite_token", token}});
        printD(std::string("Failed with error code: ") + errorCodeName(r.error().code));
        printD(r.error().message);
        self->error_->setText(QString::fromStdString(r.error().message));
      });
}

}  // namespace vt
