// Pointer regions, the layout builder, the state store and the ticker.
#include <gtest/gtest.h>

#include "keyed_boxes.h"
#include "render_constrained_box.h"
#include "render_list_viewport.h"
#include "render_padding.h"
#include "render_flex.h"
#include "render_layout_builder.h"
#include "render_pointer_regions.h"
#include "render_stack.h"
#include "state_store.h"
#include "ticker.h"

namespace vt {
namespace {

std::unique_ptr<RenderBox> leaf(double w, double h) { return makeSizedBox(w, h); }

TEST(Pointer, TapGoesToTheDeepestRegionWithAHandler) {
  std::vector<QString> taps;
  auto inner = std::make_unique<RenderGestureRegion>(
      RenderGestureRegion::Callbacks{.onTap = [&] { taps.push_back("inner"); }}, leaf(50, 50),
      HitTestBehavior::opaque);
  auto outer = std::make_unique<RenderGestureRegion>(
      RenderGestureRegion::Callbacks{.onTap = [&] { taps.push_back("outer"); },
                                     .onLongPress = [&] { taps.push_back("outer long"); }},
      std::make_unique<RenderFlex>(FlexProps{}, boxes(std::move(inner), leaf(50, 50))), HitTestBehavior::opaque);
  outer->layout(BoxConstraints::tight(QSizeF(200, 50)));
  EXPECT_TRUE(dispatchGesture(*outer, QPointF(10, 10), Gesture::tap));
  EXPECT_TRUE(dispatchGesture(*outer, QPointF(70, 10), Gesture::tap));
  EXPECT_TRUE(dispatchGesture(*outer, QPointF(10, 10), Gesture::longPress));
  EXPECT_FALSE(dispatchGesture(*outer, QPointF(10, 10), Gesture::doubleTap));
  EXPECT_EQ(taps, (std::vector<QString>{"inner", "outer", "outer long"}));
}

TEST(Pointer, DeferringRegionIsHitOnlyThroughItsChild) {
  int taps = 0;
  RenderStack stack(StackProps{}, boxes(leaf(100, 100), std::make_unique<RenderGestureRegion>(
                                                            RenderGestureRegion::Callbacks{.onTap = [&] { ++taps; }},
                                                            nullptr)));
  stack.layout(BoxConstraints::tight(QSizeF(100, 100)));
  EXPECT_FALSE(dispatchGesture(stack, QPointF(10, 10), Gesture::tap));
  EXPECT_EQ(taps, 0);
}

TEST(Pointer, MouseTrackerReportsEnterHoverExitAndCursor) {
  std::vector<QString> events;
  auto region = [&](QString name, Qt::CursorShape cursor) {
    return std::make_unique<RenderMouseRegion>(
        RenderMouseRegion::Callbacks{.onEnter = [&events, name](QPointF) { events.push_back(name + " enter"); },
                                     .onExit = [&events, name](QPointF) { events.push_back(name + " exit"); }},
        leaf(50, 50), cursor);
  };
  RenderFlex row(FlexProps{}, boxes(region("a", Qt::PointingHandCursor), region("b", Qt::IBeamCursor)));
  row.layout(BoxConstraints::tight(QSizeF(100, 50)));
  MouseTracker tracker;
  tracker.update(row, QPointF(10, 10));
  EXPECT_EQ(tracker.cursor(), Qt::PointingHandCursor);
  tracker.update(row, QPointF(20, 10));
  tracker.update(row, QPointF(60, 10));
  EXPECT_EQ(tracker.cursor(), Qt::IBeamCursor);
  tracker.update(row, std::nullopt);
  EXPECT_EQ(events, (std::vector<QString>{"a enter", "a exit", "b enter", "b exit"}));
  EXPECT_EQ(tracker.cursor(), Qt::ArrowCursor);
}

TEST(Pointer, RemovedRegionGetsNoExit) {
  int exits = 0;
  auto row = std::make_unique<RenderFlex>(
      FlexProps{}, boxes(std::make_unique<RenderMouseRegion>(
                       RenderMouseRegion::Callbacks{.onExit = [&](QPointF) { ++exits; }}, leaf(50, 50))));
  row->layout(BoxConstraints::tight(QSizeF(100, 50)));
  MouseTracker tracker;
  tracker.update(*row, QPointF(10, 10));
  row->clearChildren();
  row->layout(BoxConstraints::tight(QSizeF(100, 50)));
  tracker.update(*row, QPointF(10, 10));
  EXPECT_EQ(exits, 0);
}

TEST(LayoutBuilder, BuildsFromConstraintsAndRebuildsOnlyWhenTheyChange) {
  RenderLayoutBuilder builder([](const BoxConstraints& c) { return leaf(c.maxWidth > 300 ? 200 : 100, 20); });
  builder.layout(BoxConstraints::loose(QSizeF(390, 844)));
  EXPECT_EQ(builder.child()->size(), QSizeF(200, 20));
  builder.markNeedsLayout();
  builder.layout(BoxConstraints::loose(QSizeF(390, 844)));
  EXPECT_EQ(builder.buildCount(), 1);
  builder.layout(BoxConstraints::loose(QSizeF(250, 844)));
  EXPECT_EQ(builder.buildCount(), 2);
  EXPECT_EQ(builder.size(), QSizeF(100, 20));
}

TEST(StateStore, KeepsStateByKeyAndType) {
  struct Controller {
    int page = 0;
  };
  StateStore store;
  store.get<Controller>("carousel")->page = 3;
  store.scrollPosition("carousel")->jumpTo(40);
  EXPECT_EQ(store.get<Controller>("carousel")->page, 3);
  EXPECT_DOUBLE_EQ(store.scrollPosition("carousel")->pixels(), 40);
  EXPECT_EQ(store.size(), 2u);
  EXPECT_TRUE(store.contains("carousel"));
  store.remove("carousel");
  EXPECT_FALSE(store.contains("carousel"));
  EXPECT_DOUBLE_EQ(store.scrollPosition("carousel")->pixels(), 0);
}

class ManualFrames : public FrameScheduler {
public:
  void start(std::function<void(double)> onFrame) override {
    onFrame_ = std::move(onFrame);
    running_ = true;
    ++starts;
  }
  void stop() override { running_ = false; }
  bool isRunning() const override { return running_; }
  void frame(double nowMs) {
    if (running_) onFrame_(nowMs);
  }
  int starts = 0;

private:
  std::function<void(double)> onFrame_;
  bool running_ = false;
};

TEST(Ticker, RunsOnlyWhileSomethingAnimates) {
  ManualFrames frames;
  Ticker ticker(frames);
  EXPECT_FALSE(ticker.isTicking());
  std::vector<double> seen;
  ticker.add([&](double elapsed) {
    seen.push_back(elapsed);
    return elapsed < 32;
  });
  const int endless = ticker.add([](double) { return true; });
  EXPECT_TRUE(ticker.isTicking());
  for (double t : {100.0, 116.0, 132.0, 148.0}) frames.frame(t);
  EXPECT_EQ(seen, (std::vector<double>{0, 16, 32}));
  EXPECT_EQ(ticker.activeCount(), 1u);
  EXPECT_TRUE(ticker.isTicking());
  ticker.remove(endless);
  EXPECT_FALSE(ticker.isTicking());
  ticker.add([](double) { return false; });
  EXPECT_EQ(frames.starts, 2);
  frames.frame(200);
  EXPECT_FALSE(ticker.isTicking());
}

}  // namespace
}  // namespace vt


