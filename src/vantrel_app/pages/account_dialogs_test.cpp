// The delete-account and change-e-mail dialogs of the account page, against the local backend.
#include "vantrel_app/pages/account_dialogs.h"

#include "backend/local/local_backend.h"
#include "ui/widgets/dialogs.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/pages/account_page.h"
#include "vantrel_app/pages/shell_test_fixture.h"

namespace vt {
namespace {

class AccountDialogsTest : public SignInFlowTest {
 protected:
  std::string adaUid;

  void SetUp() override {
    SignInFlowTest::SetUp();
    ASSERT_TRUE(shell->backend().auth().signUp("bob@example.com", "bob-password", "Bob").ok());
    signUp("Ada", "ada@example.com", "ada-password");
    adaUid = shell->context().userInfo.currentUserUid();
    ASSERT_FALSE(adaUid.empty());
    shell->window().navigate("/account");
    settle();
    ASSERT_TRUE(account());
  }
  AccountPage* account() { return shell->window().findChild<AccountPage*>(); }
  template <typename T>
  T* find(const QString& name) {
    return shell->window().findChild<T*>(name);
  }
  // The topmost open dialog's button or field.
  template <typename T>
  T* inTopDialog(const QString& name) {
    const auto overlays = shell->window().findChildren<DialogOverlay*>();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
      if ((*it)->isClosed() || !(*it)->isVisible()) continue;
      if (auto* w = (*it)->findChild<T*>(name)) return w;
    }
    return nullptr;
  }
  bool adaExists() { return shell->backend().auth().user(adaUid).ok(); }
};

TEST_F(AccountDialogsTest, DeletingNeedsThePasswordAndTheTypedConfirmation) {
  account()->deleteAccount();
  settle();
  auto* dialog = inTopDialog<DeleteUserDialog>("DeleteUserDialog");
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(logged("tapped-delete-account"));
  EXPECT_FALSE(dialog->deleteButton()->isEnabled());
  type(dialog->passwordField(), "x");
  EXPECT_TRUE(dialog->deleteButton()->isEnabled());
  type(dialog->passwordField(), "");
  EXPECT_FALSE(dialog->deleteButton()->isEnabled());
  saveScreenshot("delete_account_dialog.png");

  // Another account's password is refused; the session stays and the dialog stays open.
  type(dialog->passwordField(), "bob-password");
  dialog->deleteButton()->click();
  settle();
  EXPECT_EQ(snackText(), "The e-mail address or the password is wrong.");
  ASSERT_TRUE(inTopDialog<DeleteUserDialog>("DeleteUserDialog"));
  EXPECT_EQ(shell->context().userInfo.currentUserUid(), adaUid);
  EXPECT_EQ(shell->backend().auth().verifyCredentials(adaUid, "ada@example.com", "ada-password").ok(), true);

  // The right password leads to the typed confirmation; "No" deletes nothing.
  type(dialog->passwordField(), "ada-password");
  dialog->deleteButton()->click();
  settle();
  EXPECT_FALSE(inTopDialog<DeleteUserDialog>("DeleteUserDialog"));
  auto* typed = inTopDialog<VantrelTextField>("confirmationTextField");
  ASSERT_TRUE(typed);
  saveScreenshot("delete_account_confirmation.png");
  inTopDialog<VtButtonWidget>("cancelButton")->click();
  settle();
  EXPECT_TRUE(adaExists());

  account()->deleteAccount();
  settle();
  dialog = inTopDialog<DeleteUserDialog>("DeleteUserDialog");
  ASSERT_TRUE(dialog);
  type(dialog->passwordField(), "ada-password");
  dialog->deleteButton()->click();
  settle();
  typed = inTopDialog<VantrelTextField>("confirmationTextField");
  ASSERT_TRUE(typed);
  type(typed, "delet");
  inTopDialog<VtButtonWidget>("confirmButton")->click();
  settle();
  EXPECT_TRUE(adaExists());
  type(typed, "delete");
  inTopDialog<VtButtonWidget>("confirmButton")->click();
  settle();
  EXPECT_TRUE(logged("deleting-user-account"));
  EXPECT_FALSE(adaExists());
  EXPECT_FALSE(shell->backend().documents().getNow("users/" + adaUid)->exists);
  EXPECT_FALSE(shell->context().userInfo.isSignedIn());
  EXPECT_TRUE(shell->backend().auth().signIn("bob@example.com", "bob-password").ok());
  passDebounce();
  EXPECT_TRUE(page<SignInPage>());
}

TEST_F(AccountDialogsTest, ProviderConfirmationWithAnotherAddressLeavesWithoutDeleting) {
  std::string answer = "bob@example.com";
  auto* overlay = DeleteUserDialog::show(
      &shell->window(), shell->context(), [](bool) {}, {"google.com", "github.com"},
      [&](const std::string&, std::function<void(std::optional<std::string>)> done) { done(answer); });
  settle();
  auto* dialog = overlay->findChild<DeleteUserDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->passwordField());
  EXPECT_TRUE(overlay->findChild<VtButtonWidget*>("confirm-github"));
  EXPECT_FALSE(dialog->deleteButton()->isEnabled());
  saveScreenshot("delete_account_providers.png");
  dialog->confirmWithProvider("google.com");
  settle();
  EXPECT_TRUE(logged("confirmed-google-different-user"));
  EXPECT_FALSE(dialog->identityConfirmed());
  EXPECT_TRUE(adaExists());

