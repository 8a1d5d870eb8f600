#include "test_support.h"

#include <QDir>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Text layout needs the font database of a GUI application.
class GuiEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vt_render_test";
    static char* argv[] = {name, nullptr};
    app_ = new QGuiApplication(argc, argv);
  }

private:
  QGuiApplication* app_ = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

QString outputDir() {
  QString dir = qEnvironmentVariable("VT_TEST_OUTPUT_DIR", QDir::tempPath());
  QDir().mkpath(dir);
  return dir;
}

}  // namespace vt::test

// Fontconfig keeps its caches until exit; leak checks under the sanitizers ignore them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
