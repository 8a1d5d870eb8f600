#include "backend/calls/call_layer.h"
#include "backend/calls/project_membership.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "backend/calls/account_operations.h"
#include "backend/calls/debug_print.h"
#include "backend/calls/feedback_sender.h"
#include "backend/documents/service_requests.h"
#include "backend/user_agent.h"
#include "backend/calls/local_api_transport.h"
#include "backend/local/test_support.h"
#include "gen/services/message_codec.h"
#include "gen/services/service_messages.h"

namespace vt {
namespace {

// Answers every POST with a fixed reply, or never when `reply` is none.
struct ScriptedTransport : HttpTransport {
  std::optional<HttpReply> reply;
  QString lastUrl;
  std::map<std::string, std::string> lastHeaders;
  void post(const QString& url, const std::map<std::string, std::string>& headers, const QByteArray&,
            std::optional<int64_t>, std::function<void(const HttpReply&)> done) override {
    lastUrl = url;
    lastHeaders = headers;
    if (reply) done(*reply);
  }
};

struct ScriptedFunctions : BackendFunctions {
  nlohmann::json answer;
  std::string lastName;
  nlohmann::json lastData;
  void call(const std::string& name, const nlohmann::json& data, int64_t, std::function<void(const nlohmann::json&)> done) override {
    lastName = name;
    lastData = data;
    done(answer);
  }
};

class CallLayerTest : public ::testing::Test {
 protected:
  testing::BackendFixture fixture;
  std::unique_ptr<LocalClient> client = std::make_unique<LocalClient>(*fixture.backend);
  ScriptedTransport http;
  ScriptedFunctions functions;
  ManualScheduler scheduler;
  std::vector<std::string> debugLines;
  CallLayer calls{{functions, client->auth(), client->documents(), http, scheduler, fixture.clock},
                  {"http://local/v2", "Staging"}};

  void SetUp() override {
    setDebugSink([this](const std::string& line) { debugLines.push_back(line); });
  }
  void TearDown() override { setDebugSink({}); }

