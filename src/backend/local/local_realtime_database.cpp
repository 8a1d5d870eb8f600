#include "backend/local/local_realtime_database.h"

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <optional>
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

namespace {

bool overlaps(const RealtimePath& a, const RealtimePath& b) {
  const size_t n = std::min(a.size(), b.size());
  return std::equal(a.begin(), a.begin() + n, b.begin());
}

}  // namespace

BackendStatus LocalRealtimeEngine::setNow(const std::string& path, const json& value) {
  auto p = parseRealtimePath(path);
  if (!p) return p.error();
  return apply({*p}, [&](RealtimeTree& tree) { return tree.set(*p, value, clock_.nowMillis()); });
}

BackendStatus LocalRealtimeEngine::updateNow(const std::string& path, const json& children) {
  auto p = parseRealtimePath(path);
  if (!p) return p.error();
  if (!children.is_object()) return makeError(ErrorCode::InvalidArgument, "A realtime update needs an object of children");
  std::vector<RealtimePath> targets;
  for (auto it = children.begin(); it != children.end(); ++it) {
    auto rel = parseRealtimePath(it.key());
    if (!rel) return rel.error();
    RealtimePath full = *p;
    full.insert(full.end(), rel->begin(), rel->end());
    targets.push_back(std::move(full));
  }
  return apply(targets, [&](RealtimeTree& tree) { return tree.update(*p, children, clock_.nowMillis()); });
}

// Changes the tree in place and stores the second-level nodes below the targets. Only those
// nodes are copied (to undo a failed commit) and only listeners on the targets are compared,
// so a write costs the size of the node it touches, not of the whole tree.
BackendStatus LocalRealtimeEngine::apply(const std::vector<RealtimePath>& targets,
                                         const std::function<BackendStatus(RealtimeTree&)>& change) {
  const bool wholeTree = std::any_of(targets.begin(), targets.end(), [](const RealtimePath& t) { return t.empty(); });
  auto topKeys = [this](Touched& touched) {
    if (!tree_.root().is_object()) return;
    for (auto it = tree_.root().begin(); it != tree_.root().end(); ++it) touched.insert({it.key(), "*"});
  };
  Touched touched;
  if (wholeTree) topKeys(touched);
  for (const auto& t : targets) {
    if (t.size() >= 2) touched.insert({t[0], t[1]});
    else if (t.size() == 1) touched.insert({t[0], "*"});
  }
  std::optional<json> rootBackup;
  std::vector<std::pair<RealtimePath, json>> backup;
  if (wholeTree) {
    rootBackup = tree_.root();
  } else {
    for (const auto& [top, second] : touched) {
      RealtimePath node = second == "*" ? RealtimePath{top} : RealtimePath{top, second};
      backup.emplace_back(node, tree_.get(node));
    }
  }
  if (auto s = change(tree_); !s) return s;  // the tree is unchanged when a change is refused
  if (wholeTree) topKeys(touched);
  if (auto s = store(touched); !s) {
    if (rootBackup) tree_.setRoot(std::move(*rootBackup));
    for (auto& [node, value] : backup) tree_.set(node, value, 0);
    return s;
  }
  for (auto& [id, l] : listeners_) {
    if (!std::any_of(targets.begin(), targets.end(), [&](const RealtimePath& t) { return overlaps(t, l.path); })) continue;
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

BackendStatus LocalRealtimeEngine::store(const Touched& touched) {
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
    auto del = db_.prepare(second == "*" ? "DELETE FROM realtime_nodes WHERE top = ?"
                                         : "DELETE FROM realtime_nodes WHERE top = ? AND second IN (?, '')");
    if (!del) return fail(del.error());
    del->bind(1, top);
    if (second != "*") del->bind(2, second);
    if (auto s = del->run(); !s) return fail(s.error());
    const json* topValue = tree_.find({top});
    if (topValue && !topValue->is_object()) {  // a plain value at the top level
      if (auto s = insert(top, "", *topValue); !s) return fail(s.error());
    } else if (second == "*" && topValue) {
      for (auto it = topValue->begin(); it != topValue->end(); ++it) {
        if (auto s = insert(top, it.key(), it.value()); !s) return fail(s.error());
      }
    } else if (const json* value = tree_.find({top, second}); second != "*" && value) {
      if (auto s = insert(top, second, *value); !s) return fail(s.error());
    }
  }
  if (auto s = db_.commit(); !s) return fail(s.error());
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

BackendStatus checkSize(const json& value, size_t limit, const std::string& what) {
  if (value.dump().size() <= limit) return BackendStatus::success();
  return makeError(ErrorCode::ResourceExhausted, what + " is larger than the limit of " + std::to_string(limit) + " bytes");
}

}  // namespace

BackendStatus RealtimeRules::canRead(const std::string& uid, const RealtimePath& path) const {
  if (uid.empty()) return makeError(ErrorCode::Unauthenticated, "Sign in to read '" + joinRealtimePath(path) + "'");
  if (!isCollaborationPath(path) || path.size() < 2) return denied(path);  // the rest is the server's
  return rules_.projectAccess(path[1], uid, false) ? BackendStatus::success() : BackendStatus(denied(path));
}

BackendStatus RealtimeRules::canWrite(const std::string& uid, const RealtimePath& path, const json& value,
                               const LocalRealtimeEngine& engine) const {
  if (uid.empty()) return makeError(ErrorCode::Unauthenticated, "Sign in to write '" + joinRealtimePath(path) + "'");
  if (!isCollaborationPath(path) || path.size() < 3 || path[2] != "users_info" ||
      !rules_.projectAccess(path[1], uid, false)) {
    return denied(path);
  }
  if (auto s = checkSize(value, kMaxRealtimeWriteBytes, "A realtime write"); !s) return s;
  // .../users_info/collab_infos/{uid}[/...]
  if (path.size() >= 5 && path[3] == "collab_infos") {
    if (path[4] != uid) return denied(path);
    // The user's whole entry stays small, whatever the number of writes.
    const RealtimePath entry(path.begin(), path.begin() + 5);
    RealtimeTree after;
    after.setRoot(engine.tree().get(entry));
    if (auto s = after.set(RealtimePath(path.begin() + 5, path.end()), value, 0); !s) return s;
    return checkSize(after.root(), kMaxRealtimeUserBytes, "A user's realtime entry");
  }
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
