#include "backend/query_engine.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace vt {

namespace {

BackendError bad(const std::string& why) { return makeError(ErrorCode::InvalidArgument, "Invalid query: " + why); }

bool isInequality(FilterOp op) {
  return op == FilterOp::Less || op == FilterOp::LessOrEqual || op == FilterOp::Greater ||
         op == FilterOp::GreaterOrEqual || op == FilterOp::NotEqual || op == FilterOp::NotIn;
}

bool isListOp(FilterOp op) { return op == FilterOp::In || op == FilterOp::NotIn || op == FilterOp::ArrayContainsAny; }

bool isNaN(const Value& v) { return v.type() == ValueType::Double && std::isnan(v.asDouble()); }

// Document id filter values become full references to documents of the collection.
BackendResult<Value> documentIdValue(const std::string& collection, const Value& v) {
  if (v.isString()) {
    if (auto s = validatePathSegment(v.asString()); !s) return bad("document id filter: " + s.error().message);
    return Value(Reference{collection + "/" + v.asString()});
  }
  if (v.type() == ValueType::Reference) {
    auto p = DocumentPath::parseDocument(v.asReference().path);
    if (!p) return bad("document id filter: " + p.error().message);
    if (p->parentPath() != collection) {
      return bad("document id filter names '" + v.asReference().path + "', which is not in '" + collection + "'");
    }
    return v;
  }
  return bad("a document id filter needs an id or a reference, not " + std::string(valueTypeName(v.type())));
}

}  // namespace

BackendResult<CompiledQuery> CompiledQuery::compile(const Query& query) {
  CompiledQuery out;
  out.query_ = query;
  if (auto p = DocumentPath::parseCollection(query.collection); !p) return bad(p.error().message);
  if (query.limit && *query.limit < 0) return bad("limit must not be negative");
  int notInCount = 0;
  bool hasNotEqual = false;
  std::vector<FieldPath> inequalityFields;
  for (const auto& f : query.filters) {
    auto path = FieldPath::parse(f.field);
    if (!path) return bad(path.error().message);
    if (containsTransform(f.value)) return bad("filter values cannot be write transforms");
    Value value = f.value;
    if (isListOp(f.op)) {
      if (!value.isArray() || value.asArray().empty()) {
        return bad(std::string("'") + filterOpName(f.op) + "' needs a non-empty list of values");
      }
      if (value.asArray().size() > 30) return bad(std::string("'") + filterOpName(f.op) + "' takes at most 30 values");
    }
    if (f.op == FilterOp::NotIn) ++notInCount;
    if (f.op == FilterOp::NotEqual) hasNotEqual = true;
    if (path->isDocumentId()) {
      if (f.op == FilterOp::ArrayContains || f.op == FilterOp::ArrayContainsAny) {
        return bad("array operators cannot filter on the document id");
      }
      if (isListOp(f.op)) {
        ValueArray converted;
        for (const auto& e : value.asArray()) {
          auto r = documentIdValue(query.collection, e);
          if (!r) return r.error();
          converted.push_back(std::move(r).value());
        }
        value = std::move(converted);
      } else {
        auto r = documentIdValue(query.collection, value);
        if (!r) return r.error();
        value = std::move(r).value();
      }
    }
    if (isInequality(f.op) &&
        std::find(inequalityFields.begin(), inequalityFields.end(), *path) == inequalityFields.end()) {
      inequalityFields.push_back(*path);
    }
    out.filters_.push_back({std::move(path).value(), f.op, std::move(value)});
  }
  if (notInCount > 1) return bad("only one 'not-in' filter is allowed");
  if (notInCount && hasNotEqual) return bad("'not-in' cannot be combined with '!='");

  bool hasDocumentIdOrder = false;
  for (const auto& o : query.orderBy) {
    auto path = FieldPath::parse(o.field);
    if (!path) return bad(path.error().message);
    hasDocumentIdOrder = hasDocumentIdOrder || path->isDocumentId();
    out.orders_.push_back({std::move(path).value(), o.descending});
  }
  const bool lastDescending = out.orders_.empty() ? false : out.orders_.back().descending;
  if (!hasDocumentIdOrder) {
    std::sort(inequalityFields.begin(), inequalityFields.end(),
              [](const FieldPath& a, const FieldPath& b) { return a.toString() < b.toString(); });
    for (const auto& f : inequalityFields) {
      if (f.isDocumentId()) continue;
      const bool ordered = std::any_of(out.orders_.begin(), out.orders_.end(),
                                       [&](const CompiledOrder& o) { return o.path == f; });
      if (!ordered) out.orders_.push_back({f, lastDescending});
    }
    out.orders_.push_back({FieldPath::documentId(), lastDescending});
  }

  if (query.startAfter) {
    if (query.startAfter->empty()) return bad("a cursor needs at least one value");
    if (query.startAfter->size() > out.orders_.size()) {
      return bad("the cursor has more values than the query has order-by fields");
    }
    ValueArray& cursor = *out.query_.startAfter;
    for (size_t i = 0; i < cursor.size(); ++i) {
      if (containsTransform(cursor[i])) return bad("cursor values cannot be write transforms");
      if (out.orders_[i].path.isDocumentId()) {
        auto r = documentIdValue(query.collection, cursor[i]);
        if (!r) return r.error();
        cursor[i] = std::move(r).value();
      }
    }
  }
  return out;
}

