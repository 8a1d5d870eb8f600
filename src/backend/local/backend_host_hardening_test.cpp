// Attacks on the host through its real sockets: damaged or huge input, other users' data,
// a stolen session, floods, and a process posing as the host.
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QWebSocketServer>

#include "backend/local/host_test_support.h"
#include "backend/local/json_limits.h"
#include "backend/local/local_realtime_database.h"
#include "backend/query.h"
#include "backend/value_codec.h"

namespace vt {
namespace {

using nlohmann::json;
using testing::waitForStatus;
using testing::HostFixture;
using testing::RawHostSocket;
using testing::waitUntil;

// JSON text nested `depth` arrays deep, built without a tree.
std::string deepArray(int depth) { return std::string(size_t(depth), '[') + "0" + std::string(size_t(depth), ']'); }

ErrorCode codeOf(const BackendResult<json>& r) { return r ? ErrorCode::Ok : r.error().code; }

json ref(const std::string& path) { return encodeValue(Value(Reference{path})); }

struct SignedIn {
  std::unique_ptr<RawHostSocket> socket;
  std::string uid, idToken, refreshToken;
};

struct HardeningFixture : HostFixture {
  // Signs an existing account in on a socket of its own.
  SignedIn signIn(const std::string& email, const std::string& password = "password1") {
    SignedIn s{std::make_unique<RawHostSocket>(ports.socket)};
    EXPECT_TRUE(s.socket->greeted());
    auto r = s.socket->call({{"op", "auth.signIn"}, {"email", email}, {"password", password}});
    EXPECT_TRUE(r.ok()) << r.error().message;
    if (r) {
      s.uid = (*r)["user"]["uid"];
      s.idToken = (*r)["idToken"];
      s.refreshToken = (*r)["refreshToken"];
    }
    return s;
  }
  static BackendResult<json> setDoc(RawHostSocket& s, const std::string& path, const ValueMap& fields) {
    return s.call({{"op", "doc.set"}, {"path", path}, {"fields", encodeMap(fields)}, {"merge", false}});
  }
};

TEST_F(HardeningFixture, DeeplyNestedOrHugeInputIsRefusedAndTheHostStaysUp) {
  RawHostSocket anonymous(ports.socket);
  ASSERT_TRUE(anonymous.greeted());
  const std::string deep = deepArray(100000);
  int64_t id = 1;
  for (const std::string& fields :
       {R"("op": "doc.set", "path": "users/x", "fields": {"a": )" + deep + "}",
        R"("op": "rt.set", "path": "project_collaboration_data/p/x", "value": )" + deep,
        R"("op": "rt.update", "path": "project_collaboration_data/p", "value": {"x": )" + deep + "}",
        R"("op": "doc.query", "query": )" + deep}) {
    ++id;
    auto answer = anonymous.send("{\"id\": " + std::to_string(id) + ", " + fields + "}", id);
    ASSERT_EQ(codeOf(answer), ErrorCode::InvalidArgument) << fields.substr(0, 40);
    EXPECT_NE(answer.error().message.find("nested deeper"), std::string::npos) << answer.error().message;
  }
  auto fn = post("/functions/registerEvent", QByteArray::fromStdString(deep));
  EXPECT_EQ(fn.first, 200);
  EXPECT_NE(fn.second.find("nested deeper"), std::string::npos) << fn.second;
  // A body over the limit is refused from its announced length, before it is sent.
  QTcpSocket big;
  big.connectToHost(QHostAddress::LocalHost, ports.http);
  ASSERT_TRUE(waitUntil([&] { return big.state() == QAbstractSocket::ConnectedState; }));
  big.write("POST /api/getSigninConfig HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
            QByteArray::number(qint64(kMaxMessageBytes) + 1) + "\r\n\r\n");
  QByteArray refusal;
  EXPECT_TRUE(waitUntil([&] {
    refusal += big.readAll();
    return refusal.contains("\r\n\r\n") || big.state() == QAbstractSocket::UnconnectedState;
  }));
  EXPECT_TRUE(refusal.startsWith("HTTP/1.1 413")) << refusal.toStdString();
  auto longEvent = post("/functions/registerEvent", QByteArray::fromStdString(json{{"n", std::string(100000, 'x')}}.dump()));
  EXPECT_NE(longEvent.second.find("too long"), std::string::npos) << longEvent.second;

  // A message over the limit closes that socket only.
  anonymous.socket().sendTextMessage(QString(int(kMaxMessageBytes) + 1, ' '));
  EXPECT_TRUE(waitUntil([&] { return anonymous.closed(); }));
  RawHostSocket again(ports.socket);
  ASSERT_TRUE(again.greeted());
  EXPECT_EQ(codeOf(again.call({{"op", "doc.get"}, {"path", "users/x"}})), ErrorCode::Unauthenticated);
}

TEST_F(HardeningFixture, TheRealtimeRootAndPathsOutsideProjectsAreTheServers) {
  auto adaClient = client("ada@example.com");
  auto ada = signIn("ada@example.com");
  ASSERT_TRUE(setDoc(*ada.socket, "projects/p1", {{"user", Reference{"users/" + ada.uid}}}).ok());
  const std::string own = "project_collaboration_data/p1/users_info/collab_infos/" + ada.uid;
  ASSERT_TRUE(ada.socket->call({{"op", "rt.set"}, {"path", own}, {"value", {{"present", true}}}}).ok());
  const json everything{{"project_collaboration_data", nullptr}};
  for (const json& message : {
           json{{"op", "rt.get"}, {"path", "/"}},
           json{{"op", "rt.get"}, {"path", ""}},
           json{{"op", "rt.get"}, {"path", "//"}},
           json{{"op", "rt.get"}, {"path", "project_collaboration_data"}},
           json{{"op", "rt.set"}, {"path", "/"}, {"value", everything}},
           json{{"op", "rt.set"}, {"path", ""}, {"value", nullptr}},
           json{{"op", "rt.update"}, {"path", "//"}, {"value", everything}},
           json{{"op", "rt.set"}, {"path", "elsewhere/x"}, {"value", 1}},
           json{{"op", "rt.listen"}, {"path", "/"}, {"listener", 7}},
           json{{"op", "rt.onDisconnectSet"}, {"path", "/"}, {"value", nullptr}},
       }) {
    EXPECT_EQ(codeOf(ada.socket->call(message)), ErrorCode::PermissionDenied) << message.dump();
  }
  EXPECT_EQ(*ada.socket->call({{"op", "rt.get"}, {"path", own}}), (json{{"present", true}}));
}

TEST_F(HardeningFixture, RealtimeWritesAndEachUsersEntryHaveASizeLimit) {
  auto adaClient = client("ada@example.com");
  auto ada = signIn("ada@example.com");
  ASSERT_TRUE(setDoc(*ada.socket, "projects/p1", {{"user", Reference{"users/" + ada.uid}}}).ok());
  const std::string own = "project_collaboration_data/p1/users_info/collab_infos/" + ada.uid;
  const std::string big(RealtimeRules::kMaxRealtimeWriteBytes, 'x');
  EXPECT_EQ(codeOf(ada.socket->call({{"op", "rt.set"}, {"path", own}, {"value", big}})), ErrorCode::ResourceExhausted);
  const std::string part(RealtimeRules::kMaxRealtimeWriteBytes - 100, 'x');
  int stored = 0;
  for (int i = 0; i < 8; ++i) {
    auto r = ada.socket->call({{"op", "rt.set"}, {"path", own + "/k" + std::to_string(i)}, {"value", part}});
    if (!r) {
      EXPECT_EQ(r.error().code, ErrorCode::ResourceExhausted);
      break;
    }
    ++stored;
  }
  EXPECT_EQ(stored, int(RealtimeRules::kMaxRealtimeUserBytes / part.size()));
}

TEST_F(HardeningFixture, DocumentsCannotBePlantedInAnotherUsersQueries) {
  auto adaClient = client("ada@example.com");
  auto eveClient = client("eve@example.com");
  auto ada = signIn("ada@example.com");
  auto eve = signIn("eve@example.com");
  const Reference adaRef{"users/" + ada.uid}, eveRef{"users/" + eve.uid};
  ASSERT_TRUE(setDoc(*ada.socket, "projects/pa", {{"user", adaRef}}).ok());
  ASSERT_TRUE(setDoc(*ada.socket, "teams/ta", {{"user", adaRef}}).ok());
  ASSERT_TRUE(setDoc(*eve.socket, "projects/pe", {{"user", eveRef}}).ok());
  ASSERT_TRUE(setDoc(*eve.socket, "teams/te", {{"user", eveRef}}).ok());
  struct Case {
    std::string path;
    ValueMap fields;
  };
  for (const Case& c : std::vector<Case>{
           {"api_tokens/t1", {{"user", adaRef}, {"project", Reference{"projects/pe"}}}},
           {"project_comments/c1", {{"user", adaRef}, {"project_ref", Reference{"projects/pe"}}}},
           {"user_templates/u1", {{"user", adaRef}, {"team_ref", Reference{"teams/te"}}}},
           {"vantrel_labels/l1", {{"user", eveRef}, {"project", Reference{"projects/pa"}}}},
           {"assets/a1", {{"user", eveRef}, {"team_ref", Reference{"teams/ta"}}}},
       }) {
    EXPECT_EQ(codeOf(setDoc(*eve.socket, c.path, c.fields)), ErrorCode::PermissionDenied) << c.path;
  }
  // Her own documents are fine, but cannot be handed to someone else later.
  ASSERT_TRUE(setDoc(*eve.socket, "user_templates/u2", {{"user", eveRef}, {"team_ref", Reference{"teams/te"}}}).ok());
  auto handOver = eve.socket->call({{"op", "doc.update"}, {"path", "user_templates/u2"},
                                    {"updates", wire::encodeUpdates({{"user", Value(adaRef)}})}});
  EXPECT_EQ(codeOf(handOver), ErrorCode::PermissionDenied);

  for (const char* collection : {"api_tokens", "project_comments", "user_templates", "vantrel_labels", "assets"}) {
    auto mine = ada.socket->call(
        {{"op", "doc.query"}, {"query", encodeQuery(Query{collection}.where("user", FilterOp::Equal, Value(adaRef)))}});
    ASSERT_TRUE(mine.ok()) << collection << ": " << mine.error().message;
  }
}

TEST_F(HardeningFixture, AStolenSessionCannotChangeTheAddressOrDeleteTheAccount) {
  auto adaClient = client("ada@example.com");
  auto ada = signIn("ada@example.com");
  RawHostSocket thief(ports.socket);
  ASSERT_TRUE(thief.greeted());
  ASSERT_TRUE(thief.call({{"op", "auth.refresh"}, {"refreshToken", ada.refreshToken}}).ok());
  EXPECT_EQ(codeOf(thief.call({{"op", "auth.changeEmail"}, {"email", "thief@example.com"}})), ErrorCode::FailedPrecondition);
  EXPECT_EQ(codeOf(thief.call({{"op", "auth.deleteUser"}})), ErrorCode::FailedPrecondition);
  EXPECT_EQ(codeOf(thief.call({{"op", "auth.reauthenticate"}, {"email", "ada@example.com"}, {"password", "guess123"}})),
            ErrorCode::Unauthenticated);
  EXPECT_EQ(codeOf(thief.call({{"op", "auth.changeEmail"}, {"email", "thief@example.com"}})), ErrorCode::FailedPrecondition);

  // Whoever knows the password may.
  ASSERT_TRUE(ada.socket->call({{"op", "auth.reauthenticate"}, {"email", "ada@example.com"}, {"password", "password1"}}).ok());
  EXPECT_TRUE(ada.socket->call({{"op", "auth.changeEmail"}, {"email", "ada2@example.com"}}).ok());
}

TEST_F(HardeningFixture, StorageAndAddressLookupsFollowTheRules) {
  auto adaClient = client("ada@example.com");
  auto eveClient = client("eve@example.com");
  auto ada = signIn("ada@example.com");
  auto eve = signIn("eve@example.com");
  ASSERT_TRUE(setDoc(*ada.socket, "projects/pa", {{"user", Reference{"users/" + ada.uid}}}).ok());
  const std::string data = QByteArray("tree").toBase64().toStdString();
  const std::string tree = "projects/pa/project_trees/t.pb", upload = "users/" + ada.uid + "/uploads/x/private.png";
  for (const std::string& path : {tree, upload}) {
    ASSERT_TRUE(ada.socket->call({{"op", "blob.put"}, {"path", path}, {"data", data}}).ok());
    EXPECT_EQ(codeOf(eve.socket->call({{"op", "blob.put"}, {"path", path}, {"data", data}})), ErrorCode::PermissionDenied);
    EXPECT_EQ(codeOf(eve.socket->call({{"op", "blob.get"}, {"path", path}})), ErrorCode::PermissionDenied);
  }
  auto lookup = post("/functions/getUids", R"({"emails": "ada@example.com"})", eve.idToken);
  EXPECT_EQ(json::parse(lookup.second), functionSuccess(json{{"uidsByEmail", json::object()}}));
}

TEST_F(HardeningFixture, WrongPasswordsAreLimitedPerAddressAndPerConnection) {
  auto adaClient = client("ada@example.com");
  RawHostSocket guesser(ports.socket);
  ASSERT_TRUE(guesser.greeted());
  auto attempt = [](RawHostSocket& s, const std::string& email, const std::string& password) {
    return codeOf(s.call({{"op", "auth.signIn"}, {"email", email}, {"password", password}}));
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(attempt(guesser, "ada@example.com", "guess" + std::to_string(i)), ErrorCode::Unauthenticated);
  EXPECT_EQ(attempt(guesser, "ada@example.com", "password1"), ErrorCode::ResourceExhausted);  // locked for a while
  RawHostSocket other(ports.socket);
  ASSERT_TRUE(other.greeted());
  EXPECT_EQ(attempt(other, "ada@example.com", "password1"), ErrorCode::ResourceExhausted);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(attempt(guesser, "n" + std::to_string(i) + "@example.com", "guess1"), ErrorCode::Unauthenticated);
  EXPECT_EQ(attempt(guesser, "someone@example.com", "guess1"), ErrorCode::ResourceExhausted);  // ten on one connection
}

TEST_F(HardeningFixture, CallsWithoutSignInAndResetMailsAreRateLimited) {
  std::string last;
  for (int i = 0; i < 121; ++i) last = post("/functions/registerEvent", R"({"n": "opened"})").second;
  EXPECT_NE(last.find("Too many requests"), std::string::npos) << last;
  RawHostSocket s(ports.socket);
  ASSERT_TRUE(s.greeted());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.call({{"op", "auth.sendPasswordReset"}, {"email", "ada@example.com"}}).ok());
  EXPECT_EQ(codeOf(s.call({{"op", "auth.sendPasswordReset"}, {"email", "ada@example.com"}})), ErrorCode::ResourceExhausted);
}

TEST_F(HardeningFixture, BrowserPagesAreRefused) {
  RawHostSocket page(ports.socket, "https://attacker.example");
  EXPECT_FALSE(page.greeted());
}

TEST_F(HardeningFixture, AProcessOnTheDeadHostsPortLearnsNothing) {
  ::kill(pid_t(hostPid), SIGKILL);
  hostPid = 0;
  // Another local process takes a port and publishes it as the host's.
  QWebSocketServer impostor("impostor", QWebSocketServer::NonSecureMode);
  ASSERT_TRUE(impostor.listen(QHostAddress::LocalHost, 0));
  std::vector<QString> heard;
  std::vector<QWebSocket*> victims;
  QObject::connect(&impostor, &QWebSocketServer::newConnection, [&] {
    QWebSocket* s = impostor.nextPendingConnection();
    victims.push_back(s);
    QObject::connect(s, &QWebSocket::textMessageReceived, [&](const QString& t) { heard.push_back(t); });
    s->sendTextMessage(R"({"event": "hello", "proof": "00", "port": 1})");
  });
  ASSERT_TRUE(writeHostPortFile(dataDir, HostPorts{impostor.serverPort(), impostor.serverPort()}).ok());

  RemoteClient ada(*readHostPortFile(dataDir), dataDir, scheduler, random);
  std::optional<BackendResult<AuthUser>> signedIn;
  ada.auth().signIn("ada@example.com", "password1", [&](const BackendResult<AuthUser>& u) { signedIn = u; });
  ASSERT_TRUE(waitUntil([&] { return !victims.empty(); }));
  ASSERT_TRUE(waitUntil([&] { return victims.front()->state() == QAbstractSocket::UnconnectedState; }, 5000));
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(ada.realtime().connected());
}

}  // namespace
}  // namespace vt
