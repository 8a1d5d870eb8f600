#include "backend/local/local_realtime_database.h"

#include <QtGlobal>

#include <memory>
#include <utility>
#include <vector>

#include "backend/local/access_rules.h"

namespace vt {

using nlohmann::json;

BackendStatus LocalRealtimeEngine::initialize() {
  if (auto s = db_.exec("CREATE TABLE IF NOT EXISTS realtime_nodes (top TEXT NOT NULL, second TEXT NOT NULL,"
                        " value BLOB NOT NULL, PRIMARY KEY (top, second)) WITHOUT ROWID");
      !s) {
    return s;
  }
  auto stmt = db_.prepare("SELECT top, second, value FROM realtime_nodes");
  if (!stmt) return stmt.error();
  json root = json::object();
  std::vector<std::pair<std::string, std::string>> undecodable;
  while (true) {
    auto row = stmt->step();
    if (!row) return row.error();
    if (!*row) break;
    const std::string blob = stmt->columnBlob(2);
    json value = json::from_cbor(blob, true, false);
    const std::string top = stmt->columnText(0), second = stmt->columnText(1);
    if (value.is_discarded()) {
      undecodable.emplace_back(top, second);
      continue;
    }
    if (second.empty()) root[top] = std::move(value);
    else root[top][second] = std::move(value);
  }
  // Realtime data is presence and the like, disposable: a damaged node goes.
  for (const auto& [top, second] : undecodable) {
    qWarning("Dropped the undecodable realtime node /%s%s%s", top.c_str(), second.empty() ? "" : "/", second.c_str());
    auto drop = db_.prepare("DELETE FROM realtime_nodes WHERE top = ? AND second = ?");
    if (!drop) return drop.error();
    if (auto s = drop->bind(1, top).bind(2, second).run(); !s) return s;
  }
  tree_.setRoot(root.empty() ? json() : root);
  return BackendStatus::success();
}

BackendResult<json> LocalRealtimeEngine::getNow(const std::string& path) const {
  auto p = parseRealtimePath(path);
  if (!p) return p.error();
  return tree_.get(*p);
}

void LocalRealtimeEngine::touch(const RealtimePath& path, const RealtimeTree& next, Touched& touched) const {
  if (path.size() >= 2) {
    touched.insert({path[0], path[1]});
  } else if (path.size() == 1) {
    touched.insert({path[0], "*"});
  } else {
    for (const json* root : {&tree_.root(), &next.root()}) {
      if (!root->is_object()) continue;
      for (auto it = root->begin(); it != root->end(); ++it) touched.insert({it.key(), "*"});
    }
  }
}

BackendStatus LocalRealtimeEngine::setNow(const std::string& path, const json& value) {
  auto p = parseRealtimePath(path);
  if (!p) return p.error();
  RealtimeTree next = tree_;
  if (auto s = next.set(*p, value, clock_.nowMillis()); !s) return s;
  Touched touched;
  touch(*p, next, touched);
  return commit(std::move(next), touched);
}

BackendStatus LocalRealtimeEngine::updateNow(const std::string& path, const json& children) {
  auto p = parseRealtimePath(path);
  if (!p) return p.error();
  RealtimeTree next = tree_;
  if (auto s = next.update(*p, children, clock_.nowMillis()); !s) return s;
  Touched touched;
  for (auto it = children.begin(); it != children.end(); ++it) {
    RealtimePath full = *p;
    auto rel = parseRealtimePath(it.key());
    full.insert(full.end(), rel->begin(), rel->end());
    touch(full, next, touched);
  }
  return commit(std::move(next), touched);
}

BackendStatus LocalRealtimeEngine::commit(RealtimeTree next, const Touched& touched) {
  if (auto s = db_.begin(); !s) return s;
  auto fail = [&](const BackendError& e) {
    db_.rollback();
    return BackendStatus(e);
  };
  auto insert = [&](const std::string& top, const std::string& second, const json& value) -> BackendStatus {
    auto stmt = db_.prepare("INSERT OR REPLACE INTO realtime_nodes (top, second, value) VALUES (?, ?, ?)");
    if (!stmt) return stmt.error();
    const auto bytes = json::to_cbor(value);
    stmt->bind(1, top).bind(2, second).bindBlob(3, std::string(bytes.begin(), bytes.end()));
    return stmt->run();
  };
  for (const auto& [top, second] : touched) {
    const json topValue = next.get({top});
    auto del = db_.prepare(second == "*" ? "DELETE FROM realtime_nodes WHERE top = ?"
                                         : "DELETE FROM realtime_nodes WHERE top = ? AND second IN (?, '')");
    if (!del) return fail(del.error());
    del->bind(1, top);
    if (second != "*") del->bind(2, second);
    if (auto s = del->run(); !s) return fail(s.error());
    if (second == "*") {
      if (topValue.is_object()) {
        for (auto it = topValue.begin(); it != topValue.end(); ++it) {
          if (auto s = insert(top, it.key(), it.value()); !s) return fail(s.error());
        }
      } else if (!topValue.is_null()) {
        if (auto s = insert(top, "", topValue); !s) return fail(s.error());
      }
    } else {
      const json value = next.get({top, second});
      if (!value.is_null()) {
        if (auto s = insert(top, second, value); !s) return fail(s.error());
      }
    }
  }
  if (auto s = db_.commit(); !s) return fail(s.error());
  tree_ = std::move(next);
  for (auto& [id, l] : listeners_) {
    json now = tree_.get(l.path);
    if (now == l.last) continue;
    l.last = now;
    callbacks_.push([this, id = id, now]() {
      if (auto it = listeners_.find(id); it != listeners_.end()) {
        auto callback = it->second.callback;  // the listener may remove itself
        callback(now);
      }
    });
  }
  callbacks_.drain();
  return BackendStatus::success();
}

ListenerId LocalRealtimeEngine::listen(const std::string& path, ResultCallback<json> onValue) {
  auto p = parseRealtimePath(path);
  if (!p) {
    onValue(p.error());
    return 0;
  }
  const ListenerId id = nextListener_++;
  json value = tree_.get(*p);
  listeners_.emplace(id, Listener{*p, onValue, value});
  callbacks_.push([this, id, value]() {
    if (auto it = listeners_.find(id); it != listeners_.end()) {
        auto callback = it->second.callback;  // the listener may remove itself
        callback(value);
      }
  });
  callbacks_.drain();
  return id;
}

void LocalRealtimeEngine::removeListener(ListenerId id) { listeners_.erase(id); }


namespace {

BackendError denied(const RealtimePath& path) {
  return makeError(ErrorCode::PermissionDenied, "Missing or insufficient permissions for '" + joinRealtimePath(path) + "'");
}

bool isCollaborationPath(const RealtimePath& p) { return !p.empty() && p[0] == "project_collaboration_data"; }

}  // namespace

BackendStatus RealtimeRules::canRead(const std::string& uid, const RealtimePath& path) const {
  if (uid.empty()) return makeError(ErrorCode::Unauthenticated, "Sign in to read '" + joinRealtimePath(path) + "'");
  if (!isCollaborationPath(path)) return BackendStatus::success();
  if (path.size() < 2) return denied(path);
  return rules_.projectAccess(path[1], uid, false) ? BackendStatus::success() : BackendStatus(denied(path));
}

BackendStatus RealtimeRules::canWrite(const std::string& uid, const RealtimePath& path, const json& value,
                               const LocalRealtimeEngine& engine) const {
  if (uid.empty()) return makeError(ErrorCode::Unauthenticated, "Sign in to write '" + joinRealtimePath(path) + "'");
  if (!isCollaborationPath(path)) return BackendStatus::success();
  if (path.size() < 3 || path[2] != "users_info" || !rules_.projectAccess(path[1], uid, false)) return denied(path);
  // .../users_info/collab_infos/{uid}[/...]
  if (path.size() >= 5 && path[3] == "collab_infos") return path[4] == uid ? BackendStatus::success() : BackendStatus(denied(path));
  // Creating users_info (or collab_infos) that holds only the caller's entry, while it is missing.
  const json* entries = nullptr;
  if (path.size() == 3 && value.is_object() && value.size() == 1 && value.contains("collab_infos")) {
    entries = &value["collab_infos"];
  } else if (path.size() == 4 && path[3] == "collab_infos") {
    entries = &value;
  }
  if (!entries || !entries->is_object() || entries->size() != 1 || !entries->contains(uid)) return denied(path);
  auto current = engine.getNow(joinRealtimePath(path));
  return current && current->is_null() ? BackendStatus::success() : BackendStatus(denied(path));
}

LocalRealtimeDatabase::LocalRealtimeDatabase(LocalRealtimeEngine& engine, const RealtimeRules* rules,
                                             std::function<std::string()> uid)
    : engine_(engine), rules_(rules), uid_(std::move(uid)) {}

LocalRealtimeDatabase::~LocalRealtimeDatabase() {
  disconnect();
  for (auto id : listeners_) engine_.removeListener(id);
}

BackendStatus LocalRealtimeDatabase::checkWrite(const std::string& path, const json& value, bool isUpdate) const {
  auto p = parseRealtimePath(path);
  if (!p) return p.error();
  if (!rules_) return BackendStatus::success();
  if (!isUpdate) return rules_->canWrite(uid_(), *p, value, engine_);
  if (!value.is_object()) return makeError(ErrorCode::InvalidArgument, "A realtime update needs an object of children");
  for (auto it = value.begin(); it != value.end(); ++it) {
    auto rel = parseRealtimePath(it.key());
    if (!rel) return rel.error();
    RealtimePath full = *p;
    full.insert(full.end(), rel->begin(), rel->end());
    if (auto s = rules_->canWrite(uid_(), full, it.value(), engine_); !s) return s;
  }
  return BackendStatus::success();
}

void LocalRealtimeDatabase::get(const std::string& path, ResultCallback<json> done) {
  auto p = parseRealtimePath(path);
  if (!p) return done(p.error());
  if (rules_) {
    if (auto s = rules_->canRead(uid_(), *p); !s) return done(s.error());
  }
  done(engine_.getNow(path));
}

void LocalRealtimeDatabase::set(const std::string& path, const json& value, StatusCallback done) {
  BackendStatus s = checkWrite(path, value, false);
  if (s) s = engine_.setNow(path, value);
  if (done) done(s);
}

void LocalRealtimeDatabase::update(const std::string& path, const json& children, StatusCallback done) {
  BackendStatus s = checkWrite(path, children, true);
  if (s) s = engine_.updateNow(path, children);
  if (done) done(s);
}

void LocalRealtimeDatabase::remove(const std::string& path, StatusCallback done) { set(path, nullptr, std::move(done)); }

ListenerId LocalRealtimeDatabase::listen(const std::string& path, ResultCallback<json> onValue) {
  auto p = parseRealtimePath(path);
  if (!p) {
    onValue(p.error());
    return 0;
  }
  if (rules_) {
    if (auto s = rules_->canRead(uid_(), *p); !s) {
      onValue(s.error());
      return 0;
    }
  }
  if (!rules_) {
    const ListenerId id = engine_.listen(path, onValue);
    if (id) listeners_.insert(id);
    return id;
  }
  // Access is checked again on every change, so that a member who is removed stops receiving.
  auto id = std::make_shared<ListenerId>(0);
  auto stopped = std::make_shared<bool>(false);
  const RealtimePath parsed = *p;
  *id = engine_.listen(path, [this, parsed, id, stopped, onValue](const BackendResult<json>& value) {
    if (*stopped) return;
    if (auto s = rules_->canRead(uid_(), parsed); !s) {
      *stopped = true;
      if (*id) removeListener(*id);
      onValue(s.error());
      return;
    }
    onValue(value);
  });
  if (*stopped) engine_.removeListener(*id);
  else listeners_.insert(*id);
  return *id;
}

void LocalRealtimeDatabase::removeListener(ListenerId id) {
  if (listeners_.erase(id)) engine_.removeListener(id);
  connectedListeners_.erase(id);
}

BackendStatus LocalRealtimeDatabase::registerOnDisconnect(const std::string& path, const json& value, bool isUpdate) {
  if (auto s = checkWrite(path, value, isUpdate); !s) return s;
  if (auto s = RealtimeTree::validate(isUpdate ? value : json{{"v", value}}); !s) return s;
  onDisconnect_.push_back({isUpdate, path, *parseRealtimePath(path), value});
  return BackendStatus::success();
}

void LocalRealtimeDatabase::onDisconnectSet(const std::string& path, const json& value, StatusCallback done) {
  auto s = registerOnDisconnect(path, value, false);
  if (done) done(s);
}

void LocalRealtimeDatabase::onDisconnectUpdate(const std::string& path, const json& children, StatusCallback done) {
  auto s = registerOnDisconnect(path, children, true);
  if (done) done(s);
}

void LocalRealtimeDatabase::onDisconnectRemove(const std::string& path, StatusCallback done) {
  onDisconnectSet(path, nullptr, std::move(done));
}

void LocalRealtimeDatabase::cancelOnDisconnect(const std::string& path, StatusCallback done) {
  auto p = parseRealtimePath(path);
  if (!p) {
    if (done) done(p.error());
    return;
  }
  std::erase_if(onDisconnect_, [&](const PendingWrite& w) {
    return w.parsed.size() >= p->size() && std::equal(p->begin(), p->end(), w.parsed.begin());
  });
  if (done) done(BackendStatus::success());
}

ListenerId LocalRealtimeDatabase::listenConnected(std::function<void(bool)> onChange) {
  const ListenerId id = nextConnectedListener_++;
  connectedListeners_.emplace(id, onChange);
  onChange(connected_);
  return id;
}

void LocalRealtimeDatabase::disconnect() {
  if (!connected_) return;
  connected_ = false;
  auto writes = std::move(onDisconnect_);
  onDisconnect_.clear();
  for (const auto& w : writes) {
    if (w.isUpdate) engine_.updateNow(w.path, w.value);
    else engine_.setNow(w.path, w.value);
  }
  auto listeners = connectedListeners_;
  for (const auto& [id, l] : listeners) l(false);
}

}  // namespace vt
