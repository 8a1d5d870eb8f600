#include "backend/local/remote_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QWebSocket>
#include <set>
#include <sodium.h>

#include "backend/document_path.h"
#include "backend/local/local_auth.h"
#include "backend/local/wire_format.h"
#include "backend/value_codec.h"

namespace vt {

using nlohmann::json;

namespace {

BackendError unavailable() { return makeError(ErrorCode::Unavailable, "The connection to the backend host is closed"); }

BackendResult<json> replyResult(const json& reply) {
  if (reply.value("ok", false)) return reply.contains("result") ? reply["result"] : json();
  return wire::decodeError(reply.value("error", json()));
}

BackendStatus statusOf(const BackendResult<json>& r) { return r ? BackendStatus::success() : BackendStatus(r.error()); }

}  // namespace

RemoteConnection::RemoteConnection(uint16_t port, std::string dataDir, Scheduler& scheduler, QObject* parent)
    : QObject(parent), port_(port), dataDir_(std::move(dataDir)), scheduler_(scheduler), socket_(std::make_unique<QWebSocket>()) {
  // Open, but not trusted yet: the host's greeting comes first.
  connect(socket_.get(), &QWebSocket::connected, this, [this]() {
    greetingTimeout_ = scheduler_.schedule(kGreetingTimeoutMs, [this]() {
      greetingTimeout_.reset();
      if (!connected_) socket_->abort();
    });
  });
  connect(socket_.get(), &QWebSocket::disconnected, this, &RemoteConnection::closed);
  connect(socket_.get(), qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
          [this](QAbstractSocket::SocketError) {
            if (!connected_) closed();
          });
  connect(socket_.get(), &QWebSocket::textMessageReceived, this, &RemoteConnection::receive);
}

RemoteConnection::~RemoteConnection() {
  socket_->disconnect(this);
  if (retryTask_) scheduler_.cancel(*retryTask_);
  if (greetingTimeout_) scheduler_.cancel(*greetingTimeout_);
  for (auto& [id, p] : pending_) scheduler_.cancel(p.timeout);
}

void RemoteConnection::open() {
  connecting_ = true;
  challenge_ = randomToken();
  socket_->open(QUrl(QString("ws://127.0.0.1:%1/?challenge=%2").arg(port_).arg(QString::fromStdString(challenge_))));
}

void RemoteConnection::greeted(const json& hello) {
  if (greetingTimeout_) {
    scheduler_.cancel(*greetingTimeout_);
    greetingTimeout_.reset();
  }
  auto secret = readHostSecret(dataDir_);
  const json proof = hello.value("proof", json());
  const std::string expected = secret ? hostProof(*secret, challenge_) : std::string();
  const json port = hello.value("port", json());
  if (expected.empty() || !proof.is_string() || proof.get<std::string>().size() != expected.size() ||
      sodium_memcmp(proof.get_ref<const std::string&>().data(), expected.data(), expected.size()) != 0 ||
      !port.is_number_unsigned() || port.get<unsigned>() == 0 || port.get<unsigned>() > 65535) {
    socket_->abort();  // not the host of this data folder
    return;
  }
  httpPort_ = uint16_t(port.get<unsigned>());
  connected_ = true;
  connecting_ = false;
  if (everConnected_) {
    for (const auto& hook : reconnectHooks_) hook();
  }
  everConnected_ = true;
  while (!queued_.empty()) {
    send(queued_.front());
    queued_.pop_front();
  }
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& then : waiting) then(true);
  emit connectedChanged(true);
}

void RemoteConnection::whenConnected(std::function<void(bool)> then) {
  if (connected_) return then(true);
  if (closedForGood_) return then(false);
  waiting_.push_back(std::move(then));
}

void RemoteConnection::setReconnect(std::function<std::optional<uint16_t>()> findPort, int64_t retryMs) {
  findPort_ = std::move(findPort);
  retryMs_ = retryMs;
}

