#include "backend/local/secured_document_store.h"

#include <memory>

namespace vt {

namespace {
std::optional<ValueMap> fieldsOf(const DocumentSnapshot& s) {
  return s.exists ? std::optional<ValueMap>(s.fields) : std::nullopt;
}
}  // namespace

SecuredDocumentStore::SecuredDocumentStore(LocalDocumentStore& store, std::function<std::string()> uid)
    : store_(store), rules_(store), uid_(std::move(uid)) {}

SecuredDocumentStore::~SecuredDocumentStore() {
  for (auto id : listeners_) store_.removeListener(id);
}

BackendResult<DocumentSnapshot> SecuredDocumentStore::getNow(const std::string& path) {
  auto snap = store_.getNow(path);
  if (!snap) return snap;
  if (auto s = rules_.canRead(uid_(), path, fieldsOf(*snap)); !s) return s.error();
  return snap;
}

BackendStatus SecuredDocumentStore::setNow(const std::string& path, const ValueMap& fields, bool merge) {
  auto before = store_.getNow(path);
  if (!before) return before.error();
  auto after = merge ? applyMerge(before->fields, fields, 0) : applySet(fields, 0);
  if (!after) return after.error();
  if (auto s = rules_.canWrite(uid_(), path, fieldsOf(*before), *after); !s) return s;
  auto r = store_.setNow(path, fields, merge);
  return r ? BackendStatus::success() : BackendStatus(r.error());
}

BackendStatus SecuredDocumentStore::updateNow(const std::string& path, const FieldUpdates& updates) {
  auto before = store_.getNow(path);
  if (!before) return before.error();
  if (before->exists) {
    auto after = applyUpdate(before->fields, updates, 0);
    if (!after) return after.error();
    if (auto s = rules_.canWrite(uid_(), path, before->fields, *after); !s) return s;
  } else if (auto s = rules_.canRead(uid_(), path, std::nullopt); !s) {
    return s;
  }
  auto r = store_.updateNow(path, updates);
  return r ? BackendStatus::success() : BackendStatus(r.error());
}

BackendStatus SecuredDocumentStore::removeNow(const std::string& path) {
  auto before = store_.getNow(path);
  if (!before) return before.error();
  if (!before->exists) return store_.removeNow(path);
  if (auto s = rules_.canWrite(uid_(), path, before->fields, std::nullopt); !s) return s;
  return store_.removeNow(path);
}

BackendStatus SecuredDocumentStore::checkQuery(const QuerySnapshot& snapshot) const {
  const std::string uid = uid_();
  for (const auto& d : snapshot.documents) {
    if (auto s = rules_.canRead(uid, d.path, d.fields); !s) {
      return makeError(s.error().code, "Query would return documents you may not read (" + s.error().message + ")");
    }
  }
  return BackendStatus::success();
}

BackendResult<QuerySnapshot> SecuredDocumentStore::queryNow(const Query& query) {
  if (uid_().empty()) return makeError(ErrorCode::Unauthenticated, "Sign in to query '" + query.collection + "'");
  Query unlimited = query;
  unlimited.limit.reset();
  unlimited.startAfter.reset();
  auto all = store_.queryNow(unlimited);  // every match must be readable, not only this page
  if (!all) return all;
  if (auto s = checkQuery(*all); !s) return s.error();
  return store_.queryNow(query);
}

void SecuredDocumentStore::get(const std::string& path, ResultCallback<DocumentSnapshot> done) {
  auto r = getNow(path);
  if (done) done(r);
}

void SecuredDocumentStore::set(const std::string& path, const ValueMap& fields, bool merge, StatusCallback done) {
  auto s = setNow(path, fields, merge);
  if (done) done(s);
}

void SecuredDocumentStore::update(const std::string& path, const FieldUpdates& updates, StatusCallback done) {
  auto s = updateNow(path, updates);
  if (done) done(s);
}

void SecuredDocumentStore::remove(const std::string& path, StatusCallback done) {
  auto s = removeNow(path);
  if (done) done(s);
}

std::string SecuredDocumentStore::add(const std::string& collectionPath, const ValueMap& fields, StatusCallback done) {
  const std::string path = collectionPath + "/" + newDocumentId();
  set(path, fields, false, std::move(done));
  return path;
}

void SecuredDocumentStore::runQuery(const Query& query, ResultCallback<QuerySnapshot> done) {
  auto r = queryNow(query);
  if (done) done(r);
}

void SecuredDocumentStore::count(const Query& query, ResultCallback<int64_t> done) {
  auto r = queryNow(Query{query.collection, query.filters, query.orderBy, std::nullopt, query.startAfter});
  if (!r) {
    if (done) done(r.error());
    return;
  }
  int64_t n = int64_t(r->documents.size());
  if (query.limit) n = std::min(n, *query.limit);
  if (done) done(n);
}

template <typename Snapshot>
ListenerId SecuredDocumentStore::listenWhileAllowed(const std::function<ListenerId(ResultCallback<Snapshot>)>& listen,
                                                    const std::function<BackendStatus(const Snapshot&)>& check,
                                                    ResultCallback<Snapshot> onSnapshot) {
  auto id = std::make_shared<ListenerId>(0);
  auto stopped = std::make_shared<bool>(false);
  *id = listen([this, id, stopped, check, onSnapshot](const BackendResult<Snapshot>& snap) {
    if (*stopped) return;
    if (snap) {
      if (BackendStatus s = check(*snap); !s) {
        *stopped = true;
        if (*id) removeListener(*id);
        onSnapshot(s.error());
        return;
      }
    }
    onSnapshot(snap);
  });
  if (*stopped) {
    store_.removeListener(*id);
  } else {
    listeners_.insert(*id);
  }
  return *id;
}

ListenerId SecuredDocumentStore::listenDocument(const std::string& path, ResultCallback<DocumentSnapshot> onSnapshot) {
  return listenWhileAllowed<DocumentSnapshot>(
      [this, &path](ResultCallback<DocumentSnapshot> callback) { return store_.listenDocument(path, callback); },
      [this, path](const DocumentSnapshot& snap) { return rules_.canRead(uid_(), path, fieldsOf(snap)); },
      std::move(onSnapshot));
}

ListenerId SecuredDocumentStore::listenQuery(const Query& query, ResultCallback<QuerySnapshot> onSnapshot) {
  if (uid_().empty()) {
    onSnapshot(makeError(ErrorCode::Unauthenticated, "Sign in to query '" + query.collection + "'"));
    return 0;
  }
  return listenWhileAllowed<QuerySnapshot>(
      [this, &query](ResultCallback<QuerySnapshot> callback) { return store_.listenQuery(query, callback); },
      [this, query](const QuerySnapshot& snap) {
        BackendStatus s = checkQuery(snap);
        // A limited or paged query must be allowed over all its matches.
        if (s && (query.limit || query.startAfter)) {
          auto all = queryNow(query);
          if (!all) s = all.error();
        }
        return s;
      },
      std::move(onSnapshot));
}

void SecuredDocumentStore::removeListener(ListenerId id) {
  if (listeners_.erase(id)) store_.removeListener(id);
}

}  // namespace vt
