#pragma once
// A real host process over a temporary data folder, and helpers to script clients against it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QWebSocket>
#include <csignal>
#include <functional>
#include <memory>

#include "backend/local/host_launcher.h"
#include "backend/local/remote_client.h"
#include "backend/local/wire_format.h"

namespace vt::testing {

inline QCoreApplication& app() {
  static int argc = 1;
  static char name[] = "backend_host_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* instance = new QCoreApplication(argc, argv);
  return *instance;
}

// Runs the event loop until the condition holds (or 20 seconds pass).
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Waits (running the event loop) for the status a call gives.
inline BackendStatus waitForStatus(const std::function<void(StatusCallback)>& call) {
  std::optional<BackendStatus> out;
  call([&](const BackendStatus& s) { out = s; });
  if (!waitUntil([&] { return out.has_value(); })) return makeError(ErrorCode::DeadlineExceeded, "no answer");
  return *out;
}

// A WebSocket to the host that sends text exactly as given, for messages no client would build.
class RawHostSocket {
 public:
  explicit RawHostSocket(uint16_t port, const QString& origin = {}) : socket_(origin) {
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
      received_.push_back(nlohmann::json::parse(text.toStdString(), nullptr, false));
    });
    QObject::connect(&socket_, &QWebSocket::disconnected, [this]() { closed_ = true; });
    socket_.open(QUrl(QString("ws://127.0.0.1:%1/?challenge=test").arg(port)));
  }
  // Whether the host greeted this socket (rather than closing it).
  bool greeted() {
    waitUntil([&] { return closed_ || !received_.empty(); }, 5000);
    return !received_.empty() && received_.front().value("event", "") == "hello";
  }
  bool closed() const { return closed_; }
  // Sends `text` (whose "id" is `id`) and waits for the answer to it, or to a message the host
  // could not read (id null).
  BackendResult<nlohmann::json> send(const std::string& text, int64_t id) {
    const size_t before = received_.size();
    socket_.sendTextMessage(QString::fromStdString(text));
    const nlohmann::json* answer = nullptr;
    waitUntil([&] {
      for (size_t i = before; i < received_.size() && !answer; ++i) {
        const auto& m = received_[i];
        if (m.is_object() && m.contains("id") && (m["id"] == id || m["id"].is_null())) answer = &m;
      }
      return answer || closed_;
    });
    if (!answer) return makeError(ErrorCode::Unavailable, "no answer");
    if (answer->value("ok", false)) return answer->value("result", nlohmann::json());
    return wire::decodeError(answer->value("error", nlohmann::json()));
  }
  BackendResult<nlohmann::json> call(nlohmann::json message) {
    const int64_t id = next_++;
    message["id"] = id;
    return send(message.dump(), id);
  }
  QWebSocket& socket() { return socket_; }

 private:
  QWebSocket socket_;
  std::vector<nlohmann::json> received_;
  bool closed_ = false;
  int64_t next_ = 1;
};

// A host process over a temporary data folder, stopped at the end.
struct HostFixture : ::testing::Test {
  QTemporaryDir dir;
  QtScheduler scheduler;
  SystemRandom random;
  std::string dataDir = dir.path().toStdString();
  HostPorts ports;
  qint64 hostPid = 0;

  void SetUp() override {
    app();
    startHost();
  }
  void TearDown() override {
    if (hostPid > 0) ::kill(pid_t(hostPid), SIGKILL);
  }
  void startHost() {
    auto started = ensureBackendHost(dataDir, VT_BACKEND_HOST_PROGRAM);
    ASSERT_TRUE(started.ok()) << started.error().message;
    ports = *started;
    QFile file(QString::fromStdString(hostPortFilePath(dataDir)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    hostPid = nlohmann::json::parse(file.readAll().toStdString())["pid"].get<qint64>();
  }

  std::unique_ptr<RemoteClient> client(const std::string& email) {
    auto c = std::make_unique<RemoteClient>(ports, dataDir, scheduler, random);
    std::optional<BackendResult<AuthUser>> user;
    c->auth().signUp(email, "password1", email.substr(0, 3), [&](const BackendResult<AuthUser>& u) { user = u; });
    EXPECT_TRUE(waitUntil([&] { return user.has_value(); }));
    EXPECT_TRUE(user && user->ok()) << (user && !user->ok() ? user->error().message : "");
    return c;
  }
  static std::string uid(RemoteClient& c) { return c.auth().currentUser()->uid; }

  // Sends one raw message on the client's connection and waits for the answer.
  static BackendResult<nlohmann::json> request(RemoteClient& c, nlohmann::json message) {
    std::optional<BackendResult<nlohmann::json>> out;
    c.connection().request(std::move(message), [&](const BackendResult<nlohmann::json>& r) { out = r; });
    if (!waitUntil([&] { return out.has_value(); })) return makeError(ErrorCode::DeadlineExceeded, "no answer");
    return *out;
  }

  // POSTs a body to the host's HTTP port: the status and the body of the answer.
  std::pair<int, std::string> post(const std::string& path, const QByteArray& body, const std::string& bearer = {}) {
    QNetworkAccessManager network;
    QNetworkRequest r(QUrl(QString("http://127.0.0.1:%1%2").arg(ports.http).arg(QString::fromStdString(path))));
    r.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=UTF-8");
    if (!bearer.empty()) r.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + bearer));
    QNetworkReply* reply = network.post(r, body);
    EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    reply->deleteLater();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll().toStdString()};
  }
};

}  // namespace vt::testing
