#include "vantrel_app/pages/account_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "ui/theme/text_styles.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/progress_indicators.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/vt_button.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/build_environment.h"
#include "vantrel_app/pages/account_dialogs.h"
#include "vantrel_app/pages/validators.h"

namespace vt {
namespace {

QLabel* text(const QString& s, const TextStyle& style) {
  auto* l = new QLabel(s);
  l->setFont(style.font());
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, style.color);
  l->setPalette(p);
  l->setWordWrap(true);
  return l;
}

class Card : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme().lineColor, 1));
    p.setBrush(theme().secondaryBackground);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

VantrelIconButton* circleButton(const QString& icon, const QString& tip) {
  auto* b = new VantrelIconButton(roundedIcon(icon), VantrelIconButton::Style{.borderRadius = Radii::all(16),
                                                                            .padding = 6,
                                                                            .iconSize = 18});
  b->setToolTip(tip);
  return b;
}

}  // namespace

ApiTokenWidget::ApiTokenWidget(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
  setObjectName("ApiTokenWidget");
  setMaximumWidth(455);
  setMinimumHeight(200);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(20, 16, 20, 16);
  auto* header = new QHBoxLayout;
  header->addWidget(text("API Token", title3(theme())));
  auto* info = new QLabel;
  info->setPixmap(iconPixmap(roundedIcon("info"), theme().secondaryText, 18, devicePixelRatioF()));
  info->setToolTip("Use the API token to export code from Vantrel\nusing the CLI.");
  header->addWidget(info);
  header->addStretch();
  auto* eye = circleButton("visibility", "Show or hide the token");
  eye->setObjectName("api-token-eye");
  eye->setOnPressed([this] {
    hidden_ = !hidden_;
    showState();
  });
  auto* copy = circleButton("content_copy", "Copy");
  copy->setObjectName("api-token-copy");
  copy->setOnPressed([this] {
    if (!token_) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(*token_));
    showSnackBar(this, "Copied to clipboard!", SnackBarType::success);
  });
  eye_ = eye;
  copy_ = copy;
  header->addWidget(eye);
  header->addWidget(copy);
  l->addLayout(header);

  body_ = new QStackedLayout;
  // 0: loading
  auto* loading = new QWidget;
  auto* ll = new QVBoxLayout(loading);
  ll->addWidget(new VtProgressIndicator, 0, Qt::AlignCenter);
  body_->addWidget(loading);
  // 1: token
  auto* tokenPage = new QWidget;
  auto* tl = new QVBoxLayout(tokenPage);
  tokenLabel_ = text("", bodyText1(theme()));
  tokenLabel_->setObjectName("api-token-text");
  tokenLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  tl->addWidget(tokenLabel_);
  auto* revoke = new VtButtonWidget("Revoke Token", [](const ThemeTokens& t) {
    VtButtonOptions o = mediumPrimary(t);
    o.color = t.messageRed;
    return o;
  });
  revoke->setObjectName("revoke-token");
  revoke->setOnPressed([this] {
    showConfirmDialog(this, "Are you sure you want to revoke the API token?",
                      ConfirmDialogOptions{.barrierDismissible = true, .cancelButton = QString("Cancel"),
                                           .confirmButton = "Revoke"},
                      [self = QPointer<ApiTokenWidget>(this)](bool yes) {
                        if (yes && self) self->revokeTokens();
                      });
  });
  tl->addWidget(revoke, 0, Qt::AlignLeft);
  tl->addStretch();
  body_->addWidget(tokenPage);
  // 2: none
  auto* none = new QWidget;
  auto* nl = new QVBoxLayout(none);
  auto* create = new VtButtonWidget("Create Token", preset(mediumPrimary, {.height = 44, .width = 130}));
  create->setObjectName("create-token");
  create->setOnPressed([this] { createToken(); });
  nl->addWidget(create, 0, Qt::AlignLeft);
  nl->addStretch();
  body_->addWidget(none);
  l->addLayout(body_);
  reload();
}

void ApiTokenWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(theme().lineColor, 1));
  p.setBrush(theme().secondaryBackground);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void ApiTokenWidget::reload() {
  auto ref = context_.calls.currentUserReference();
  if (!ref) return;
  QPointer<ApiTokenWidget> self(this);
  context_.account.apiTokens(*ref, [self](std::vector<ApiTokenRecord> tokens) {
    if (!self) return;
    self->loaded_ = true;
    if (tokens.empty()) {
      self->tokenId_.reset();
      self->tokenHint_.reset();
      self->token_.reset();
    } else {
      self->tokenId_ = tokens.front().id();
      self->tokenHint_ = tokens.front().tokenHint();
    }
    self->showState();
  });
}

