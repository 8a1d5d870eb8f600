#pragma once

#include <functional>
#include <set>
#include <string>

#include "backend/document_store.h"
#include "backend/local/access_rules.h"
#include "backend/local/local_document_store.h"

namespace vt {

// A signed-in client's view of the document database: every read, write, query and
// snapshot goes through the access rules for the caller's uid. A query fails as a whole
// when it would return a document the caller may not read.
class SecuredDocumentStore : public DocumentStore {
 public:
  // `uid` is asked on every call, so a sign-out takes effect at once.
  SecuredDocumentStore(LocalDocumentStore& store, std::function<std::string()> uid);
  ~SecuredDocumentStore() override;

  void get(const std::string& path, ResultCallback<DocumentSnapshot> done) override;
  void set(const std::string& path, const ValueMap& fields, bool merge, StatusCallback done) override;
  void update(const std::string& path, const FieldUpdates& updates, StatusCallback done) override;
  void remove(const std::string& path, StatusCallback done) override;
  std::string add(const std::string& collectionPath, const ValueMap& fields, StatusCallback done) override;
  std::string newDocumentId() override { return store_.newDocumentId(); }
  void runQuery(const Query& query, ResultCallback<QuerySnapshot> done) override;
  void count(const Query& query, ResultCallback<int64_t> done) override;
  ListenerId listenDocument(const std::string& path, ResultCallback<DocumentSnapshot> onSnapshot) override;
  ListenerId listenQuery(const Query& query, ResultCallback<QuerySnapshot> onSnapshot) override;
  void removeListener(ListenerId id) override;

  BackendResult<DocumentSnapshot> getNow(const std::string& path);
  BackendStatus setNow(const std::string& path, const ValueMap& fields, bool merge);
  BackendStatus updateNow(const std::string& path, const FieldUpdates& updates);
  BackendStatus removeNow(const std::string& path);
  BackendResult<QuerySnapshot> queryNow(const Query& query);

 private:
  BackendStatus checkQuery(const QuerySnapshot& snapshot) const;
  // Listens through `listen`; the first snapshot `check` refuses is passed on
  // as that error and ends the listener.
  template <typename Snapshot>
  ListenerId listenWhileAllowed(
      const std::function<ListenerId(ResultCallback<Snapshot>)>& listen,
      const std::function<BackendStatus(const Snapshot&)>& check, ResultCallback<Snapshot> onSnapshot);

  LocalDocumentStore& store_;
  AccessRules rules_;
  std::function<std::string()> uid_;
  std::set<ListenerId> listeners_;
};

}  // namespace vt
