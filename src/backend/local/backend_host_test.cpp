#include "backend/local/backend_host.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "backend/local/host_launcher.h"
#include "backend/local/host_test_support.h"
#include "backend/local/remote_client.h"
#include "backend/local/test_support.h"

namespace vt {
namespace {

using nlohmann::json;
using testing::app;
using testing::waitForStatus;
using testing::HostFixture;
using testing::waitUntil;

TEST_F(HostFixture, SecondHostOfTheSameFolderStepsAside) {
  EXPECT_EQ(ensureBackendHost(dataDir, VT_BACKEND_HOST_PROGRAM)->socket, ports.socket);
  QProcess second;
  second.start(VT_BACKEND_HOST_PROGRAM, {"--data-dir", dir.path()});
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 3);
  EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError()).contains("in use by another process"));
}

TEST_F(HostFixture, WriteOfOneClientReachesTheOthersListener) {
  auto ada = client("ada@example.com");
  auto bob = client("bob@example.com");
  ASSERT_TRUE(waitForStatus([&](auto cb) {
                ada->documents().set("projects/p1",
                                     {{"user", Reference{"users/" + uid(*ada)}},
                                      {"name", "first"},
                                      {"other_members", ValueMap{{uid(*bob), ValueMap{{"access_level", "EDITOR"}}}}}},
                                     false, cb);
              }).ok());
  std::vector<std::string> names;
  bob->documents().listenDocument("projects/p1", [&](const BackendResult<DocumentSnapshot>& s) {
    names.push_back(s ? s->fields.at("name").asString() : "error: " + s.error().message);
  });
  ASSERT_TRUE(waitUntil([&] { return names.size() == 1; }));
  ASSERT_TRUE(waitForStatus([&](auto cb) { ada->documents().update("projects/p1", {{"name", "second"}}, cb); }).ok());
  ASSERT_TRUE(waitUntil([&] { return names.size() == 2; }));
  EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));

  // Rules hold over the wire too, and malformed input comes back as a clear error.
  auto carol = client("carol@example.com");
  std::optional<BackendResult<DocumentSnapshot>> denied;
  carol->documents().get("projects/p1", [&](const BackendResult<DocumentSnapshot>& s) { denied = s; });
  ASSERT_TRUE(waitUntil([&] { return denied.has_value(); }));
  EXPECT_EQ(denied->error().code, ErrorCode::PermissionDenied);
  BackendStatus bad = waitForStatus([&](auto cb) { ada->documents().update("projects/p1", {{"a..b", 1}}, cb); });
  EXPECT_EQ(bad.error().code, ErrorCode::InvalidArgument);
  std::optional<BackendResult<QuerySnapshot>> badQuery;
  ada->documents().runQuery(Query{"projects", {}, {}, {}, {}}.where("n", FilterOp::In, ValueArray{}),
                            [&](const BackendResult<QuerySnapshot>& q) { badQuery = q; });
  ASSERT_TRUE(waitUntil([&] { return badQuery.has_value(); }));
  EXPECT_EQ(badQuery->error().code, ErrorCode::InvalidArgument);

  std::optional<BackendResult<json>> malformed;
  ada->connection().request({{"op", "doc.set"}, {"path", "users/x"}, {"fields", json::object()}, {"merge", "yes"}},
                            [&](const BackendResult<json>& r) { malformed = r; });
  ASSERT_TRUE(waitUntil([&] { return malformed.has_value(); }));
  EXPECT_EQ(malformed->error().code, ErrorCode::InvalidArgument);

  std::optional<json> answer;
  ada->functions().call("noSuchFunction", json::object(), 5000, [&](const json& a) { answer = a; });
  ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, (json{{"success", false}, {"reason", "Unknown backend function: noSuchFunction"}}));
}

TEST_F(HostFixture, UsersCannotGrantThemselvesPrivilegesOverTheWire) {
  auto ada = client("ada@example.com");
  const std::string path = "users/" + uid(*ada);
  for (const auto& [field, value] : testing::privilegeFields()) {
    const auto update = waitForStatus([&](auto cb) { ada->documents().update(path, {{field, value}}, cb); });
    ASSERT_FALSE(update.ok()) << field;
    EXPECT_EQ(update.error().code, ErrorCode::PermissionDenied) << field;
  }
  EXPECT_TRUE(waitForStatus([&](auto cb) { ada->documents().update(path, {{"display_name", "Ada L"}}, cb); }).ok());
  std::optional<BackendResult<DocumentSnapshot>> record;
  ada->documents().get(path, [&](const BackendResult<DocumentSnapshot>& s) { record = s; });
  ASSERT_TRUE(waitUntil([&] { return record.has_value(); }));
  ASSERT_TRUE(record->ok());
  EXPECT_EQ((*record)->fields.at("display_name"), Value("Ada L"));
  EXPECT_FALSE((*record)->fields.count("invited_to_staging"));
}

