// Sign-up, sign-in, sign-out and a wrong password through the real pages, against an
// in-process local backend in a temporary folder.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/vt_button.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/app_shell.h"
#include "vantrel_app/community_login.h"
#include "vantrel_app/pages/account_page.h"
#include "vantrel_app/pages/auth_action_page.h"
#include "vantrel_app/pages/create_account_page.h"
#include "vantrel_app/pages/forgot_password_page.h"
#include "vantrel_app/pages/invite_sign_up_page.h"
#include "vantrel_app/pages/shell_pages.h"
#include "vantrel_app/pages/shell_test_fixture.h"
#include "vantrel_app/pages/sign_in_page.h"
#include "vantrel_app/pages/promo_dialog_and_badge.h"
#include "ui/widgets/dialogs.h"
#include "vantrel_app/pages/validators.h"
#include "vantrel_app/test_support.h"
#include "vantrel_app/vantrel_app.h"

namespace vt {
namespace {


TEST_F(SignInFlowTest, SignUpSignOutWrongPasswordAndSignInAgain) {
  // With no kept session the root offers the sign-in page at once.
  ASSERT_TRUE(page<SignInPage>());
  shell->window().navigate("/create-account?");
  saveScreenshot("create_account_page.png");

  // A new user creates an account and lands on the dashboard.
  signUp("Ada", "  ada@example.com ", "correct horse");
  ASSERT_TRUE(page<DashboardPageHolder>());
  EXPECT_EQ(shell->window().currentPath(), "/dashboard");
  EXPECT_EQ(shell->window().windowTitle(), "Projects - Vantrel");
  EXPECT_TRUE(logged("create_account_success"));
  EXPECT_EQ(shell->context().userInfo.currentUserEmail(), "ada@example.com");

  signOut();
  auto* afterSignOut = page<SignInPage>();
  ASSERT_TRUE(afterSignOut);
  EXPECT_FALSE(shell->context().userInfo.isSignedIn());
  EXPECT_TRUE(logged("signed_out"));
  // The service's signed-out state arrives later and leaves the page (and its input) in place.
  type(afterSignOut->emailField(), "ada@");
  passDebounce();
  EXPECT_EQ(page<SignInPage>(), afterSignOut);

  signIn("ada@example.com", "wrong password");
  EXPECT_TRUE(page<SignInPage>());
  EXPECT_EQ(snackText(), "Incorrect email or password. Please double check and try again.");
  EXPECT_TRUE(logged("sign_in_fail"));

  signIn("ada@example.com", "correct horse");
  ASSERT_TRUE(page<DashboardPageHolder>());
  EXPECT_TRUE(logged("sign_in_success"));
  EXPECT_TRUE(shell->context().userInfo.isSignedIn());

  // The record arrives with the name given at sign-up; the account page shows it.
  shell->window().navigate("/account");
  settle();
  auto* account = shell->window().findChild<AccountPage*>();
  ASSERT_TRUE(account);
  EXPECT_EQ(account->nameField()->text(), "Ada");
  saveScreenshot("account_page.png");
}

TEST_F(SignInFlowTest, NextStartStaysSignedInUntilSignOut) {
  signUp("Cy", "cy@example.com", "password123");
  ASSERT_TRUE(page<DashboardPageHolder>());
  const QString kept = QDir(dir.path()).filePath("session");
  EXPECT_EQ(QFile::permissions(kept) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);

  restart();
  ASSERT_TRUE(page<DashboardPageHolder>());  // no sign-in page, no wait
  EXPECT_EQ(shell->context().userInfo.currentUserEmail(), "cy@example.com");
  EXPECT_FALSE(logged("navigate-redirect-to-signin"));

  signOut();
  EXPECT_FALSE(QFile::exists(kept));
  restart();
  EXPECT_TRUE(page<SignInPage>());
  EXPECT_FALSE(shell->context().userInfo.isSignedIn());
}

TEST_F(SignInFlowTest, CommunitySignInSaysItIsNotAvailableOffline) {
  signUp("Di", "di@example.com", "password123");
  std::vector<QString> opened;
  shell->context().openUrl = [&](const QString& url) { opened.push_back(url); };
  loginToCommunity(shell->context(), &shell->window());
  settle();
  EXPECT_TRUE(logged("tap-community-link"));
  EXPECT_TRUE(logged("community-link-error"));
  EXPECT_FALSE(logged("community-link-launched"));
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(snackText(), "Logging into community.vantrel.local needs an outside service and is not available offline.");
}

TEST_F(SignInFlowTest, ProtectedRouteShowsSignInThenThePage) {
  passDebounce();
  signUp("Bo", "bo@example.com", "password123");
  signOut();
  passDebounce();
  shell->window().navigate("/account");
  settle();
  ASSERT_TRUE(page<SignInPage>());
  EXPECT_TRUE(logged("navigate-redirect-to-signin"));
  signIn("bo@example.com", "password123");
  EXPECT_TRUE(logged("navigate-redirect-post-signin"));
  EXPECT_TRUE(shell->window().findChild<AccountPage*>());
  EXPECT_EQ(shell->window().currentPath(), "/account");

  // Pages that need a large window get the small-window block below 1000 logical pixels.
  EXPECT_FALSE(shell->window().smallScreenBlockShown());
  shell->window().resize(999, 820);
  settle();
  EXPECT_TRUE(shell->window().smallScreenBlockShown());
  shell->window().navigate("/create-account?");  // this one does not
  settle();
  EXPECT_FALSE(shell->window().smallScreenBlockShown());
  shell->window().resize(1000, 820);
  shell->window().navigate("/dashboard");
  settle();
  EXPECT_FALSE(shell->window().smallScreenBlockShown());
}

TEST_F(SignInFlowTest, FormsShowTheirValidationMessages) {
  passDebounce();
  auto* signIn = page<SignInPage>();
  ASSERT_TRUE(signIn);
  signIn->loginButton()->click();
  EXPECT_EQ(signIn->emailField()->errorText(), QString("Please enter your email address"));
  EXPECT_EQ(signIn->passwordField()->errorText(), QString("Please enter your password"));
  EXPECT_FALSE(logged("sign_in_attempt"));
  type(signIn->emailField(), "not-an-address");
  EXPECT_EQ(signIn->emailField()->errorText(), QString("Please enter a correct email address"));

  shell->window().navigate("/create-account?");
  settle();
  auto* create = page<CreateAccountPage>();
  ASSERT_TRUE(create);
  type(create->emailField(), "x@example.com");
  type(create->passwordField(), "1234567");
  EXPECT_FALSE(create->passwordField()->errorText());  // nothing validates before the first press
  type(create->confirmField(), "1234568");
  create->createButton()->click();
  EXPECT_EQ(create->passwordField()->errorText(), QString("Password has to be minimum 8 characters long."));
  EXPECT_EQ(create->confirmField()->errorText(), QString("Passwords don't match"));
  type(create->passwordField(), "12345678");
  EXPECT_FALSE(create->passwordField()->errorText());
  EXPECT_FALSE(logged("create_account_attempt"));
}

TEST_F(SignInFlowTest, InvitationLinkSignsTheInvitedAddressUp) {
  std::string eventTexts;
  shell->analytics().addObserver([&](const std::string&, const nlohmann::json& p) { eventTexts += p.dump(); });
  passDebounce();
  ASSERT_TRUE(shell->backend().documents().setNow("invitations/" + tokenDigest("tok-1"),
                                                  {{"email", "invited@example.com"}}, false));
  shell->window().navigate("/invited?token=bad");
  settle();
  auto* invalid = page<InviteSignUpPage>();
  ASSERT_TRUE(invalid);
  EXPECT_FALSE(invalid->isFetchingEmail());
  EXPECT_FALSE(invalid->email());

  shell->window().navigate("/invited?token=tok-1");
  settle();
  auto* invite = page<InviteSignUpPage>();
  ASSERT_TRUE(invite);
  ASSERT_EQ(invite->email(), QString("invited@example.com"));
  type(invite->passwordField(), "short");
  invite->signup();
  settle();
  EXPECT_FALSE(invite->errorMessage().isEmpty());  // the service's own refusal, shown under the button
  type(invite->passwordField(), "long enough password");
  invite->signup();
  settle();
  EXPECT_TRUE(page<DashboardPageHolder>());
  EXPECT_EQ(shell->context().userInfo.currentUserEmail(), "invited@example.com");
  EXPECT_TRUE(logged("invite-sign-up-success"));
  // The token is a secret: no event carries it.
  EXPECT_EQ(eventTexts.find("tok-1"), std::string::npos) << eventTexts;
}

TEST_F(SignInFlowTest, PromoDialogSaysWhenNoCodeCanBeMade) {
  passDebounce();
  DialogOverlay* overlay = VtdcEasterEggDialog::show(&shell->window(), shell->context());
  settle();
  auto* dialog = shell->window().findChild<VtdcEasterEggDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->isLoading());
  EXPECT_EQ(dialog->value(), "Error generating promo code");
  EXPECT_TRUE(dialog->codeButton()->isEnabled());
  scheduler.advance(6000);
  overlay->close(false);
  settle();
  TeamProjectInfoBadge badge;
  EXPECT_EQ(badge.toolTip(), "Team Design System Component");
  EXPECT_EQ(badge.grab().size(), QSize(24, 24));
}

TEST_F(SignInFlowTest, ForgottenPasswordIsResetThroughTheOutboxCode) {
  passDebounce();
  signUp("Cy", "cy@example.com", "first password");
  signOut();
  auto* signInPage = page<SignInPage>();
  ASSERT_TRUE(signInPage);
  auto* forgot = signInPage->findChild<VtButtonWidget*>("forgot-password");
  ASSERT_TRUE(forgot);
  forgot->click();
  settle();
  auto* forgotPage = page<ForgotPasswordPage>();
  ASSERT_TRUE(forgotPage);
  type(forgotPage->emailField(), "cy@example.com");
  saveScreenshot("forgot_password_page.png");
  forgotPage->sendResetLink();
  settle();
  EXPECT_TRUE(page<SignInPage>());
  EXPECT_EQ(snackText(), "If an account with this email exists, a password reset email has been sent to your inbox.");

  // The message with the code lies in the backend's outbox.
  QDir outbox(QDir(dir.path()).filePath("backend/outbox"));
  const QStringList messages = outbox.entryList({"*password-reset*"}, QDir::Files);
  ASSERT_EQ(messages.size(), 1);
  QFile message(outbox.filePath(messages.front()));
  ASSERT_TRUE(message.open(QIODevice::ReadOnly));
  const QString body = QString::fromUtf8(message.readAll());
  const QString marker = "Your password reset code: ";
  const int at = body.indexOf(marker);
  ASSERT_GE(at, 0);
  const QString code = body.mid(at + marker.size()).section(QRegularExpression("\\s"), 0, 0);

  shell->window().navigate("/auth-action?mode=resetPassword&oobCode=" + QUrl::toPercentEncoding(code));
  settle();
  auto* action = page<AuthActionPage>();
  ASSERT_TRUE(action);
  type(action->passwordField(), "second password");
  action->resetPassword();
  settle();
  EXPECT_EQ(snackText(), "Successfully reset password! Redirecting to login page...");
  scheduler.advance(2000);
  settle();
  signIn("cy@example.com", "first password");
  EXPECT_EQ(snackText(), "Incorrect email or password. Please double check and try again.");
  signIn("cy@example.com", "second password");
  EXPECT_TRUE(page<DashboardPageHolder>());
  saveScreenshot("dashboard_placeholder.png");
}

TEST(ValidatorsTest, MessagesOfThePages) {
  struct Case {
    std::optional<QString> got;
    std::optional<QString> want;
  };
  const Case cases[] = {
      {signInEmailValidator(""), "Please enter your email address"},
      {signInEmailValidator(" ada@example.com "), std::nullopt},
      {signInEmailValidator("ada@@example.com"), "Please enter a correct email address"},
      {createAccountPasswordValidator(""), "Please enter a password"},
      {createAccountPasswordValidator("1234567"), "Password has to be minimum 8 characters long."},
      {createAccountPasswordValidator("12345678"), std::nullopt},
      {confirmPasswordValidator("abcdefgh", "abcdefgi"), "Passwords don't match"},
      {forgotPasswordEmailValidator(""), "Cannot be empty"},
      {forgotPasswordEmailValidator("a@localhost"), std::nullopt},
      {forgotPasswordEmailValidator("a@my_host.com"), "Invalid email address"},
      {accountNameValidator("A"), "Name is too short."},
      {accountNameValidator("Al"), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.want.value_or("(valid)").toStdString();
  EXPECT_FALSE(isEnterprisePasswordStrongEnough("abcdefgh1"));
  EXPECT_TRUE(isEnterprisePasswordStrongEnough("Abcdefg1"));
}

TEST_F(SignInFlowTest, SignInPageScreenshotsInBothThemes) {
  passDebounce();
  ASSERT_TRUE(page<SignInPage>());
  const QString outDir = outputDir();
  auto& theme = VantrelTheme::current();
  const bool wasLight = theme.isLightMode();
  for (bool light : {true, false}) {
    theme.initIsLightMode(light);
    theme.applyToApplication();
    shell->window().navigate("/");
    settle();
    auto* signIn = page<SignInPage>();
    ASSERT_TRUE(signIn);
    type(signIn->emailField(), "ada@example.com");
    const QImage image = shell->window().grab().toImage();
    EXPECT_EQ(image.size(), QSize(1280, 820));
    const QString file = QDir(outDir).filePath(light ? "sign_in_page_light.png" : "sign_in_page_dark.png");
    EXPECT_TRUE(image.save(file)) << file.toStdString();
  }
  theme.initIsLightMode(wasLight);
  theme.applyToApplication();
}

}  // namespace
}  // namespace vt