const Value* CompiledQuery::fieldOf(const DocView& doc, const FieldPath& path, Value& scratch) const {
  if (path.isDocumentId()) {
    scratch = Reference{doc.path};
    return &scratch;
  }
  return findField(doc.fields, path);
}

bool CompiledQuery::filterMatches(const CompiledFilter& f, const DocView& doc) const {
  Value scratch;
  const Value* v = fieldOf(doc, f.path, scratch);
  if (!v) return false;  // a missing field matches no filter
  switch (f.op) {
    case FilterOp::Equal: return *v == f.value && !(isNaN(f.value) != isNaN(*v));
    case FilterOp::NotEqual: return !v->isNull() && !(*v == f.value);
    case FilterOp::Less:
    case FilterOp::LessOrEqual:
    case FilterOp::Greater:
    case FilterOp::GreaterOrEqual: {
      if (typeOrder(v->type()) != typeOrder(f.value.type())) return false;
      if (isNaN(*v) || isNaN(f.value)) return false;
      const int c = compareValues(*v, f.value);
      switch (f.op) {
        case FilterOp::Less: return c < 0;
        case FilterOp::LessOrEqual: return c <= 0;
        case FilterOp::Greater: return c > 0;
        default: return c >= 0;
      }
    }
    case FilterOp::In:
      return std::any_of(f.value.asArray().begin(), f.value.asArray().end(), [&](const Value& e) { return e == *v; });
    case FilterOp::NotIn:
      return !v->isNull() &&
             std::none_of(f.value.asArray().begin(), f.value.asArray().end(), [&](const Value& e) { return e == *v; });
    case FilterOp::ArrayContains:
      return v->isArray() &&
             std::any_of(v->asArray().begin(), v->asArray().end(), [&](const Value& e) { return e == f.value; });
    case FilterOp::ArrayContainsAny:
      if (!v->isArray()) return false;
      for (const auto& e : v->asArray()) {
        for (const auto& w : f.value.asArray()) {
          if (e == w) return true;
        }
      }
      return false;
  }
  return false;
}

bool CompiledQuery::afterCursor(const DocView& doc) const {
  const ValueArray& cursor = *query_.startAfter;
  Value scratch;
  for (size_t i = 0; i < cursor.size(); ++i) {
    const Value* v = fieldOf(doc, orders_[i].path, scratch);
    if (!v) return false;
    int c = compareValues(*v, cursor[i]);
    if (orders_[i].descending) c = -c;
    if (c != 0) return c > 0;
  }
  return false;  // equal on every cursor value: not after it
}

bool CompiledQuery::matches(const std::string& path, const ValueMap& fields) const {
  const DocView doc{path, fields};
  for (const auto& f : filters_) {
    if (!filterMatches(f, doc)) return false;
  }
  for (const auto& o : orders_) {
    if (!o.path.isDocumentId() && !findField(doc.fields, o.path)) return false;
  }
  if (query_.startAfter && !afterCursor(doc)) return false;
  return true;
}

int CompiledQuery::compare(const std::string& pathA, const ValueMap& fieldsA, const std::string& pathB,
                           const ValueMap& fieldsB) const {
  const DocView a{pathA, fieldsA}, b{pathB, fieldsB};
  Value sa, sb;
  for (const auto& o : orders_) {
    const Value* va = fieldOf(a, o.path, sa);
    const Value* vb = fieldOf(b, o.path, sb);
    int c = (va && vb) ? compareValues(*va, *vb) : (va ? 1 : (vb ? -1 : 0));
    if (c != 0) return o.descending ? -c : c;
  }
  return 0;
}

std::vector<StoredDocument> CompiledQuery::run(std::vector<StoredDocument> candidates) const {
  std::vector<StoredDocument> out;
  for (auto& d : candidates) {
    if (matches(d)) out.push_back(std::move(d));
  }
  auto less = [this](const StoredDocument& a, const StoredDocument& b) { return compare(a, b) < 0; };
  if (query_.limit && size_t(*query_.limit) < out.size()) {
    std::partial_sort(out.begin(), out.begin() + *query_.limit, out.end(), less);
    out.resize(size_t(*query_.limit));
  } else {
    std::sort(out.begin(), out.end(), less);
  }
  return out;
}

}  // namespace vt
