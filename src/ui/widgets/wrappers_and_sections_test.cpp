#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "ui/widgets/expandable.h"
#include "ui/widgets/kit_test_support.h"
#include "ui/widgets/scroll_views.h"
#include "ui/widgets/small_widgets.h"

namespace vt {
namespace {

using testing::KitWindow;

TEST(ReadOnly, RoleDecisionTable) {
  using L = TeamAccessLevel;
  struct Case {
    const char* name;
    bool flag;
    ReadOnlyContext ctx;
    QList<L> levels;
    std::optional<bool> teamsRelated;
    bool expected;
  };
  const Case cases[] = {
      {"flag blocks even the owner", true, {L::ADMIN, true, true}, {}, {}, true},
      {"developer in a developer-blocked team project", false, {L::DEVELOPER, false, true}, {L::DEVELOPER}, {}, true},
      {"the owner is never blocked by role", false, {L::DEVELOPER, true, true}, {L::DEVELOPER}, {}, false},
      {"read-only member of another team's project", false, {L::READ_ONLY, false, false}, {}, {}, false},
      {"... unless the wrapper is team related", false, {L::READ_ONLY, false, false}, {}, true, true},
      {"not a member", false, {std::nullopt, false, true}, {L::DEVELOPER}, {}, false},
      {"editor is not read-only", false, {L::EDITOR, false, true}, {L::DESIGNER}, {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isReadOnlyForUser(c.flag, c.ctx, c.levels, c.teamsRelated), c.expected) << c.name;
}

TEST(Wrappers, DisabledChildIsFadedBlockedAndExplained) {
  KitWindow kit;
  int clicks = 0;
  auto* button = new QPushButton("Configure");
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  auto* wrapper = new ConditionallyDisableWidget(true, "Turn on Deep Linking.", button, kit.window.get());
  wrapper->setGeometry(100, 100, 200, 40);  // away from the pointer at the origin
  kit.show();
  EXPECT_FALSE(wrapper->isShowingMessage());
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(wrapper, &enter);
  EXPECT_TRUE(wrapper->isShowingMessage());
  EXPECT_TRUE(wrapper->findChild<QLabel*>("disabledMessage")->isVisible());
  QTest::mouseClick(wrapper, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(clicks, 0);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(wrapper, &leave);
  EXPECT_FALSE(wrapper->isShowingMessage());

  auto* second = new QPushButton("Edit");
  auto* readOnly = new ReadOnlyWrapperWidget(second, true, kit.window.get());
  EXPECT_EQ(second->focusPolicy(), Qt::NoFocus);
  readOnly->setReadOnly(false);
  EXPECT_EQ(second->focusPolicy(), Qt::StrongFocus);
}

TEST(GradientBorder, SweepClosesWithTheFirstColourAndTurns) {
  const QConicalGradient g = animatedSweepGradient({0, 0}, {Qt::red, Qt::blue}, 0);
  ASSERT_EQ(g.stops().size(), 3);
  EXPECT_EQ(g.stops().first().second, QColor(Qt::red));
  EXPECT_EQ(g.stops().last().second, QColor(Qt::red));
  const QConicalGradient quarter = animatedSweepGradient({0, 0}, {Qt::red, Qt::blue}, 0.25);
  EXPECT_DOUBLE_EQ(std::fmod(g.angle() - quarter.angle() + 360, 360), 90);
}

TEST(Sections, ControllersGroupsAndFollowInitialValue) {
  ExpandController shared(true);
  int builds = 0;
  ExpandWidget a([&](ExpandWidget*, bool) { ++builds; }, &shared, false);
  ExpandWidget b(nullptr, &shared, false);
  EXPECT_TRUE(a.isExpanded());
  a.toggle();
  EXPECT_FALSE(b.isExpanded());
  EXPECT_EQ(builds, 1);

  ExpandController c1(false), c2(true);
  int notified = 0;
  QObject::connect(&c1, &ExpandController::changed, [&] { ++notified; });
  QObject::connect(&c2, &ExpandController::changed, [&] { ++notified; });
  ExpandGroupController({&c1, &c2}).expandAll();
  EXPECT_EQ(notified, 1);

  ExpandWidget own(nullptr, nullptr, false);
  own.toggle();
  own.reconfigure(false, false, nullptr);
  EXPECT_TRUE(own.isExpanded());  // the user's state stays
  own.reconfigure(true, true, nullptr);
  own.reconfigure(false, true, nullptr);
  EXPECT_FALSE(own.isExpanded());
}

QListWidget* longList(int rows) {
  auto* list = new QListWidget;
  for (int i = 0; i < rows; ++i) list->addItem(QString("Row %1").arg(i));
  return list;
}

TEST(ScrollViews, EdgeFadesFollowTheExtent) {
  KitWindow kit(300, 300);
  auto* view = new VantrelGradientScrollView(longList(100), false, std::nullopt, kit.window.get());
  view->resize(300, 300);
  auto* shortView = new VantrelGradientScrollView(longList(2), false, std::nullopt, kit.window.get());
  shortView->resize(300, 300);
  kit.show();
  EXPECT_TRUE(view->showsEndFade());
  EXPECT_FALSE(view->showsStartFade());
  view->content()->verticalScrollBar()->setValue(view->content()->verticalScrollBar()->maximum());
  EXPECT_TRUE(view->showsStartFade());
  EXPECT_FALSE(view->showsEndFade());
  EXPECT_FALSE(shortView->showsEndFade());
}

TEST(ScrollViews, DragAboveScrollsUpThreePixelsAFrameUntilTheTop) {
  KitWindow kit(300, 600);
  auto* list = longList(200);
  list->setParent(kit.window.get());
  list->setGeometry(0, 200, 300, 200);
  auto* dragging = new DraggingScrollView(list);
  kit.show();
  QScrollBar* bar = list->verticalScrollBar();
  bar->setValue(10);
  const QPoint top = list->mapToGlobal(QPoint(0, 0));
  dragging->pointerMoved(QPointF(top.x() + 10, top.y() + 100));  // inside: nothing
  EXPECT_FALSE(dragging->isAutoScrolling());
  dragging->pointerMoved(QPointF(top.x() + 10, top.y() - 20));
  EXPECT_TRUE(dragging->isAutoScrolling());
  kit.scheduler.advance(16);
  EXPECT_EQ(bar->value(), 7);
  kit.scheduler.advance(16 * 10);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_FALSE(dragging->isTicking());
  dragging->pointerReleased();
  EXPECT_FALSE(dragging->isAutoScrolling());
}

}  // namespace
}  // namespace vt
