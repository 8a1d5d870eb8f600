#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "backend/local/host_launcher.h"
#include "backend/local/local_backend.h"

class QAbstractHttpServer;
class QHttpServerRequest;
class QWebSocket;
class QWebSocketServer;

namespace vt {

// Serves one LocalBackend to other processes on 127.0.0.1: HTTP for backend functions
// ("/functions/<name>") and the API ("/api/<endpoint>", "/api/l/<endpoint>"), and a WebSocket
// for documents, presence, storage and sign-in, with snapshots pushed to the clients. A client
// whose socket closes counts as disconnected: its on-disconnect writes run.
class BackendHost : public QObject {
  Q_OBJECT

 public:
  explicit BackendHost(LocalBackend& backend, QObject* parent = nullptr);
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
  nlohmann::json dispatch(Session* session, const nlohmann::json& request);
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
  std::unique_ptr<HttpServer> http_;
  std::unique_ptr<QWebSocketServer> sockets_;
  std::map<Session*, std::unique_ptr<Session>> sessions_;
};

}  // namespace vt
