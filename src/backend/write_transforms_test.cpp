#include "backend/write_transforms.h"

#include <gtest/gtest.h>

#include <limits>

namespace vt {
namespace {

constexpr int64_t kNow = 1'700'000'000'000'000;

TEST(WriteTransforms, SetResolvesServerTimestampsAlsoInsideMaps) {
  auto out = applySet({{"a", Value::serverTimestamp()},
                       {"_extras", ValueMap{{"created_at", Value::serverTimestamp()}, {"n", 1}}}},
                      kNow);
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(out->at("a"), Value(Timestamp{kNow}));
  EXPECT_EQ(out->at("_extras").asMap().at("created_at"), Value(Timestamp{kNow}));
  EXPECT_EQ(out->at("_extras").asMap().at("n"), Value(1));
}

TEST(WriteTransforms, UpdateWithDottedPathsAndTransforms) {
  const ValueMap existing{{"count", 5},
                          {"tags", ValueArray{"a", "b"}},
                          {"m", ValueMap{{"x", 1}, {"y", 2}}},
                          {"gone", true}};
  auto out = applyUpdate(existing,
                         {{"count", Value::increment(int64_t{2})},
                          {"tags", Value::arrayUnion({"b", "c"})},
                          {"m.x", 10},
                          {"m.z.deep", "new"},
                          {"gone", Value::deleteField()},
                          {"_extras.updated_at", Value::serverTimestamp()}},
                         kNow);
  ASSERT_TRUE(out.ok()) << out.error().message;
  EXPECT_EQ(out->at("count"), Value(7));
  EXPECT_EQ(out->at("tags"), Value(ValueArray{"a", "b", "c"}));
  EXPECT_EQ(out->at("m"), Value(ValueMap{{"x", 10}, {"y", 2}, {"z", ValueMap{{"deep", "new"}}}}));
  EXPECT_EQ(out->count("gone"), 0u);
  EXPECT_EQ(out->at("_extras").asMap().at("updated_at"), Value(Timestamp{kNow}));
}

TEST(WriteTransforms, IncrementAndArrayEdgeCases) {
  struct Case {
    const char* name;
    ValueMap existing;
    Value transform;
    Value expected;
  };
  const int64_t max = std::numeric_limits<int64_t>::max();
  for (const Case& c : std::vector<Case>{
           {"missing field takes the operand", {}, Value::increment(int64_t{3}), Value(3)},
           {"non-number is replaced", {{"f", "x"}}, Value::increment(int64_t{3}), Value(3)},
           {"int plus double is double", {{"f", 1}}, Value::increment(0.5), Value(1.5)},
           {"integer overflow saturates", {{"f", max}}, Value::increment(int64_t{1}), Value(max)},
           {"union onto a non-array", {{"f", 3}}, Value::arrayUnion({1, 1}), Value(ValueArray{1})},
           {"remove every equal element", {{"f", ValueArray{1, 2, 1, 3}}}, Value::arrayRemove({1}),
            Value(ValueArray{2, 3})},
           {"remove from a missing field", {}, Value::arrayRemove({1}), Value(ValueArray{})},
       }) {
    auto out = applyUpdate(c.existing, {{"f", c.transform}}, kNow);
    ASSERT_TRUE(out.ok()) << c.name;
    EXPECT_EQ(out->at("f"), c.expected) << c.name;
    EXPECT_EQ(out->at("f").type() == ValueType::Double, c.expected.type() == ValueType::Double) << c.name;
  }
}

TEST(WriteTransforms, MergeKeepsUnlistedFieldsAndDeletesMarkedOnes) {
  auto out = applyMerge({{"a", 1}, {"m", ValueMap{{"x", 1}, {"y", 2}}}},
                        {{"m", ValueMap{{"y", Value::deleteField()}, {"z", 3}}}, {"b", 2}}, kNow);
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(Value(*out), Value(ValueMap{{"a", 1}, {"b", 2}, {"m", ValueMap{{"x", 1}, {"z", 3}}}}));
}

TEST(WriteTransforms, RefusesBadData) {
  struct Case {
    const char* name;
    ValueMap data;
    WriteKind kind;
  };
  Value deep = 1;
  for (int i = 0; i < 25; ++i) deep = ValueMap{{"d", deep}};
  for (const Case& c : std::vector<Case>{
           {"empty key", {{"", 1}}, WriteKind::Set},
           {"reserved key", {{"__name__", 1}}, WriteKind::Set},
           {"invalid utf8 text", {{"a", std::string("\xc3")}}, WriteKind::Set},
           {"transform inside an array", {{"a", ValueArray{Value::serverTimestamp()}}}, WriteKind::Set},
           {"delete in a plain set", {{"a", Value::deleteField()}}, WriteKind::Set},
           {"nested delete in an update", {{"a", ValueMap{{"b", Value::deleteField()}}}}, WriteKind::Update},
           {"array in array", {{"a", ValueArray{ValueArray{1}}}}, WriteKind::Set},
           {"too deep", {{"a", deep}}, WriteKind::Set},
           {"bad reference", {{"r", Reference{"users"}}}, WriteKind::Set},
       }) {
    auto s = validateWriteData(c.data, c.kind);
    ASSERT_FALSE(s.ok()) << c.name;
    EXPECT_EQ(s.error().code, ErrorCode::InvalidArgument) << c.name;
  }
  EXPECT_FALSE(applyUpdate({}, {{"a", 1}, {"a.b", 2}}, kNow).ok());
  EXPECT_FALSE(applyUpdate({}, {}, kNow).ok());
  EXPECT_FALSE(applyUpdate({}, {{"a..b", 2}}, kNow).ok());
}

}  // namespace
}  // namespace vt
