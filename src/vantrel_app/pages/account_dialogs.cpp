#include "vantrel_app/pages/account_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "backend/calls/debug_print.h"
#include "ui/icons/icon_fonts.h"
#include "ui/theme/text_styles.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/vt_button.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/pages/auth_pages_theme.h"
#include "vantrel_app/pages/validators.h"

namespace vt {
namespace {

struct ProviderBlock {
  const char* id;
  const char* button;
  const char* name;
  char32_t brandGlyph;
  const char* canceledEvent;
  const char* differentUserEvent;
};

// The provider blocks after the password, in the order they are shown.
constexpr ProviderBlock kProviders[] = {
    {"google.com", "Confirm with Google", "google", 0xf1a0, "canceled-google-delete-account", "confirmed-google-different-user"},
    {"microsoft.com", "Confirm with Microsoft", "microsoft", 0xf3ca, "canceled-microsoft-delete-account",
     "confirmed-microsoft-different-user"},
    {"apple.com", "Confirm with Apple", "apple", 0xf179, "canceled-apple-delete-account", "confirmed-apple-different-user"},
    {"github.com", "Confirm with Github", "github", 0xf09b, "canceled-github-delete-account", "confirmed-github-different-user"},
};

// A text button of the dialogs' action row.
VtButtonWidget* actionButton(const QString& text, std::function<QColor(const ThemeTokens&)> color,
                             std::function<QColor(const ThemeTokens&)> disabled) {
  return new VtButtonWidget(text, [color, disabled](const ThemeTokens& t) {
    VtButtonOptions o = smallText(t);
    TextStyle ts = auth_theme::bodyText1();
    ts.color = color(t);
    ts.weight = 500;
    o.textStyle = ts;
    o.disabledTextColor = disabled(t);
    o.disabledColor = Qt::transparent;
    return o;
  });
}

constexpr int kDeleteDialogWidth = 420;

}  // namespace

DeleteUserDialog::DeleteUserDialog(AppContext& context, std::set<std::string> providerIds, ProviderSignIn providerSignIn,
                                   QWidget* parent)
    : QWidget(parent), context_(context), providerSignIn_(std::move(providerSignIn)) {
  setObjectName("DeleteUserDialog");
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(14);
  TextStyle titleStyle = auth_theme::bodyText1();
  titleStyle.weight = 500;
  QLabel* title = auth_theme::label("Are you sure you want to delete your account forever?\n\nAll projects you own will be "
                                    "permanently deleted. If they have\ncollaborators, they will no longer be able to "
                                    "access your projects.",
                                    titleStyle);
  // The wrapped title keeps its full height inside the fixed-width dialog.
  title->setMinimumHeight(title->heightForWidth(kDeleteDialogWidth - 40));
  l->addWidget(title);
  if (providerIds.count("password")) {
    l->addWidget(auth_theme::label("Please confirm your password:", auth_theme::bodyText1()));
    password_ = auth_theme::field("Password", "", "delete-account-password", true, {});
    connect(password_, &VantrelTextField::textChanged, this, [this] { refresh(); });
    l->addWidget(password_);
    if (providerIds.size() > 1) l->addWidget(auth_theme::label("OR", auth_theme::bodyText1()), 0, Qt::AlignHCenter);
  }
  for (const auto& p : kProviders) {
    if (!providerIds.count(p.id)) continue;
    auto* b = new VtButtonWidget(p.button, preset(largeHollow, {.borderRadius = Radii::all(25), .height = 44, .width = 250}));
    b->setObjectName(QString("confirm-%1").arg(p.name));
    b->setIcon(fontAwesomeIcon(p.brandGlyph, IconFont::FontAwesomeBrands));
    const std::string id = p.id;
    b->setOnPressed([this, id] { confirmWithProvider(id); });
    l->addWidget(b, 0, Qt::AlignHCenter);
  }
  auto* actions = new QHBoxLayout;
  actions->addStretch();
  cancel_ = actionButton("Cancel", [](const ThemeTokens& t) { return t.secondaryText; },
                         [](const ThemeTokens& t) { return t.panelGrey; });
  cancel_->setObjectName("delete-account-cancel");
  cancel_->setOnPressed([this] {
    vtLogEvent("cancel-delete-account");
    answer(false);
  });
  delete_ = actionButton("Delete Account", [](const ThemeTokens& t) { return t.messageRed; },
                         [](const ThemeTokens& t) { return t.panelGrey; });
  delete_->setObjectName("delete-account-confirm");
  delete_->setOnPressed([this] { pressDelete(); });
  actions->addWidget(cancel_);
  actions->addWidget(delete_);
  l->addLayout(actions);
  refresh();
}

DialogOverlay* DeleteUserDialog::show(QWidget* window, AppContext& context, std::function<void(bool)> onAnswer,
                                      std::set<std::string> providerIds, ProviderSignIn providerSignIn) {
  VantrelDialog::Options o;
  o.width = kDeleteDialogWidth;
  o.borderRadius = 12;
  auto* dialog = new VantrelDialog(o);
  auto* content = new DeleteUserDialog(context, std::move(providerIds), std::move(providerSignIn));
  dialog->setChild(content);
  auto* overlay = DialogOverlay::show(window, dialog, true, std::move(onAnswer));
  content->overlay_ = overlay;
  return overlay;
}

void DeleteUserDialog::refresh() {
  delete_->setEnabled(confirmed_ || (password_ && !password_->text().isEmpty()));
}

void DeleteUserDialog::answer(bool yes) {
  if (overlay_) overlay_->close(yes);
}

void DeleteUserDialog::signIn(std::function<void(bool)> done) {
  QPointer<DeleteUserDialog> self(this);
  context_.backend.auth().reauthenticate(
      context_.userInfo.currentUserEmail(), password_->text().toStdString(), [self, done](const BackendStatus& s) {
        if (!self) return;
        if (!s) {
          hideCurrentSnackBar(self);
          showSnackBar(self, QString::fromStdString(s.error().message), SnackBarType::error);
        }
        done(s.ok());
      });
}

void DeleteUserDialog::pressDelete() {
  if (!delete_->isEnabled()) return;
  vtLogEvent("deleting-user-account");
  if (password_ && !password_->text().isEmpty()) {
    QPointer<DeleteUserDialog> self(this);
    signIn([self](bool ok) {
      if (ok && self) self->answer(true);
    });
    return;
  }
  answer(true);
}

void DeleteUserDialog::confirmWithProvider(const std::string& providerId) {
  const ProviderBlock* block = nullptr;
  for (const auto& p : kProviders)
    if (providerId == p.id) block = &p;
  if (!block) return;
  const std::string noted = context_.userInfo.currentUserEmail();
  QPointer<DeleteUserDialog> self(this);
  auto onUser = [self, block, noted](std::optional<std::string> email) {
    if (!self) return;
    if (!email) {
      vtLogEvent(block->canceledEvent);
      if (self->context_.navigate) self->context_.navigate("/");
      return;
    }
    if (*email == noted) {
      showSnackBar(self, "Successfully confirmed identity.", SnackBarType::success);
      self->confirmed_ = true;
      self->refresh();
      return;
    }
    vtLogEvent(block->differentUserEvent);
    if (self->context_.navigate) self->context_.navigate("/");
  };
  if (providerSignIn_) providerSignIn_(providerId, onUser);
  else onUser(std::nullopt);
}

UpdateUserEmailDialog::UpdateUserEmailDialog(AppContext& context, const QString& currentEmail, QWidget* parent)
    : QWidget(parent), context_(context) {
  setObjectName("UpdateUserEmailDialog");
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(14);
  TextStyle titleStyle = auth_theme::title2();
  titleStyle.size = 24;
  titleStyle.weight = 700;
  l->addWidget(auth_theme::label("Update Email", titleStyle));
  l->addWidget(auth_theme::label("Update your account email below, this will update your authentication and subscription email "
                     "identifier.",
                     auth_theme::bodyText2()));
  current_ = auth_theme::field("Current Email", "Enter your current email...", "update-email-current", false, {});
  current_->setText(currentEmail);
  if (current_->lineEdit()) current_->lineEdit()->setReadOnly(true);
  newEmail_ = auth_theme::field("New Email", "Enter your new email...", "update-email-new", false, [this](const QString& text) {
    return newEmailValidator(text, current_->text());
  });
  password_ = auth_theme::field("Confirm Password", "Enter your password...", "update-email-password", true,
                    signInPasswordValidator);
  l->addWidget(current_);
  l->addWidget(newEmail_);
  l->addWidget(password_);
  for (auto* f : {newEmail_, password_}) {
    connect(f, &VantrelTextField::textChanged, this, [this, f] {
      if (validating_) f->validate();
    });
  }
  connect(newEmail_, &VantrelTextField::submitted, this, [this] { password_->editor()->setFocus(); });
  connect(password_, &VantrelTextField::submitted, this, [this] { confirm(); });

  auto* actions = new QHBoxLayout;
  actions->addStretch();
  auto* cancel = actionButton("Cancel", [](const ThemeTokens& t) { return t.secondaryText; },
                              [](const ThemeTokens& t) { return t.panelGrey; });
  cancel->setObjectName("update-email-cancel");
  cancel->setOnPressed([this] {
    vtLogEvent("cancel-update-email");
    if (overlay_) overlay_->close(false);
  });
  confirm_ = auth_theme::primaryButton("Confirm & Log Out", "update-email-confirm", 160, 44);
  confirm_->setOnPressed([this] { confirm(); });
  actions->addWidget(cancel);
  actions->addWidget(confirm_);
  l->addLayout(actions);
}

DialogOverlay* UpdateUserEmailDialog::show(QWidget* window, AppContext& context, const QString& currentEmail) {
  VantrelDialog::Options o;
  o.width = 440;
  auto* dialog = new VantrelDialog(o);
  auto* content = new UpdateUserEmailDialog(context, currentEmail);
  dialog->setChild(content);
  auto* overlay = DialogOverlay::show(window, dialog, true);
  content->overlay_ = overlay;
  content->newEmail_->editor()->setFocus();
  return overlay;
}

bool UpdateUserEmailDialog::validateForm() {
  const bool emailOk = newEmail_->validate();
  const bool passwordOk = password_->validate();
  return emailOk && passwordOk;
}

void UpdateUserEmailDialog::confirm() {
  validating_ = true;
  if (!validateForm()) return;
  confirm_->setLoading(true);
  const std::string current = current_->text().trimmed().toStdString();
  const std::string newEmail = newEmail_->text().toStdString();
  QPointer<UpdateUserEmailDialog> self(this);
  auto fail = [self](const QString& message) {
    if (!self) return;
    self->confirm_->setLoading(std::nullopt);
    hideCurrentSnackBar(self);
    showSnackBar(self, message, SnackBarType::error, SnackBarOptions{.durationMs = 10000});
  };
  context_.backend.auth().reauthenticate(current, password_->text().toStdString(), [self, fail, newEmail](
                                                                                        const BackendStatus& s) {
    if (!self) return;
    if (!s) {
      const std::string& message = s.error().message;
      vtLogEvent("user_change_email_verification_fail",
                 {{"code", std::string(errorCodeName(s.error().code))}, {"message", message}});
      printD(std::string("Failed with error code: ") + errorCodeName(s.error().code));
      printD(message);
      fail("Error: " + QString::fromStdString(message));
      return;
    }
    self->context_.backend.auth().changeEmail(newEmail, [self, fail](const BackendStatus& changed) {
      if (!self) return;
      if (!changed) {
        const std::string& m = changed.error().message;
        fail(m.empty() ? QString("We encountered an issue with verifying the new email.") : QString::fromStdString(m));
        return;
      }
      // The user document follows the sign-in address.
      self->context_.calls.cloudCall("updateUserEmail", nlohmann::json::object(), [self](const nlohmann::json&) {
        if (!self) return;
        AppContext& context = self->context_;
        QWidget* window = self->window();
        showSnackBar(window, "Your email has been changed. Please sign in with your new email.",
                     SnackBarType::neutral, SnackBarOptions{.durationMs = 20000});
        if (self->overlay_) self->overlay_->close(false);
        context.session.signOut();
        if (context.navigate) context.navigate("/");
        vtLogEvent("change_email_and_sign_out");
      });
    });
  });
}

}  // namespace vt
