#pragma once

#include <QUrlQuery>
#include <QWidget>

namespace vt {

struct AppContext;
class VantrelTextField;
class VtButtonWidget;

// The target of the links in the sign-in service's messages: completes a password reset with the
// one-time code of the link ("mode", "oobCode", "continueUrl" of the address).
class AuthActionPage : public QWidget {
  Q_OBJECT
 public:
  AuthActionPage(AppContext& context, const QUrlQuery& query, QWidget* parent = nullptr);
  VantrelTextField* passwordField() const { return password_; }
  void resetPassword();

 private:
  void applyEmailAction();

  AppContext& context_;
  QString mode_;
  QString code_;
  QString continueUrl_;
  VantrelTextField* password_ = nullptr;
  VtButtonWidget* reset_ = nullptr;
};

}  // namespace vt
