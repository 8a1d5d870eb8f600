#include "backend/local/backend_host.h"

#include <QByteArray>
#include <QAbstractHttpServer>
#include <QHttpServerResponder>
#include <QHttpServerRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>
#include <deque>

#include "backend/local/json_limits.h"
#include "backend/local/wire_format.h"
#include "backend/value_codec.h"

namespace vt {

using nlohmann::json;

struct BackendHost::Session {
  std::unique_ptr<QWebSocket> socket;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  std::string uid;
  std::string refreshToken;
  int64_t passwordProvenAt = -1;  // when this connection last gave the user's password
  int wrongPasswords = 0;
  bool hashing = false;
  std::deque<QString> held;  // messages that came while a password was being hashed
  std::unique_ptr<SecuredDocumentStore> documents;
  std::unique_ptr<LocalRealtimeDatabase> realtime;
  std::unique_ptr<LocalBlobStorage> storage;
  std::map<int64_t, ListenerId> documentListeners;  // client listener id -> store listener
  std::map<int64_t, ListenerId> realtimeListeners;
};

namespace {

constexpr int64_t kMinuteMs = 60 * 1000;
// Changing the address or deleting the account needs the password given this recently.
constexpr int64_t kRecentPasswordMs = 10 * kMinuteMs;
constexpr int kWrongPasswordsPerAddress = 5;  // per minute
constexpr int kWrongPasswordsPerConnection = 10;
constexpr int kAnonymousCallsPerMinute = 120;
constexpr int kResetMailsPerAddress = 3;  // per hour
constexpr int kResetMailsPerHour = 30;
constexpr size_t kMaxOnDisconnectWrites = 256;

BackendError tooMany(const std::string& what) { return makeError(ErrorCode::ResourceExhausted, what); }

json ok(json result = nullptr) { return {{"ok", true}, {"result", std::move(result)}}; }
json fail(const BackendError& e) { return {{"ok", false}, {"error", wire::encodeError(e)}}; }
json fromStatus(const BackendStatus& s) { return s ? ok() : fail(s.error()); }

// A member of a request, null when absent; never a copy.
const json& member(const json& request, const char* key) {
  static const json none;
  auto it = request.find(key);
  return it == request.end() ? none : *it;
}

json sessionJson(const AuthSession& s) {
  return {{"user", {{"uid", s.user.uid}, {"email", s.user.email}, {"displayName", s.user.displayName}}},
          {"idToken", s.idToken},
          {"idTokenExpires", s.idTokenExpiresMillis},
          {"refreshToken", s.refreshToken}};
}


}  // namespace

// Accepts HTTP connections and drops those announcing a body over the limit (or one of unknown
// length) before it is read.
class BodyLimitedTcpServer : public QTcpServer {
 protected:
  void incomingConnection(qintptr descriptor) override {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
      delete socket;
      return;
    }
    connect(socket, &QTcpSocket::readyRead, socket, [socket]() {
      if (!announcesTooMuch(socket->peek(8192))) return;
      socket->write("HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      socket->disconnectFromHost();
      socket->readAll();
    });
    addPendingConnection(socket);
  }

