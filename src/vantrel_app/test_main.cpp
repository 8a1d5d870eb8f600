// Widget tests need a QApplication; GoogleTest's own main is replaced by this one.
#include <QApplication>
#include <gtest/gtest.h>

#include "ui/theme/vantrel_theme.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QApplication::setOrganizationName("VantrelTest");
  ::testing::InitGoogleTest(&argc, argv);
  vt::VantrelTheme::current().applyToApplication();
  return RUN_ALL_TESTS();
}
