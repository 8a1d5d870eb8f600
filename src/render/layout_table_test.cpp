#include <gtest/gtest.h>

#include <functional>

#include "render_align.h"
#include "render_constrained_box.h"
#include "render_effects.h"
#include "render_fitted_box.h"
#include "render_flex.h"
#include "render_padding.h"
#include "render_proxy_box.h"
#include "render_stack.h"
#include "render_wrap.h"

namespace vt {
namespace {

std::unique_ptr<RenderBox> leaf(std::optional<double> w, std::optional<double> h) { return makeSizedBox(w, h); }

std::unique_ptr<RenderFlex> row(RenderBoxes children, RenderFlex::Props p = {}) {
  p.direction = Axis::horizontal;
  return std::make_unique<RenderFlex>(p, std::move(children));
}

std::unique_ptr<RenderFlex> column(RenderBoxes children, RenderFlex::Props p = {}) {
  p.direction = Axis::vertical;
  return std::make_unique<RenderFlex>(p, std::move(children));
}

// What one box of the laid-out tree must look like; `path` indexes children from the root.
struct Expect {
  std::vector<int> path;
  std::optional<QSizeF> size;
  std::optional<QPointF> offset;
  std::optional<BoxConstraints> constraints;
  bool rendered = true;
  QString error = {};
  std::optional<QRectF> bounds = {};  // where it is drawn, in the root's coordinates
  std::optional<double> overflow = {};  // along either axis
};

struct LayoutCase {
  const char* name;
  std::function<std::unique_ptr<RenderBox>()> build;
  BoxConstraints constraints;
  std::vector<Expect> expects;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

const BoxConstraints kPhone = BoxConstraints::tight(QSizeF(390, 844));

RenderBox* at(RenderBox* root, const std::vector<int>& path) {
  for (int i : path) root = root->children().at(i).get();
  return root;
}

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, SizesOffsetsAndErrors) {
  const LayoutCase& tc = GetParam();
  auto root = tc.build();
  root->layout(tc.constraints);
  for (const Expect& e : tc.expects) {
    SCOPED_TRACE(::testing::PrintToString(e.path));
    RenderBox* box = at(root.get(), e.path);
    EXPECT_EQ(box->isRendered(), e.rendered);
    if (e.size) {
      EXPECT_DOUBLE_EQ(box->size().width(), e.size->width());
      EXPECT_DOUBLE_EQ(box->size().height(), e.size->height());
    }
    if (e.offset) {
      EXPECT_DOUBLE_EQ(box->offset().x(), e.offset->x());
      EXPECT_DOUBLE_EQ(box->offset().y(), e.offset->y());
    }
    if (e.constraints) {
      EXPECT_EQ(box->constraints().toString(), e.constraints->toString());
    }
    if (e.error.isEmpty()) {
      EXPECT_FALSE(box->layoutError()) << box->layoutError()->message.toStdString();
    } else {
      ASSERT_TRUE(box->layoutError());
      EXPECT_TRUE(box->layoutError()->message.contains(e.error)) << box->layoutError()->message.toStdString();
    }
    if (e.bounds) {
      EXPECT_EQ(box->boundsIn(root.get()), *e.bounds);
    }
    if (e.overflow) {
      EXPECT_DOUBLE_EQ(std::max(box->overflow().horizontal, box->overflow().vertical), *e.overflow);
    }
  }
}

const LayoutCase kCases[] = {
    {"AlignLoosensTightConstraints",
     [] { return std::make_unique<RenderAlign>(RenderAlign::Props{}, leaf(100, 50)); },
     kPhone,
     {{{}, QSizeF(390, 844)}, {{0}, QSizeF(100, 50), QPointF(145, 397), BoxConstraints(0, 390, 0, 844)}}},
    {"AlignShrinkWrapsWithFactors",
     [] {
       return std::make_unique<RenderAlign>(RenderAlign::Props{Alignment::bottomRight(), 2.0, 1.5}, leaf(100, 50));
     },
     BoxConstraints::loose(QSizeF(390, 844)),
     {{{}, QSizeF(200, 75)}, {{0}, QSizeF(100, 50), QPointF(100, 25)}}},
    {"AlignWithoutChildInUnboundedHeight",
     [] { return std::make_unique<RenderAlign>(); },
     BoxConstraints(0, 390, 0, kInfinity),
     {{{}, QSizeF(390, 0)}}},
    {"PaddingDeflatesTightConstraints",
     [] { return std::make_unique<RenderPadding>(EdgeInsets::all(8), leaf(std::nullopt, std::nullopt)); },
     BoxConstraints::tight(QSizeF(100, 100)),
     {{{}, QSizeF(100, 100)}, {{0}, QSizeF(84, 84), QPointF(8, 8), BoxConstraints::tight(QSizeF(84, 84))}}},
    {"PaddingWithoutChild",
     [] { return std::make_unique<RenderPadding>(EdgeInsets{1, 2, 3, 4}); },
     BoxConstraints(),
     {{{}, QSizeF(4, 6)}}},
    {"SizedBoxIsClampedByParent",
     [] { return leaf(500, 20); },
     BoxConstraints(0, 390, 0, 844),
     {{{}, QSizeF(390, 20)}}},
    {"ConstrainedBoxEnforcesWithinParent",
     [] { return std::make_unique<RenderConstrainedBox>(BoxConstraints(50, 200, 10, 30), leaf(10, 100)); },
     BoxConstraints(0, 100, 0, 844),
     {{{}, QSizeF(50, 30)}, {{0}, std::nullopt, std::nullopt, BoxConstraints(50, 100, 10, 30)}}},
    {"LimitedBoxLimitsOnlyUnboundedAxis",
     [] { return std::make_unique<RenderLimitedBox>(100, 100, leaf(kInfinity, kInfinity)); },
     BoxConstraints(0, 300, 0, kInfinity),
     {{{}, QSizeF(300, 100)}}},
    {"FractionallySizedBoxHalvesWidth",
     [] {
       return std::make_unique<RenderFractionallySizedBox>(RenderFractionallySizedBox::Props{0.5, std::nullopt},
                                                           leaf(std::nullopt, 40));
     },
     BoxConstraints(0, 390, 0, 844),
     {{{}, QSizeF(195, 40)}, {{0}, QSizeF(195, 40)}}},
    {"AspectRatioFromWidth",
     [] { return std::make_unique<RenderAspectRatio>(16.0 / 9.0); },
     BoxConstraints(0, 320, 0, 844),
     {{{}, QSizeF(320, 180)}}},
    {"AspectRatioUnboundedBothWays",
     [] { return std::make_unique<RenderAspectRatio>(2.0); },
     BoxConstraints(),
     {{{}, std::nullopt, std::nullopt, std::nullopt, false, "unbounded constraints"}}},
    {"RowGivesExpandedTheRest",
     [] { return row(boxes(leaf(100, 20), flexible(leaf(std::nullopt, 20)), leaf(50, 20))); },
     BoxConstraints::tightFor(300, std::nullopt),
     {{{}, QSizeF(300, 20)},
      {{1}, QSizeF(150, 20), QPointF(100, 0), BoxConstraints(150, 150, 0, kInfinity)},
      {{2}, std::nullopt, QPointF(250, 0)}}},
    {"RowSharesByFlexFactorsWithLooseFit",
     [] {
       return row(boxes(flexible(leaf(std::nullopt, 10), 1), flexible(leaf(30, 10), 2, FlexFit::loose)));
     },
     BoxConstraints::tightFor(300, 10),
     {{{0}, QSizeF(100, 10), QPointF(0, 0)}, {{1}, QSizeF(30, 10), QPointF(100, 0), BoxConstraints(0, 200, 0, 10)}}},
    {"SpaceBetween",
     [] {
       return row(boxes(leaf(50, 10), leaf(50, 10), leaf(50, 10)), {.mainAxisAlignment = MainAxisAlignment::spaceBetween});
     },
     BoxConstraints::tightFor(300, 10),
     {{{0}, std::nullopt, QPointF(0, 0)}, {{1}, std::nullopt, QPointF(125, 0)}, {{2}, std::nullopt, QPointF(250, 0)}}},
    {"SpaceAround",
     [] { return row(boxes(leaf(50, 10), leaf(50, 10)), {.mainAxisAlignment = MainAxisAlignment::spaceAround}); },
     BoxConstraints::tightFor(300, 10),
     {{{0}, std::nullopt, QPointF(50, 0)}, {{1}, std::nullopt, QPointF(200, 0)}}},
    {"SpaceEvenly",
     [] { return row(boxes(leaf(50, 10), leaf(50, 10)), {.mainAxisAlignment = MainAxisAlignment::spaceEvenly}); },
     BoxConstraints::tightFor(300, 10),
     {{{0}, std::nullopt, QPointF(200.0 / 3, 0)}, {{1}, std::nullopt, QPointF(200.0 / 3 * 2 + 50, 0)}}},
    {"EndAndCenter",
     [] {
       return column(boxes(row(boxes(leaf(50, 10)), {.mainAxisAlignment = MainAxisAlignment::end}),
                           row(boxes(leaf(50, 10)), {.mainAxisAlignment = MainAxisAlignment::center})),
                     {.crossAxisAlignment = CrossAxisAlignment::stretch});
     },
     BoxConstraints::tightFor(300, 100),
     {{{0, 0}, std::nullopt, QPointF(250, 0)}, {{1, 0}, std::nullopt, QPointF(125, 0)}, {{1}, std::nullopt, QPointF(0, 10)}}},
    {"MinMainSizeShrinksToChildren",
     [] { return column(boxes(leaf(20, 30), leaf(40, 30)), {.mainAxisSize = MainAxisSize::min}); },
     BoxConstraints(0, 390, 0, 844),
     {{{}, QSizeF(40, 60)}, {{0}, std::nullopt, QPointF(10, 0)}, {{1}, std::nullopt, QPointF(0, 30)}}},
    {"CrossAxisStartEndStretch",
     [] {
       return row(boxes(column(boxes(leaf(10, 10)), {.crossAxisAlignment = CrossAxisAlignment::end}),
                        leaf(10, 10)),
                  {.crossAxisAlignment = CrossAxisAlignment::stretch});
     },
     BoxConstraints::tight(QSizeF(100, 50)),
     {{{0}, QSizeF(10, 50), QPointF(0, 0), BoxConstraints(0, kInfinity, 50, 50)}, {{1}, QSizeF(10, 50)}}},
    {"RightToLeftRowStartsOnTheRight",
     [] {
       return row(boxes(leaf(50, 10), flexible(leaf(std::nullopt, 10)), leaf(30, 10)),
                  {.textDirection = TextDirection::rtl});
     },
     BoxConstraints::tightFor(300, 10),
     {{{0}, std::nullopt, QPointF(250, 0)}, {{1}, QSizeF(220, 10), QPointF(30, 0)}, {{2}, std::nullopt, QPointF(0, 0)}}},
    {"ColumnUpwardsAndRightToLeftCrossStart",
     [] {
       return column(boxes(leaf(50, 10), leaf(30, 20)),
                     {.crossAxisAlignment = CrossAxisAlignment::start, .verticalDirection = VerticalDirection::up,
                      .textDirection = TextDirection::rtl});
     },
     BoxConstraints::tight(QSizeF(100, 100)),
     {{{0}, std::nullopt, QPointF(50, 90)}, {{1}, std::nullopt, QPointF(70, 70)}}},
    {"RowOverflowIsRecorded",
     [] { return row(boxes(leaf(200, 10), leaf(120, 10))); },
     BoxConstraints::tightFor(300, 10),
     {{{}, QSizeF(300, 10)}, {{1}, std::nullopt, QPointF(200, 0)}}},
    {"ExpandedColumnInUnboundedHeightIsNotRendered",
     [] {
       return column(boxes(leaf(100, 100),
                           column(boxes(flexible(leaf(10, 10)), leaf(10, 10)), {.mainAxisSize = MainAxisSize::max}),
                           leaf(100, 100)));
     },
     BoxConstraints(0, 390, 0, kInfinity),
     {{{}, QSizeF(100, 200)},
      {{1}, std::nullopt, std::nullopt, std::nullopt, false,
       "RenderFlex children have non-zero flex but incoming height constraints are unbounded."},
      {{1, 0}, std::nullopt, std::nullopt, std::nullopt, false},
      {{2}, QSizeF(100, 100), QPointF(0, 100)}}},
    {"LooseFlexibleInMinSizedColumnIsAllowedUnbounded",
     [] { return column(boxes(flexible(leaf(10, 10), 1, FlexFit::loose)), {.mainAxisSize = MainAxisSize::min}); },
     BoxConstraints(0, 390, 0, kInfinity),
     {{{}, QSizeF(10, 10)}}},
    {"StretchInUnboundedCrossAxis",
     [] {
       return row(boxes(leaf(10, std::nullopt), leaf(10, 10)), {.crossAxisAlignment = CrossAxisAlignment::stretch});
     },
     BoxConstraints(0, 390, 0, kInfinity),
     {{{}, QSizeF(390, 0)},
      {{0}, std::nullopt, std::nullopt, std::nullopt, false, "BoxConstraints forces an infinite height."},
      {{1}, std::nullopt, std::nullopt, std::nullopt, false, "BoxConstraints forces an infinite height."}}},
    {"TightInfiniteSize",
     [] {
       return column(boxes(leaf(std::nullopt, kInfinity), makeSizedBox(std::nullopt, kInfinity, leaf(5, 5)),
                           leaf(10, 10)));
     },
     BoxConstraints(0, 390, 0, kInfinity),
     {{{0}, std::nullopt, std::nullopt, std::nullopt, false,
       "RenderConstrainedBox object was given an infinite size during layout."},
      {{1, 0}, std::nullopt, std::nullopt, std::nullopt, false, "BoxConstraints forces an infinite height."},
      {{2}, QSizeF(10, 10), QPointF(0, 0)}}},
    {"StackSizedByLargestChildWithPositionedChild",
     [] {
       return std::make_unique<RenderStack>(
           RenderStack::Props{Alignment::center()},
           boxes(leaf(100, 40), leaf(60, 80), positioned(leaf(20, 20), {.right = 5, .bottom = 10}),
                 positioned(leaf(std::nullopt, std::nullopt), {.left = 10, .top = 10, .right = 10, .bottom = 60})));
     },
     BoxConstraints::loose(QSizeF(390, 844)),
     {{{}, QSizeF(100, 80)},
      {{0}, std::nullopt, QPointF(0, 20), BoxConstraints::loose(QSizeF(390, 844))},
      {{1}, std::nullopt, QPointF(20, 0)},
      {{2}, QSizeF(20, 20), QPointF(75, 50)},
      {{3}, QSizeF(80, 10), QPointF(10, 10)}}},
    {"StackWithOnlyPositionedChildrenTakesBiggest",
     [] { return std::make_unique<RenderStack>(RenderStack::Props{}, boxes(positioned(leaf(5, 5), {.left = 1}))); },
     BoxConstraints::loose(QSizeF(390, 844)),
     {{{}, QSizeF(390, 844)}, {{0}, std::nullopt, QPointF(1, 0)}}},
    {"StackWithOwnSize",
     [] { return std::make_unique<RenderStack>(RenderStack::Props{.width = 120, .height = 60}, boxes(leaf(10, 10))); },
     BoxConstraints::loose(QSizeF(390, 844)),
     {{{}, QSizeF(120, 60)}, {{0}, std::nullopt, std::nullopt, BoxConstraints(0, 120, 0, 60)}}},
    {"StackFitExpandTightensChildren",
     [] {
       return std::make_unique<RenderStack>(StackProps{.fit = StackFit::expand},
                                            boxes(leaf(10, 10), positioned(leaf(20, std::nullopt),
                                                                           {.top = 5, .right = 10, .bottom = 5})));
     },
     BoxConstraints::loose(QSizeF(200, 100)),
     {{{}, QSizeF(200, 100)},
      {{0}, QSizeF(200, 100), QPointF(0, 0)},
      {{1}, QSizeF(20, 90), QPointF(170, 5), BoxConstraints(0, kInfinity, 90, 90)}}},
    {"StackInUnboundedSpaceWithOnlyPositionedChildrenTakesSmallest",
     [] { return std::make_unique<RenderStack>(StackProps{}, boxes(positioned(leaf(5, 5), {.left = 1}))); },
     BoxConstraints(0, 390, 0, kInfinity),
     {{{}, QSizeF(0, 0)}, {{0}, QSizeF(5, 5), QPointF(1, 0)}}},
    {"EmptyStackInRowTakesSmallest",
     [] { return row(boxes(std::make_unique<RenderStack>())); },
     BoxConstraints::tight(QSizeF(100, 100)),
     {{{}, QSizeF(100, 100)}, {{0}, QSizeF(0, 0), QPointF(0, 50)}}},
    {"FittedBoxScaleDownKeepsTheChildsAspectRatio",
     [] { return std::make_unique<RenderFittedBox>(BoxFit::scaleDown, leaf(400, 200)); },
     BoxConstraints::loose(QSizeF(200, 200)),
     {{{}, QSizeF(200, 100)}, {{0}, QSizeF(400, 200), std::nullopt, std::nullopt, true, {}, QRectF(0, 0, 200, 100)}}},
    {"RowOverflowBelowPrecisionIsNone",
     [] { return row(boxes(leaf(100 + 6e-14, 10))); },
     BoxConstraints::tightFor(100, 10),
     {{{}, QSizeF(100, 10), std::nullopt, std::nullopt, true, {}, std::nullopt, 0}}},
    {"HiddenChildTakesNoSpace",
     [] {
       return row(boxes(leaf(50, 10), std::make_unique<RenderVisibility>(false, leaf(80, 10)), leaf(30, 10)));
     },
     BoxConstraints::tightFor(300, 10),
     {{{1}, QSizeF(0, 0), QPointF(50, 5)}, {{1, 0}, std::nullopt, std::nullopt, std::nullopt, false}, {{2}, std::nullopt, QPointF(50, 0)}}},
    {"ExpandedHiddenChildStillFillsItsSlot",
     [] { return row(boxes(flexible(std::make_unique<RenderVisibility>(false, leaf(80, 10))), leaf(30, 10))); },
     BoxConstraints::tightFor(300, 10),
     {{{0}, QSizeF(270, 0)}, {{1}, std::nullopt, QPointF(270, 0)}}},
    {"VerticalWrap",
     [] {
       return std::make_unique<RenderWrap>(WrapProps{.direction = Axis::vertical, .spacing = 5},
                                           boxes(leaf(20, 40), leaf(30, 40), leaf(20, 40)));
     },
     BoxConstraints(0, 300, 0, 100),
     {{{}, QSizeF(50, 85)}, {{1}, std::nullopt, QPointF(0, 45)}, {{2}, std::nullopt, QPointF(30, 0)}}},
    {"WrapStartsNewRuns",
     [] {
       return std::make_unique<RenderWrap>(RenderWrap::Props{.spacing = 10, .runSpacing = 5},
                                           boxes(leaf(60, 20), leaf(60, 30), leaf(60, 20)));
     },
     BoxConstraints(0, 140, 0, kInfinity),
     {{{}, QSizeF(130, 55)},
      {{0}, std::nullopt, QPointF(0, 0)},
      {{1}, std::nullopt, QPointF(70, 0)},
      {{2}, std::nullopt, QPointF(0, 35)}}},
    {"WrapCentersRuns",
     [] {
       return std::make_unique<RenderWrap>(
           RenderWrap::Props{.alignment = WrapAlignment::center, .crossAxisAlignment = WrapCrossAlignment::center},
           boxes(leaf(60, 20), leaf(60, 30), leaf(60, 20)));
     },
     BoxConstraints::tightFor(150, std::nullopt),
     {{{0}, std::nullopt, QPointF(15, 5)}, {{1}, std::nullopt, QPointF(75, 0)}, {{2}, std::nullopt, QPointF(45, 30)}}},
};

INSTANTIATE_TEST_SUITE_P(Render, LayoutTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Intrinsic sizes, as parents that size by them (IntrinsicWidth, tables) ask.
enum class Intrinsic { minWidth, maxWidth, minHeight, maxHeight };

struct IntrinsicCase {
  const char* name;
  std::function<std::unique_ptr<RenderBox>()> build;
  Intrinsic which;
  double extent;  // the height for widths, the width for heights
  double expected;
};

void PrintTo(const IntrinsicCase& c, std::ostream* os) { *os << c.name; }

class IntrinsicTable : public ::testing::TestWithParam<IntrinsicCase> {};

TEST_P(IntrinsicTable, Sizes) {
  const IntrinsicCase& tc = GetParam();
  auto box = tc.build();
  double got = 0;
  switch (tc.which) {
    case Intrinsic::minWidth: got = box->minIntrinsicWidth(tc.extent); break;
    case Intrinsic::maxWidth: got = box->maxIntrinsicWidth(tc.extent); break;
    case Intrinsic::minHeight: got = box->minIntrinsicHeight(tc.extent); break;
    case Intrinsic::maxHeight: got = box->maxIntrinsicHeight(tc.extent); break;
  }
  EXPECT_DOUBLE_EQ(got, tc.expected);
}

std::unique_ptr<RenderBox> expanded(std::unique_ptr<RenderBox> child) {
  return std::make_unique<RenderConstrainedBox>(BoxConstraints::expand(), std::move(child));
}

std::unique_ptr<RenderBox> aspect(double ratio) { return std::make_unique<RenderAspectRatio>(ratio, leaf(90, 20)); }

std::unique_ptr<RenderBox> halfAlign() {
  return std::make_unique<RenderAlign>(RenderAlign::Props{Alignment::center(), 0.5, 2.0}, leaf(100, 40));
}

// Three boxes of at least 80 with spacing 5 between boxes and runs.
std::unique_ptr<RenderBox> wrapOfThree() {
  auto atLeast80 = [] { return std::make_unique<RenderConstrainedBox>(BoxConstraints(80, kInfinity, 80, kInfinity)); };
  return std::make_unique<RenderWrap>(WrapProps{.spacing = 5, .runSpacing = 5}, boxes(atLeast80(), atLeast80(), atLeast80()));
}

std::unique_ptr<RenderBox> verticalWrapOfFour() {
  return std::make_unique<RenderWrap>(WrapProps{.direction = Axis::vertical, .runSpacing = 7},
                                      boxes(leaf(500, 400), leaf(500, 400), leaf(500, 400), leaf(500, 400)));
}

const IntrinsicCase kIntrinsicCases[] = {
    {"ExpandedConstrainedBoxMinWidthIsTheChilds", [] { return expanded(leaf(50, 30)); }, Intrinsic::minWidth, kInfinity, 50},
    {"ExpandedConstrainedBoxMaxHeightIsTheChilds", [] { return expanded(leaf(50, 30)); }, Intrinsic::maxHeight, 100, 30},
    {"AspectRatioMinWidthFromHeight", [] { return aspect(2); }, Intrinsic::minWidth, 200, 400},
    {"AspectRatioMaxWidthFromHeight", [] { return aspect(2); }, Intrinsic::maxWidth, 200, 400},
    {"AspectRatioMinHeightFromWidth", [] { return aspect(2); }, Intrinsic::minHeight, 300, 150},
    {"AspectRatioMaxHeightFromWidth", [] { return aspect(2); }, Intrinsic::maxHeight, 300, 150},
    {"AlignMinWidthTimesFactor", halfAlign, Intrinsic::minWidth, kInfinity, 50},
    {"AlignMaxWidthTimesFactor", halfAlign, Intrinsic::maxWidth, kInfinity, 50},
    {"AlignMinHeightTimesFactor", halfAlign, Intrinsic::minHeight, kInfinity, 80},
    {"AlignMaxHeightTimesFactor", halfAlign, Intrinsic::maxHeight, kInfinity, 80},
    {"WrapMaxHeightInTwoRuns", wrapOfThree, Intrinsic::maxHeight, 245, 165},
    {"WrapMinHeightInTwoRuns", wrapOfThree, Intrinsic::minHeight, 245, 165},
    {"VerticalWrapMinWidthInFourRuns", verticalWrapOfFour, Intrinsic::minWidth, 600, 2021},
    {"VerticalWrapMaxWidthInFourRuns", verticalWrapOfFour, Intrinsic::maxWidth, 600, 2021},
};

INSTANTIATE_TEST_SUITE_P(Render, IntrinsicTable, ::testing::ValuesIn(kIntrinsicCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Flex, OverflowMessageAndAmount) {
  auto r = row(boxes(leaf(200, 10), leaf(120, 10)));
  r->layout(BoxConstraints::tightFor(300, 10));
  EXPECT_DOUBLE_EQ(r->overflow().horizontal, 20);
  EXPECT_EQ(r->overflowMessage(), "A RenderFlex overflowed by 20 pixels on the right.");
}

TEST(Flex, RelayoutOnlyWhenDirtyOrConstraintsChange) {
  auto r = row(boxes(leaf(100, 20), flexible(leaf(std::nullopt, 20))));
  auto* fixed = static_cast<RenderConstrainedBox*>(r->children()[0].get());
  r->layout(BoxConstraints::tightFor(300, 20));
  EXPECT_FALSE(r->needsLayout());
  fixed->setAdditionalConstraints(BoxConstraints::tightFor(40, 20));
  EXPECT_TRUE(r->needsLayout());
  r->layout(BoxConstraints::tightFor(300, 20));
  EXPECT_DOUBLE_EQ(r->children()[1]->size().width(), 260);
  EXPECT_EQ(r->firstChildConstraints()->toString(), "BoxConstraints(0.0<=w<=Infinity, 0.0<=h<=20.0)");
}

TEST(Flex, ErrorClearsAfterTheCauseIsFixed) {
  auto c = column(boxes(flexible(leaf(10, 10))));
  c->layout(BoxConstraints(0, 100, 0, kInfinity));
  ASSERT_FALSE(c->isRendered());
  c->children()[0]->parentData().flex = 0;
  c->markNeedsLayout();
  c->layout(BoxConstraints(0, 100, 0, kInfinity));
  EXPECT_TRUE(c->isRendered());
  EXPECT_TRUE(c->children()[0]->isRendered());
}

}  // namespace
}  // namespace vt
