#include "backend/calls/account_operations.h"

#include <memory>

#include "backend/calls/debug_print.h"
#include "backend/query.h"
#include "gen/message/json_named.h"
#include "gen/services/message_codec.h"
#include "gen/services/service_messages.h"

namespace vt {

nlohmann::json UserInfoUpdate::toJson() const {
  nlohmann::json out = nlohmann::json::object();
  if (name) out["name"] = *name;
  if (referrer) out["referrer"] = *referrer;
  if (conversionReported) out["conversion_reported"] = *conversionReported;
  if (updateNps) out["update_nps"] = *updateNps;
  if (updateTos) out["update_tos"] = *updateTos;
  if (vantrelLightMode) out["vantrel_light_mode"] = *vantrelLightMode;
  if (stackedPageView) out["stacked_page_view"] = *stackedPageView;
  if (lockWidgetTreeScroll) out["lock_widget_tree_scroll"] = *lockWidgetTreeScroll;
  if (templatesUseProjectTheme) out["templates_use_project_theme"] = *templatesUseProjectTheme;
  return out;
}

void AccountOperations::updateUserInfo(const UserInfoUpdate& update, std::function<void(const nlohmann::json&)> done,
                                       int64_t retryMs) {
  calls_.currentVantrelUser([this, update, done = std::move(done), retryMs](std::optional<DocumentSnapshot> user) {
    if (!calls_.isCurrentlyLoggedIn()) {
      // Signed out while waiting: nothing to update.
      done(functionFailure("Not signed in"));
      return;
    }
    if (!user) {
      calls_.services().scheduler.schedule(retryMs, [this, update, done, retryMs] {
        updateUserInfo(update, done, retryMs);
      });
      return;
    }
    calls_.cloudCall(calls_.suffixed("updateInfo"), update.toJson(), done);
  });
}

void AccountOperations::pruneUserSessions(std::function<void()> done) {
  calls_.cloudCall(calls_.suffixed("pruneUserSessions"), nlohmann::json::object(),
                   [done = std::move(done)](const nlohmann::json&) { done(); });
}

void AccountOperations::getSigninConfig(const std::string& email,
                                        std::function<void(const BackendResult<vantrel::SigninConfig>&)> done) {
  calls_.callApi("getSigninConfig", {{"email", email}}, true, std::nullopt,
                 [done = std::move(done)](const ApiResponse& r) {
                   if (!r.success) {
                     done(makeError(ErrorCode::Unavailable, "Failed to get signin config: " + r.error));
                     return;
                   }
                   const std::string text = r.value.is_string() ? r.value.get<std::string>() : r.value.dump();
                   cloud_functions::GetSigninConfigResponse response;
                   JsonReadOptions lenient;
                   lenient.ignoreUnknownFields = true;
                   if (auto read = fromNamedJson(text, response, lenient); !read) {
                     done(makeError(ErrorCode::Unavailable, "Failed to get signin config: " + read.error().message));
                     return;
                   }
                   done(response.signin_config());
                 });
}

void AccountOperations::sendResetPasswordEmail(const std::string& email, const std::string& userDisplayName,
                                               std::function<void(bool)> done) {
  calls_.callApi("sendResetPasswordEmail", {{"email", email}, {"name", userDisplayName}}, true, 540'000,
                 [this, done = std::move(done)](const ApiResponse& r) {
                   if (!r.success && logEvent) logEvent("send_reset_password_email_error", {{"response", r.error}});
                   done(r.success);
                 });
}

void AccountOperations::getEmailAddressFromInviteToken(const std::string& token,
                                                       std::function<void(std::optional<std::string>)> done) {
  calls_.cloudCall("getInviteEmailAddress", {{"token", token}}, [done = std::move(done)](const nlohmann::json& r) {
    if (r.contains("value") && r["value"].is_string()) done(r["value"].get<std::string>());
    else done(std::nullopt);
  });
}

void AccountOperations::createApiToken(std::function<void(std::optional<std::string>)> done) {
  calls_.cloudCall("createApiToken", nlohmann::json::object(), [done = std::move(done)](const nlohmann::json& r) {
    const bool ok = r.contains("success") && r["success"].is_boolean() && r["success"].get<bool>();
    if (!ok || !r.contains("value") || !r["value"].is_string()) done(std::nullopt);
    else done(r["value"].get<std::string>());
  });
}

void AccountOperations::deleteApiToken(const std::string& tokenId, std::function<void(bool)> done) {
  calls_.cloudCall("deleteApiToken", {{"id", tokenId}}, [done = std::move(done)](const nlohmann::json& r) {
    done(r.value("success", false) == true);
  });
}

void AccountOperations::apiTokens(const std::string& userPath, std::function<void(std::vector<ApiTokenRecord>)> done) {
  Query query;
  query.collection = "api_tokens";
  query.where("user", FilterOp::Equal, Reference{userPath});
  calls_.services().documents.runQuery(query, [done = std::move(done)](const BackendResult<QuerySnapshot>& r) {
    std::vector<ApiTokenRecord> out;
    if (r) {
      for (const auto& doc : r->documents) out.emplace_back(doc);
    } else {
      printD("Failed to read API tokens: " + r.error().message);
    }
    done(out);
  });
}

void AccountOperations::setVantrelClientInfo(const vantrel::VantrelClientInfo& info,
                                             std::function<void(const nlohmann::json&)> done) {
  calls_.cloudCall("setVantrelClientInfo", {{"client_info", serializedBufferString(info)}}, std::move(done));
}

void AccountOperations::getSSOLoginUrl(std::function<void(const std::string& url)> done) {
  calls_.cloudCall("generateSSOLoginUrl", nlohmann::json::object(), [done = std::move(done)](const nlohmann::json& r) {
    done(r.contains("url") && r["url"].is_string() ? r["url"].get<std::string>() : std::string());
  });
}

void AccountOperations::setScreenInfo(double width, double height, std::function<void(const nlohmann::json&)> done) {
  calls_.cloudCall("setScreenInfo", {{"w", width}, {"h", height}}, std::move(done));
}

}  // namespace vt
