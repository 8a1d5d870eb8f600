#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <set>
#include <string>

class QLabel;

namespace vt {

struct AppContext;
class DialogOverlay;
class VantrelTextField;
class VtButtonWidget;

// Asks the user to prove the identity again before the account is deleted: the password, or
// one of the account's other sign-in providers. Answers true when the identity is confirmed.
class DeleteUserDialog : public QWidget {
  Q_OBJECT
 public:
  // A provider's sign-in: answers the signed-in address, or none when the user gave up.
  using ProviderSignIn = std::function<void(const std::string& providerId, std::function<void(std::optional<std::string>)>)>;

  DeleteUserDialog(AppContext& context, std::set<std::string> providerIds, ProviderSignIn providerSignIn,
                   QWidget* parent = nullptr);
  static DialogOverlay* show(QWidget* window, AppContext& context, std::function<void(bool)> onAnswer,
                             std::set<std::string> providerIds = {"password"}, ProviderSignIn providerSignIn = {});

  VantrelTextField* passwordField() const { return password_; }
  VtButtonWidget* deleteButton() const { return delete_; }
  VtButtonWidget* cancelButton() const { return cancel_; }
  bool identityConfirmed() const { return confirmed_; }
  // Re-authenticates with the typed password; never switches the session.
  void signIn(std::function<void(bool)> done);
  void confirmWithProvider(const std::string& providerId);
  void pressDelete();

 private:
  void refresh();
  void answer(bool yes);

  AppContext& context_;
  ProviderSignIn providerSignIn_;
  QPointer<DialogOverlay> overlay_;
  VantrelTextField* password_ = nullptr;
  VtButtonWidget* delete_ = nullptr;
  VtButtonWidget* cancel_ = nullptr;
  bool passwordVisible_ = false;
  bool confirmed_ = false;
};

// Changes the account's e-mail address after checking the password, then signs out.
class UpdateUserEmailDialog : public QWidget {
  Q_OBJECT
 public:
  UpdateUserEmailDialog(AppContext& context, const QString& currentEmail, QWidget* parent = nullptr);
  static DialogOverlay* show(QWidget* window, AppContext& context, const QString& currentEmail);

  VantrelTextField* currentEmailField() const { return current_; }
  VantrelTextField* newEmailField() const { return newEmail_; }
  VantrelTextField* passwordField() const { return password_; }
  VtButtonWidget* confirmButton() const { return confirm_; }
  void confirm();

 private:
  bool validateForm();

  AppContext& context_;
  QPointer<DialogOverlay> overlay_;
  VantrelTextField* current_ = nullptr;
  VantrelTextField* newEmail_ = nullptr;
  VantrelTextField* password_ = nullptr;
  VtButtonWidget* confirm_ = nullptr;
  bool validating_ = false;
};

}  // namespace vt