TEST_F(HostFixture, HttpApiChecksTheIdToken) {
  RemoteClient ada(ports, dataDir, scheduler, random);
  std::optional<BackendResult<AuthUser>> user;
  ada.auth().signUp("ada@example.com", "password1", "Ada", [&](const BackendResult<AuthUser>& u) { user = u; });
  ASSERT_TRUE(waitUntil([&] { return user.has_value(); }));
  std::string token;
  ada.auth().idToken(false, [&](const BackendResult<std::string>& t) { token = *t; });
  ASSERT_TRUE(waitUntil([&] { return !token.empty(); }));

  QNetworkAccessManager network;
  auto post = [&](const std::string& endpoint, const std::string& bearer, const QByteArray& body) {
    QNetworkRequest request(QUrl(QString::fromStdString(ada.apiBaseUrl() + endpoint)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=UTF-8");
    if (!bearer.empty()) request.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + bearer));
    QNetworkReply* reply = network.post(request, body);
    EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    reply->deleteLater();
    return std::make_pair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll().toStdString());
  };
  EXPECT_EQ(post("/l/listProjects", token, "{}"), std::make_pair(404, std::string("Unknown API endpoint: listProjects")));
  EXPECT_EQ(post("/pubGet", "not-a-token", "{}").first, 401);
  EXPECT_EQ(post("/pubGet", token, "not json").first, 400);
}

TEST_F(HostFixture, AccountOperationsActOnTheConnectionsOwnUser) {
  auto ada = client("ada@example.com");
  auto bob = client("bob@example.com");
  const std::string adaUid = uid(*ada);
  auto mismatch = waitForStatus([&](auto cb) { ada->auth().reauthenticate("bob@example.com", "password1", cb); });
  EXPECT_EQ(mismatch.error().code, ErrorCode::PermissionDenied);
  EXPECT_EQ(uid(*ada), adaUid);
  EXPECT_TRUE(waitForStatus([&](auto cb) { ada->auth().reauthenticate("ada@example.com", "password1", cb); }).ok());

  ASSERT_TRUE(waitForStatus([&](auto cb) { ada->auth().changeEmail("ada2@example.com", cb); }).ok());
  EXPECT_EQ(ada->auth().currentUser()->email, "ada2@example.com");

  ASSERT_TRUE(waitForStatus([&](auto cb) { bob->auth().deleteUser(cb); }).ok());
  EXPECT_FALSE(bob->auth().currentUser().has_value());
  EXPECT_EQ(waitForStatus([&](auto cb) { bob->auth().deleteUser(cb); }).error().code, ErrorCode::Unauthenticated);
  EXPECT_EQ(uid(*ada), adaUid);
}

TEST_F(HostFixture, KillingAClientRunsItsOnDisconnectUpdate) {
  auto ada = client("ada@example.com");
  QProcess other;
  other.start(VT_BACKEND_TEST_CLIENT_PROGRAM, {"--port", QString::number(ports.http), "--socket-port", QString::number(ports.socket), "--data-dir", dir.path(), "--email",
                                               "other@example.com", "--member", QString::fromStdString(uid(*ada)),
                                               "--project", "shared"});
  ASSERT_TRUE(waitUntil([&] { return other.canReadLine() || other.state() == QProcess::NotRunning; }));
  ASSERT_EQ(other.readLine().trimmed(), "ready") << other.readAllStandardError().toStdString();

  std::vector<json> presence;
  ada->realtime().listen("project_collaboration_data/shared/users_info/collab_infos", [&](const BackendResult<json>& v) {
    ASSERT_TRUE(v.ok()) << v.error().message;
    for (auto it = v->begin(); it != v->end(); ++it) presence.push_back(it.value()["present"]);
  });
  ASSERT_TRUE(waitUntil([&] { return !presence.empty(); }));
  EXPECT_EQ(presence.back(), true);
  other.kill();
  ASSERT_TRUE(other.waitForFinished(5000));
  ASSERT_TRUE(waitUntil([&] { return presence.back() == false; }));
}

