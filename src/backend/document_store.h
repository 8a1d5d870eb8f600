#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/backend_error.h"
#include "backend/query.h"
#include "backend/value.h"
#include "backend/write_transforms.h"

namespace vt {

using ListenerId = uint64_t;

struct DocumentSnapshot {
  std::string path;
  bool exists = false;
  ValueMap fields;
  int64_t createTimeMicros = 0;
  int64_t updateTimeMicros = 0;

  std::string id() const {
    const auto pos = path.rfind('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
  }
};

struct QuerySnapshot {
  std::vector<DocumentSnapshot> documents;
};

// The document database: documents in collections, queries and snapshot listeners.
// Results arrive through callbacks on the caller's thread; listeners get a first snapshot,
// then one after every committed write that changes what they see, in commit order.
class DocumentStore {
 public:
  virtual ~DocumentStore() = default;

  virtual void get(const std::string& path, ResultCallback<DocumentSnapshot> done) = 0;
  // Replaces the document, or deep-merges into it when `merge` is set.
  virtual void set(const std::string& path, const ValueMap& fields, bool merge, StatusCallback done) = 0;
  // Changes the given dotted field paths of an existing document.
  virtual void update(const std::string& path, const FieldUpdates& updates, StatusCallback done) = 0;
  virtual void remove(const std::string& path, StatusCallback done) = 0;
  // Creates a document under a new 20-character id and answers its path at once.
  virtual std::string add(const std::string& collectionPath, const ValueMap& fields, StatusCallback done) = 0;
  // A new document id for the collection, made on the client.
  virtual std::string newDocumentId() = 0;

  virtual void runQuery(const Query& query, ResultCallback<QuerySnapshot> done) = 0;
  virtual void count(const Query& query, ResultCallback<int64_t> done) = 0;

  virtual ListenerId listenDocument(const std::string& path, ResultCallback<DocumentSnapshot> onSnapshot) = 0;
  virtual ListenerId listenQuery(const Query& query, ResultCallback<QuerySnapshot> onSnapshot) = 0;
  virtual void removeListener(ListenerId id) = 0;
};

}  // namespace vt