QString ApiTokenWidget::shownText() const {
  if (!tokenId_) return {};
  if (token_) return hidden_ ? QString(int(token_->size()), '*') : QString::fromStdString(*token_);
  return QString("****************") + QString::fromStdString(tokenHint_.value_or(""));
}

void ApiTokenWidget::showState() {
  if (!loaded_) {
    body_->setCurrentIndex(0);
    return;
  }
  eye_->setVisible(token_.has_value());
  copy_->setVisible(token_.has_value());
  if (tokenId_) {
    QString shown = shownText();
    if (!token_) shown += "\n\nThe token is shown only once, when it is created. Revoke it and create a new one if you lost it.";
    tokenLabel_->setText(shown);
    body_->setCurrentIndex(1);
  } else {
    body_->setCurrentIndex(2);
  }
}

void ApiTokenWidget::createToken() {
  if (creating_) return;
  creating_ = true;
  vtLogEvent("create_api_token");
  QPointer<ApiTokenWidget> self(this);
  context_.account.createApiToken([self](std::optional<std::string> token) {
    if (!self) return;
    self->creating_ = false;
    self->token_ = token;
    self->hidden_ = true;
    if (!token) showSnackBar(self, "Could not create an API token.", SnackBarType::error);
    self->reload();
  });
}

void ApiTokenWidget::revokeTokens() {
  vtLogEvent("revoke_api_token");
  auto ref = context_.calls.currentUserReference();
  if (!ref) return;
  QPointer<ApiTokenWidget> self(this);
  AccountOperations* ops = &context_.account;
  ops->apiTokens(*ref, [self, ops](std::vector<ApiTokenRecord> tokens) {
    auto remaining = std::make_shared<size_t>(tokens.size());
    if (tokens.empty() && self) self->reload();
    for (const auto& t : tokens) {
      ops->deleteApiToken(t.id(), [self, remaining](bool) {
        if (--*remaining == 0 && self) {
          self->token_.reset();
          self->reload();
        }
      });
    }
  });
}

AccountPage::AccountPage(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
  setObjectName("AccountPage");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  outer->addWidget(scroll);
  auto* content = new QWidget;
  scroll->setWidget(content);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(32, 32, 32, 20);
  column->setSpacing(20);
  column->addWidget(text("My Account", title1(theme())));
  column->addWidget(text("Manage your account here.", bodyText2(theme())));

  auto* profile = new Card;
  profile->setMaximumWidth(930);
  auto* pl = new QVBoxLayout(profile);
  pl->setContentsMargins(24, 20, 24, 20);
  pl->setSpacing(14);
  pl->addWidget(text("Profile Information", title3(theme())));

  const auto& record = context.userInfo.vtUser();
  storedName_ = record ? record->name() : "";
  VantrelTextField::Options eo;
  eo.labelText = "Email Address";
  eo.readOnly = true;
  eo.maxLines = 1;
  eo.autofocus = false;
  email_ = new VantrelTextField(eo);
  email_->setObjectName("account-email");
  email_->setText(QString::fromStdString(context.userInfo.currentUserEmail()));
  auto* emailRow = new QHBoxLayout;
  emailRow->addWidget(email_, 1);
  auto* reset = new VtButtonWidget("Reset Password", preset(mediumHollow));
  reset->setObjectName("account-reset-password");
  reset->setOnPressed([this] {
    showConfirmDialog(this, "Are you sure you want to reset your password?",
                      ConfirmDialogOptions{.barrierDismissible = true, .cancelButton = QString("Cancel"),
                                           .confirmButton = "Reset"},
                      [self = QPointer<AccountPage>(this)](bool yes) {
                        vtLogEvent("reset_password", {{"confirm", yes}});
                        if (!yes || !self) return;
                        self->context_.account.sendResetPasswordEmail(
                            self->context_.userInfo.currentUserEmail(), self->storedName_, [self](bool ok) {
                              if (!self) return;
                              if (ok) showSnackBar(self, "Password reset email sent!", SnackBarType::success);
                              else showSnackBar(self, "Error sending password reset email.", SnackBarType::error);
                            });
                      });
  });
  emailRow->addWidget(reset);
  auto* updateEmail = new VtButtonWidget("Update Email", preset(mediumHollow));
  updateEmail->setObjectName("account-update-email");
  updateEmail->setOnPressed([this] { this->updateEmail(); });
  emailRow->addWidget(updateEmail);
  const bool enterprise = BuildEnvironment::current().isEnterprise();
  updateEmail->setVisible(!enterprise);
  pl->addLayout(emailRow);

  VantrelTextField::Options no;
  no.labelText = "Your Name";
  no.maxLines = 1;
  no.autofocus = false;
  no.validator = accountNameValidator;
  no.autovalidateMode = AutovalidateMode::onUserInteraction;
  name_ = new VantrelTextField(no);
  name_->setObjectName("account-name");
  name_->setText(QString::fromStdString(storedName_));
  connect(name_, &VantrelTextField::textChanged, this, [this] { refreshChanged(); });
  pl->addWidget(name_);
  save_ = new VtButtonWidget("Save Changes", preset(mediumPrimary));
  save_->setObjectName("account-save");
  save_->setOnPressed([this] { saveChanges(); });
  pl->addWidget(save_, 0, Qt::AlignRight);
  column->addWidget(profile);

  auto* deleteCard = new Card;
  deleteCard->setObjectName("delete-account-card");
  deleteCard->setMaximumWidth(455);
  deleteCard->setFixedHeight(240);
  auto* dl = new QVBoxLayout(deleteCard);
  dl->setContentsMargins(20, 16, 20, 16);
  dl->addWidget(text("Delete Account", title3(theme())));
  dl->addWidget(text("This action can't be undone. All of your projects and apps will be deleted, and we cannot "
                     "recover your account.",
                     bodyText2(theme())));
  dl->addStretch();
  auto* deleteButton = new VtButtonWidget("Delete Account", [](const ThemeTokens& t) {
    VtButtonOptions o = mediumPrimary(t);
    o.color = t.messageRed;
    return o;
  });
  deleteButton->setObjectName("account-delete");
  deleteButton->setOnPressed([this] { deleteAccount(); });
  dl->addWidget(deleteButton, 0, Qt::AlignLeft);

  auto* sections = new QHBoxLayout;
  sections->setSpacing(20);
  sections->addWidget(deleteCard, 1, Qt::AlignTop);
  auto* tokens = new ApiTokenWidget(context);
  tokens->setFixedHeight(240);
  sections->addWidget(tokens, 1, Qt::AlignTop);
  sections->addStretch();
  deleteCard->setVisible(!enterprise);
  tokens->setVisible(!enterprise);
  column->addLayout(sections);
  column->addStretch();
  refreshChanged();

  // The record may arrive after the page opens.
  connect(&context.userInfo, &VantrelUserInfo::changed, this, [this] {
    const auto& r = context_.userInfo.vtUser();
    const std::string stored = r ? r->name() : "";
    if (stored == storedName_) return;
    const bool untouched = name_->text().toStdString() == storedName_;
    storedName_ = stored;
    if (untouched) name_->setText(QString::fromStdString(stored));
    refreshChanged();
  });
}

