#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/backend_error.h"
#include "backend/field_path.h"
#include "backend/value.h"

namespace vt {

enum class FilterOp {
  Equal,
  NotEqual,
  Less,
  LessOrEqual,
  Greater,
  GreaterOrEqual,
  In,
  NotIn,
  ArrayContains,
  ArrayContainsAny,
};

// "==", "!=", "<", "<=", ">", ">=", "in", "not-in", "array-contains", "array-contains-any".
const char* filterOpName(FilterOp op);
std::optional<FilterOp> filterOpFromName(const std::string& name);

// One condition. The field "__name__" filters on the document id: the value is an id of the
// queried collection or a reference to a document of it.
struct Filter {
  std::string field;
  FilterOp op = FilterOp::Equal;
  Value value;
};

struct OrderBy {
  std::string field;
  bool descending = false;
};

// A query over the documents of one collection.
struct Query {
  std::string collection;
  std::vector<Filter> filters;
  std::vector<OrderBy> orderBy;
  std::optional<int64_t> limit;
  // Values of the order-by fields (and optionally the document id) after which results start.
  std::optional<ValueArray> startAfter;

  Query& where(std::string field, FilterOp op, Value value) {
    filters.push_back({std::move(field), op, std::move(value)});
    return *this;
  }
  Query& order(std::string field, bool descending = false) {
    orderBy.push_back({std::move(field), descending});
    return *this;
  }
  Query& limitTo(int64_t n) {
    limit = n;
    return *this;
  }
  Query& after(ValueArray values) {
    startAfter = std::move(values);
    return *this;
  }
};

nlohmann::json encodeQuery(const Query& query);
BackendResult<Query> decodeQuery(const nlohmann::json& json);

}  // namespace vt
