#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/calls/project_membership.h"
#include "backend/value.h"

namespace vt {

struct AppContext;
class DialogOverlay;
class VantrelTextField;
class VtButtonWidget;

// What the invite dialog reads of the project's document.
struct InviteProject {
  std::string path;       // "projects/{id}"
  std::string ownerPath;  // the owner's "users/{uid}"
  std::set<std::string> memberUids;
  std::vector<std::string> invitedUsers;

  static InviteProject fromDocument(const std::string& path, const ValueMap& fields);
};

// Accounts created after this instant (1 February 2024, local midnight) must verify their address.
QDateTime verifiedEmailInviteCutoff();
bool inviteNeedsEmailVerification(const std::optional<QDateTime>& accountCreated, bool emailVerified);

// Invites a collaborator by address: an existing user becomes a member at once, anyone else is
// offered a pending invitation.
class InviteUserDialog : public QWidget {
  Q_OBJECT
 public:
  InviteUserDialog(AppContext& context, InviteProject project, QWidget* parent = nullptr);
  // Not dismissible by a tap outside; a result text is shown as an error message.
  static DialogOverlay* show(QWidget* window, AppContext& context, InviteProject project);

  VantrelTextField* emailField() const { return field_; }
  VtButtonWidget* inviteButton() const { return invite_; }
  VtButtonWidget* cancelButton() const { return cancel_; }
  bool isLoading() const { return loading_; }
  void submit();

 private:
  void setLoading(bool loading);
  void refresh();
  void finish(std::optional<QString> result);
  void addMember(const std::string& email, const std::string& uid);
  void offerInvitation(const std::string& email);

  AppContext& context_;
  InviteProject project_;
  ProjectMembership membership_;
  QPointer<DialogOverlay> overlay_;
  std::shared_ptr<std::optional<QString>> result_ = std::make_shared<std::optional<QString>>();
  VantrelTextField* field_ = nullptr;
  VtButtonWidget* invite_ = nullptr;
  VtButtonWidget* cancel_ = nullptr;
  bool loading_ = false;
  bool validating_ = false;
};

// Opens the invite dialog, or first asks a newer account with an unverified address to verify it.
void maybeShowInviteUserDialog(QWidget* window, AppContext& context, InviteProject project,
                               std::optional<QDateTime> accountCreated, bool emailVerified);

}  // namespace vt