void RemoteConnection::retry() {
  if (closedForGood_ || connected_ || connecting_) return;
  auto port = findPort_();
  if (!port) {
    retryTask_ = scheduler_.schedule(retryMs_, [this]() {
      retryTask_.reset();
      retry();
    });
    return;
  }
  port_ = *port;
  open();
}

void RemoteConnection::send(const json& message) { socket_->sendTextMessage(QString::fromStdString(message.dump())); }

void RemoteConnection::request(json message, std::function<void(const BackendResult<json>&)> reply, int64_t timeoutMs) {
  if (closedForGood_) {
    reply(unavailable());
    return;
  }
  const int64_t id = nextRequest_++;
  message["id"] = id;
  const auto timeout = scheduler_.schedule(timeoutMs, [this, id]() {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    auto callback = std::move(it->second.reply);
    pending_.erase(it);
    callback(makeError(ErrorCode::DeadlineExceeded, "The backend host did not answer in time"));
  });
  pending_.emplace(id, Pending{std::move(reply), timeout});
  if (connected_) send(message);
  else queued_.push_back(std::move(message));
}

void RemoteConnection::onEvent(int64_t listener, std::function<void(const json&)> handler) {
  events_[listener] = std::move(handler);
}

void RemoteConnection::receive(const QString& text) {
  json message = json::parse(text.toStdString(), nullptr, false);
  if (!message.is_object()) return;
  if (!connected_) {
    if (message.value("event", json()) == "hello") greeted(message);
    return;
  }
  if (message.contains("event")) {
    if (!message.contains("listener") || !message["listener"].is_number_integer()) return;
    auto it = events_.find(message["listener"].get<int64_t>());
    if (it != events_.end()) {
      auto handler = it->second;  // may remove itself
      handler(message);
    }
    return;
  }
  if (!message.contains("id") || !message["id"].is_number_integer()) return;
  auto it = pending_.find(message["id"].get<int64_t>());
  if (it == pending_.end()) return;
  auto pending = std::move(it->second);
  pending_.erase(it);
  scheduler_.cancel(pending.timeout);
  pending.reply(replyResult(message));
}

void RemoteConnection::closed() {
  if (closedForGood_ || (!connected_ && !connecting_)) return;
  const bool was = connected_;
  connected_ = false;
  connecting_ = false;
  // Requests already sent have an unknown outcome; those still queued wait for the next connection.
  std::map<int64_t, Pending> inFlight;
  for (auto it = pending_.begin(); it != pending_.end();) {
    const bool queued = std::any_of(queued_.begin(), queued_.end(), [&](const json& m) { return m["id"] == it->first; });
    if (queued) {
      ++it;
    } else {
      inFlight.emplace(it->first, std::move(it->second));
      it = pending_.erase(it);
    }
  }
  for (auto& [id, p] : inFlight) {
    scheduler_.cancel(p.timeout);
    p.reply(unavailable());
  }
  if (findPort_) {
    if (was) emit connectedChanged(false);
    retryTask_ = scheduler_.schedule(retryMs_, [this]() {
      retryTask_.reset();
      retry();
    });
    return;
  }
  closedForGood_ = true;
  queued_.clear();
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& then : waiting) then(false);
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& [id, p] : pending) {
    scheduler_.cancel(p.timeout);
    p.reply(unavailable());
  }
  auto events = std::move(events_);
  events_.clear();
  const json failure{{"ok", false}, {"error", wire::encodeError(unavailable())}};
  for (auto& [id, handler] : events) handler(failure);
  if (was) emit connectedChanged(false);
}

// ---- Sign-in ----

class RemoteClient::Auth : public AuthService {
 public:
  Auth(RemoteConnection& c, const Clock& clock) : c_(c), clock_(clock) {
    c_.addReconnectHook([this]() {
      if (!user_) return;
      c_.request({{"op", "auth.refresh"}, {"refreshToken", refreshToken_}}, [this](const BackendResult<json>& r) {
        if (r) {
          adopt(*r);
        } else if (r.error().code == ErrorCode::Unauthenticated) {
          user_.reset();
          notify();
        }
      });
    });
  }

