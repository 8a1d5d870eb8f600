#include "backend/local/backend_host.h"

#include <QByteArray>
#include <QAbstractHttpServer>
#include <QHttpServerResponder>
#include <QHttpServerRequest>
#include <QWebSocket>
#include <QWebSocketServer>

#include "backend/local/wire_format.h"
#include "backend/value_codec.h"

namespace vt {

using nlohmann::json;

struct BackendHost::Session {
  std::unique_ptr<QWebSocket> socket;
  std::string uid;
  std::string refreshToken;
  std::unique_ptr<SecuredDocumentStore> documents;
  std::unique_ptr<LocalRealtimeDatabase> realtime;
  std::unique_ptr<LocalBlobStorage> storage;
  std::map<int64_t, ListenerId> documentListeners;  // client listener id -> store listener
  std::map<int64_t, ListenerId> realtimeListeners;
};

namespace {

json ok(json result = nullptr) { return {{"ok", true}, {"result", std::move(result)}}; }
json fail(const BackendError& e) { return {{"ok", false}, {"error", wire::encodeError(e)}}; }
json fromStatus(const BackendStatus& s) { return s ? ok() : fail(s.error()); }

json sessionJson(const AuthSession& s) {
  return {{"user", {{"uid", s.user.uid}, {"email", s.user.email}, {"displayName", s.user.displayName}}},
          {"idToken", s.idToken},
          {"idTokenExpires", s.idTokenExpiresMillis},
          {"refreshToken", s.refreshToken}};
}


}  // namespace

class BackendHost::HttpServer : public QAbstractHttpServer {
 public:
  explicit HttpServer(BackendHost& host) : host_(host) {}

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    auto answer = host_.handleHttp(request);
    if (!answer) return false;  // WebSocket upgrades continue from here
    makeResponder(request, socket)
        .write(answer->body, answer->mimeType, static_cast<QHttpServerResponder::StatusCode>(answer->status));
    return true;
  }
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
  }

 private:
  BackendHost& host_;
};

BackendHost::BackendHost(LocalBackend& backend, QObject* parent)
    : QObject(parent),
      backend_(backend),
      http_(std::make_unique<HttpServer>(*this)),
      sockets_(std::make_unique<QWebSocketServer>("vantrel-backend", QWebSocketServer::NonSecureMode)) {
  connect(sockets_.get(), &QWebSocketServer::newConnection, this, &BackendHost::accept);
}

std::optional<BackendHost::HttpAnswer> BackendHost::handleHttp(const QHttpServerRequest& request) {
  if (request.method() != QHttpServerRequest::Method::Post) return std::nullopt;
  const QString path = request.url().path();
  const QByteArray authorization = request.value("Authorization");
  auto jsonAnswer = [](const json& body) { return HttpAnswer{200, "application/json", QByteArray::fromStdString(body.dump())}; };
  auto textAnswer = [](int status, const std::string& text) {
    return HttpAnswer{status, "text/plain; charset=utf-8", QByteArray::fromStdString(text)};
  };
  if (path.startsWith("/functions/") && path.count('/') == 2) {
    const std::string name = path.mid(11).toStdString();
    json data = json::parse(request.body().toStdString(), nullptr, false);
    if (data.is_discarded()) return jsonAnswer(functionFailure("The request body is not JSON"));
    std::string uid;
    if (!authorization.isEmpty()) {
      uid = uidForToken(authorization);
      if (uid.empty()) return jsonAnswer(functionFailure("The sign-in has expired; sign in again."));
    }
    return jsonAnswer(backend_.functions().call(FunctionContext{uid, backend_}, name, data));
  }
  QString endpoint;
  if (path.startsWith("/api/l/") && path.count('/') == 3) endpoint = path.mid(7);
  else if (path.startsWith("/api/") && path.count('/') == 2) endpoint = path.mid(5);
  if (endpoint.isEmpty()) return std::nullopt;
  json body = json::parse(request.body().toStdString(), nullptr, false);
  if (body.is_discarded()) return textAnswer(400, "The request body is not JSON");
  const std::string uid = authorization.isEmpty() ? std::string() : uidForToken(authorization);
  if (!authorization.isEmpty() && uid.empty()) return textAnswer(401, "Invalid or expired ID token");
  ApiAnswer answer = backend_.api().call(FunctionContext{uid, backend_}, endpoint.toStdString(), body);
  if (answer.status == 200) return jsonAnswer(json{{"value", answer.value}});
  return textAnswer(answer.status, answer.error);
}