TEST_F(HostFixture, ClientReconnectsToANewHostAndResumesItsListeners) {
  RemoteClient ada(ports, dataDir, scheduler, random, VT_BACKEND_HOST_PROGRAM);
  std::optional<BackendResult<AuthUser>> user;
  ada.auth().signUp("ada@example.com", "password1", "Ada", [&](const BackendResult<AuthUser>& u) { user = u; });
  ASSERT_TRUE(waitUntil([&] { return user.has_value(); }));
  const std::string note = "users/" + uid(ada) + "/notes/n1";
  ASSERT_TRUE(waitForStatus([&](auto cb) { ada.documents().set(note, {{"v", 1}}, false, cb); }).ok());
  std::vector<int64_t> seen;
  ada.documents().listenDocument(note, [&](const BackendResult<DocumentSnapshot>& s) {
    if (s && s->exists) seen.push_back(s->fields.at("v").asInteger());
  });
  std::vector<bool> connected;
  ada.realtime().listenConnected([&](bool c) { connected.push_back(c); });
  ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));

  ::kill(pid_t(hostPid), SIGKILL);
  ASSERT_TRUE(waitUntil([&] { return connected.size() >= 3 && connected.back(); }));
  EXPECT_EQ(connected, (std::vector<bool>{true, false, true}));
  QFile file(QString::fromStdString(hostPortFilePath(dataDir)));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  hostPid = json::parse(file.readAll().toStdString())["pid"].get<qint64>();

  // Signed in again and listening again on the new host.
  ASSERT_TRUE(waitForStatus([&](auto cb) { ada.documents().update(note, {{"v", 2}}, cb); }).ok());
  ASSERT_TRUE(waitUntil([&] { return !seen.empty() && seen.back() == 2; }));
}

TEST_F(HostFixture, KilledHostLosesNoAcknowledgedWrite) {
  auto ada = client("ada@example.com");
  std::vector<std::string> acknowledged;
  int answered = 0;
  const std::string owner = "users/" + uid(*ada);
  for (int i = 0; i < 400; ++i) {
    const std::string path = owner + "/notes/n" + std::to_string(i);
    ada->documents().set(path, {{"i", i}, {"text", std::string(200, 'x')}}, false, [&, path](const BackendStatus& s) {
      ++answered;
      if (!s) return;
      acknowledged.push_back(path);
      if (acknowledged.size() == 150) ::kill(pid_t(hostPid), SIGKILL);
    });
  }
  ASSERT_TRUE(waitUntil([&] { return answered == 400; }));
  ASSERT_GE(acknowledged.size(), 150u);
  hostPid = 0;

  LocalBackendOptions options;
  options.dataDir = dataDir;
  std::unique_ptr<LocalBackend> reopened;
  ASSERT_TRUE(waitUntil([&] {  // the lock is free once the killed process is gone
    auto b = LocalBackend::open(options);
    if (b) reopened = std::move(b).value();
    return reopened != nullptr;
  }));
  for (const auto& path : acknowledged) {
    auto snap = reopened->documents().getNow(path);
    ASSERT_TRUE(snap.ok()) << snap.error().message;
    EXPECT_TRUE(snap->exists) << path;
  }
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

using testing::app;
using testing::waitUntil;

TEST(BackendHostLifetime, AHostThatCannotOpenTheDatabaseSaysWhy) {
  app();
  QTemporaryDir dir;
  QFile file(dir.filePath("backend.sqlite3"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(8192, 'x'));
  file.close();
  auto started = ensureBackendHost(dir.path().toStdString(), VT_BACKEND_HOST_PROGRAM, 10000);
  ASSERT_FALSE(started.ok());
  EXPECT_NE(started.error().message.find("damaged"), std::string::npos) << started.error().message;
}

TEST(BackendHostLifetime, HostExitsAWhileAfterItsLastClientLeft) {
  app();
  QTemporaryDir dir;
  QProcess host;
  host.start(VT_BACKEND_HOST_PROGRAM, {"--data-dir", dir.path(), "--idle-exit-ms", "300"});
  ASSERT_TRUE(waitUntil([&] { return readHostPortFile(dir.path().toStdString()).ok(); }));
  QtScheduler scheduler;
  SystemRandom random;
  {
    RemoteClient client(*readHostPortFile(dir.path().toStdString()), dir.path().toStdString(), scheduler, random);
    ASSERT_TRUE(waitUntil([&] { return client.realtime().connected(); }));
    // Connected for longer than the idle time: the host stays.
    QDeadlineTimer stay(600);
    while (!stay.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(host.state(), QProcess::Running);
  }
  ASSERT_TRUE(waitUntil([&] { return host.state() == QProcess::NotRunning; }));
  EXPECT_EQ(host.exitCode(), 0);
  EXPECT_FALSE(readHostPortFile(dir.path().toStdString()).ok());
}

}  // namespace
}  // namespace vt