namespace vt {
namespace {

TEST(KeyedBoxes, GeometryOfKeyedBoxesInRootCoordinates) {
  auto child = makeSizedBox(20, 30);
  child->setKey("text1");
  auto failing = std::make_unique<RenderFlex>(FlexProps{.direction = Axis::vertical}, boxes(flexible(leaf(5, 5))));
  failing->setKey("col");
  auto inner = std::make_unique<RenderPadding>(EdgeInsets::all(8), std::move(child));
  inner->setKey("pad");
  auto root = std::make_unique<RenderFlex>(
      FlexProps{.mainAxisAlignment = MainAxisAlignment::end, .crossAxisAlignment = CrossAxisAlignment::start},
      boxes(std::move(inner), std::make_unique<RenderSingleChildScrollView>(ViewportProps{}, std::move(failing))));
  root->layout(BoxConstraints::tight(QSizeF(200, 100)));
  KeyedBoxes map;
  map.rebuild(*root);
  EXPECT_EQ(map.size(), 3);
  auto text = map.geometry("text1");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->rect, QRectF(172, 8, 20, 30));
  EXPECT_TRUE(text->rendered);
  auto pad = map.geometry("pad");
  EXPECT_EQ(pad->childConstraints, BoxConstraints(0, kInfinity, 0, 84));
  auto col = map.geometry("col");
  EXPECT_FALSE(col->rendered);
  EXPECT_TRUE(col->error.contains("non-zero flex"));
  EXPECT_FALSE(map.geometry("missing"));
  root->setProps(FlexProps{.crossAxisAlignment = CrossAxisAlignment::start});
  root->layout(BoxConstraints::tight(QSizeF(200, 100)));
  EXPECT_EQ(map.geometry("text1")->rect, QRectF(8, 8, 20, 30));
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

TEST(Intrinsics, FlexSharesFlexibleChildrenAndPaddingAdds) {
  RenderFlex row(FlexProps{}, boxes(leaf(50, 10), flexible(leaf(30, 40), 2)));
  EXPECT_DOUBLE_EQ(row.maxIntrinsicWidth(kInfinity), 80);
  EXPECT_DOUBLE_EQ(row.maxIntrinsicHeight(kInfinity), 40);
  RenderPadding padded(EdgeInsets{1, 2, 3, 4}, leaf(10, 10));
  EXPECT_DOUBLE_EQ(padded.minIntrinsicWidth(kInfinity), 14);
  EXPECT_DOUBLE_EQ(padded.maxIntrinsicHeight(kInfinity), 16);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

TEST(Pointer, IgnorePointerHidesItsSubtreeFromHits) {
  int taps = 0;
  RenderIgnorePointer ignore(true, std::make_unique<RenderGestureRegion>(
                                       RenderGestureRegion::Callbacks{.onTap = [&] { ++taps; }}, leaf(50, 50),
                                       HitTestBehavior::opaque));
  ignore.layout(BoxConstraints::loose(QSizeF(100, 100)));
  EXPECT_FALSE(dispatchGesture(ignore, QPointF(5, 5), Gesture::tap));
  ignore.setIgnoring(false);
  EXPECT_TRUE(dispatchGesture(ignore, QPointF(5, 5), Gesture::tap));
  EXPECT_EQ(taps, 1);
}

TEST(DescribeTree, ListsBoxesWithSizesAndErrors) {
  auto column = std::make_unique<RenderFlex>(FlexProps{.direction = Axis::vertical}, boxes(flexible(leaf(5, 5))));
  column->setKey("col");
  RenderSingleChildScrollView scroll(ViewportProps{}, std::move(column));
  scroll.layout(BoxConstraints::tight(QSizeF(100, 200)));
  const QString text = describeTree(scroll);
  EXPECT_TRUE(text.startsWith("_RenderSingleChildViewport at (0, 0) size 100x200 BoxConstraints(w=100.0, h=200.0)\n"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("  RenderFlex [col] not rendered BoxConstraints(w=100.0, 0.0<=h<=Infinity) error: RenderFlex "
                            "children have non-zero flex but incoming height constraints are unbounded.\n"))
      << text.toStdString();
}

}  // namespace
}  // namespace vt
