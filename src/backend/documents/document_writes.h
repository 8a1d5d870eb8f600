#pragma once
// Small helpers of the procedures: the "_extras" bookkeeping, reading one
// document into its message, and running a query into messages.

#include <memory>
#include <string>
#include <vector>

#include "backend/document_store.h"
#include "backend/documents/collection_registry.h"
#include "backend/documents/document_conversion.h"

namespace vt::documents {

// {"created_at": server time, "updated_at": server time}
Value newExtras();
// The message's document with fresh "_extras" server times.
template <typename T>
ValueMap withNewExtras(const T& message) {
  ValueMap map = toMap(message);
  map["_extras"] = newExtras();
  return map;
}

// A stored document with its id and message.
template <typename T>
struct Stored {
  std::string path;
  T message;
  std::string id() const { return path.substr(path.rfind('/') + 1); }
};

// Reads a document into T through the registry; a missing document is NotFound.
template <typename T>
void readDocument(DocumentStore& store, const std::string& path, ResultCallback<Stored<T>> done) {
  store.get(path, [path, done](const BackendResult<DocumentSnapshot>& snap) {
    if (!snap) return done(snap.error());
    if (!snap->exists) return done(makeError(ErrorCode::NotFound, "No document at " + path));
    Stored<T> out{path, T()};
    const BackendStatus read = readDocumentInto(path, snap->fields, out.message);
    if (!read) return done(read.error());
    done(out);
  });
}

// Runs a query and reads every document into T.
template <typename T>
void queryDocuments(DocumentStore& store, const Query& query, ResultCallback<std::vector<Stored<T>>> done) {
  store.runQuery(query, [done](const BackendResult<QuerySnapshot>& snap) {
    if (!snap) return done(snap.error());
    std::vector<Stored<T>> out;
    for (const auto& doc : snap->documents) {
      Stored<T> item{doc.path, T()};
      const BackendStatus read = readDocumentInto(doc.path, doc.fields, item.message);
      if (!read) return done(read.error());
      out.push_back(std::move(item));
    }
    done(out);
  });
}

// An empty query of a collection.
inline Query queryOf(std::string collection) {
  Query q;
  q.collection = std::move(collection);
  return q;
}

// "users/<uid>" and the like as a reference value.
inline Value refValue(const std::string& path) { return Reference{path}; }

}  // namespace vt::documents
