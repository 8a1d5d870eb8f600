#pragma once

#include <QWidget>

namespace vt {

struct AppContext;
class VantrelTextField;
class VtButtonWidget;

// Sign-up with a name, an e-mail address and a password; then the dashboard.
class CreateAccountPage : public QWidget {
  Q_OBJECT
 public:
  explicit CreateAccountPage(AppContext& context, QWidget* parent = nullptr);

  VantrelTextField* nameField() const { return name_; }
  VantrelTextField* emailField() const { return email_; }
  VantrelTextField* passwordField() const { return password_; }
  VantrelTextField* confirmField() const { return confirm_; }
  VtButtonWidget* createButton() const { return create_; }
  void createAccount();

 private:
  void finishSignUp(int attemptsLeft);

  AppContext& context_;
  bool validating_ = false;
  VantrelTextField* name_ = nullptr;
  VantrelTextField* email_ = nullptr;
  VantrelTextField* password_ = nullptr;
  VantrelTextField* confirm_ = nullptr;
  VtButtonWidget* create_ = nullptr;
};

}  // namespace vt