  void signUp(const std::string& email, const std::string& password, const std::string& displayName,
              ResultCallback<AuthUser> done) override {
    start({{"op", "auth.signUp"}, {"email", email}, {"password", password}, {"displayName", displayName}}, done);
  }
  void signIn(const std::string& email, const std::string& password, ResultCallback<AuthUser> done) override {
    start({{"op", "auth.signIn"}, {"email", email}, {"password", password}}, done);
  }
  void signOut() override {
    if (!user_) return;
    c_.request({{"op", "auth.signOut"}}, [](const BackendResult<json>&) {});
    user_.reset();
    idToken_.clear();
    refreshToken_.clear();
    notify();
  }
  std::optional<AuthUser> currentUser() const override { return user_; }
  void idToken(bool forceRefresh, ResultCallback<std::string> done) override {
    if (!user_) return done(makeError(ErrorCode::Unauthenticated, "No user is signed in"));
    if (!forceRefresh && !idToken_.empty() && expires_ - 60'000 > nowMillis()) return done(idToken_);
    c_.request({{"op", "auth.refresh"}, {"refreshToken", refreshToken_}}, [this, done](const BackendResult<json>& r) {
      if (!r) return done(r.error());
      adopt(*r);
      done(idToken_);
    });
  }
  ListenerId listenUser(std::function<void(const std::optional<AuthUser>&)> onChange) override {
    const ListenerId id = next_++;
    listeners_.emplace(id, onChange);
    onChange(user_);
    return id;
  }
  void removeListener(ListenerId id) override { listeners_.erase(id); }
  void sendPasswordReset(const std::string& email, StatusCallback done) override {
    c_.request({{"op", "auth.sendPasswordReset"}, {"email", email}}, [done](const BackendResult<json>& r) {
      if (done) done(statusOf(r));
    });
  }
  void confirmPasswordReset(const std::string& code, const std::string& newPassword, StatusCallback done) override {
    c_.request({{"op", "auth.confirmPasswordReset"}, {"code", code}, {"newPassword", newPassword}},
               [done](const BackendResult<json>& r) {
                 if (done) done(statusOf(r));
               });
  }
  void reauthenticate(const std::string& email, const std::string& password, StatusCallback done) override {
    c_.request({{"op", "auth.reauthenticate"}, {"email", email}, {"password", password}},
               [done](const BackendResult<json>& r) {
                 if (done) done(statusOf(r));
               });
  }
  void deleteUser(StatusCallback done) override {
    c_.request({{"op", "auth.deleteUser"}}, [this, done](const BackendResult<json>& r) {
      if (r) {
        user_.reset();
        idToken_.clear();
        refreshToken_.clear();
        notify();
      }
      if (done) done(statusOf(r));
    });
  }
  void changeEmail(const std::string& newEmail, StatusCallback done) override {
    c_.request({{"op", "auth.changeEmail"}, {"email", newEmail}}, [this, done](const BackendResult<json>& r) {
      if (r && user_ && r->is_object()) {
        user_->email = r->value("email", user_->email);
        notify();
      }
      if (done) done(statusOf(r));
    });
  }

 private:
  int64_t nowMillis() const { return clock_.nowMillis(); }
  void adopt(const json& session) {
    const json& u = session["user"];
    user_ = AuthUser{u.value("uid", ""), u.value("email", ""), u.value("displayName", "")};
    idToken_ = session.value("idToken", "");
    // Expiry relative to now, so that a clock difference between processes does not matter.
    expires_ = nowMillis() + LocalAuthLifetimeMs;
    refreshToken_ = session.value("refreshToken", "");
  }
  void start(const json& request, ResultCallback<AuthUser> done) {
    c_.request(request, [this, done](const BackendResult<json>& r) {
      if (!r) {
        if (done) done(r.error());
        return;
      }
      adopt(*r);
      if (done) done(*user_);
      notify();
    });
  }
  void notify() {
    auto listeners = listeners_;
    for (const auto& [id, l] : listeners) l(user_);
  }

  static constexpr int64_t LocalAuthLifetimeMs = 55 * 60 * 1000;
  RemoteConnection& c_;
  const Clock& clock_;
  std::optional<AuthUser> user_;
  std::string idToken_, refreshToken_;
  int64_t expires_ = 0;
  std::map<ListenerId, std::function<void(const std::optional<AuthUser>&)>> listeners_;
  ListenerId next_ = 1;
};

// ---- Documents ----

class RemoteClient::Documents : public DocumentStore {
 public:
  Documents(RemoteConnection& c, RandomSource& random) : c_(c), random_(random) {
    c_.addReconnectHook([this]() {
      for (const auto& [id, request] : active_) c_.request(request, [](const BackendResult<json>&) {});
    });
  }
  ~Documents() override {
    for (auto id : listeners_) c_.dropEvent(int64_t(id));
  }

