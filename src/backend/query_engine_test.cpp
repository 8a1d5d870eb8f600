#include "backend/query_engine.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

std::vector<StoredDocument> fixture() {
  return {
      {"items/a", {{"n", 1}, {"s", "x"}, {"g", 1}, {"tags", ValueArray{"red", "blue"}}, {"ref", Reference{"users/u1"}}}},
      {"items/b", {{"n", 2.5}, {"s", "y"}, {"g", 1}, {"tags", ValueArray{"green"}}}},
      {"items/c", {{"n", "3"}, {"s", Value()}, {"g", 2}}},
      {"items/d", {{"s", "z"}, {"g", 2}}},
      {"items/e", {{"n", Value()}, {"g", 1}}},
      {"items/f", {{"n", 3}, {"g", 2}, {"nested", ValueMap{{"k", 1}}}}},
  };
}

std::vector<std::string> ids(const std::vector<StoredDocument>& docs) {
  std::vector<std::string> out;
  for (const auto& d : docs) out.push_back(d.path.substr(d.path.rfind('/') + 1));
  return out;
}

struct QueryCase {
  const char* name;
  Query query;
  std::vector<std::string> expected;
};

Query items() { return Query{"items", {}, {}, {}, {}}; }

TEST(QueryEngine, CasesCoverOperatorsMissingFieldsOrderingAndCursors) {
  using Op = FilterOp;
  const std::vector<QueryCase> cases = {
      {"== integer", items().where("n", Op::Equal, 1), {"a"}},
      {"== matches 1.0 and 1 alike", items().where("n", Op::Equal, 1.0), {"a"}},
      {"== null matches only stored nulls", items().where("n", Op::Equal, Value()), {"e"}},
      {"missing field never matches ==", items().where("missing", Op::Equal, Value()), {}},
      {"!= skips missing and null, orders by the field", items().where("n", Op::NotEqual, 1), {"b", "f", "c"}},
      {"< stays within numbers", items().where("n", Op::Less, 3), {"a", "b"}},
      {"<=", items().where("n", Op::LessOrEqual, 3), {"a", "b", "f"}},
      {">", items().where("n", Op::Greater, 1), {"b", "f"}},
      {">= on text sees only text", items().where("n", Op::GreaterOrEqual, "0"), {"c"}},
      {"in", items().where("n", Op::In, ValueArray{1, 3}), {"a", "f"}},
      {"in with null", items().where("n", Op::In, ValueArray{Value()}), {"e"}},
      {"not-in skips missing and null", items().where("n", Op::NotIn, ValueArray{1}), {"b", "f", "c"}},
      {"array-contains", items().where("tags", Op::ArrayContains, "green"), {"b"}},
      {"array-contains-any", items().where("tags", Op::ArrayContainsAny, ValueArray{"red", "green"}), {"a", "b"}},
      {"document id ==", items().where("__name__", Op::Equal, "c"), {"c"}},
      {"document id in", items().where("__name__", Op::In, ValueArray{"f", Reference{"items/a"}}), {"a", "f"}},
      {"document id >", items().where("__name__", Op::Greater, "d"), {"e", "f"}},
      {"equality on a reference", items().where("ref", Op::Equal, Reference{"users/u1"}), {"a"}},
      {"dotted field", items().where("nested.k", Op::Equal, 1), {"f"}},
      {"two filters", items().where("g", Op::Equal, 1).where("n", Op::GreaterOrEqual, 1), {"a", "b"}},
      {"order ascending across types, lacking field excluded", items().order("n"), {"e", "a", "b", "f", "c"}},
      {"order descending", items().order("n", true), {"c", "f", "b", "a", "e"}},
      {"several order-by clauses", items().order("g").order("n", true), {"b", "a", "e", "c", "f"}},
      {"limit", items().order("n").limitTo(2), {"e", "a"}},
      {"limit zero", items().limitTo(0), {}},
      {"start after a value", items().order("n").after({1}), {"b", "f", "c"}},
      {"start after value and document id", items().order("g").after({1, "b"}), {"e", "c", "d", "f"}},
      {"start after on a descending order", items().order("n", true).after({3}), {"b", "a", "e"}},
      {"order by document id descending", items().order("__name__", true).limitTo(2), {"f", "e"}},
  };
  for (const auto& c : cases) {
    auto compiled = CompiledQuery::compile(c.query);
    ASSERT_TRUE(compiled.ok()) << c.name << ": " << compiled.error().message;
    EXPECT_EQ(ids(compiled->run(fixture())), c.expected) << c.name;
  }
}

TEST(QueryEngine, MalformedQueriesAreRefusedWithReasons) {
  using Op = FilterOp;
  ValueArray many(31, Value(1));
  const std::vector<std::pair<const char*, Query>> cases = {
      {"bad collection path", Query{"items/x", {}, {}, {}, {}}},
      {"empty in list", items().where("n", Op::In, ValueArray{})},
      {"in needs a list", items().where("n", Op::In, 1)},
      {"more than 30 values", items().where("n", Op::In, many)},
      {"two not-in", items().where("n", Op::NotIn, ValueArray{1}).where("s", Op::NotIn, ValueArray{1})},
      {"not-in with !=", items().where("n", Op::NotIn, ValueArray{1}).where("s", Op::NotEqual, 1)},
      {"bad field path", items().where("a..b", Op::Equal, 1)},
      {"bad order field", items().order("")},
      {"negative limit", items().limitTo(-1)},
      {"cursor longer than the order", items().order("n").after({1, "a", 3})},
      {"document id with a slash", items().where("__name__", Op::Equal, "a/b")},
      {"document id of another collection", items().where("__name__", Op::Equal, Reference{"users/u1"})},
      {"array operator on the document id", items().where("__name__", Op::ArrayContains, "a")},
      {"transform as a filter value", items().where("n", Op::Equal, Value::serverTimestamp())},
  };
  for (const auto& [name, q] : cases) {
    auto compiled = CompiledQuery::compile(q);
    ASSERT_FALSE(compiled.ok()) << name;
    EXPECT_EQ(compiled.error().code, ErrorCode::InvalidArgument) << name;
    EXPECT_FALSE(compiled.error().message.empty());
  }
}

}  // namespace
}  // namespace vt