  ApiResponse api(const std::string& endpoint, bool lRoute = false, std::optional<int64_t> timeout = std::nullopt) {
    std::optional<ApiResponse> out;
    calls.callApi(endpoint, {{"password", "hunter22"}}, lRoute, timeout, [&](const ApiResponse& r) { out = r; });
    return out.value_or(ApiResponse{false, nullptr, "<no answer>"});
  }
};

TEST_F(CallLayerTest, FunctionAnswersAndFailuresKeepTheirShape) {
  functions.answer = {{"success", true}, {"value", "x"}};
  nlohmann::json out;
  calls.cloudCall("notify", {{"m", "secret-body"}}, [&](const nlohmann::json& r) { out = r; });
  EXPECT_EQ(out, functions.answer);
  EXPECT_EQ(functions.lastName, "notify");

  functions.answer = functionFailure("denied");
  calls.cloudCall(calls.suffixed("listProjectUsers"), {}, [&](const nlohmann::json& r) { out = r; });
  EXPECT_EQ(functions.lastName, "listProjectUsersStaging");
  EXPECT_EQ(out["success"], false);
  EXPECT_EQ(out["reason"], "denied");

  functions.answer = "not a map";
  calls.cloudCall("notify", {}, [&](const nlohmann::json& r) { out = r; });
  EXPECT_EQ(out["success"], false);

  functions.answer = {{"success", true}, {"value", "new-api-token-text"}};
  calls.cloudCall("createApiToken", {}, [&](const nlohmann::json& r) { out = r; });
  EXPECT_EQ(out["value"], "new-api-token-text");
  for (const auto& line : debugLines) {
    EXPECT_EQ(line.find("secret-body"), std::string::npos) << line;
    EXPECT_EQ(line.find("new-api-token-text"), std::string::npos) << line;
  }
}

TEST_F(CallLayerTest, MembershipChangesAnswerTheReasonOrTheFallback) {
  ProjectMembership membership(calls);
  auto change = [&](const nlohmann::json& answer) {
    functions.answer = answer;
    std::optional<std::optional<std::string>> out;
    membership.addPendingProjectMember("eve@example.com", "projects/p1", [&](std::optional<std::string> e) { out = e; });
    EXPECT_EQ(functions.lastName, "updateProjectMembership");
    return out.value_or("<no answer>");
  };
  EXPECT_EQ(change({{"success", true}}), std::nullopt);
  EXPECT_EQ(change({{"success", false}, {"reason", "no access"}}), "no access");
  EXPECT_EQ(change({{"success", false}}), ProjectMembership::kUnexpectedError);
  EXPECT_EQ(change({{"success", false}, {"reason", 42}}), ProjectMembership::kUnexpectedError);
}

TEST_F(CallLayerTest, HttpAnswersMapToApiResponses) {
  struct Case {
    const char* name;
    HttpReply reply;
    bool success;
    nlohmann::json value;
    std::string error;
  };
  const Case cases[] = {
      {"json value", {HttpReply::Failure::None, 200, "application/json", R"({"value": 5})", ""}, true, 5, ""},
      {"not json", {HttpReply::Failure::None, 200, "text/html", "<html>oops</html>", ""}, false, nullptr,
       "Unexpected server error"},
      {"json but not a map", {HttpReply::Failure::None, 200, "application/json", "[1]", ""}, false, nullptr,
       "Unexpected server error"},
      {"refused", {HttpReply::Failure::None, 403, "text/plain", "no access", ""}, false, nullptr, "no access"},
      {"latin-1 body", {HttpReply::Failure::None, 500, "text/plain", "caf\xe9", ""}, false, nullptr, "caf\xc3\xa9"},
      {"transport", {HttpReply::Failure::Transport, 0, "", "", "connection refused"}, false, nullptr,
       "Please wait a minute and try again."},
      {"transport time-out", {HttpReply::Failure::Timeout, 0, "", "", ""}, false, nullptr,
       "Server timeout, try again later"},
  };
  for (const auto& c : cases) {
    http.reply = c.reply;
    ApiResponse r = api("pubGet");
    EXPECT_EQ(r.success, c.success) << c.name;
    EXPECT_EQ(r.value, c.value) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
  }
  for (const auto& line : debugLines) EXPECT_EQ(line.find("hunter22"), std::string::npos) << line;
}

TEST_F(CallLayerTest, SigninConfigClientInfoAndSingleSignOn) {
  AccountOperations ops(calls);
  // The configuration arrives as JSON text and keeps its single-sign-on providers in order.
  const nlohmann::json config = {
      {"signinConfig",
       {{"enableEmailPasswordSignin", true},
        {"ssoProviders", {{{"providerName", "Acme"}, {"protocol", "OIDC"}, {"displayName", "Acme login"}},
                          {{"providerName", "Beta"}, {"protocol", "SAML"}}}}}}};
  http.reply = HttpReply{HttpReply::Failure::None, 200, "application/json",
                         QByteArray::fromStdString(nlohmann::json{{"value", config.dump()}}.dump()), ""};
  std::optional<BackendResult<vantrel::SigninConfig>> got;
  ops.getSigninConfig("a@acme.com", [&](const BackendResult<vantrel::SigninConfig>& r) { got = r; });
  ASSERT_TRUE(got && got->ok());
  ASSERT_EQ((*got)->sso_providers_size(), 2);
  EXPECT_EQ((*got)->sso_providers(0).display_name(), "Acme login");
  EXPECT_EQ((*got)->sso_providers(0).protocol(), vantrel::OIDC);
  EXPECT_EQ((*got)->sso_providers(1).provider_name(), "Beta");
  http.reply = HttpReply{HttpReply::Failure::None, 500, "text/plain", "down", ""};
  ops.getSigninConfig("a@acme.com", [&](const BackendResult<vantrel::SigninConfig>& r) { got = r; });
  ASSERT_FALSE(got->ok());
  EXPECT_EQ(got->error().message, "Failed to get signin config: down");

  vantrel::VantrelClientInfo info;
  info.set_client(common::MAC_DESKTOP);
  info.set_version("v1.2.3");
  info.set_platform("Linux");
  functions.answer = {{"success", true}};
  ops.setVantrelClientInfo(info, [](const nlohmann::json&) {});
  EXPECT_EQ(functions.lastName, "setVantrelClientInfo");
  vantrel::VantrelClientInfo sent;
  ASSERT_TRUE(fromSerializedBufferString(functions.lastData["client_info"].get<std::string>(), sent).ok());
  EXPECT_EQ(sent.SerializeAsString(), info.SerializeAsString());

  for (const auto& [answer, url] : std::vector<std::pair<nlohmann::json, std::string>>{
           {{{"success", true}, {"url", "https://community.example/sso?x=1"}}, "https://community.example/sso?x=1"},
           {{{"success", true}}, ""},
           {functionFailure("not available offline"), ""}}) {
    functions.answer = answer;
    std::optional<std::string> out;
    ops.getSSOLoginUrl([&](const std::string& u) { out = u; });
    EXPECT_EQ(functions.lastName, "generateSSOLoginUrl");
    EXPECT_EQ(out, url) << answer.dump();
  }
}

TEST_F(CallLayerTest, PrintWithPrefixMarksEveryLineAndGivesTheValueBack) {
  const std::string value = "onSave\nonLoad";
  EXPECT_EQ(&printWithPrefix("WebView", value), &value);
  EXPECT_EQ(printWithPrefix("Count", 3), 3);
  EXPECT_EQ(debugLines, (std::vector<std::string>{"WebView: onSave\nWebView: onLoad", "Count: 3"}));
}

TEST_F(CallLayerTest, AddressesTokenAndTimeOut) {
  http.reply = HttpReply{HttpReply::Failure::None, 200, "application/json", R"({"value": 1})", ""};
  api("listProjects", true);
  EXPECT_EQ(http.lastUrl, "http://local/v2/l/listProjects");
  EXPECT_FALSE(http.lastHeaders.count("Authorization"));
  api("pubGet", false);
  EXPECT_EQ(http.lastUrl, "http://local/v2/pubGet");

  client->auth().signUp("ada@example.com", "password1", "Ada", [](const BackendResult<AuthUser>&) {});
  api("pubGet");
  ASSERT_TRUE(http.lastHeaders.count("Authorization"));
  EXPECT_EQ(http.lastHeaders["Authorization"].rfind("Bearer ", 0), 0u);

  // No answer within the time-out.
  http.reply.reset();
  std::optional<ApiResponse> out;
  calls.callApi("pubGet", {}, false, 5000, [&](const ApiResponse& r) { out = r; });
  scheduler.advance(4999);
  EXPECT_FALSE(out);
  scheduler.advance(1);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->error, "Server timeout, try again later");
}

TEST_F(CallLayerTest, DebouncedNoticesSendOnlyTheLastOfABurst) {
  std::vector<std::string> sent;
  struct Recording : BackendFunctions {
    std::vector<std::string>* sent;
    void call(const std::string& name, const nlohmann::json& data, int64_t,
              std::function<void(const nlohmann::json&)> done) override {
      if (name == "notify") sent->push_back(data["m"].get<std::string>() + "|" + data["t"].get<std::string>());
      done(functionSuccess(true));
    }
  } recording;
  recording.sent = &sent;
  CallLayer notices({recording, client->auth(), client->documents(), http, scheduler, fixture.clock}, {"x", ""});
  notices.notifySlack("a", true);
  scheduler.advance(1000);
  notices.notifySlack("b", true);
  notices.notifySlack("c", true, "marketplace");
  scheduler.advance(2999);
  EXPECT_TRUE(sent.empty());
  scheduler.advance(1);
  EXPECT_EQ(sent, std::vector<std::string>{"c|"});
  notices.notifySlack("", true);
  scheduler.advance(5000);
  notices.notifySlack("now", false, "graveyard");
  EXPECT_EQ(sent, (std::vector<std::string>{"c|", "now|graveyard"}));
}

TEST_F(CallLayerTest, UploadsNeedASignedInUserAndLandBelowTheirDocument) {
  CallLayer storageCalls({functions, client->auth(), client->documents(), http, scheduler, fixture.clock,
                          &client->storage(), &fixture.random},
                         {"x", ""});
  std::optional<bool> ok;
  storageCalls.uploadData("users/x/a.png", "bytes", [&](bool r) { ok = r; });
  EXPECT_EQ(ok, false);
  client->auth().signUp("up@example.com", "password1", "Up", [](const BackendResult<AuthUser>&) {});
  std::optional<std::string> path;
  storageCalls.uploadProfilePicture("me.png", "png-bytes", [&](std::optional<std::string> p) { path = p; });
  ASSERT_TRUE(path);
  const std::string prefix = *storageCalls.currentUserReference() + "/profile_pictures/";
  ASSERT_EQ(path->rfind(prefix, 0), 0u) << *path;
  EXPECT_EQ(path->size(), prefix.size() + 12 + std::string("/me.png").size());
  std::optional<std::string> bytes;
  storageCalls.downloadFile(*path, [&](std::optional<std::string> b) { bytes = b; });
  EXPECT_EQ(bytes, "png-bytes");
}

// The account operations against the in-process backend's real functions and endpoints.
TEST(AccountOperationsTest, TokensSettingsAndSigninConfigOnTheLocalBackend) {
  int argc = 0;
  QCoreApplication app(argc, nullptr);
  testing::BackendFixture fixture;
  auto client = fixture.signedInClient("grace@example.com");
  LocalApiTransport http(*fixture.backend);
  ManualScheduler scheduler;
  CallLayer calls({client->functions(), client->auth(), client->documents(), http, scheduler, fixture.clock},
                  {"http://local/v2", ""});
  AccountOperations ops(calls);
  auto wait = [](const std::function<bool()>& done) {
    for (int i = 0; i < 100 && !done(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  };

  std::optional<std::string> token;
  ops.createApiToken([&](std::optional<std::string> t) { token = t; });
  ASSERT_TRUE(token && token->size() > 20);
  std::vector<ApiTokenRecord> tokens;
  ops.apiTokens("users/" + *calls.currentUid(), [&](std::vector<ApiTokenRecord> r) { tokens = r; });
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].tokenHint(), token->substr(token->size() - 4));
  EXPECT_EQ(tokens[0].snapshot().fields.count("token"), 0u);  // never stored in the clear

  nlohmann::json updated;
  ops.updateUserInfo({.name = "Grace H", .updateTos = true}, [&](const nlohmann::json& r) { updated = r; });
  EXPECT_EQ(updated["success"], true);
  std::optional<DocumentSnapshot> user;
  calls.currentVantrelUser([&](std::optional<DocumentSnapshot> u) { user = u; });
  ASSERT_TRUE(user);
  EXPECT_EQ(VantrelUserRecord(*user).name(), "Grace H");

  std::optional<BackendResult<vantrel::SigninConfig>> config;
  ops.getSigninConfig("grace@example.com", [&](const BackendResult<vantrel::SigninConfig>& r) { config = r; });
  wait([&] { return config.has_value(); });
  ASSERT_TRUE(config && config->ok());
  EXPECT_TRUE(config->value().enable_email_password_signin());

  std::optional<std::string> ssoUrl;
  ops.getSSOLoginUrl([&](const std::string& url) { ssoUrl = url; });
  EXPECT_EQ(ssoUrl, "");  // single sign-on needs an outside service

  std::optional<bool> sent;
  ops.sendResetPasswordEmail("nobody@example.com", "", [&](bool ok) { sent = ok; });
  wait([&] { return sent.has_value(); });
  EXPECT_EQ(sent, true);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// Feedback with attachments against the in-process backend: an attachment that cannot be
// uploaded is left out, the others are registered and referenced.
TEST(FeedbackTest, AttachmentsThatUploadAreReferencedAndEventsLogged) {
  testing::BackendFixture fixture;
  auto client = fixture.signedInClient("fee@example.com");
  LocalApiTransport http(*fixture.backend);
  ManualScheduler scheduler;
  CallLayer calls({client->functions(), client->auth(), client->documents(), http, scheduler, fixture.clock,
                   &client->storage(), &fixture.random},
                  {"http://local/v2", ""});
  const std::string uid = client->auth().currentUser()->uid;
  ASSERT_TRUE(fixture.backend->documents().setNow("projects/p1", {{"user", Reference{"users/" + uid}}}, false).ok());
  std::vector<std::pair<std::string, nlohmann::json>> events;
  auto log = [&](const std::string& n, const nlohmann::json& p) { events.emplace_back(n, p); };

  auto feedback = documents::newFeedback(uid, "projects/p1");
  EXPECT_EQ(feedback.user_agent(), userAgent());
  std::optional<std::optional<std::string>> sent;
  sendFeedbackWithAttachments(calls, feedback, {{"shot.png", "png"}}, log, [&](auto p) { sent = p; });
  ASSERT_TRUE(sent);
  EXPECT_FALSE(*sent);  // empty text: nothing sent
  EXPECT_TRUE(events.empty());

  feedback.set_feedback("A map widget");
  feedback.set_is_missing_widget(true);
  sendFeedbackWithAttachments(calls, feedback, {{"shot.png", "png-bytes"}, {"bad.\x01", "x"}, {"log.txt", "text"}},
                              log, [&](auto p) { sent = p; });
  ASSERT_TRUE(sent && *sent);
  const auto doc = fixture.backend->documents().getNow(**sent);
  ASSERT_TRUE(doc.ok() && doc->exists);
  const auto& assets = doc->fields.at("assets").asArray();
  ASSERT_EQ(assets.size(), 2u);
  for (const auto& asset : assets) {
    const auto registered = fixture.backend->documents().getNow(asset.asReference().path);
    ASSERT_TRUE(registered.ok() && registered->exists) << asset.asReference().path;
    EXPECT_EQ(registered->fields.at("path").asString().rfind("bug_reports/" + uid + "/", 0), 0u);
  }
  EXPECT_EQ(doc->fields.at("version"), Value("v1"));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (std::pair<std::string, nlohmann::json>{"user-submitted-feedback", {{"type", "FEATURE_REQUEST"}}}));
  EXPECT_EQ(events[1], (std::pair<std::string, nlohmann::json>{"missing-widget-report", {{"widget", "A map widget"}}}));

  // The backend registers only files the caller uploaded below its own folder.
  std::optional<nlohmann::json> answer;
  client->functions().call("uploadBugReportAsset",
                           {{"asset_requests", {{{"path", "bug_reports/someone/x/1.png"}, {"filename", "1.png"}}}}}, 5000,
                           [&](const nlohmann::json& r) { answer = r; });
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["success"], false);
}

}  // namespace
}  // namespace vt