  void get(const std::string& path, ResultCallback<DocumentSnapshot> done) override {
    c_.request({{"op", "doc.get"}, {"path", path}}, [done](const BackendResult<json>& r) {
      if (!done) return;
      if (!r) return done(r.error());
      done(wire::decodeSnapshot(*r));
    });
  }
  void set(const std::string& path, const ValueMap& fields, bool merge, StatusCallback done) override {
    c_.request({{"op", "doc.set"}, {"path", path}, {"fields", encodeMap(fields)}, {"merge", merge}},
               [done](const BackendResult<json>& r) {
                 if (done) done(statusOf(r));
               });
  }
  void update(const std::string& path, const FieldUpdates& updates, StatusCallback done) override {
    c_.request({{"op", "doc.update"}, {"path", path}, {"updates", wire::encodeUpdates(updates)}},
               [done](const BackendResult<json>& r) {
                 if (done) done(statusOf(r));
               });
  }
  void remove(const std::string& path, StatusCallback done) override {
    c_.request({{"op", "doc.delete"}, {"path", path}}, [done](const BackendResult<json>& r) {
      if (done) done(statusOf(r));
    });
  }
  std::string add(const std::string& collectionPath, const ValueMap& fields, StatusCallback done) override {
    const std::string path = collectionPath + "/" + newDocumentId();
    set(path, fields, false, std::move(done));
    return path;
  }
  std::string newDocumentId() override { return makeDocumentId(random_); }
  void runQuery(const Query& query, ResultCallback<QuerySnapshot> done) override {
    c_.request({{"op", "doc.query"}, {"query", encodeQuery(query)}}, [done](const BackendResult<json>& r) {
      if (!done) return;
      if (!r) return done(r.error());
      done(wire::decodeQuerySnapshot(*r));
    });
  }
  void count(const Query& query, ResultCallback<int64_t> done) override {
    c_.request({{"op", "doc.count"}, {"query", encodeQuery(query)}}, [done](const BackendResult<json>& r) {
      if (!done) return;
      if (!r) return done(r.error());
      if (!r->is_number_integer()) return done(makeError(ErrorCode::Internal, "Malformed count from the backend"));
      done(r->get<int64_t>());
    });
  }
  ListenerId listenDocument(const std::string& path, ResultCallback<DocumentSnapshot> onSnapshot) override {
    return listen({{"op", "doc.listen"}, {"path", path}}, [onSnapshot](const BackendResult<json>& r) {
      onSnapshot(r ? wire::decodeSnapshot(*r) : BackendResult<DocumentSnapshot>(r.error()));
    });
  }
  ListenerId listenQuery(const Query& query, ResultCallback<QuerySnapshot> onSnapshot) override {
    return listen({{"op", "doc.listenQuery"}, {"query", encodeQuery(query)}}, [onSnapshot](const BackendResult<json>& r) {
      onSnapshot(r ? wire::decodeQuerySnapshot(*r) : BackendResult<QuerySnapshot>(r.error()));
    });
  }
  void removeListener(ListenerId id) override {
    if (!listeners_.erase(id)) return;
    active_.erase(int64_t(id));
    c_.dropEvent(int64_t(id));
    c_.request({{"op", "doc.unlisten"}, {"listener", int64_t(id)}}, [](const BackendResult<json>&) {});
  }

