#include "backend/local/local_document_store.h"

#include <algorithm>

#include "backend/document_path.h"
#include "backend/value_codec.h"

namespace vt {

namespace {

// Resets a reused statement when the scope ends, however it ends.
struct ResetOnExit {
  SqliteStatement& statement;
  ~ResetOnExit() { statement.reset(); }
};

}  // namespace

LocalDocumentStore::LocalDocumentStore(SqliteDatabase& db, const Clock& clock, RandomSource& random)
    : db_(db), clock_(clock), random_(random) {}

LocalDocumentStore::~LocalDocumentStore() = default;

BackendStatus LocalDocumentStore::initialize() {
  return db_.exec(
      "CREATE TABLE IF NOT EXISTS documents ("
      " collection TEXT NOT NULL, id TEXT NOT NULL, fields BLOB NOT NULL,"
      " create_time INTEGER NOT NULL, update_time INTEGER NOT NULL,"
      " PRIMARY KEY (collection, id)) WITHOUT ROWID");
}

BackendResult<LocalDocumentStore::Collection*> LocalDocumentStore::collection(const std::string& collectionPath) {
  auto it = cache_.find(collectionPath);
  if (it != cache_.end()) return &it->second;
  auto stmt = db_.prepare("SELECT id, fields, create_time, update_time FROM documents WHERE collection = ?");
  if (!stmt) return stmt.error();
  stmt->bind(1, collectionPath);
  Collection docs;
  while (true) {
    auto row = stmt->step();
    if (!row) return row.error();
    if (!*row) break;
    auto fields = decodeDocument(stmt->columnBlob(1));
    if (!fields) {
      return makeError(ErrorCode::DataLoss, "Document '" + collectionPath + "/" + stmt->columnText(0) +
                                                "' cannot be read: " + fields.error().message);
    }
    docs.emplace(stmt->columnText(0), CachedDoc{std::move(fields).value(), stmt->columnInt(2), stmt->columnInt(3)});
  }
  return &cache_.emplace(collectionPath, std::move(docs)).first->second;
}

BackendResult<std::optional<LocalDocumentStore::CachedDoc>> LocalDocumentStore::loadOne(const std::string& collectionPath,
                                                                                 const std::string& id) {
  if (auto cached = cache_.find(collectionPath); cached != cache_.end()) {
    auto it = cached->second.find(id);
    if (it == cached->second.end()) return std::optional<CachedDoc>();
    return std::optional<CachedDoc>(it->second);
  }
  auto stmt = statement(selectOne_, "SELECT fields, create_time, update_time FROM documents WHERE collection = ? AND id = ?");
  if (!stmt) return stmt.error();
  SqliteStatement& select = **stmt;
  ResetOnExit reset{select};
  select.bind(1, collectionPath).bind(2, id);
  auto row = select.step();
  if (!row) return row.error();
  if (!*row) return std::optional<CachedDoc>();
  auto fields = decodeDocument(select.columnBlob(0));
  if (!fields) {
    return makeError(ErrorCode::DataLoss, "Document '" + collectionPath + "/" + id + "' cannot be read: " +
                                              fields.error().message);
  }
  return std::optional<CachedDoc>(CachedDoc{std::move(fields).value(), select.columnInt(1), select.columnInt(2)});
}

BackendResult<DocumentSnapshot> LocalDocumentStore::getNow(const std::string& path) {
  auto p = DocumentPath::parseDocument(path);
  if (!p) return p.error();
  auto doc = loadOne(p->parentPath(), p->lastSegment());
  if (!doc) return doc.error();
  DocumentSnapshot snap;
  snap.path = path;
  if (*doc) {
    snap.exists = true;
    snap.fields = std::move((*doc)->fields);
    snap.createTimeMicros = (*doc)->createTime;
    snap.updateTimeMicros = (*doc)->updateTime;
  }
  return snap;
}

BackendResult<SqliteStatement*> LocalDocumentStore::statement(std::optional<SqliteStatement>& slot, const char* sql) {
  if (!slot) {
    auto prepared = db_.prepare(sql);
    if (!prepared) return prepared.error();
    slot.emplace(std::move(prepared).value());
  }
  return &*slot;
}

BackendResult<DocumentSnapshot> LocalDocumentStore::write(
    const std::string& path, bool changeReadsBefore,
    const std::function<BackendResult<std::optional<ValueMap>>(const std::optional<ValueMap>&)>& change) {
  auto p = DocumentPath::parseDocument(path);
  if (!p) return p.error();
  const std::string collectionPath = p->parentPath();
  const std::string id = p->lastSegment();
  const bool readBefore = changeReadsBefore || triggers_.count(collectionPath) > 0;
  std::optional<ValueMap> before;
  if (readBefore) {
    auto existing = loadOne(collectionPath, id);
    if (!existing) return existing.error();
    if (*existing) before = std::move((*existing)->fields);
  }

  auto after = change(before);
  if (!after) return after.error();
  const int64_t now = clock_.nowMicros();
  DocumentSnapshot snap;
  snap.path = path;

  // One statement each way, committed on its own; RETURNING tells the stored
  // creation time, and whether a deleted document existed, without a read.
  SqliteStatement* stmt = nullptr;
  std::string encoded;
  if (after->has_value()) {
    encoded = encodeDocument(**after);
    if (encoded.size() > kMaxDocumentBytes) {
      return makeError(ErrorCode::InvalidArgument, "Document '" + path + "' is larger than 1 MiB (" +
                                                       std::to_string(encoded.size()) + " bytes)");
    }
    auto upsert = statement(upsert_,
                            "INSERT INTO documents (collection, id, fields, create_time, update_time) VALUES (?, ?, ?, ?, ?)"
                            " ON CONFLICT (collection, id) DO UPDATE SET fields = excluded.fields,"
                            " update_time = excluded.update_time RETURNING create_time");
    if (!upsert) return upsert.error();
    stmt = *upsert;
    stmt->bind(1, collectionPath).bind(2, id).bindBlob(3, encoded).bind(4, now).bind(5, now);
  } else {
    auto remove = statement(remove_, "DELETE FROM documents WHERE collection = ? AND id = ? RETURNING 1");
    if (!remove) return remove.error();
    stmt = *remove;
    stmt->bind(1, collectionPath).bind(2, id);
  }
  ResetOnExit reset{*stmt};
  auto row = stmt->step();
  if (!row) return row.error();
  const bool existed = readBefore ? before.has_value() : after->has_value() ? false : *row;
  if (after->has_value()) {
    snap.exists = true;
    snap.fields = **after;
    snap.createTimeMicros = *row ? stmt->columnInt(0) : now;
    snap.updateTimeMicros = now;
  }
  if (auto done = stmt->run(); !done) return done.error();

  if (auto cached = cache_.find(collectionPath); cached != cache_.end()) {
    if (snap.exists) cached->second[id] = CachedDoc{snap.fields, snap.createTimeMicros, snap.updateTimeMicros};
    else cached->second.erase(id);
  }
  if (existed || snap.exists) notify(DocumentChange{path, std::move(before), *after}, snap);
  return snap;
}

BackendResult<DocumentSnapshot> LocalDocumentStore::setNow(const std::string& path, const ValueMap& fields, bool merge) {
  const int64_t now = clock_.nowMicros();
  return write(path, merge, [&](const std::optional<ValueMap>& before) -> BackendResult<std::optional<ValueMap>> {
    auto out = merge ? applyMerge(before.value_or(ValueMap{}), fields, now) : applySet(fields, now);
    if (!out) return out.error();
    return std::optional<ValueMap>(std::move(out).value());
  });
}

BackendResult<DocumentSnapshot> LocalDocumentStore::updateNow(const std::string& path, const FieldUpdates& updates) {
  const int64_t now = clock_.nowMicros();
  return write(path, true, [&](const std::optional<ValueMap>& before) -> BackendResult<std::optional<ValueMap>> {
    if (!before) return makeError(ErrorCode::NotFound, "No document to update: " + path);
    auto out = applyUpdate(*before, updates, now);
    if (!out) return out.error();
    return std::optional<ValueMap>(std::move(out).value());
  });
}

BackendStatus LocalDocumentStore::removeNow(const std::string& path) {
  auto r = write(path, false, [](const std::optional<ValueMap>&) -> BackendResult<std::optional<ValueMap>> {
    return std::optional<ValueMap>();
  });
  if (!r) return r.error();
  return BackendStatus::success();
}

std::vector<DocumentSnapshot> LocalDocumentStore::evaluate(const CompiledQuery& query, const Collection& docs) const {
  struct Hit {
    std::string path;
    const CachedDoc* doc;
  };
  std::vector<Hit> hits;
  for (const auto& [id, doc] : docs) {
    std::string path = query.collection() + "/" + id;
    if (query.matches(path, doc.fields)) hits.push_back({std::move(path), &doc});
  }
  auto less = [&](const Hit& a, const Hit& b) { return query.compare(a.path, a.doc->fields, b.path, b.doc->fields) < 0; };
  const auto& limit = query.query().limit;
  if (limit && size_t(*limit) < hits.size()) {
    std::partial_sort(hits.begin(), hits.begin() + *limit, hits.end(), less);
    hits.resize(size_t(*limit));
  } else {
    std::sort(hits.begin(), hits.end(), less);
  }
  std::vector<DocumentSnapshot> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back({std::move(h.path), true, h.doc->fields, h.doc->createTime, h.doc->updateTime});
  return out;
}

BackendResult<QuerySnapshot> LocalDocumentStore::queryNow(const Query& query) {
  auto compiled = CompiledQuery::compile(query);
  if (!compiled) return compiled.error();
  auto docs = collection(query.collection);
  if (!docs) return docs.error();
  return QuerySnapshot{evaluate(*compiled, **docs)};
}

BackendResult<int64_t> LocalDocumentStore::countNow(const Query& query) {
  auto compiled = CompiledQuery::compile(query);
  if (!compiled) return compiled.error();
  auto docs = collection(query.collection);
  if (!docs) return docs.error();
  int64_t n = 0;
  for (const auto& [id, doc] : **docs) {
    if (compiled->matches(query.collection + "/" + id, doc.fields)) ++n;
  }
  if (query.limit) n = std::min(n, *query.limit);
  return n;
}

void LocalDocumentStore::get(const std::string& path, ResultCallback<DocumentSnapshot> done) {
  auto r = getNow(path);
  if (done) done(r);
}

namespace {
BackendStatus toStatus(const BackendResult<DocumentSnapshot>& r) { return r ? BackendStatus::success() : BackendStatus(r.error()); }
}  // namespace

void LocalDocumentStore::set(const std::string& path, const ValueMap& fields, bool merge, StatusCallback done) {
  auto s = toStatus(setNow(path, fields, merge));
  if (done) done(s);
}

void LocalDocumentStore::update(const std::string& path, const FieldUpdates& updates, StatusCallback done) {
  auto s = toStatus(updateNow(path, updates));
  if (done) done(s);
}

void LocalDocumentStore::remove(const std::string& path, StatusCallback done) {
  auto s = removeNow(path);
  if (done) done(s);
}

std::string LocalDocumentStore::newDocumentId() { return makeDocumentId(random_); }

std::string LocalDocumentStore::add(const std::string& collectionPath, const ValueMap& fields, StatusCallback done) {
  const std::string path = collectionPath + "/" + newDocumentId();
  if (auto p = DocumentPath::parseCollection(collectionPath); !p) {
    if (done) done(p.error());
    return path;
  }
  set(path, fields, false, std::move(done));
  return path;
}

void LocalDocumentStore::runQuery(const Query& query, ResultCallback<QuerySnapshot> done) {
  auto r = queryNow(query);
  if (done) done(r);
}

void LocalDocumentStore::count(const Query& query, ResultCallback<int64_t> done) {
  auto r = countNow(query);
  if (done) done(r);
}

ListenerId LocalDocumentStore::listenDocument(const std::string& path, ResultCallback<DocumentSnapshot> onSnapshot) {
  const ListenerId id = nextListener_++;
  auto first = getNow(path);
  if (first) docListeners_.emplace(id, DocListener{path, onSnapshot});
  callbacks_.push([this, id, first, onSnapshot]() {
    if (!first) {
      onSnapshot(first);
    } else if (auto it = docListeners_.find(id); it != docListeners_.end()) {
      auto callback = it->second.callback;  // the listener may remove itself
      callback(first);
    }
  });
  callbacks_.drain();
  return id;
}

ListenerId LocalDocumentStore::listenQuery(const Query& query, ResultCallback<QuerySnapshot> onSnapshot) {
  const ListenerId id = nextListener_++;
  auto compiled = CompiledQuery::compile(query);
  BackendResult<QuerySnapshot> first = compiled ? queryNow(query) : BackendResult<QuerySnapshot>(compiled.error());
  if (first) queryListeners_.emplace(id, QueryListener{*compiled, onSnapshot, first->documents});
  callbacks_.push([this, id, first, onSnapshot]() {
    if (!first) {
      onSnapshot(first);
    } else if (auto it = queryListeners_.find(id); it != queryListeners_.end()) {
      auto callback = it->second.callback;  // the listener may remove itself
      callback(first);
    }
  });
  callbacks_.drain();
  return id;
}

void LocalDocumentStore::removeListener(ListenerId id) {
  docListeners_.erase(id);
  queryListeners_.erase(id);
}

void LocalDocumentStore::addTrigger(const std::string& collectionPath, Trigger trigger) {
  triggers_.emplace(collectionPath, std::move(trigger));
}

void LocalDocumentStore::notify(const DocumentChange& change, const DocumentSnapshot& snapshot) {
  for (const auto& [id, l] : docListeners_) {
    if (l.path != change.path) continue;
    callbacks_.push([this, id = id, snapshot]() {
      if (auto it = docListeners_.find(id); it != docListeners_.end()) {
        auto callback = it->second.callback;  // the listener may remove itself
        callback(snapshot);
      }
    });
  }
  const std::string collectionPath = change.path.substr(0, change.path.rfind('/'));
  for (auto& [id, l] : queryListeners_) {
    if (l.query.collection() != collectionPath) continue;
    auto& current = l.current;
    auto pos = std::find_if(current.begin(), current.end(), [&](const DocumentSnapshot& d) { return d.path == change.path; });
    const bool wasIn = pos != current.end();
    const bool nowMatches = snapshot.exists && l.query.matches(snapshot.path, snapshot.fields);
    if (!wasIn && !nowMatches) continue;
    const auto& limit = l.query.query().limit;
    if (limit && *limit == 0) continue;
    if (!limit) {
      if (wasIn) current.erase(pos);
      if (nowMatches) {
        auto at = std::upper_bound(current.begin(), current.end(), snapshot, [&](const DocumentSnapshot& a, const DocumentSnapshot& b) {
          return l.query.compare(a.path, a.fields, b.path, b.fields) < 0;
        });
        current.insert(at, snapshot);
      }
    } else {
      const bool beforeLast = current.size() < size_t(*limit) ||
                              (nowMatches && l.query.compare(snapshot.path, snapshot.fields, current.back().path,
                                                             current.back().fields) < 0);
      if (!wasIn && !beforeLast) continue;
      auto docs = collection(collectionPath);
      if (!docs) continue;
      current = evaluate(l.query, **docs);
    }
    callbacks_.push([this, id = id, result = QuerySnapshot{current}]() {
      if (auto it = queryListeners_.find(id); it != queryListeners_.end()) {
        auto callback = it->second.callback;  // the listener may remove itself
        callback(result);
      }
    });
  }
  auto [begin, end] = triggers_.equal_range(collectionPath);
  for (auto it = begin; it != end; ++it) {
    callbacks_.push([trigger = it->second, change]() { trigger(change); });
  }
  callbacks_.drain();
}



}  // namespace vt
