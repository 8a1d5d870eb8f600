#pragma once

#include <QWidget>

namespace vt {

struct AppContext;
class VantrelTextField;
class VtButtonWidget;

// Asks for an e-mail address and has the backend send a password-reset message. The answer is
// the same whether or not the address has an account.
class ForgotPasswordPage : public QWidget {
  Q_OBJECT
 public:
  explicit ForgotPasswordPage(AppContext& context, QWidget* parent = nullptr);
  VantrelTextField* emailField() const { return email_; }
  void sendResetLink();

 private:
  AppContext& context_;
  VantrelTextField* email_ = nullptr;
  VtButtonWidget* send_ = nullptr;
};

}  // namespace vt