 private:
  ListenerId listen(json request, std::function<void(const BackendResult<json>&)> deliver) {
    const int64_t id = c_.newListenerId();
    listeners_.insert(ListenerId(id));
    c_.onEvent(id, [this, id, deliver](const json& event) {
      auto r = replyResult(event);
      if (!r && r.error().code != ErrorCode::Unavailable) {  // a refused listener ends
        listeners_.erase(ListenerId(id));
        active_.erase(id);
        c_.dropEvent(id);
      }
      deliver(r);
    });
    request["listener"] = id;
    active_[id] = request;
    c_.request(std::move(request), [this, id, deliver](const BackendResult<json>& r) {
      if (r || !listeners_.count(ListenerId(id)) || r.error().code == ErrorCode::Unavailable) return;
      listeners_.erase(ListenerId(id));
      active_.erase(id);
      c_.dropEvent(id);
      deliver(r.error());
    });
    return ListenerId(id);
  }

  RemoteConnection& c_;
  RandomSource& random_;
  std::set<ListenerId> listeners_;
  std::map<int64_t, json> active_;  // listen requests, sent again after a reconnect
};

// ---- Realtime database ----

class RemoteClient::Realtime : public RealtimeDatabase {
 public:
  explicit Realtime(RemoteConnection& c) : c_(c) {
    QObject::connect(&c_, &RemoteConnection::connectedChanged, [this](bool connected) {
      auto listeners = connectedListeners_;
      for (const auto& [id, l] : listeners) l(connected);
    });
    c_.addReconnectHook([this]() {
      for (const auto& request : onDisconnect_) c_.request(request, [](const BackendResult<json>&) {});
      for (const auto& [id, request] : active_) c_.request(request, [](const BackendResult<json>&) {});
    });
  }
  ~Realtime() override {
    for (auto id : listeners_) c_.dropEvent(int64_t(id));
  }

  void get(const std::string& path, ResultCallback<json> done) override {
    c_.request({{"op", "rt.get"}, {"path", path}}, [done](const BackendResult<json>& r) { done(r); });
  }
  void set(const std::string& path, const json& value, StatusCallback done) override { write("rt.set", path, value, done); }
  void update(const std::string& path, const json& children, StatusCallback done) override {
    write("rt.update", path, children, done);
  }
  void remove(const std::string& path, StatusCallback done) override { write("rt.set", path, nullptr, done); }
  ListenerId listen(const std::string& path, ResultCallback<json> onValue) override {
    const int64_t id = c_.newListenerId();
    listeners_.insert(ListenerId(id));
    c_.onEvent(id, [this, id, onValue](const json& event) {
      auto r = replyResult(event);
      if (!r && r.error().code != ErrorCode::Unavailable) {
        listeners_.erase(ListenerId(id));
        active_.erase(id);
        c_.dropEvent(id);
      }
      onValue(r);
    });
    json request{{"op", "rt.listen"}, {"path", path}, {"listener", id}};
    active_[id] = request;
    c_.request(request, [this, id, onValue](const BackendResult<json>& r) {
      if (r || !listeners_.count(ListenerId(id)) || r.error().code == ErrorCode::Unavailable) return;
      listeners_.erase(ListenerId(id));
      active_.erase(id);
      c_.dropEvent(id);
      onValue(r.error());
    });
    return ListenerId(id);
  }
  void removeListener(ListenerId id) override {
    connectedListeners_.erase(id);
    active_.erase(int64_t(id));
    if (!listeners_.erase(id)) return;
    c_.dropEvent(int64_t(id));
    c_.request({{"op", "rt.unlisten"}, {"listener", int64_t(id)}}, [](const BackendResult<json>&) {});
  }
  void onDisconnectSet(const std::string& path, const json& value, StatusCallback done) override {
    remember("rt.onDisconnectSet", path, value);
    write("rt.onDisconnectSet", path, value, done);
  }
  void onDisconnectUpdate(const std::string& path, const json& children, StatusCallback done) override {
    remember("rt.onDisconnectUpdate", path, children);
    write("rt.onDisconnectUpdate", path, children, done);
  }
  void onDisconnectRemove(const std::string& path, StatusCallback done) override {
    onDisconnectSet(path, nullptr, std::move(done));
  }
  void cancelOnDisconnect(const std::string& path, StatusCallback done) override {
    remember("rt.cancelOnDisconnect", path, nullptr);
    write("rt.cancelOnDisconnect", path, nullptr, done);
  }
  bool connected() const override { return c_.isConnected(); }
  ListenerId listenConnected(std::function<void(bool)> onChange) override {
    const ListenerId id = ListenerId(c_.newListenerId());
    connectedListeners_.emplace(id, onChange);
    onChange(c_.isConnected());
    return id;
  }

