#include "backend/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "backend/value_codec.h"

namespace vt {
namespace {

TEST(ValueOrder, TypesOrderNullBoolNumberTimestampStringBytesReferenceGeoArrayMap) {
  const std::vector<Value> ascending = {
      Value(),
      Value(false),
      Value(true),
      Value(std::nan("")),
      Value(-5),
      Value(1.5),
      Value(2),
      Value(Timestamp{10}),
      Value(""),
      Value("a"),
      Value("b"),
      Value(Bytes{"\x01"}),
      Value(Reference{"a/b"}),
      Value(Reference{"a/b/c/d"}),
      Value(Reference{"aa/b"}),
      Value(GeoPoint{1, 2}),
      Value(ValueArray{1}),
      Value(ValueArray{1, 2}),
      Value(ValueMap{{"a", 1}}),
  };
  for (size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_LT(compareValues(ascending[i], ascending[i + 1]), 0)
        << describeValue(ascending[i]) << " < " << describeValue(ascending[i + 1]);
    EXPECT_GT(compareValues(ascending[i + 1], ascending[i]), 0);
  }
}

TEST(ValueOrder, IntegersAndDoublesCompareByValue) {
  EXPECT_EQ(Value(1), Value(1.0));
  EXPECT_GT(compareValues(Value(int64_t{9007199254740993}), Value(9007199254740992.0)), 0);
  EXPECT_LT(compareValues(Value(2), Value(2.5)), 0);
  EXPECT_GT(compareValues(Value(-2), Value(-2.5)), 0);
}

TEST(ValueCodec, EveryTypeSurvivesTheTypedFormAndTheBinaryForm) {
  ValueMap doc{
      {"null", Value()},
      {"bool", true},
      {"int", int64_t{-9223372036854775807LL - 1}},
      {"double", 2.5},
      {"nan", std::nan("")},
      {"ts", Timestamp{1700000000123456}},
      {"text", "héllo"},
      {"bytes", Bytes{std::string("\0\xff", 2)}},
      {"ref", Reference{"projects/p1"}},
      {"geo", GeoPoint{52.5, 13.4}},
      {"list", ValueArray{1, "x", ValueMap{{"k", false}}}},
      {"map", ValueMap{{"inner", ValueMap{{"deep", 3}}}}},
  };
  auto back = decodeDocument(encodeDocument(doc));
  ASSERT_TRUE(back.ok()) << back.error().message;
  EXPECT_EQ(Value(*back), Value(doc));
  EXPECT_EQ(back->at("int").type(), ValueType::Integer);
  EXPECT_EQ(back->at("double").type(), ValueType::Double);
  EXPECT_TRUE(std::isnan(back->at("nan").asDouble()));
}

TEST(ValueCodec, TransformsSurviveTheWireForm) {
  for (const Value& v : {Value::serverTimestamp(), Value::deleteField(), Value::increment(int64_t{3}),
                         Value::increment(0.5), Value::arrayUnion({1, "a"}), Value::arrayRemove({2})}) {
    auto back = decodeValue(encodeValue(v));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->storage(), v.storage());
  }
}

TEST(ValueCodec, MalformedInputIsRefused) {
  using nlohmann::json;
  for (const json& bad : {json(5), json::array(), json::array({"q", 1}), json::array({"i", "x"}),
                          json::array({"y", "not base64!"}), json::array({"m", json::array()}),
                          json::array({"~inc", json::array({"s", "x"})})}) {
    auto r = decodeValue(bad);
    ASSERT_FALSE(r.ok()) << bad.dump();
    EXPECT_EQ(r.error().code, ErrorCode::InvalidArgument);
  }
  EXPECT_FALSE(decodeDocument("garbage").ok());
}

TEST(ValueCodec, PlainJsonUsesTheDocumentReadForms) {
  ValueMap doc{{"t", Timestamp{1706659200000000}}, {"r", Reference{"users/u1"}}, {"g", GeoPoint{1, 2}}, {"n", 4}};
  auto j = toPlainJson(doc);
  EXPECT_EQ(j["t"], "2024-01-31T00:00:00Z");
  EXPECT_EQ(j["r"]["path"], "users/u1");
  EXPECT_EQ(j["g"]["latitude"], 1.0);
  EXPECT_EQ(j["n"], 4);
  EXPECT_EQ(formatRfc3339(1706659200123000), "2024-01-31T00:00:00.123Z");
}

}  // namespace
}  // namespace vt
