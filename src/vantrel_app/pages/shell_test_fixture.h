#pragma once

// A shell over an in-process local backend in a temporary folder, with helpers to drive its pages.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/widgets/snack_bar.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/vt_button.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/app_shell.h"
#include "vantrel_app/pages/create_account_page.h"
#include "vantrel_app/pages/sign_in_page.h"
#include "vantrel_app/vantrel_app.h"

namespace vt {

// Types into a field as a user would (select all, then the keys).
inline void type(VantrelTextField* field, const QString& text) {
  field->lineEdit()->selectAll();
  QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
  QTest::keyClicks(field->lineEdit(), text);
}

class SignInFlowTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  ManualClock clock{QDateTime::currentMSecsSinceEpoch() * 1000};
  ManualScheduler scheduler{&clock};
  std::unique_ptr<AppShell> shell;
  std::vector<std::string> events;

  void SetUp() override { open(); }

  // Quits the editor and starts it again over the same data folder.
  void restart() {
    shell.reset();
    open();
  }

  void open() {
    AppShell::Options o;
    o.dataFolder = dir.path();
    o.clock = &clock;
    o.scheduler = &scheduler;
    o.passwordStrength = PasswordHashStrength::Minimal;
    auto created = AppShell::create(o);
    ASSERT_TRUE(created) << created.error().message;
    shell = std::move(created).value();
    shell->analytics().addObserver([this](const std::string& n, const nlohmann::json&) { events.push_back(n); });
    shell->window().resize(1280, 820);
    shell->window().show();
    shell->start();
    settle();
  }

  void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // Lets the signed-out state through the user stream's debounce.
  void passDebounce() {
    scheduler.advance(UserSession::kSignedOutDebounceMs);
    settle();
  }
  template <typename T>
  T* page() {
    return qobject_cast<T*>(shell->window().currentPage());
  }
  QString snackText() {
    SnackBar* bar = currentSnackBar(&shell->window());
    return bar ? bar->message() : QString();
  }
  static QString outputDir() {
    QString outDir = qEnvironmentVariable("VT_TEST_OUTPUT_DIR");
    if (outDir.isEmpty()) outDir = VT_APP_DEFAULT_TEST_OUTPUT;
    QDir().mkpath(outDir);
    return outDir;
  }
  void saveScreenshot(const QString& name) {
    settle();
    EXPECT_TRUE(shell->window().grab().save(QDir(outputDir()).filePath(name)));
  }
  bool logged(const std::string& name) const { return std::find(events.begin(), events.end(), name) != events.end(); }

  void signUp(const QString& name, const QString& email, const QString& password) {
    shell->window().navigate("/create-account?");
    settle();
    auto* create = page<CreateAccountPage>();
    ASSERT_TRUE(create);
    type(create->nameField(), name);
    type(create->emailField(), email);
    type(create->passwordField(), password);
    type(create->confirmField(), password);
    create->createButton()->click();
    settle();
    scheduler.advance(1000);
    settle();
  }
  void signIn(const QString& email, const QString& password) {
    auto* signIn = page<SignInPage>();
    ASSERT_TRUE(signIn);
    type(signIn->emailField(), email);
    type(signIn->passwordField(), password);
    signIn->loginButton()->click();
    settle();
  }
  void signOut() {
    auto* logOut = shell->window().findChild<VtButtonWidget*>("log-out");
    ASSERT_TRUE(logOut);
    logOut->click();
    settle();
  }
};

}  // namespace vt
