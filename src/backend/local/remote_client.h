#pragma once

#include <QObject>
#include <QUrl>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "backend/backend_client.h"
#include "backend/local/host_launcher.h"
#include "backend/random_source.h"
#include "backend/scheduler.h"

class QWebSocket;
class QNetworkAccessManager;

namespace vt {

// The WebSocket to the host process: requests with replies, and pushed events for listeners.
class RemoteConnection : public QObject {
  Q_OBJECT

 public:
  RemoteConnection(uint16_t port, Scheduler& scheduler, QObject* parent = nullptr);
  ~RemoteConnection() override;

  void open();
  bool isConnected() const { return connected_; }
  uint16_t port() const { return port_; }

  // Sends a request; the reply (or an Unavailable / DeadlineExceeded error) comes once.
  void request(nlohmann::json message, std::function<void(const Result<nlohmann::json>&)> reply,
               int64_t timeoutMs = 30000);
  int64_t newListenerId() { return nextListener_++; }
  void onEvent(int64_t listener, std::function<void(const nlohmann::json&)> handler);
  void dropEvent(int64_t listener) { events_.erase(listener); }

 signals:
  void connectedChanged(bool connected);

 private:
  void send(const nlohmann::json& message);
  void receive(const QString& text);
  void closed();

  uint16_t port_;
  Scheduler& scheduler_;
  std::unique_ptr<QWebSocket> socket_;
  bool connected_ = false;
  bool everClosed_ = false;
  int64_t nextRequest_ = 1;
  int64_t nextListener_ = 1;
  std::deque<nlohmann::json> queued_;  // requests made before the socket opened
  struct Pending {
    std::function<void(const Result<nlohmann::json>&)> reply;
    Scheduler::TaskId timeout;
  };
  std::map<int64_t, Pending> pending_;
  std::map<int64_t, std::function<void(const nlohmann::json&)>> events_;
};

// A BackendClient that reaches the host process (see ensureBackendHost for finding it).
class RemoteClient : public BackendClient {
 public:
  // `dataDir` is the host's data folder, used for storage addresses.
  RemoteClient(HostPorts ports, std::string dataDir, Scheduler& scheduler, RandomSource& random);
  ~RemoteClient() override;

  AuthService& auth() override;
  DocumentStore& documents() override;
  RealtimeDatabase& realtime() override;
  BackendFunctions& functions() override;
  BlobStorage& storage() override;
  RemoteConnection& connection() { return *connection_; }

 private:
  class Auth;
  class Documents;
  class Realtime;
  class Functions;
  class Storage;
  std::unique_ptr<RemoteConnection> connection_;
  std::unique_ptr<Auth> auth_;
  std::unique_ptr<Documents> documents_;
  std::unique_ptr<Realtime> realtime_;
  std::unique_ptr<Functions> functions_;
  std::unique_ptr<Storage> storage_;
};

}  // namespace vt