 private:
  // On-disconnect registrations live in the host's session, so they are made again after a reconnect.
  void remember(const char* op, const std::string& path, const json& value) {
    onDisconnect_.push_back({{"op", op}, {"path", path}, {"value", value}});
  }
  void write(const char* op, const std::string& path, const json& value, StatusCallback done) {
    c_.request({{"op", op}, {"path", path}, {"value", value}}, [done](const BackendResult<json>& r) {
      if (done) done(statusOf(r));
    });
  }

  RemoteConnection& c_;
  std::set<ListenerId> listeners_;
  std::map<int64_t, json> active_;
  std::vector<json> onDisconnect_;
  std::map<ListenerId, std::function<void(bool)>> connectedListeners_;
};

// ---- Backend functions over HTTP ----

class RemoteClient::Functions : public BackendFunctions {
 public:
  Functions(RemoteConnection& c, AuthService& auth, Scheduler& scheduler)
      : c_(c), auth_(auth), scheduler_(scheduler), network_(std::make_unique<QNetworkAccessManager>()) {}

  // Calls go only to the HTTP port of a host that has proven itself on the socket.
  void call(const std::string& name, const json& data, int64_t timeoutMs,
            std::function<void(const json&)> done) override {
    if (c_.isConnected()) return callProven(name, data, timeoutMs, done);
    auto answered = std::make_shared<bool>(false);
    auto once = [answered, done](const json& answer) {
      if (*answered) return;
      *answered = true;
      done(answer);
    };
    const auto timeout = scheduler_.schedule(timeoutMs, [once] { once(functionFailure("deadline-exceeded")); });
    c_.whenConnected([=, this](bool connected) {
      scheduler_.cancel(timeout);
      if (*answered) return;
      if (!connected) return once(functionFailure(unavailable().message));
      callProven(name, data, timeoutMs, once);
    });
  }

 private:
  void callProven(const std::string& name, const json& data, int64_t timeoutMs, std::function<void(const json&)> done) {
    if (auth_.currentUser()) {
      auth_.idToken(false, [=, this](const BackendResult<std::string>& token) {
        if (!token) return done(functionFailure(token.error().message));
        post(name, data, timeoutMs, *token, done);
      });
    } else {
      post(name, data, timeoutMs, "", done);
    }
  }

