#include "code_generation/update_project/number_text.h"

#include <gtest/gtest.h>

namespace vt::update_project {
namespace {

TEST(NumberTextTest, DartDoubleTexts) {
  const std::pair<double, const char*> cases[] = {
      {2.0, "2.0"}, {2.5, "2.5"}, {0.1, "0.1"}, {1e21, "1e+21"}, {-3.0, "-3.0"}, {1e20, "100000000000000000000.0"},
      {1e-7, "1e-7"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(doubleToDartText(value), text) << value;
}

}  // namespace
}  // namespace vt::update_project
