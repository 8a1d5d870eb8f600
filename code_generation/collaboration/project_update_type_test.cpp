#include "code_generation/collaboration/project_update_type.h"

#include <gtest/gtest.h>

namespace {

using T = vt::ProjectUpdateType;

TEST(ProjectUpdateType, WireNumbersRoundTripAndNamesRead) {
  for (T t : vt::allProjectUpdateTypes()) {
    auto back = vt::toFrontend(vt::toProto(t));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), t);
  }
  EXPECT_EQ(vt::toFrontend(24).value(), T::appConstants);
  EXPECT_EQ(static_cast<int>(T::appConstants), 16);
  EXPECT_EQ(vt::toFrontend(21).value(), T::setEntireProject);
  EXPECT_LT(static_cast<int>(T::setEntireProject), static_cast<int>(T::setState));
  EXPECT_FALSE(vt::toFrontend(0).ok());
  EXPECT_FALSE(vt::toFrontend(27).ok());
  EXPECT_EQ(vt::projectUpdateTypeText(T::nodeProperties), "ProjectUpdateType.nodeProperties");
}

TEST(ProjectUpdateType, KindSets) {
  EXPECT_FALSE(vt::requiresWidgetClass(T::createWidgetClass));
  EXPECT_TRUE(vt::requiresWidgetClass(T::entireWidgetClass));
  EXPECT_FALSE(vt::requiresWidgetClass(std::nullopt));
  EXPECT_FALSE(vt::isNodeUpdate(T::setState));
  EXPECT_TRUE(vt::isNodeUpdate(T::entireNode));
}

TEST(ProjectUpdateType, FinalTypes) {
  struct Case {
    std::vector<T> declared, expected;
  };
  const Case cases[] = {
      {{T::setEntireProject, T::entireProject}, {T::setEntireProject}},
      {{T::theme, T::setEntireProject, T::theme}, {T::setEntireProject}},
      {{T::entireProject, T::theme}, {T::entireProject}},
      {{T::theme, T::translations, T::theme}, {T::theme, T::translations}},
      {{T::nodeProperties, T::nodeActions, T::nodeProperties}, {T::nodeProperties, T::nodeActions}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(vt::finalProjectUpdateTypes(c.declared), c.expected);
}

}  // namespace