  void post(const std::string& name, const json& data, int64_t timeoutMs, const std::string& token,
            std::function<void(const json&)> done) {
    QNetworkRequest request(QUrl(QString("http://127.0.0.1:%1/functions/%2")
                                     .arg(c_.httpPort())
                                     .arg(QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(name))))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=UTF-8");
    if (!token.empty()) request.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + token));
    QNetworkReply* reply = network_->post(request, QByteArray::fromStdString(data.dump()));
    auto finished = std::make_shared<bool>(false);
    const auto timeout = scheduler_.schedule(timeoutMs, [reply, finished, done]() {
      if (*finished) return;
      *finished = true;
      reply->abort();
      done(functionFailure("deadline-exceeded"));
    });
    QObject::connect(reply, &QNetworkReply::finished, [this, reply, finished, timeout, done]() {
      reply->deleteLater();
      if (*finished) return;
      *finished = true;
      scheduler_.cancel(timeout);
      if (reply->error() != QNetworkReply::NoError) return done(functionFailure(reply->errorString().toStdString()));
      json answer = json::parse(reply->readAll().toStdString(), nullptr, false);
      if (!answer.is_object()) return done(functionFailure("The backend answered something that is not a map"));
      done(answer);
    });
  }

  RemoteConnection& c_;
  AuthService& auth_;
  Scheduler& scheduler_;
  std::unique_ptr<QNetworkAccessManager> network_;
};

// ---- Storage ----

class RemoteClient::Storage : public BlobStorage {
 public:
  Storage(RemoteConnection& c, std::string dataDir) : c_(c), dataDir_(std::move(dataDir)) {}

  void put(const std::string& path, const std::string& bytes, const std::string& contentType,
           StatusCallback done) override {
    const std::string data = QByteArray::fromStdString(bytes).toBase64().toStdString();
    c_.request({{"op", "blob.put"}, {"path", path}, {"data", data}, {"contentType", contentType}},
               [done](const BackendResult<json>& r) {
                 if (done) done(statusOf(r));
               });
  }
  void get(const std::string& path, int64_t maxBytes, ResultCallback<std::string> done) override {
    c_.request({{"op", "blob.get"}, {"path", path}, {"maxBytes", maxBytes}}, [done](const BackendResult<json>& r) {
      if (!r) return done(r.error());
      if (!r->is_string()) return done(makeError(ErrorCode::Internal, "Malformed download from the backend"));
      done(QByteArray::fromBase64(QByteArray::fromStdString(r->get<std::string>())).toStdString());
    });
  }
  std::string address(const std::string& path) const override {
    return QUrl::fromLocalFile(QString::fromStdString(dataDir_ + "/storage/" + path)).toString().toStdString();
  }

 private:
  RemoteConnection& c_;
  std::string dataDir_;
};

RemoteClient::RemoteClient(HostPorts ports, std::string dataDir, Scheduler& scheduler, RandomSource& random,
                           std::string hostProgram, const Clock* clock)
    : ownClock_(clock ? nullptr : std::make_unique<SystemClock>()),
      connection_(std::make_unique<RemoteConnection>(ports.socket, dataDir, scheduler)),
      auth_(std::make_unique<Auth>(*connection_, clock ? *clock : *ownClock_)),
      documents_(std::make_unique<Documents>(*connection_, random)),
      realtime_(std::make_unique<Realtime>(*connection_)),
      functions_(std::make_unique<Functions>(*connection_, *auth_, scheduler)),
      storage_(std::make_unique<Storage>(*connection_, dataDir)) {
  connection_->setReconnect([dataDir, hostProgram]() -> std::optional<uint16_t> {
    auto found = hostProgram.empty() ? readHostPortFile(dataDir) : ensureBackendHost(dataDir, hostProgram, 5000);
    if (!found) return std::nullopt;
    return found->socket;
  });
  connection_->open();
}

std::string RemoteClient::apiBaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(connection_->httpPort()) + "/api";
}

RemoteClient::~RemoteClient() = default;

AuthService& RemoteClient::auth() { return *auth_; }
DocumentStore& RemoteClient::documents() { return *documents_; }
RealtimeDatabase& RemoteClient::realtime() { return *realtime_; }
BackendFunctions& RemoteClient::functions() { return *functions_; }
BlobStorage& RemoteClient::storage() { return *storage_; }

}  // namespace vt
