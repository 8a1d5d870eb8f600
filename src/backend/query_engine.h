#pragma once

#include <string>
#include <vector>

#include "backend/backend_error.h"
#include "backend/document_path.h"
#include "backend/field_path.h"
#include "backend/query.h"
#include "backend/value.h"

namespace vt {

// A stored document as queries see it.
struct StoredDocument {
  std::string path;  // "collection/id"
  ValueMap fields;
};

// A checked query, ready to evaluate documents.
class CompiledQuery {
 public:
  // Refuses malformed queries with a clear reason.
  static BackendResult<CompiledQuery> compile(const Query& query);

  const Query& query() const { return query_; }
  const std::string& collection() const { return query_.collection; }

  // Filters, presence of order-by fields and the start cursor; not the limit.
  bool matches(const StoredDocument& doc) const { return matches(doc.path, doc.fields); }
  bool matches(const std::string& path, const ValueMap& fields) const;
  // Order of two matching documents in the result.
  int compare(const StoredDocument& a, const StoredDocument& b) const {
    return compare(a.path, a.fields, b.path, b.fields);
  }
  int compare(const std::string& pathA, const ValueMap& a, const std::string& pathB, const ValueMap& b) const;
  // Sorts and cuts to the limit.
  std::vector<StoredDocument> run(std::vector<StoredDocument> candidates) const;

 private:
  struct CompiledFilter {
    FieldPath path;
    FilterOp op;
    Value value;
  };
  struct CompiledOrder {
    FieldPath path;
    bool descending;
  };

  struct DocView {
    const std::string& path;
    const ValueMap& fields;
  };
  const Value* fieldOf(const DocView& doc, const FieldPath& path, Value& scratch) const;
  bool filterMatches(const CompiledFilter& f, const DocView& doc) const;
  bool afterCursor(const DocView& doc) const;

  Query query_;
  std::vector<CompiledFilter> filters_;
  std::vector<CompiledOrder> orders_;  // explicit, implicit inequality fields, then the document id
};

}  // namespace vt
