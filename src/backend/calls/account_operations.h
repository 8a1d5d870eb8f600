#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/calls/call_layer.h"
#include "backend/calls/document_records.h"

namespace vantrel {
class SigninConfig;
class VantrelClientInfo;
}  // namespace vantrel

namespace vt {

// User settings sent by updateUserInfo; only the given ones are sent.
struct UserInfoUpdate {
  std::optional<std::string> name;
  std::optional<std::string> referrer;
  std::optional<bool> conversionReported;
  std::optional<bool> updateNps;
  std::optional<bool> updateTos;
  std::optional<bool> vantrelLightMode;
  std::optional<bool> stackedPageView;
  std::optional<bool> lockWidgetTreeScroll;
  std::optional<bool> templatesUseProjectTheme;

  nlohmann::json toJson() const;
};


// Account, sign-in and token operations of the editor.
class AccountOperations {
 public:
  explicit AccountOperations(CallLayer& calls) : calls_(calls) {}

  // Waits (retrying every `retryMs`) until the user's document can be read, then calls "updateInfo".
  void updateUserInfo(const UserInfoUpdate& update, std::function<void(const nlohmann::json&)> done,
                      int64_t retryMs = 100);
  void pruneUserSessions(std::function<void()> done);
  // How the users of an e-mail domain may sign in, single sign-on providers included. Fails with
  // "Failed to get signin config: " and the error text.
  void getSigninConfig(const std::string& email,
                       std::function<void(const BackendResult<vantrel::SigninConfig>&)> done);
  void sendResetPasswordEmail(const std::string& email, const std::string& userDisplayName,
                              std::function<void(bool)> done);
  void getEmailAddressFromInviteToken(const std::string& token,
                                      std::function<void(std::optional<std::string>)> done);
  // The new token text, or none on any refusal. The token is shown once and never kept.
  void createApiToken(std::function<void(std::optional<std::string>)> done);
  void deleteApiToken(const std::string& tokenId, std::function<void(bool)> done);
  void apiTokens(const std::string& userPath, std::function<void(std::vector<ApiTokenRecord>)> done);
  void setScreenInfo(double width, double height, std::function<void(const nlohmann::json&)> done);
  // Records the client the user works with; the message goes as its base64 binary form.
  void setVantrelClientInfo(const vantrel::VantrelClientInfo& info, std::function<void(const nlohmann::json&)> done);
  // The single-sign-on address of the community site, or the empty text when none is given.
  void getSSOLoginUrl(std::function<void(const std::string& url)> done);

  // Logs analytics events of these operations; set by the shell.
  std::function<void(const std::string& name, const nlohmann::json& params)> logEvent;

 private:
  CallLayer& calls_;
};

}  // namespace vt