 private:
  static bool announcesTooMuch(const QByteArray& data) {
    const auto headEnd = data.indexOf("\r\n\r\n");
    const auto lineEnd = data.indexOf("\r\n");
    if (lineEnd < 0 || !data.left(lineEnd).contains(" HTTP/1.")) return false;  // not the start of a request
    const QByteArray head = data.left(headEnd < 0 ? data.size() : headEnd).toLower();
    if (head.contains("\r\ntransfer-encoding:")) return true;
    const auto at = head.indexOf("\r\ncontent-length:");
    if (at < 0) return false;
    const auto end = head.indexOf("\r\n", at + 2);
    bool ok = false;
    const qint64 length = head.mid(at + 17, end < 0 ? -1 : end - at - 17).trimmed().toLongLong(&ok);
    return !ok || length > qint64(kMaxMessageBytes);
  }
};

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

BackendHost::BackendHost(LocalBackend& backend, std::string secret, QObject* parent)
    : QObject(parent),
      backend_(backend),
      secret_(std::move(secret)),
      http_(std::make_unique<HttpServer>(*this)),
      sockets_(std::make_unique<QWebSocketServer>("vantrel-backend", QWebSocketServer::NonSecureMode)),
      wrongPasswords_(kWrongPasswordsPerAddress, kMinuteMs),
      anonymousCalls_(kAnonymousCallsPerMinute, kMinuteMs),
      resetMails_(kResetMailsPerAddress, 60 * kMinuteMs),
      allResetMails_(kResetMailsPerHour, 60 * kMinuteMs) {
  hashing_.setMaxThreadCount(2);
  connect(sockets_.get(), &QWebSocketServer::newConnection, this, &BackendHost::accept);
  // Pages in a browser send their Origin; the editors send none.
  connect(sockets_.get(), &QWebSocketServer::originAuthenticationRequired, this,
          [](QWebSocketCorsAuthenticator* request) { request->setAllowed(request->origin().isEmpty()); });
}

BackendStatus BackendHost::allowResetMail(const std::string& email) {
  const int64_t now = backend_.clock().nowMillis();
  const std::string address = normalizeEmail(email);
  if (resetMails_.exhausted(address, now) || !allResetMails_.tryRecord("*", now)) {
    return tooMany("Too many password reset mails; try again later.");
  }
  resetMails_.record(address, now);
  return BackendStatus::success();
}

std::optional<BackendHost::HttpAnswer> BackendHost::handleHttp(const QHttpServerRequest& request) {
  if (request.method() != QHttpServerRequest::Method::Post) return std::nullopt;
  const QString path = request.url().path();
  const QByteArray authorization = request.value("Authorization");
  auto jsonAnswer = [](const json& body) { return HttpAnswer{200, "application/json", QByteArray::fromStdString(body.dump())}; };
  auto textAnswer = [](int status, const std::string& text) {
    return HttpAnswer{status, "text/plain; charset=utf-8", QByteArray::fromStdString(text)};
  };
  const QByteArray& raw = request.body();
  const int64_t now = backend_.clock().nowMillis();
  if (path.startsWith("/functions/") && path.count('/') == 2) {
    const std::string name = path.mid(11).toStdString();
    auto data = parseClientJson(std::string_view(raw.constData(), size_t(raw.size())));
    if (!data) return jsonAnswer(functionFailure(data.error().message));
    std::string uid;
    if (!authorization.isEmpty()) {
      uid = uidForToken(authorization);
      if (uid.empty()) return jsonAnswer(functionFailure("The sign-in has expired; sign in again."));
    } else if (!anonymousCalls_.tryRecord("*", now)) {
      return jsonAnswer(functionFailure("Too many requests without sign-in; try again in a minute."));
    }
    return jsonAnswer(backend_.functions().call(FunctionContext{uid, backend_}, name, *data));
  }
  QString endpoint;
  if (path.startsWith("/api/l/") && path.count('/') == 3) endpoint = path.mid(7);
  else if (path.startsWith("/api/") && path.count('/') == 2) endpoint = path.mid(5);
  if (endpoint.isEmpty()) return std::nullopt;
  auto body = parseClientJson(std::string_view(raw.constData(), size_t(raw.size())));
  if (!body) {
    return textAnswer(body.error().code == ErrorCode::ResourceExhausted ? 413 : 400, body.error().message);
  }
  const std::string uid = authorization.isEmpty() ? std::string() : uidForToken(authorization);
  if (!authorization.isEmpty() && uid.empty()) return textAnswer(401, "Invalid or expired ID token");
  if (uid.empty() && !anonymousCalls_.tryRecord("*", now)) {
    return textAnswer(429, "Too many requests without sign-in; try again in a minute.");
  }
  if (endpoint == "sendResetPasswordEmail" && body->is_object() && body->value("email", json()).is_string()) {
    if (auto allowed = allowResetMail((*body)["email"].get<std::string>()); !allowed) {
      return textAnswer(429, allowed.error().message);
    }
  }
  ApiAnswer answer = backend_.api().call(FunctionContext{uid, backend_}, endpoint.toStdString(), *body);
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
  auto* tcp = new BodyLimitedTcpServer();
  if (!tcp->listen(QHostAddress::LocalHost, 0)) {
    delete tcp;
    return std::nullopt;
  }
  tcp->setParent(http_.get());
  http_->bind(tcp);
  const quint16 http = tcp->serverPort();
  if (!sockets_->listen(QHostAddress::LocalHost, 0)) return std::nullopt;
  ports_ = HostPorts{http, sockets_->serverPort()};
  return ports_;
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
    session->socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
    session->socket->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
    auto uid = [raw]() { return raw->uid; };
    session->documents = std::make_unique<SecuredDocumentStore>(backend_.documents(), uid);
    session->realtime = std::make_unique<LocalRealtimeDatabase>(backend_.realtime(), &backend_.realtimeRules(), uid);
    session->storage = std::make_unique<LocalBlobStorage>(backend_.blobs(), backend_.rules(), uid);
    connect(raw->socket.get(), &QWebSocket::textMessageReceived, this,
            [this, raw](const QString& text) { handleMessage(raw, text); });
    connect(raw->socket.get(), &QWebSocket::disconnected, this, [this, raw]() { closeSession(raw); });
    sessions_.emplace(raw, std::move(session));
    // The greeting proves this host knows the secret of the published port file.
    const QString challenge = QUrlQuery(raw->socket->requestUrl()).queryItemValue("challenge");
    raw->socket->sendTextMessage(QString::fromStdString(
        json{{"event", "hello"}, {"proof", hostProof(secret_, challenge.toStdString())}, {"port", ports_.http}}.dump()));
    emit clientCountChanged(clientCount());
  }
}

