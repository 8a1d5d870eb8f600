#include "vantrel_app/navigation_history.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(NavigationHistoryTest, SafeNavigationDropsTheTwoRoutesBelow) {
  NavigationHistory three;
  for (const char* r : {"/", "/create-account?", "/auth-action"}) three.push(r);
  three.safePushBase("/dashboard");
  EXPECT_EQ(three.routes(), (std::vector<std::string>{"/", "/dashboard"}));
  NavigationHistory two;
  two.push("/");
  two.push("/create-account?");
  two.safePushBase("/dashboard");
  EXPECT_EQ(two.routes(), (std::vector<std::string>{"/dashboard"}));
  EXPECT_TRUE(isSmallScreen(999));
  EXPECT_FALSE(isSmallScreen(1000));
}

}  // namespace
}  // namespace vt
