#include "backend/scheduler.h"

#include <gtest/gtest.h>

#include "backend/clock.h"

namespace vt {
namespace {

TEST(ManualScheduler, RunsDueTasksInTimeOrderAndMovesTheClock) {
  ManualClock clock(0);
  ManualScheduler scheduler(&clock);
  std::vector<std::string> ran;
  scheduler.schedule(30, [&] { ran.push_back("b@" + std::to_string(clock.nowMillis())); });
  scheduler.schedule(10, [&] {
    ran.push_back("a@" + std::to_string(clock.nowMillis()));
    scheduler.schedule(5, [&] { ran.push_back("nested@" + std::to_string(clock.nowMillis())); });
  });
  const auto cancelled = scheduler.schedule(20, [&] { ran.push_back("cancelled"); });
  scheduler.cancel(cancelled);
  scheduler.advance(25);
  EXPECT_EQ(ran, (std::vector<std::string>{"a@10", "nested@15"}));
  EXPECT_EQ(clock.nowMillis(), 25);
  scheduler.advance(5);
  EXPECT_EQ(ran.back(), "b@30");
  EXPECT_EQ(scheduler.pendingCount(), 0u);
}

}  // namespace
}  // namespace vt