void BackendHost::closeSession(Session* session) {
  auto it = sessions_.find(session);
  if (it == sessions_.end()) return;
  std::unique_ptr<Session> owned = std::move(it->second);
  sessions_.erase(it);
  *owned->alive = false;
  owned->socket->disconnect(this);
  owned->realtime->disconnect();  // runs the on-disconnect writes
  for (const auto& [c, id] : owned->documentListeners) owned->documents->removeListener(id);
  for (const auto& [c, id] : owned->realtimeListeners) owned->realtime->removeListener(id);
  owned->socket.release()->deleteLater();
  emit clientCountChanged(clientCount());
}

void BackendHost::handleMessage(Session* session, const QString& text) {
  if (session->hashing) {
    session->held.push_back(text);  // answered in order once the password check is done
    return;
  }
  processMessage(session, text);
}

void BackendHost::processMessage(Session* session, const QString& text) {
  const std::string raw = text.toStdString();
  auto request = parseClientJson(raw);
  if (!request || !request->is_object() || !request->contains("id") || !(*request)["id"].is_number_integer()) {
    reply(session, fail(request ? makeError(ErrorCode::InvalidArgument, "Malformed request") : request.error()), nullptr);
    return;
  }
  const json id = (*request)["id"];
  std::optional<json> answer;
  try {
    answer = dispatch(session, *request);
  } catch (const std::exception& e) {  // a field of the wrong type
    answer = fail(makeError(ErrorCode::InvalidArgument, std::string("Malformed request: ") + e.what()));
  }
  if (answer) reply(session, std::move(*answer), id);
}

void BackendHost::reply(Session* session, json answer, const json& id) {
  answer["id"] = id;
  if (!sessions_.count(session)) return;
  session->socket->sendTextMessage(QString::fromStdString(answer.dump()));
  session->socket->flush();  // acknowledged now, not after the rest of a long backlog
}