void AccountPage::refreshChanged() { save_->setEnabled(name_->text().toStdString() != storedName_); }

void AccountPage::saveChanges() {
  if (!name_->validate()) return;
  const std::string name = name_->text().toStdString();
  if (name == storedName_) return;
  auto ref = context_.calls.currentUserReference();
  if (!ref) return;
  QPointer<AccountPage> self(this);
  context_.backend.documents().update(*ref, {{"display_name", name}}, [self, name](const BackendStatus& s) {
    if (!self) return;
    if (!s) {
      showSnackBar(self, QString::fromStdString(s.error().message), SnackBarType::error);
      return;
    }
    self->storedName_ = name;
    self->refreshChanged();
    showSnackBar(self, "Saved!", SnackBarType::success);
    self->context_.session.initCurrentUser();
  });
}

void AccountPage::deleteAccount() {
  vtLogEvent("tapped-delete-account");
  QPointer<AccountPage> self(this);
  DeleteUserDialog::show(window(), context_, [self](bool confirmed) {
    if (!confirmed || !self) return;
    showConfirmDialog(
        self->window(),
        "Deleting your account is permanent. We will not be able to recover your projects in Vantrel. Are you sure "
        "you want to continue?",
        ConfirmDialogOptions{.requiredTextInputToConfirm = "delete"}, [self](bool yes) {
          if (!yes || !self) return;
          vtLogEvent("deleting-user-account");
          self->context_.backend.auth().deleteUser([self](const BackendStatus& s) {
            if (!self) return;
            if (!s) {
              showSnackBar(self, "Could not delete the account: " + QString::fromStdString(s.error().message),
                           SnackBarType::error);
              return;
            }
            self->context_.userInfo.setUser(std::nullopt);
            if (self->context_.navigate) self->context_.navigate("/");
          });
        });
  });
}

void AccountPage::updateEmail() {
  vtLogEvent("tapped-update-email");
  UpdateUserEmailDialog::show(window(), context_, QString::fromStdString(context_.userInfo.currentUserEmail()));
}

}  // namespace vt
