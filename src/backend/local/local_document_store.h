#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/local/callback_queue.h"
#include "backend/clock.h"
#include "backend/document_store.h"
#include "backend/query_engine.h"
#include "backend/random_source.h"
#include "backend/local/sqlite_database.h"

namespace vt {

// One committed change of a document, as triggers see it.
struct DocumentChange {
  std::string path;
  std::optional<ValueMap> before;  // none when the document did not exist
  std::optional<ValueMap> after;   // none when it was deleted
};

// The document database over SQLite. Every write is one transaction; listeners and triggers
// run after the commit, in commit order. No access rules: this is the trusted server side
// (see SecuredDocumentStore for a signed-in client's view).
class LocalDocumentStore : public DocumentStore {
 public:
  using Trigger = std::function<void(const DocumentChange&)>;

  LocalDocumentStore(SqliteDatabase& db, const Clock& clock, RandomSource& random);
  ~LocalDocumentStore() override;
  BackendStatus initialize();

  // Synchronous forms, answering the stored result.
  BackendResult<DocumentSnapshot> getNow(const std::string& path);
  BackendResult<DocumentSnapshot> setNow(const std::string& path, const ValueMap& fields, bool merge);
  BackendResult<DocumentSnapshot> updateNow(const std::string& path, const FieldUpdates& updates);
  BackendStatus removeNow(const std::string& path);
  BackendResult<QuerySnapshot> queryNow(const Query& query);
  BackendResult<int64_t> countNow(const Query& query);

  // DocumentStore: callbacks run before the call returns.
  void get(const std::string& path, ResultCallback<DocumentSnapshot> done) override;
  void set(const std::string& path, const ValueMap& fields, bool merge, StatusCallback done) override;
  void update(const std::string& path, const FieldUpdates& updates, StatusCallback done) override;
  void remove(const std::string& path, StatusCallback done) override;
  std::string add(const std::string& collectionPath, const ValueMap& fields, StatusCallback done) override;
  std::string newDocumentId() override;
  void runQuery(const Query& query, ResultCallback<QuerySnapshot> done) override;
  void count(const Query& query, ResultCallback<int64_t> done) override;
  ListenerId listenDocument(const std::string& path, ResultCallback<DocumentSnapshot> onSnapshot) override;
  ListenerId listenQuery(const Query& query, ResultCallback<QuerySnapshot> onSnapshot) override;
  void removeListener(ListenerId id) override;

  // Runs after every committed change of a document directly in the collection (for
  // example "users" or "project_update_records").
  void addTrigger(const std::string& collectionPath, Trigger trigger);

 private:
  struct CachedDoc {
    ValueMap fields;
    int64_t createTime = 0;
    int64_t updateTime = 0;
  };
  using Collection = std::map<std::string, CachedDoc>;  // by document id
  struct DocListener {
    std::string path;
    ResultCallback<DocumentSnapshot> callback;
  };
  struct QueryListener {
    CompiledQuery query;
    ResultCallback<QuerySnapshot> callback;
    std::vector<DocumentSnapshot> current;
  };

  // Every document of a collection, loaded into the cache on first use (queries).
  BackendResult<Collection*> collection(const std::string& collectionPath);
  // One document, from the cache when its collection is cached, else from the database.
  BackendResult<std::optional<CachedDoc>> loadOne(const std::string& collectionPath, const std::string& id);
  // One durable write. The stored document is read first only when `change`
  // looks at it (`changeReadsBefore`) or a trigger of the collection needs it.
  BackendResult<DocumentSnapshot> write(const std::string& path, bool changeReadsBefore,
                                 const std::function<BackendResult<std::optional<ValueMap>>(const std::optional<ValueMap>&)>& change);
  // A statement prepared once and reset after each use.
  BackendResult<SqliteStatement*> statement(std::optional<SqliteStatement>& slot, const char* sql);
  std::vector<DocumentSnapshot> evaluate(const CompiledQuery& query, const Collection& docs) const;
  void notify(const DocumentChange& change, const DocumentSnapshot& snapshot);

  SqliteDatabase& db_;
  const Clock& clock_;
  RandomSource& random_;
  std::unordered_map<std::string, Collection> cache_;
  std::map<ListenerId, DocListener> docListeners_;
  std::map<ListenerId, QueryListener> queryListeners_;
  std::multimap<std::string, Trigger> triggers_;
  std::optional<SqliteStatement> selectOne_;
  std::optional<SqliteStatement> upsert_;
  std::optional<SqliteStatement> remove_;
  ListenerId nextListener_ = 1;
  CallbackQueue callbacks_;
};

}  // namespace vt