void BackendHost::offThread(Session* session, const json& id, std::function<BackendResult<std::string>()> work,
                            std::function<json(Session*, const BackendResult<std::string>&)> finish) {
  session->hashing = true;
  std::weak_ptr<bool> alive = session->alive;
  hashing_.start([this, session, alive, id, work = std::move(work), finish = std::move(finish)]() {
    auto result = std::make_shared<BackendResult<std::string>>(work());
    QMetaObject::invokeMethod(
        this,
        [this, session, alive, id, result, finish]() {
          auto live = alive.lock();
          if (!live || !*live) return;
          session->hashing = false;
          reply(session, finish(session, *result), id);
          while (*live && !session->hashing && !session->held.empty()) {
            const QString next = std::move(session->held.front());
            session->held.pop_front();
            processMessage(session, next);
          }
        },
        Qt::QueuedConnection);
  });
}

BackendStatus BackendHost::checkPasswordAttempt(Session* session, const std::string& email) {
  if (session->wrongPasswords >= kWrongPasswordsPerConnection) {
    return tooMany("Too many wrong passwords on this connection.");
  }
  if (wrongPasswords_.exhausted(normalizeEmail(email), backend_.clock().nowMillis())) {
    return tooMany("Too many wrong passwords for this address; try again in a minute.");
  }
  return BackendStatus::success();
}

void BackendHost::countPasswordFailure(Session* session, const std::string& email) {
  ++session->wrongPasswords;
  wrongPasswords_.record(normalizeEmail(email), backend_.clock().nowMillis());
}

// Sign-up, sign-in, re-authentication and reset: the password's Argon2id runs off this thread.
std::optional<json> BackendHost::dispatchPassword(Session* s, const std::string& name, const json& r) {
  LocalAuthEngine& auth = backend_.auth();
  const json id = r["id"];
  auto str = [&](const char* key) { return wire::stringField(r, key); };
  const PasswordHashStrength strength = auth.strength();
  auto adopt = [this](Session* session, const BackendResult<AuthSession>& started) {
    if (!started) return fail(started.error());
    session->uid = started->user.uid;
    session->refreshToken = started->refreshToken;
    session->passwordProvenAt = backend_.clock().nowMillis();
    return ok(sessionJson(*started));
  };
  auto hashNew = [strength](std::string password) {
    return [password = std::move(password), strength] { return LocalAuthEngine::hashPassword(password, strength); };
  };

  if (name == "auth.confirmPasswordReset") {
    auto code = str("code");
    auto password = str("newPassword");
    if (!code || !password) return fail(!code ? code.error() : password.error());
    auto uid = auth.resetCodeOwner(*code, *password);
    if (!uid) return fail(uid.error());
    offThread(s, id, hashNew(*password), [this, uid = *uid](Session*, const BackendResult<std::string>& hash) {
      return hash ? fromStatus(backend_.auth().setPasswordHash(uid, *hash)) : fail(hash.error());
    });
    return std::nullopt;
  }
  auto email = str("email");
  auto password = str("password");
  if (!email || !password) return fail(!email ? email.error() : password.error());
  if (name == "auth.signUp") {
    if (auto checked = auth.checkSignUp(*email, *password); !checked) return fail(checked.error());
    offThread(s, id, hashNew(*password),
              [this, adopt, email = *email, displayName = r.value("displayName", "")](
                  Session* session, const BackendResult<std::string>& hash) {
                if (!hash) return fail(hash.error());
                return adopt(session, backend_.auth().createAccount(email, *hash, displayName));
              });
    return std::nullopt;
  }
  if (name == "auth.reauthenticate" && s->uid.empty()) {
    return fail(makeError(ErrorCode::Unauthenticated, "No user is signed in"));
  }
  if (auto allowed = checkPasswordAttempt(s, *email); !allowed) return fail(allowed.error());
  auto account = auth.passwordRecord(*email);
  if (!account && account.error().code != ErrorCode::Unauthenticated) return fail(account.error());
  const std::string hash = account ? account->passwordHash : std::string();
  offThread(
      s, id,
      [hash, password = *password, strength]() -> BackendResult<std::string> {
        if (hash.empty()) LocalAuthEngine::hashPassword(password, strength);  // an unknown address takes as long
        else if (LocalAuthEngine::passwordMatches(hash, password)) return std::string();
        return LocalAuthEngine::wrongPassword();
      },
      [this, adopt, name, email = *email, account](Session* session, const BackendResult<std::string>& matched) {
        if (!matched) {
          countPasswordFailure(session, email);
          return fail(matched.error());
        }
        if (name == "auth.signIn") return adopt(session, backend_.auth().startSession(account->user));
        if (auto same = LocalAuthEngine::checkSameUser(session->uid, account->user); !same) return fail(same.error());
        session->passwordProvenAt = backend_.clock().nowMillis();
        return ok();
      });
  return std::nullopt;
}