  answer = "ada@example.com";
  dialog->confirmWithProvider("github.com");
  EXPECT_TRUE(dialog->identityConfirmed());
  EXPECT_TRUE(dialog->deleteButton()->isEnabled());
}

TEST_F(AccountDialogsTest, ChangingTheAddressValidatesChecksThePasswordAndSignsOut) {
  find<VtButtonWidget>("account-update-email")->click();
  settle();
  auto* dialog = inTopDialog<UpdateUserEmailDialog>("UpdateUserEmailDialog");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->currentEmailField()->text(), "ada@example.com");

  // Nothing is validated before the first press.
  type(dialog->newEmailField(), "x");
  EXPECT_FALSE(dialog->newEmailField()->errorText());
  struct Case {
    QString newEmail, password, emailError, passwordError;
  };
  for (const Case& c : std::vector<Case>{
           {"", "", "Please enter your email address", "Please enter your password"},
           {"ada@", "pw", "Please enter a correct email address", ""},
           {"  ada@example.com ", "pw", "Please enter a different email address", ""},
       }) {
    type(dialog->newEmailField(), c.newEmail);
    type(dialog->passwordField(), c.password);
    dialog->confirmButton()->click();
    settle();
    EXPECT_EQ(dialog->newEmailField()->errorText().value_or(""), c.emailError) << c.newEmail.toStdString();
    EXPECT_EQ(dialog->passwordField()->errorText().value_or(""), c.passwordError) << c.newEmail.toStdString();
  }
  saveScreenshot("update_email_dialog_errors.png");
  EXPECT_FALSE(logged("user_change_email_verification_fail"));

  type(dialog->newEmailField(), "ada.new@example.com");
  type(dialog->passwordField(), "wrong-password");
  dialog->confirmButton()->click();
  settle();
  EXPECT_EQ(snackText(), "Error: The e-mail address or the password is wrong.");
  EXPECT_TRUE(logged("user_change_email_verification_fail"));
  EXPECT_EQ(shell->backend().auth().user(adaUid)->email, "ada@example.com");

  type(dialog->passwordField(), "ada-password");
  dialog->confirmButton()->click();
  settle();
  EXPECT_EQ(shell->backend().auth().user(adaUid)->email, "ada.new@example.com");
  EXPECT_EQ(shell->backend().documents().getNow("users/" + adaUid)->fields.at("email"), Value("ada.new@example.com"));
  EXPECT_TRUE(logged("change_email_and_sign_out"));
  EXPECT_FALSE(shell->context().userInfo.isSignedIn());
  EXPECT_TRUE(shell->backend().auth().signIn("ada.new@example.com", "ada-password").ok());
}

}  // namespace
}  // namespace vt
