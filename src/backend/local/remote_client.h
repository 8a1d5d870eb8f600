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
#include "backend/clock.h"
#include "backend/local/host_launcher.h"
#include "backend/random_source.h"
#include "backend/scheduler.h"

class QWebSocket;
class QNetworkAccessManager;

namespace vt {

// The WebSocket to the host process: requests with replies, and pushed events for listeners.
// Without a reconnect function a closed connection stays closed and fails everything; with one,
// it tries again every `retryMs`, runs the reconnect hooks (sign-in, listeners, on-disconnect
// writes) and then sends what was asked meanwhile. Requests in flight when the connection drops
// fail with Unavailable, since their outcome is unknown.
//
// Nothing is sent before the host has proven that it knows the secret in `dataDir` (see
// hostProof); a listener that cannot is dropped at once.
class RemoteConnection : public QObject {
  Q_OBJECT

 public:
  static constexpr int64_t kGreetingTimeoutMs = 5000;

  RemoteConnection(uint16_t port, std::string dataDir, Scheduler& scheduler, QObject* parent = nullptr);
  ~RemoteConnection() override;

  void open();
  bool isConnected() const { return connected_; }
  uint16_t port() const { return port_; }
  // Gives the socket port to reconnect to, or none to try again later.
  void setReconnect(std::function<std::optional<uint16_t>()> findPort, int64_t retryMs = 500);
  void addReconnectHook(std::function<void()> hook) { reconnectHooks_.push_back(std::move(hook)); }

  // Sends a request; the reply (or an Unavailable / DeadlineExceeded error) comes once.
  void request(nlohmann::json message, std::function<void(const BackendResult<nlohmann::json>&)> reply,
               int64_t timeoutMs = 30000);
  int64_t newListenerId() { return nextListener_++; }
  // Runs `then` once the host is proven (true), or when the connection is closed for good (false).
  void whenConnected(std::function<void(bool)> then);
  // The HTTP port the proven host gave in its greeting; 0 before.
  uint16_t httpPort() const { return httpPort_; }
  void onEvent(int64_t listener, std::function<void(const nlohmann::json&)> handler);
  void dropEvent(int64_t listener) { events_.erase(listener); }

 signals:
  void connectedChanged(bool connected);

 private:
  void send(const nlohmann::json& message);
  void receive(const QString& text);
  void greeted(const nlohmann::json& hello);
  void closed();
  void retry();

  uint16_t port_;
  std::string dataDir_;
  std::string challenge_;
  uint16_t httpPort_ = 0;
  std::optional<Scheduler::TaskId> greetingTimeout_;
  std::vector<std::function<void(bool)>> waiting_;
  Scheduler& scheduler_;
  std::unique_ptr<QWebSocket> socket_;
  bool connected_ = false;
  bool connecting_ = false;
  bool everConnected_ = false;
  bool closedForGood_ = false;
  std::function<std::optional<uint16_t>()> findPort_;
  int64_t retryMs_ = 500;
  std::optional<Scheduler::TaskId> retryTask_;
  std::vector<std::function<void()>> reconnectHooks_;
  int64_t nextRequest_ = 1;
  int64_t nextListener_ = 1;
  std::deque<nlohmann::json> queued_;  // requests made before the socket opened
  struct Pending {
    std::function<void(const BackendResult<nlohmann::json>&)> reply;
    Scheduler::TaskId timeout;
  };
  std::map<int64_t, Pending> pending_;
  std::map<int64_t, std::function<void(const nlohmann::json&)>> events_;
};

// A BackendClient that reaches the host process (see ensureBackendHost for finding it).
class RemoteClient : public BackendClient {
 public:
  // `dataDir` is the host's data folder (storage addresses, the port file). When the connection
  // drops the client reconnects to the host published there, starting `hostProgram` first when
  // it is given and no host runs.
  RemoteClient(HostPorts ports, std::string dataDir, Scheduler& scheduler, RandomSource& random,
               std::string hostProgram = {}, const Clock* clock = nullptr);
  ~RemoteClient() override;

  AuthService& auth() override;
  DocumentStore& documents() override;
  RealtimeDatabase& realtime() override;
  BackendFunctions& functions() override;
  BlobStorage& storage() override;
  RemoteConnection& connection() { return *connection_; }
  // Base address of the HTTP API ("/l" and the endpoint follow).
  std::string apiBaseUrl() const;

 private:
  class Auth;
  class Documents;
  class Realtime;
  class Functions;
  class Storage;
  std::unique_ptr<Clock> ownClock_;
  std::unique_ptr<RemoteConnection> connection_;
  std::unique_ptr<Auth> auth_;
  std::unique_ptr<Documents> documents_;
  std::unique_ptr<Realtime> realtime_;
  std::unique_ptr<Functions> functions_;
  std::unique_ptr<Storage> storage_;
};

}  // namespace vt
