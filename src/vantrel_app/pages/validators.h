#pragma once

#include <QString>
#include <optional>

namespace vt {

// The e-mail pattern of the sign-in pages, over the trimmed text.
bool isValidEmail(const QString& text);

// Sign-in and create-account e-mail field.
std::optional<QString> signInEmailValidator(const QString& text);
std::optional<QString> signInPasswordValidator(const QString& text);
std::optional<QString> createAccountPasswordValidator(const QString& text);
std::optional<QString> confirmPasswordValidator(const QString& confirm, const QString& password);
// Change-e-mail dialog's new address, which must differ from the current one.
std::optional<QString> newEmailValidator(const QString& text, const QString& currentEmail);
// Forgot-password page.
std::optional<QString> forgotPasswordEmailValidator(const QString& text);
// Account page's name field.
std::optional<QString> accountNameValidator(const QString& text);
// Enterprise resets: 8 or more characters with an upper-case letter, a lower-case letter and a digit.
bool isEnterprisePasswordStrongEnough(const QString& password);

}  // namespace vt
