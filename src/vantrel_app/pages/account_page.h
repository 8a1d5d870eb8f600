#pragma once

#include <QWidget>
#include <optional>
#include <string>

class QLabel;
class QStackedLayout;

namespace vt {

struct AppContext;
class VantrelTextField;
class VtButtonWidget;

// The user's personal API token: reveal, copy, revoke, or create one when there is none.
class ApiTokenWidget : public QWidget {
  Q_OBJECT
 public:
  ApiTokenWidget(AppContext& context, QWidget* parent = nullptr);
  void reload();
  void createToken();
  void revokeTokens();
  // The token shown (masked or not); empty when there is none.
  QString shownText() const;
  bool hasToken() const { return token_.has_value(); }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void showState();

  AppContext& context_;
  bool hidden_ = true;
  bool creating_ = false;
  bool loaded_ = false;
  std::optional<std::string> token_;      // the token text, shown once after creation
  std::optional<std::string> tokenId_;
  std::optional<std::string> tokenHint_;
  QLabel* tokenLabel_ = nullptr;
  QStackedLayout* body_ = nullptr;
  QWidget* eye_ = nullptr;
  QWidget* copy_ = nullptr;
};

// "My Account": profile name, e-mail, password reset, account deletion and the API token.
class AccountPage : public QWidget {
  Q_OBJECT
 public:
  explicit AccountPage(AppContext& context, QWidget* parent = nullptr);
  VantrelTextField* nameField() const { return name_; }
  VtButtonWidget* saveButton() const { return save_; }
  void saveChanges();
  // The account flows: identity check, typed confirmation, then deletion; change of the address.
  void deleteAccount();
  void updateEmail();

 private:
  void refreshChanged();

  AppContext& context_;
  VantrelTextField* email_ = nullptr;
  VantrelTextField* name_ = nullptr;
  VtButtonWidget* save_ = nullptr;
  std::string storedName_;
};

}  // namespace vt
