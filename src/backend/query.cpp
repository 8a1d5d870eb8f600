#include "backend/query.h"

#include <array>
#include <nlohmann/json.hpp>

#include "backend/value_codec.h"

namespace vt {

using nlohmann::json;

namespace {
constexpr std::array<std::pair<FilterOp, const char*>, 10> kOps{{
    {FilterOp::Equal, "=="},
    {FilterOp::NotEqual, "!="},
    {FilterOp::Less, "<"},
    {FilterOp::LessOrEqual, "<="},
    {FilterOp::Greater, ">"},
    {FilterOp::GreaterOrEqual, ">="},
    {FilterOp::In, "in"},
    {FilterOp::NotIn, "not-in"},
    {FilterOp::ArrayContains, "array-contains"},
    {FilterOp::ArrayContainsAny, "array-contains-any"},
}};

BackendError bad(const std::string& why) { return makeError(ErrorCode::InvalidArgument, "Malformed query: " + why); }
}  // namespace

const char* filterOpName(FilterOp op) {
  for (const auto& [o, n] : kOps) {
    if (o == op) return n;
  }
  return "?";
}

std::optional<FilterOp> filterOpFromName(const std::string& name) {
  for (const auto& [o, n] : kOps) {
    if (name == n) return o;
  }
  return std::nullopt;
}

json encodeQuery(const Query& q) {
  json filters = json::array();
  for (const auto& f : q.filters) filters.push_back({{"field", f.field}, {"op", filterOpName(f.op)}, {"value", encodeValue(f.value)}});
  json order = json::array();
  for (const auto& o : q.orderBy) order.push_back({{"field", o.field}, {"descending", o.descending}});
  json out{{"collection", q.collection}, {"filters", filters}, {"orderBy", order}};
  if (q.limit) out["limit"] = *q.limit;
  if (q.startAfter) out["startAfter"] = encodeValue(Value(*q.startAfter));
  return out;
}

BackendResult<Query> decodeQuery(const json& j) {
  if (!j.is_object()) return bad("expected an object");
  Query q;
  if (!j.contains("collection") || !j["collection"].is_string()) return bad("missing collection");
  q.collection = j["collection"].get<std::string>();
  if (j.contains("filters")) {
    if (!j["filters"].is_array()) return bad("filters must be a list");
    for (const auto& f : j["filters"]) {
      if (!f.is_object() || !f.contains("field") || !f["field"].is_string() || !f.contains("op") || !f["op"].is_string() ||
          !f.contains("value")) {
        return bad("a filter needs field, op and value");
      }
      auto op = filterOpFromName(f["op"].get<std::string>());
      if (!op) return bad("unknown operator '" + f["op"].get<std::string>() + "'");
      auto v = decodeValue(f["value"]);
      if (!v) return v.error();
      q.filters.push_back({f["field"].get<std::string>(), *op, std::move(v).value()});
    }
  }
  if (j.contains("orderBy")) {
    if (!j["orderBy"].is_array()) return bad("orderBy must be a list");
    for (const auto& o : j["orderBy"]) {
      if (!o.is_object() || !o.contains("field") || !o["field"].is_string()) return bad("an order needs a field");
      if (o.contains("descending") && !o["descending"].is_boolean()) return bad("descending must be true or false");
      q.orderBy.push_back({o["field"].get<std::string>(), o.value("descending", false)});
    }
  }
  if (j.contains("limit")) {
    if (!j["limit"].is_number_integer()) return bad("limit must be an integer");
    q.limit = j["limit"].get<int64_t>();
  }
  if (j.contains("startAfter")) {
    auto v = decodeValue(j["startAfter"]);
    if (!v) return v.error();
    if (!v->isArray()) return bad("startAfter must be a list");
    q.startAfter = v->asArray();
  }
  return q;
}

}  // namespace vt
