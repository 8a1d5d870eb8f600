#include "vantrel_app/pages/validators.h"

#include <QRegularExpression>

namespace vt {

bool isValidEmail(const QString& text) {
  static const QRegularExpression re(
      R"(^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,253}[a-zA-Z0-9])?(?:\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,253}[a-zA-Z0-9])?)*$)");
  return re.match(text.trimmed()).hasMatch();
}

std::optional<QString> signInEmailValidator(const QString& text) {
  if (text.isEmpty()) return QString("Please enter your email address");
  if (!isValidEmail(text)) return QString("Please enter a correct email address");
  return std::nullopt;
}

std::optional<QString> signInPasswordValidator(const QString& text) {
  if (text.isEmpty()) return QString("Please enter your password");
  return std::nullopt;
}

std::optional<QString> createAccountPasswordValidator(const QString& text) {
  if (text.isEmpty()) return QString("Please enter a password");
  if (text.size() < 8) return QString("Password has to be minimum 8 characters long.");
  return std::nullopt;
}

std::optional<QString> confirmPasswordValidator(const QString& confirm, const QString& password) {
  if (confirm != password) return QString("Passwords don't match");
  return std::nullopt;
}

std::optional<QString> newEmailValidator(const QString& text, const QString& currentEmail) {
  if (auto refused = signInEmailValidator(text)) return refused;
  if (text.trimmed() == currentEmail) return QString("Please enter a different email address");
  return std::nullopt;
}

std::optional<QString> forgotPasswordEmailValidator(const QString& text) {
  if (text.isEmpty()) return QString("Cannot be empty");
  if (!isValidEmail(text)) return QString("Invalid email address");
  return std::nullopt;
}

std::optional<QString> accountNameValidator(const QString& text) {
  if (text.size() < 2) return QString("Name is too short.");
  return std::nullopt;
}

bool isEnterprisePasswordStrongEnough(const QString& password) {
  static const QRegularExpression re("^(?=.*?[A-Z])(?=.*?[a-z])(?=.*?[0-9]).{8,}$");
  return re.match(password).hasMatch();
}

}  // namespace vt