std::optional<json> BackendHost::dispatch(Session* s, const json& r) {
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

  if (name == "auth.signUp" || name == "auth.signIn" || name == "auth.reauthenticate" ||
      name == "auth.confirmPasswordReset") {
    return dispatchPassword(s, name, r);
  }
  if (name == "auth.refresh") {
    auto token = str("refreshToken");
    if (!token) return fail(token.error());
    auto session = backend_.auth().refresh(*token);
    if (!session) return fail(session.error());
    if (s->uid != session->user.uid) s->passwordProvenAt = -1;
    s->uid = session->user.uid;
    s->refreshToken = *token;
    return ok(sessionJson(*session));
  }
  if (name == "auth.signOut") {
    if (!s->refreshToken.empty()) backend_.auth().signOut(s->refreshToken);
    s->uid.clear();
    s->refreshToken.clear();
    s->passwordProvenAt = -1;
    return ok();
  }
  if (name == "auth.sendPasswordReset") {
    auto email = str("email");
    if (!email) return fail(email.error());
    if (auto allowed = allowResetMail(*email); !allowed) return fail(allowed.error());
    return fromStatus(backend_.auth().sendPasswordReset(*email));
  }

  if (name == "auth.deleteUser" || name == "auth.changeEmail") {
    if (s->uid.empty()) return fail(makeError(ErrorCode::Unauthenticated, "No user is signed in"));
    // A stolen session is not enough: the password must have been given on this connection lately.
    if (s->passwordProvenAt < 0 || backend_.clock().nowMillis() - s->passwordProvenAt > kRecentPasswordMs) {
      return fail(makeError(ErrorCode::FailedPrecondition, "Enter your password again to confirm this change."));
    }
    if (name == "auth.deleteUser") {
      auto deleted = backend_.auth().deleteUser(s->uid);
      if (!deleted) return fail(deleted.error());
      s->uid.clear();
      s->refreshToken.clear();
      s->passwordProvenAt = -1;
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
    auto fields = decodeMap(member(r, "fields"));
    if (!fields) return fail(fields.error());
    return fromStatus(s->documents->setNow(*path, *fields, r.value("merge", false)));
  }
  if (name == "doc.update") {
    auto path = str("path");
    if (!path) return fail(path.error());
    auto updates = wire::decodeUpdates(member(r, "updates"));
    if (!updates) return fail(updates.error());
    return fromStatus(s->documents->updateNow(*path, *updates));
  }
  if (name == "doc.delete") {
    auto path = str("path");
    return path ? fromStatus(s->documents->removeNow(*path)) : fail(path.error());
  }
  if (name == "doc.query" || name == "doc.count") {
    auto query = decodeQuery(member(r, "query"));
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
      auto query = decodeQuery(member(r, "query"));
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
    const json& value = member(r, "value");
    if (name.starts_with("rt.onDisconnect") && s->realtime->onDisconnectCount() >= kMaxOnDisconnectWrites) {
      return fail(tooMany("Too many on-disconnect writes on this connection"));
    }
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
    auto parsed = parseRealtimePath(*path);
    if (!parsed) return fail(parsed.error());
    if (auto allowed = backend_.realtimeRules().canRead(s->uid, *parsed); !allowed) return fail(allowed.error());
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
