#include "backend/local/functions/account_functions.h"

#include <QDir>
#include <QFile>
#include <nlohmann/json.hpp>

#include "backend/local/local_backend.h"
#include "backend/local/local_blob_storage.h"
#include "backend/query.h"

namespace vt {
namespace {

using json = nlohmann::json;

constexpr int64_t kSessionInfoLifetimeMicros = 30LL * 24 * 60 * 60 * 1000 * 1000;
// Events and notices are short; a line of the logs beside the database is at most this long.
constexpr size_t kMaxLogLineBytes = 64 * 1024;

// Appends one line to a log beside the database.
json appendLogLine(const FunctionContext& c, const char* fileName, const json& line) {
  const std::string text = line.dump() + "\n";
  if (text.size() > kMaxLogLineBytes) return functionFailure("The entry is too long.");
  QFile file(QDir(QString::fromStdString(c.backend.dataDir())).filePath(fileName));
  if (!file.open(QIODevice::Append | QIODevice::Text)) return functionFailure("The log cannot be written.");
  file.write(QByteArray::fromStdString(text));
  return functionSuccess(true);
}

json requireUser(const FunctionContext& c) {
  if (c.uid.empty()) return functionFailure("Sign in first.");
  return nullptr;
}

// "updateInfo": the settings the editor may change in the user's own document.
json updateInfo(const FunctionContext& c, const json& data) {
  if (auto refused = requireUser(c); !refused.is_null()) return refused;
  if (!data.is_object()) return functionFailure("Expected a map of settings.");
  static const std::map<std::string, std::string> kFields = {
      {"name", "display_name"},
      {"referrer", "referrer"},
      {"conversion_reported", "conversion_reported"},
      {"update_nps", "update_nps"},
      {"update_tos", "update_tos"},
      {"vantrel_light_mode", "vantrel_light_mode"},
      {"stacked_page_view", "stacked_page_view"},
      {"lock_widget_tree_scroll", "lock_widget_tree_scroll"},
      {"templates_use_project_theme", "templates_use_project_theme"},
  };
  ValueMap fields;
  for (const auto& [key, field] : kFields) {
    if (!data.contains(key)) continue;
    const json& v = data[key];
    if (v.is_boolean()) fields[field] = v.get<bool>();
    else if (v.is_string()) fields[field] = v.get<std::string>();
    else return functionFailure("The setting '" + key + "' has the wrong type.");
  }
  if (data.contains("update_tos") && data["update_tos"] == true) fields["tos_accepted_at"] = Value::serverTimestamp();
  fields["_extras"] = ValueMap{{"updated_at", Value::serverTimestamp()}};
  auto r = c.backend.documents().setNow("users/" + c.uid, fields, true);
  if (!r) return functionFailure(r.error().message);
  return functionSuccess(true);
}

// "updateUserEmail": copies the sign-in address into the user's document.
json updateUserEmail(const FunctionContext& c, const json&) {
  if (auto refused = requireUser(c); !refused.is_null()) return refused;
  auto user = c.backend.auth().user(c.uid);
  if (!user) return functionFailure(user.error().message);
  auto r = c.backend.documents().setNow("users/" + c.uid, {{"email", user->email}}, true);
  if (!r) return functionFailure(r.error().message);
  return functionSuccess(true);
}

// "pruneUserSessions": drops clock measurements of sessions older than 30 days.
json pruneUserSessions(const FunctionContext& c, const json&) {
  if (auto refused = requireUser(c); !refused.is_null()) return refused;
  auto doc = c.backend.documents().getNow("users/" + c.uid);
  if (!doc || !doc->exists) return functionSuccess(0);
  auto it = doc->fields.find("session_local_time_info");
  if (it == doc->fields.end() || !it->second.isMap()) return functionSuccess(0);
  const int64_t cutoff = c.backend.clock().nowMicros() - kSessionInfoLifetimeMicros;
  FieldUpdates updates;
  for (const auto& [session, info] : it->second.asMap()) {
    if (!info.isMap()) continue;
    auto server = info.asMap().find("server_time");
    if (server != info.asMap().end() && server->second.type() == ValueType::Timestamp &&
        server->second.asTimestamp().micros < cutoff) {
      updates.emplace_back("session_local_time_info.`" + session + "`", Value::deleteField());
    }
  }
  if (!updates.empty()) {
    auto r = c.backend.documents().updateNow("users/" + c.uid, updates);
    if (!r) return functionFailure(r.error().message);
  }
  return functionSuccess(int64_t(updates.size()));
}

// "createApiToken": a new random token; only its digest and last four characters are stored.
json createApiToken(const FunctionContext& c, const json&) {
  if (auto refused = requireUser(c); !refused.is_null()) return refused;
  const std::string token = randomToken();
  const std::string id = c.backend.documents().newDocumentId();
  auto r = c.backend.documents().setNow(
      "api_tokens/" + id, {{"user", Reference{"users/" + c.uid}},
                           {"token_hash", tokenDigest(token)},
                           {"token_hint", token.substr(token.size() - 4)},
                           {"_extras", ValueMap{{"created_at", Value::serverTimestamp()},
                                                {"updated_at", Value::serverTimestamp()}}}},
      false);
  if (!r) return functionFailure(r.error().message);
  return functionSuccess(token);
}

// "deleteApiToken": removes one of the caller's tokens.
json deleteApiToken(const FunctionContext& c, const json& data) {
  if (auto refused = requireUser(c); !refused.is_null()) return refused;
  const std::string id = data.is_object() ? data.value("id", "") : "";
  if (id.empty() || id.find('/') != std::string::npos) return functionFailure("Unknown token.");
  auto doc = c.backend.documents().getNow("api_tokens/" + id);
  if (!doc || !doc->exists) return functionFailure("Unknown token.");
  auto owner = doc->fields.find("user");
  if (owner == doc->fields.end() || owner->second.type() != ValueType::Reference ||
      owner->second.asReference().path != "users/" + c.uid) {
    return functionFailure("Unknown token.");
  }
  auto r = c.backend.documents().removeNow("api_tokens/" + id);
  if (!r) return functionFailure(r.error().message);
  return functionSuccess(true);
}

// "getInviteEmailAddress": the address of a pending invitation, kept as "invitations/{token digest}".
json getInviteEmailAddress(const FunctionContext& c, const json& data) {
  const std::string token = data.is_object() ? data.value("token", "") : "";
  if (token.empty()) return functionFailure("Invalid invitation token.");
  auto doc = c.backend.documents().getNow("invitations/" + tokenDigest(token));
  if (!doc || !doc->exists) return functionFailure("Invalid invitation token.");
  auto email = doc->fields.find("email");
  if (email == doc->fields.end() || !email->second.isString()) return functionFailure("Invalid invitation token.");
  return functionSuccess(email->second.asString());
}

// "registerEvent": appends the event to the event log beside the database.
json registerEvent(const FunctionContext& c, const json& data) {
  if (!data.is_object() || !data.contains("n")) return functionFailure("Expected an event.");
  json line = data;  // nesting and size were checked where the request came in
  line["u"] = c.uid;
  line["t"] = c.backend.clock().nowMillis();
  return appendLogLine(c, "events.jsonl", line);
}

// "notify": internal notices go to a file beside the database.
json notify(const FunctionContext& c, const json& data) {
  if (!data.is_object() || !data.value("m", json()).is_string()) return functionFailure("Expected a notice.");
  return appendLogLine(c, "notices.jsonl", {{"m", data["m"]}, {"t", data.value("t", "")}, {"time", c.backend.clock().nowMillis()}});
}

// HTTP "getSigninConfig": the local backend signs everyone in with e-mail and password.
ApiAnswer getSigninConfig(const FunctionContext&, const json& body) {
  if (!body.is_object() || !body.value("email", json()).is_string()) return ApiAnswer{400, nullptr, "Expected an email."};
  json response{{"signinConfig", {{"enableEmailPasswordSignin", true}}}};
  return ApiAnswer{200, response.dump(), ""};
}

// HTTP "sendResetPasswordEmail": the reset message goes into the backend's outbox folder.
ApiAnswer sendResetPasswordEmail(const FunctionContext& c, const json& body) {
  if (!body.is_object() || !body.value("email", json()).is_string()) return ApiAnswer{400, nullptr, "Expected an email."};
  BackendStatus s = c.backend.auth().sendPasswordReset(body["email"].get<std::string>());
  if (!s) return ApiAnswer{500, nullptr, s.error().message};
  return ApiAnswer{200, true, ""};
}

// "createVTDCDiscountCode": conference codes come from an outside ticket service.
json createDiscountCode(const FunctionContext&, const json&) {
  return functionFailure("Promo codes need an outside service and are not available offline.");
}

// "uploadBugReportAsset": registers a feedback attachment the caller uploaded below
// "bug_reports/{uid}/" and answers the path of its asset document.
json uploadBugReportAsset(const FunctionContext& c, const json& data) {
  if (auto refused = requireUser(c); !refused.is_null()) return refused;
  const json assets = data.is_object() ? data.value("asset_requests", json()) : json();
  if (!assets.is_array() || assets.size() != 1 || !assets[0].is_object()) return functionFailure("Expected one asset.");
  const std::string path = assets[0].value("path", "");
  const std::string fileName = assets[0].value("filename", "");
  const std::string folder = "bug_reports/" + c.uid + "/";
  if (path.rfind(folder, 0) != 0 || !LocalBlobEngine::validatePath(path).ok() || !QFile::exists(QString::fromStdString(c.backend.blobs().filePath(path)))) {
    return functionFailure("The attachment was not uploaded.");
  }
  const std::string doc = "bug_report_assets/" + c.backend.documents().newDocumentId();
  auto r = c.backend.documents().setNow(doc,
                                        {{"user", Reference{"users/" + c.uid}},
                                         {"filename", fileName},
                                         {"path", path},
                                         {"asset_type", "IMAGE"},
                                         {"_extras", ValueMap{{"created_at", Value::serverTimestamp()},
                                                              {"updated_at", Value::serverTimestamp()}}}},
                                        false);
  if (!r) return functionFailure(r.error().message);
  return functionSuccess(doc);
}

// "generateSSOLoginUrl": the community site's single sign-on is an outside service.
json generateSsoLoginUrl(const FunctionContext&, const json&) {
  return functionFailure("Single sign-on to the community site needs an outside service and is not available offline.");
}

}  // namespace

void registerAccountFunctions(LocalBackend& backend) {
  auto& f = backend.functions();
  for (const char* suffix : {"", "Staging"}) {
    f.add(std::string("updateInfo") + suffix, updateInfo);
    f.add(std::string("pruneUserSessions") + suffix, pruneUserSessions);
  }
  f.add("updateUserEmail", updateUserEmail);
  f.add("createApiToken", createApiToken);
  f.add("deleteApiToken", deleteApiToken);
  f.add("registerEvent", registerEvent);
  f.add("getInviteEmailAddress", getInviteEmailAddress);
  f.add("createVTDCDiscountCode", createDiscountCode);
  f.add("generateSSOLoginUrl", generateSsoLoginUrl);
  f.add("uploadBugReportAsset", uploadBugReportAsset);
  f.add("notify", notify);
  backend.api().add("getSigninConfig", getSigninConfig);
  backend.api().add("sendResetPasswordEmail", sendResetPasswordEmail);
}

}  // namespace vt
