#pragma once

#include <QWidget>
#include <optional>

class QLabel;
class QStackedLayout;

namespace vt {

struct AppContext;
class VantrelTextField;
class VtButtonWidget;

// Sign-up through an invitation link: the token's e-mail address and a new password.
class InviteSignUpPage : public QWidget {
  Q_OBJECT
 public:
  // `route` is the address the page was opened with ("/invited?token=...").
  InviteSignUpPage(AppContext& context, const QString& route, QWidget* parent = nullptr);
  void signup();
  const std::optional<QString>& email() const { return email_; }
  bool isFetchingEmail() const { return fetching_; }
  VantrelTextField* passwordField() const { return password_; }
  QString errorMessage() const;

 private:
  void lookUpEmail();

  AppContext& context_;
  std::optional<QString> token_;
  std::optional<QString> email_;
  bool fetching_ = true;
  bool loading_ = false;
  QStackedLayout* stack_ = nullptr;
  QLabel* emailLabel_ = nullptr;
  QLabel* error_ = nullptr;
  VantrelTextField* password_ = nullptr;
  VtButtonWidget* create_ = nullptr;
};

}  // namespace vt