BackendHost::~BackendHost() {
  auto sessions = std::move(sessions_);
  sessions_.clear();
  for (auto& [raw, session] : sessions) {
    session->socket->disconnect(this);
    session->realtime->disconnect();
  }
}

std::optional<HostPorts> BackendHost::listen() {
  const quint16 http = http_->listen(QHostAddress::LocalHost, 0);
  if (http == 0 || !sockets_->listen(QHostAddress::LocalHost, 0)) return std::nullopt;
  return HostPorts{http, sockets_->serverPort()};
}

std::string BackendHost::uidForToken(const QByteArray& authorization) {
  if (!authorization.startsWith("Bearer ")) return {};
  auto uid = backend_.auth().verifyIdToken(authorization.mid(7).trimmed().toStdString());
  return uid ? *uid : std::string();
}

void BackendHost::accept() {
  while (sockets_->hasPendingConnections()) {
    auto session = std::make_unique<Session>();
    Session* raw = session.get();
    session->socket.reset(sockets_->nextPendingConnection());
    session->socket->setParent(nullptr);
    auto uid = [raw]() { return raw->uid; };
    session->documents = std::make_unique<SecuredDocumentStore>(backend_.documents(), uid);
    session->realtime = std::make_unique<LocalRealtimeDatabase>(backend_.realtime(), &backend_.realtimeRules(), uid);
    session->storage = std::make_unique<LocalBlobStorage>(backend_.blobs(), uid);
    connect(raw->socket.get(), &QWebSocket::textMessageReceived, this,
            [this, raw](const QString& text) { handleMessage(raw, text); });
    connect(raw->socket.get(), &QWebSocket::disconnected, this, [this, raw]() { closeSession(raw); });
    sessions_.emplace(raw, std::move(session));
    emit clientCountChanged(clientCount());
  }
}

void BackendHost::closeSession(Session* session) {
  auto it = sessions_.find(session);
  if (it == sessions_.end()) return;
  std::unique_ptr<Session> owned = std::move(it->second);
  sessions_.erase(it);
  owned->socket->disconnect(this);
  owned->realtime->disconnect();  // runs the on-disconnect writes
  for (const auto& [c, id] : owned->documentListeners) owned->documents->removeListener(id);
  for (const auto& [c, id] : owned->realtimeListeners) owned->realtime->removeListener(id);
  owned->socket.release()->deleteLater();
  emit clientCountChanged(clientCount());
}

void BackendHost::handleMessage(Session* session, const QString& text) {
  json request = json::parse(text.toStdString(), nullptr, false);
  json reply;
  if (request.is_discarded() || !request.is_object() || !request.contains("id") || !request["id"].is_number_integer()) {
    reply = fail(makeError(ErrorCode::InvalidArgument, "Malformed request"));
    reply["id"] = nullptr;
  } else {
    const auto id = request["id"].get<int64_t>();
    try {
      reply = dispatch(session, request);
    } catch (const std::exception& e) {  // a field of the wrong type
      reply = fail(makeError(ErrorCode::InvalidArgument, std::string("Malformed request: ") + e.what()));
    }
    reply["id"] = id;
  }
  if (sessions_.count(session)) session->socket->sendTextMessage(QString::fromStdString(reply.dump()));
}

