#include "vantrel_app/pages/invite_user_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "backend/calls/debug_print.h"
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

InviteProject InviteProject::fromDocument(const std::string& path, const ValueMap& fields) {
  InviteProject p;
  p.path = path;
  if (auto owner = fields.find("user"); owner != fields.end() && owner->second.type() == ValueType::Reference) {
    p.ownerPath = owner->second.asReference().path;
  }
  if (auto members = fields.find("other_members"); members != fields.end() && members->second.isMap()) {
    for (const auto& [uid, entry] : members->second.asMap()) p.memberUids.insert(uid);
  }
  if (auto invited = fields.find("invited_users"); invited != fields.end() && invited->second.isArray()) {
    for (const auto& v : invited->second.asArray())
      if (v.isString()) p.invitedUsers.push_back(v.asString());
  }
  return p;
}

QDateTime verifiedEmailInviteCutoff() { return QDateTime(QDate(2024, 2, 1), QTime(0, 0), Qt::LocalTime); }

bool inviteNeedsEmailVerification(const std::optional<QDateTime>& accountCreated, bool emailVerified) {
  const bool newer = !accountCreated || *accountCreated > verifiedEmailInviteCutoff();
  return newer && !emailVerified;
}

InviteUserDialog::InviteUserDialog(AppContext& context, InviteProject project, QWidget* parent)
    : QWidget(parent), context_(context), project_(std::move(project)), membership_(context.calls) {
  setObjectName("InviteUserDialog");
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(14);
  l->addWidget(auth_theme::label("Invite User", auth_theme::title2()));
  l->addWidget(auth_theme::label("If the user is not already on Vantrel, we will send them an invite email.", auth_theme::bodyText2()));
  field_ = auth_theme::field("", "Enter email address...", "invite-email", false, [](const QString& text) -> std::optional<QString> {
    if (isValidEmail(text)) return std::nullopt;
    vtLogEvent("invite-user-to-project-bad-email");
    return QString("Invalid email address");
  });
  connect(field_, &VantrelTextField::textChanged, this, [this] {
    if (validating_) field_->validate();
    refresh();
  });
  connect(field_, &VantrelTextField::submitted, this, [this] { submit(); });
  l->addWidget(field_);

  auto* actions = new QHBoxLayout;
  actions->addStretch();
  cancel_ = new VtButtonWidget("Cancel", preset(mediumHollow));
  cancel_->setObjectName("invite-cancel");
  cancel_->setOnPressed([this] {
    vtLogEvent("cancel_add_user_to_project");
    finish(std::nullopt);
  });
  invite_ = auth_theme::primaryButton("Invite", "invite-submit", 100, 40);
  invite_->setOnPressed([this] { submit(); });
  actions->addWidget(cancel_);
  actions->addWidget(invite_);
  l->addLayout(actions);
  refresh();
}

DialogOverlay* InviteUserDialog::show(QWidget* window, AppContext& context, InviteProject project) {
  VantrelDialog::Options o;
  o.width = 500;
  auto* dialog = new VantrelDialog(o);
  auto* content = new InviteUserDialog(context, std::move(project));
  dialog->setChild(content);
  QPointer<QWidget> host(window);
  auto result = content->result_;
  auto* overlay = DialogOverlay::show(window, dialog, false, [host, result](bool) {
    if (*result && host) showSnackBar(host, **result, SnackBarType::error);
  });
  content->overlay_ = overlay;
  content->field_->editor()->setFocus();
  return overlay;
}

void InviteUserDialog::refresh() {
  invite_->setEnabled(!loading_ && !field_->text().isEmpty());
  cancel_->setEnabled(!loading_);
  if (field_->lineEdit()) field_->lineEdit()->setReadOnly(loading_);
}

void InviteUserDialog::setLoading(bool loading) {
  loading_ = loading;
  invite_->setLoading(loading ? std::optional<bool>(true) : std::nullopt);
  refresh();
}

void InviteUserDialog::finish(std::optional<QString> result) {
  *result_ = std::move(result);
  if (overlay_) overlay_->close(false);
}

void InviteUserDialog::submit() {
  if (loading_) return;
  validating_ = true;
  if (!context_.calls.currentUid() || !field_->validate()) return;
  setLoading(true);
  const std::string email = field_->text().trimmed().toLower().toStdString();
  QPointer<InviteUserDialog> self(this);
  membership_.getUids(email, [self, email](std::optional<std::map<std::string, std::string>> uids,
                                           std::optional<std::string> reason) {
    if (!self) return;
    if (!uids) return self->finish(QString::fromStdString(reason.value_or("")));
    auto found = uids->find(email);
    if (found == uids->end()) return self->offerInvitation(email);
    self->addMember(email, found->second);
  });
}

void InviteUserDialog::offerInvitation(const std::string& email) {
  QPointer<InviteUserDialog> self(this);
  showConfirmDialog(window(), QString::fromStdString(email) + " is not on Vantrel. Send an invite?", {},
                    [self, email](bool yes) {
                      if (!self) return;
                      const auto& invited = self->project_.invitedUsers;
                      if (!yes || std::find(invited.begin(), invited.end(), email) != invited.end()) {
                        return self->finish(std::nullopt);
                      }
                      self->membership_.addPendingProjectMember(
                          email, self->project_.path, [self](std::optional<std::string> error) {
                            if (!self) return;
                            if (error) {
                              showSnackBar(self->window(), QString::fromStdString(*error), SnackBarType::error);
                              self->setLoading(false);
                              return;
                            }
                            self->finish(std::nullopt);
                          });
                    });
}

void InviteUserDialog::addMember(const std::string& email, const std::string& uid) {
  const std::string memberPath = "users/" + uid;
  printD("Got uid: " + uid);
  printD("user ref: " + memberPath);
  if (memberPath == project_.ownerPath || project_.memberUids.count(uid)) {
    printD("user already on project");
    return finish(QString("User already on project"));
  }
  QPointer<InviteUserDialog> self(this);
  membership_.addProjectMember(email, memberPath, project_.path, [self](std::optional<std::string> error) {
    if (!self) return;
    if (error) showSnackBar(self->window(), QString::fromStdString(*error), SnackBarType::error);
    self->setLoading(false);
    self->finish(std::nullopt);
  });
}

void maybeShowInviteUserDialog(QWidget* window, AppContext& context, InviteProject project,
                               std::optional<QDateTime> accountCreated, bool emailVerified) {
  if (!inviteNeedsEmailVerification(accountCreated, emailVerified)) {
    vtLogEvent("invite-user-to-project");
    InviteUserDialog::show(window, context, std::move(project));
    return;
  }
  QPointer<QWidget> host(window);
  showConfirmDialog(window, "Please verify your email before inviting collaborators.",
                    ConfirmDialogOptions{.cancelButton = QString("Cancel"), .confirmButton = "Verify Email"},
                    [host](bool yes) {
                      if (!yes || !host) return;
                      showSnackBar(host, "Sending verification email...", SnackBarType::neutral);
                      vtLogEvent("verify_email_sent");
                      // The local sign-in keeps no verification state and sends no such e-mail.
                      showSnackBar(host,
                                   "Email verification needs an outside service and is not available offline.",
                                   SnackBarType::error);
                    });
}

}  // namespace vt
