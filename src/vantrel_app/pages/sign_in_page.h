#pragma once

#include <QWidget>

namespace vt {

struct AppContext;
class VantrelTextField;
class VtButtonWidget;

// The sign-in screen: e-mail and password, the outside providers (which say that they are not
// available offline), the way to create an account and to reset a password.
class SignInPage : public QWidget {
  Q_OBJECT
 public:
  SignInPage(AppContext& context, bool navigateToDashboard, QWidget* parent = nullptr);

  VantrelTextField* emailField() const { return email_; }
  VantrelTextField* passwordField() const { return password_; }
  VtButtonWidget* loginButton() const { return login_; }
  // Validates and signs in with the typed e-mail and password.
  void signInWithEmail();

 private:
  void signInWithProvider(const QString& provider);
  void validateAll();

  AppContext& context_;
  bool navigateToDashboard_;
  bool validating_ = false;
  VantrelTextField* email_ = nullptr;
  VantrelTextField* password_ = nullptr;
  VtButtonWidget* login_ = nullptr;
};

}  // namespace vt
