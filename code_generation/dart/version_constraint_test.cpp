#include "version_constraint.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

DartVersion v(const char* text) {
  auto parsed = DartVersion::parse(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed.value_or(DartVersion{});
}

TEST(DartVersion, ParsesAndOrders) {
  EXPECT_FALSE(DartVersion::parse("1.2"));
  EXPECT_FALSE(DartVersion::parse("1.2.3.4"));
  EXPECT_FALSE(DartVersion::parse("1.2.x"));
  EXPECT_FALSE(DartVersion::parse("1.2.3-"));
  EXPECT_EQ(v("1.2.3-dev.1+build.7").toString(), "1.2.3-dev.1+build.7");
  EXPECT_LT(v("1.2.3-dev"), v("1.2.3"));
  EXPECT_LT(v("1.2.3-dev.2"), v("1.2.3-dev.10"));
  EXPECT_LT(v("1.2.3-1"), v("1.2.3-alpha"));
  EXPECT_LT(v("1.9.0"), v("1.10.0"));
  EXPECT_EQ(v("1.2.3+a"), v("1.2.3+b"));
}

struct ConstraintCase {
  const char* constraint;
  const char* version;
  bool allowed;
};

TEST(VersionConstraint, AllowsVersions) {
  const ConstraintCase cases[] = {
      {"any", "0.0.1", true},
      {"1.2.3", "1.2.3", true},
      {"1.2.3", "1.2.4", false},
      {"^1.2.3", "1.9.0", true},
      {"^1.2.3", "2.0.0", false},
      {"^1.2.3", "1.2.2", false},
      {"^0.2.3", "0.2.9", true},
      {"^0.2.3", "0.3.0", false},
      {"^0.0.3", "0.0.4", false},
      {">=1.0.0 <2.0.0", "1.5.0", true},
      {">=1.0.0 <2.0.0", "2.0.0", false},
      {">1.0.0", "1.0.0", false},
      {"<=2.0.0", "2.0.0", true},
      {">=1.0.0<2.0.0", "1.0.0", true},
  };
  for (const auto& c : cases) {
    auto constraint = VersionConstraint::parse(c.constraint);
    ASSERT_TRUE(constraint) << c.constraint;
    EXPECT_EQ(constraint->allows(v(c.version)), c.allowed) << c.constraint << " / " << c.version;
  }
}

TEST(VersionConstraint, RejectsMalformedText) {
  for (const char* text : {"", "1.2.3.4", "^", "^1.2", ">= ", "1.2.3 <2.0.0", "^1.0.0 <2.0.0", "latest", "~1.2.3"}) {
    EXPECT_FALSE(VersionConstraint::parse(text)) << text;
  }
}

TEST(VersionConstraint, OverlapTest) {
  auto c = [](const char* text) { return VersionConstraint::parse(text).value(); };
  EXPECT_TRUE(c("^1.2.0").intersects(c(">=1.5.0 <3.0.0")));
  EXPECT_FALSE(c("^1.2.0").intersects(c("^2.0.0")));
  EXPECT_FALSE(c("<1.0.0").intersects(c(">=1.0.0")));
  EXPECT_TRUE(c("<=1.0.0").intersects(c(">=1.0.0")));
  EXPECT_TRUE(c("any").intersects(c("1.0.0")));
  EXPECT_EQ(c("^1.2.0").intersect(c(">=1.5.0 <3.0.0")).toString(), ">=1.5.0 <2.0.0");
  EXPECT_TRUE(c(">2.0.0 <1.0.0").isEmpty());
}

}  // namespace
}  // namespace vt
