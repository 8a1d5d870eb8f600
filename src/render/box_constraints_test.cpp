#include "box_constraints.h"

#include <gtest/gtest.h>

#include "geometry.h"

namespace vt {
namespace {

struct OperationCase {
  const char* name;
  BoxConstraints result;
  BoxConstraints expected;
};

void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }

const BoxConstraints kLoose(0, 390, 0, 844);
const BoxConstraints kRange(50, 200, 10, kInfinity);

class Operations : public ::testing::TestWithParam<OperationCase> {};

TEST_P(Operations, GiveTheToolkitsResult) {
  EXPECT_EQ(GetParam().result.toString(), GetParam().expected.toString());
}

const OperationCase kOperations[] = {
    {"Tight", BoxConstraints::tight(QSizeF(10, 20)), {10, 10, 20, 20}},
    {"TightForOneSide", BoxConstraints::tightFor(30, std::nullopt), {30, 30, 0, kInfinity}},
    {"TightForFiniteIgnoresInfinity", BoxConstraints::tightForFinite(kInfinity, 5), {0, kInfinity, 5, 5}},
    {"Loose", BoxConstraints::loose(QSizeF(10, 20)), {0, 10, 0, 20}},
    {"ExpandIsInfiniteWhereUnset", BoxConstraints::expand(100), {100, 100, kInfinity, kInfinity}},
    {"EnforceClampsIntoTheOuterRange", BoxConstraints(0, 300, 0, 5).enforce(kRange), {50, 200, 10, 10}},
    {"EnforceInfiniteTightIntoUnbounded", BoxConstraints::expand().enforce(BoxConstraints(0, 390, 0, kInfinity)),
     {390, 390, kInfinity, kInfinity}},
    {"DeflateKeepsMinimumsNonNegative", BoxConstraints(4, 100, 0, kInfinity).deflate(EdgeInsets::all(8)),
     {0, 84, 0, kInfinity}},
    {"DeflateTight", BoxConstraints::tight(QSizeF(100, 100)).deflate(EdgeInsets{8, 8, 8, 8}), {84, 84, 84, 84}},
    {"DeflateBelowZeroStaysNormalized", BoxConstraints::tight(QSizeF(10, 10)).deflate(EdgeInsets::all(8)),
     {0, 0, 0, 0}},
    {"Loosen", kRange.loosen(), {0, 200, 0, kInfinity}},
    {"TightenWithinRange", kRange.tighten(500, 20), {200, 200, 20, 20}},
    {"WidthConstraints", kRange.widthConstraints(), {50, 200, 0, kInfinity}},
    {"Flipped", kRange.flipped(), {10, kInfinity, 50, 200}},
    {"Normalize", BoxConstraints(30, 10, -5, 10).normalize(), {30, 30, 0, 10}},
};

INSTANTIATE_TEST_SUITE_P(BoxConstraints, Operations, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoxConstraints, ConstrainAndQueries) {
  EXPECT_EQ(kRange.constrain(QSizeF(10, 1e9)), QSizeF(50, 1e9));
  EXPECT_EQ(kRange.biggest().width(), 200);
  EXPECT_EQ(kRange.biggest().height(), kInfinity);
  EXPECT_EQ(kRange.smallest(), QSizeF(50, 10));
  EXPECT_TRUE(kLoose.hasBoundedHeight());
  EXPECT_FALSE(kRange.hasBoundedHeight());
  EXPECT_TRUE(BoxConstraints::expand().hasInfiniteWidth());
  EXPECT_FALSE(BoxConstraints(30, 10, 0, 0).isNormalized());
  EXPECT_TRUE(kRange.isSatisfiedBy(QSizeF(60, 1000)));
  EXPECT_FALSE(kRange.isSatisfiedBy(QSizeF(20, 1000)));
}

TEST(BoxConstraints, PreservesAspectRatioWhenConstraining) {
  EXPECT_EQ(kLoose.constrainSizeAndAttemptToPreserveAspectRatio(QSizeF(800, 400)), QSizeF(390, 195));
  EXPECT_EQ(BoxConstraints(0, 100, 0, 10).constrainSizeAndAttemptToPreserveAspectRatio(QSizeF(40, 40)),
            QSizeF(10, 10));
  EXPECT_EQ(BoxConstraints::tight(QSizeF(5, 6)).constrainSizeAndAttemptToPreserveAspectRatio(QSizeF(40, 40)),
            QSizeF(5, 6));
}

TEST(BoxConstraints, TextForm) {
  EXPECT_EQ(BoxConstraints::tight(QSizeF(390, 844)).toString(), "BoxConstraints(w=390.0, h=844.0)");
  EXPECT_EQ(kRange.toString(), "BoxConstraints(50.0<=w<=200.0, 10.0<=h<=Infinity)");
  EXPECT_EQ(BoxConstraints().toString(), "BoxConstraints(unconstrained)");
  EXPECT_EQ(BoxConstraints::expand().toString(), "BoxConstraints(biggest)");
  EXPECT_EQ(BoxConstraints(30, 10, 0, 0).toString(), "BoxConstraints(30.0<=w<=10.0, h=0.0; NOT NORMALIZED)");
}

}  // namespace
}  // namespace vt
