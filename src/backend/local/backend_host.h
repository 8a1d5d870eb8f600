#pragma once

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "backend/local/host_launcher.h"
#include "backend/local/local_backend.h"
#include "backend/local/rate_limiter.h"

class QAbstractHttpServer;
class QHttpServerRequest;
class QWebSocket;
class QWebSocketServer;

namespace vt {

// Serves one LocalBackend to other processes on 127.0.0.1: HTTP for backend functions
// ("/functions/<name>") and the API ("/api/<endpoint>", "/api/l/<endpoint>"), and a WebSocket
// for documents, presence, storage and sign-in, with snapshots pushed to the clients. A client
// whose socket closes counts as disconnected: its on-disconnect writes run.
//
// The socket greets each client with the proof of the host's secret for the client's challenge
// (see hostProof) and refuses browser pages (an Origin header). Messages and bodies have size
// and nesting limits; passwords are hashed on worker threads, one at a time per connection, with
// wrong passwords limited per address and per connection; calls without a token, reset mails
// and uploads are limited too.
class BackendHost : public QObject {
  Q_OBJECT

 public:
  BackendHost(LocalBackend& backend, std::string secret, QObject* parent = nullptr);
  ~BackendHost() override;

  // Listens on free local ports; none on failure.
  std::optional<HostPorts> listen();
  int clientCount() const { return int(sessions_.size()); }

 signals:
  void clientCountChanged(int count);

 private:
  struct Session;
  void accept();
  void handleMessage(Session* session, const QString& text);
  void processMessage(Session* session, const QString& text);
  void reply(Session* session, nlohmann::json answer, const nlohmann::json& id);
  // The answer, or none when it comes later (after a password hash).
  std::optional<nlohmann::json> dispatch(Session* session, const nlohmann::json& request);
  std::optional<nlohmann::json> dispatchPassword(Session* session, const std::string& op, const nlohmann::json& request);
  // Runs `work` on a worker thread, then `finish` here with its result, holding the session's
  // later messages until then.
  void offThread(Session* session, const nlohmann::json& id, std::function<BackendResult<std::string>()> work,
                 std::function<nlohmann::json(Session*, const BackendResult<std::string>&)> finish);
  BackendStatus checkPasswordAttempt(Session* session, const std::string& email);
  BackendStatus allowResetMail(const std::string& email);
  void countPasswordFailure(Session* session, const std::string& email);
  void closeSession(Session* session);
  std::string uidForToken(const QByteArray& authorization);
  struct HttpAnswer {
    int status;
    QByteArray mimeType;
    QByteArray body;
  };
  // Answers POST /functions/<name>, /api/<endpoint> and /api/l/<endpoint>; none for other requests.
  std::optional<HttpAnswer> handleHttp(const QHttpServerRequest& request);
  class HttpServer;

  LocalBackend& backend_;
  std::string secret_;
  HostPorts ports_;
  std::unique_ptr<HttpServer> http_;
  std::unique_ptr<QWebSocketServer> sockets_;
  std::map<Session*, std::unique_ptr<Session>> sessions_;
  RateLimiter wrongPasswords_;  // per address
  RateLimiter anonymousCalls_;  // HTTP calls without a token
  RateLimiter resetMails_;      // per address
  RateLimiter allResetMails_;
  QThreadPool hashing_;         // last: its threads finish before the rest goes
};

}  // namespace vt