json BackendHost::dispatch(Session* s, const json& r) {
  auto op = wire::stringField(r, "op");
  if (!op) return fail(op.error());
  const std::string& name = *op;
  auto str = [&](const char* key) { return wire::stringField(r, key); };
  auto send = [this, s](json event) {
    if (sessions_.count(s)) s->socket->sendTextMessage(QString::fromStdString(event.dump()));
  };
  auto listenerId = [&]() -> BackendResult<int64_t> {
    if (!r.contains("listener") || !r["listener"].is_number_integer()) {
      return makeError(ErrorCode::InvalidArgument, "Request needs a listener id");
    }
    return r["listener"].get<int64_t>();
  };

  if (name == "auth.signUp" || name == "auth.signIn") {
    auto email = str("email");
    auto password = str("password");
    if (!email || !password) return fail(!email ? email.error() : password.error());
    auto session = name == "auth.signUp" ? backend_.auth().signUp(*email, *password, r.value("displayName", ""))
                                         : backend_.auth().signIn(*email, *password);
    if (!session) return fail(session.error());
    s->uid = session->user.uid;
    s->refreshToken = session->refreshToken;
    return ok(sessionJson(*session));
  }
  if (name == "auth.refresh") {
    auto token = str("refreshToken");
    if (!token) return fail(token.error());
    auto session = backend_.auth().refresh(*token);
    if (!session) return fail(session.error());
    s->uid = session->user.uid;
    s->refreshToken = *token;
    return ok(sessionJson(*session));
  }
  if (name == "auth.signOut") {
    if (!s->refreshToken.empty()) backend_.auth().signOut(s->refreshToken);
    s->uid.clear();
    s->refreshToken.clear();
    return ok();
  }
  if (name == "auth.sendPasswordReset") {
    auto email = str("email");
    return email ? fromStatus(backend_.auth().sendPasswordReset(*email)) : fail(email.error());
  }
  if (name == "auth.confirmPasswordReset") {
    auto code = str("code");
    auto password = str("newPassword");
    if (!code || !password) return fail(!code ? code.error() : password.error());
    return fromStatus(backend_.auth().confirmPasswordReset(*code, *password));
  }

  if (name == "auth.reauthenticate" || name == "auth.deleteUser" || name == "auth.changeEmail") {
    if (s->uid.empty()) return fail(makeError(ErrorCode::Unauthenticated, "No user is signed in"));
    if (name == "auth.reauthenticate") {
      auto email = str("email");
      auto password = str("password");
      if (!email || !password) return fail(!email ? email.error() : password.error());
      return fromStatus(backend_.auth().verifyCredentials(s->uid, *email, *password));
    }
    if (name == "auth.deleteUser") {
      auto deleted = backend_.auth().deleteUser(s->uid);
      if (!deleted) return fail(deleted.error());
      s->uid.clear();
      s->refreshToken.clear();
      return ok();
    }
    auto email = str("email");
    if (!email) return fail(email.error());
    auto changed = backend_.auth().changeEmail(s->uid, *email);
    return changed ? ok(json{{"email", *changed}}) : fail(changed.error());
  }

  if (name == "doc.get") {
    auto path = str("path");
    if (!path) return fail(path.error());
    auto snap = s->documents->getNow(*path);
    return snap ? ok(wire::encodeSnapshot(*snap)) : fail(snap.error());
  }
  if (name == "doc.set") {
    auto path = str("path");
    if (!path) return fail(path.error());
    auto fields = decodeMap(r.value("fields", json()));
    if (!fields) return fail(fields.error());
    return fromStatus(s->documents->setNow(*path, *fields, r.value("merge", false)));
  }
  if (name == "doc.update") {
    auto path = str("path");
    if (!path) return fail(path.error());
    auto updates = wire::decodeUpdates(r.value("updates", json()));
    if (!updates) return fail(updates.error());
    return fromStatus(s->documents->updateNow(*path, *updates));
  }
  if (name == "doc.delete") {
    auto path = str("path");
    return path ? fromStatus(s->documents->removeNow(*path)) : fail(path.error());
  }
  if (name == "doc.query" || name == "doc.count") {
    auto query = decodeQuery(r.value("query", json()));
    if (!query) return fail(query.error());
    if (name == "doc.count") {
      std::optional<BackendResult<int64_t>> n;
      s->documents->count(*query, [&](const BackendResult<int64_t>& c) { n = c; });
      return *n ? ok(n->value()) : fail(n->error());
    }
    auto result = s->documents->queryNow(*query);
    return result ? ok(wire::encodeQuerySnapshot(*result)) : fail(result.error());
  }
  if (name == "doc.listen" || name == "doc.listenQuery") {
    auto client = listenerId();
    if (!client) return fail(client.error());
    const int64_t cid = *client;
    if (s->documentListeners.count(cid)) return fail(makeError(ErrorCode::AlreadyExists, "Listener id in use"));
    ListenerId id = 0;
    if (name == "doc.listen") {
      auto path = str("path");
      if (!path) return fail(path.error());
      id = s->documents->listenDocument(*path, [send, cid](const BackendResult<DocumentSnapshot>& snap) {
        json e{{"event", "snapshot"}, {"listener", cid}};
        e.update(snap ? ok(wire::encodeSnapshot(*snap)) : fail(snap.error()));
        send(e);
      });
    } else {
      auto query = decodeQuery(r.value("query", json()));
      if (!query) return fail(query.error());
      id = s->documents->listenQuery(*query, [send, cid](const BackendResult<QuerySnapshot>& snap) {
        json e{{"event", "snapshot"}, {"listener", cid}};
        e.update(snap ? ok(wire::encodeQuerySnapshot(*snap)) : fail(snap.error()));
        send(e);
      });
    }
    if (id) s->documentListeners[cid] = id;
    return ok();
  }
  if (name == "doc.unlisten" || name == "rt.unlisten") {
    auto client = listenerId();
    if (!client) return fail(client.error());
    auto& map = name == "doc.unlisten" ? s->documentListeners : s->realtimeListeners;
    if (auto it = map.find(*client); it != map.end()) {
      if (name == "doc.unlisten") s->documents->removeListener(it->second);
      else s->realtime->removeListener(it->second);
      map.erase(it);
    }
    return ok();
  }

  auto statusOf = [](auto call) {
    std::optional<BackendStatus> out;
    call([&](const BackendStatus& st) { out = st; });
    return out ? *out : BackendStatus(makeError(ErrorCode::Internal, "no answer"));
  };
  if (name == "rt.get") {
    auto path = str("path");
    if (!path) return fail(path.error());
    std::optional<BackendResult<json>> value;
    s->realtime->get(*path, [&](const BackendResult<json>& v) { value = v; });
    return *value ? ok(value->value()) : fail(value->error());
  }
  if (name == "rt.set" || name == "rt.update" || name == "rt.onDisconnectSet" || name == "rt.onDisconnectUpdate" ||
      name == "rt.cancelOnDisconnect") {
    auto path = str("path");
    if (!path) return fail(path.error());
    const json value = r.value("value", json());
    BackendStatus st = statusOf([&](StatusCallback cb) {
      if (name == "rt.set") s->realtime->set(*path, value, cb);
      else if (name == "rt.update") s->realtime->update(*path, value, cb);
      else if (name == "rt.onDisconnectSet") s->realtime->onDisconnectSet(*path, value, cb);
      else if (name == "rt.onDisconnectUpdate") s->realtime->onDisconnectUpdate(*path, value, cb);
      else s->realtime->cancelOnDisconnect(*path, cb);
    });
    return fromStatus(st);
  }
  if (name == "rt.listen") {
    auto client = listenerId();
    auto path = str("path");
    if (!client || !path) return fail(!client ? client.error() : path.error());
    const int64_t cid = *client;
    if (s->realtimeListeners.count(cid)) return fail(makeError(ErrorCode::AlreadyExists, "Listener id in use"));
    const ListenerId id = s->realtime->listen(*path, [send, cid](const BackendResult<json>& v) {
      json e{{"event", "value"}, {"listener", cid}};
      e.update(v ? ok(v.value()) : fail(v.error()));
      send(e);
    });
    if (id) s->realtimeListeners[cid] = id;
    return ok();
  }

  if (name == "blob.put") {
    auto path = str("path");
    auto data = str("data");
    if (!path || !data) return fail(!path ? path.error() : data.error());
    auto bytes = QByteArray::fromBase64Encoding(QByteArray::fromStdString(*data), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes) return fail(makeError(ErrorCode::InvalidArgument, "Upload data is not base64"));
    return fromStatus(statusOf([&](StatusCallback cb) {
      s->storage->put(*path, bytes.decoded.toStdString(), r.value("contentType", ""), cb);
    }));
  }
  if (name == "blob.get") {
    auto path = str("path");
    if (!path) return fail(path.error());
    std::optional<BackendResult<std::string>> got;
    s->storage->get(*path, r.value("maxBytes", BlobStorage::kDefaultMaxDownloadBytes),
                    [&](const BackendResult<std::string>& g) { got = g; });
    if (!*got) return fail(got->error());
    return ok(QByteArray::fromStdString(got->value()).toBase64().toStdString());
  }
  return fail(makeError(ErrorCode::InvalidArgument, "Unknown request '" + name + "'"));
}

}  // namespace vt
