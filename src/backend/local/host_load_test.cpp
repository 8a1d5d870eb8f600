// Many clients writing at once while the host is killed at a random point: every write the host
// acknowledged is there after a restart, also while another client sends hostile messages.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QWebSocket>
#include <set>

#include "backend/local/host_test_support.h"
#include "backend/query.h"
#include "backend/value_codec.h"

namespace vt {
namespace {

using nlohmann::json;
using testing::HostFixture;
using testing::RawHostSocket;
using testing::waitUntil;

constexpr int kClients = 50;
constexpr int kWritesPerClient = 200;

// One editor's connection, signed in with a refresh token, sending its writes without waiting.
class Writer {
 public:
  Writer(uint16_t port, std::set<std::string>& acknowledged) : acknowledged_(acknowledged) {
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
      const json m = json::parse(text.toStdString(), nullptr, false);
      if (m.value("event", "") == "hello") greeted_ = true;
      if (!m.is_object() || !m.value("ok", false) || !m.contains("id") || !m["id"].is_number_integer()) return;
      if (auto it = paths_.find(m["id"].get<int64_t>()); it != paths_.end()) acknowledged_.insert(it->second);
    });
    socket_.open(QUrl(QString("ws://127.0.0.1:%1/?challenge=load").arg(port)));
  }
  bool greeted() const { return greeted_; }
  void start(const std::string& refreshToken, const std::string& collection, int client) {
    socket_.sendTextMessage(QString::fromStdString(json{{"id", 0}, {"op", "auth.refresh"}, {"refreshToken", refreshToken}}.dump()));
    for (int i = 1; i <= kWritesPerClient; ++i) {
      const std::string path = collection + "/c" + std::to_string(client) + "_" + std::to_string(i);
      paths_[i] = path;
      const json set{{"id", i}, {"op", "doc.set"}, {"path", path}, {"fields", encodeMap({{"i", i}})}, {"merge", false}};
      socket_.sendTextMessage(QString::fromStdString(set.dump()));
    }
  }

 private:
  QWebSocket socket_;
  std::set<std::string>& acknowledged_;
  std::map<int64_t, std::string> paths_;
  bool greeted_ = false;
};

// Messages a hostile client sends meanwhile: damaged, huge, deep, or reaching for others' data.
std::vector<std::string> hostileMessages() {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  return {
      deep,
      R"({"id": 1, "op": "doc.set", "path": "users/x/notes/n", "fields": {"a": )" + deep + "}}",
      R"({"id": 2, "op": "rt.set", "path": "/", "value": null})",
      R"({"id": 3, "op": "rt.get", "path": "//"})",
      R"({"id": 4, "op": "rt.set", "path": "project_collaboration_data/p/users_info/x", "value": ")" +
          std::string(200000, 'x') + "\"}",
      R"({"id": 5, "op": "auth.signIn", "email": "ada@example.com", "password": "wrong-guess"})",
      R"({"id": 6, "op": "blob.put", "path": "projects/p/x", "data": "AAAA"})",
      R"({"id": 7, "op": "doc.query", "query": {"collection": 5}})",
      "\xff\xfe not json",
      R"({"id": "x"})",
      R"({"id": 8, "op": "nothing"})",
  };
}

struct LoadFixture : HostFixture {
  void run(bool withHostileClient) {
    auto adaClient = client("ada@example.com");
    RawHostSocket ada(ports.socket);
    ASSERT_TRUE(ada.greeted());
    auto session = ada.call({{"op", "auth.signIn"}, {"email", "ada@example.com"}, {"password", "password1"}});
    ASSERT_TRUE(session.ok()) << session.error().message;
    const std::string refreshToken = (*session)["refreshToken"];
    const std::string collection = "users/" + (*session)["user"]["uid"].get<std::string>() + "/notes";

    std::set<std::string> acknowledged;
    std::vector<std::unique_ptr<Writer>> writers;
    for (int c = 0; c < kClients; ++c) writers.push_back(std::make_unique<Writer>(ports.socket, acknowledged));
    ASSERT_TRUE(waitUntil([&] { return std::all_of(writers.begin(), writers.end(), [](auto& w) { return w->greeted(); }); }));
    std::unique_ptr<RawHostSocket> hostile;
    if (withHostileClient) {
      hostile = std::make_unique<RawHostSocket>(ports.socket);
      ASSERT_TRUE(hostile->greeted());
    }

    // Early enough to keep the test short; most clients still have writes on the way then.
    const size_t killAt = 200 + QRandomGenerator::global()->bounded(1800);
    for (int c = 0; c < kClients; ++c) writers[c]->start(refreshToken, collection, c);
    const auto hostileBurst = hostileMessages();
    size_t sentHostile = 0;
    QElapsedTimer timer;
    timer.start();
    const bool killed = waitUntil([&] {
      // One hostile message for every ten acknowledged writes.
      if (hostile && hostile->socket().isValid() && sentHostile * 10 < acknowledged.size() + 10) {
        hostile->socket().sendTextMessage(QString::fromStdString(hostileBurst[sentHostile++ % hostileBurst.size()]));
      }
      return acknowledged.size() >= killAt;
    }, 60000);
    std::fprintf(stderr, "%zu writes acknowledged in %lld ms\n", acknowledged.size(), (long long)timer.elapsed());
    ASSERT_TRUE(killed) << acknowledged.size() << " of " << killAt << " writes acknowledged";
    ASSERT_EQ(::kill(pid_t(hostPid), SIGKILL), 0);  // the host was alive up to here
    ASSERT_TRUE(waitUntil([&] { return ::kill(pid_t(hostPid), 0) != 0; }));  // gone, port and lock too
    hostPid = 0;
    const std::set<std::string> before = acknowledged;  // answers still in flight count too
    writers.clear();
    hostile.reset();
    startHost();

    RawHostSocket reader(ports.socket);
    ASSERT_TRUE(reader.greeted());
    ASSERT_TRUE(reader.call({{"op", "auth.refresh"}, {"refreshToken", refreshToken}}).ok());
    auto stored = reader.call({{"op", "doc.query"}, {"query", encodeQuery(Query{collection})}});
    ASSERT_TRUE(stored.ok()) << stored.error().message;
    auto snapshot = wire::decodeQuerySnapshot(*stored);
    ASSERT_TRUE(snapshot.ok());
    std::set<std::string> present;
    for (const auto& d : snapshot->documents) present.insert(d.path);
    for (const auto& path : acknowledged) EXPECT_TRUE(present.count(path)) << path;
    EXPECT_GE(before.size(), killAt);
    if (hostile) EXPECT_GT(sentHostile, 0u);
  }
};

TEST_F(LoadFixture, KilledUnderLoadKeepsEveryAcknowledgedWrite) { run(false); }

TEST_F(LoadFixture, KilledUnderLoadWithAHostileClientKeepsEveryAcknowledgedWrite) { run(true); }

}  // namespace
}  // namespace vt
