// The invite-collaborator dialog against the local backend's membership functions.
#include "vantrel_app/pages/invite_user_dialog.h"

#include "backend/local/local_backend.h"
#include "backend/query.h"
#include "ui/widgets/dialogs.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/pages/shell_test_fixture.h"

namespace vt {
namespace {

TEST(InviteVerification, NewerAccountsMustVerifyTheirAddress) {
  struct Case {
    std::optional<QDateTime> created;
    bool verified;
    bool needs;
  };
  const QTime noon(12, 0);
  for (const Case& c : std::vector<Case>{
           {QDateTime(QDate(2024, 1, 31), noon), false, false},
           {QDateTime(QDate(2024, 2, 2), noon), false, true},
           {QDateTime(QDate(2024, 2, 2), noon), true, false},
           {std::nullopt, false, true},
       }) {
    EXPECT_EQ(inviteNeedsEmailVerification(c.created, c.verified), c.needs)
        << (c.created ? c.created->toString().toStdString() : "unknown");
  }
}

class InviteUserDialogTest : public SignInFlowTest {
 protected:
  std::string adaUid, bobUid;

  void SetUp() override {
    SignInFlowTest::SetUp();
    auto bob = shell->backend().auth().signUp("bob@example.com", "bob-password", "Bob");
    ASSERT_TRUE(bob.ok());
    bobUid = bob->user.uid;
    signUp("Ada", "ada@example.com", "ada-password");
    adaUid = shell->context().userInfo.currentUserUid();
    ASSERT_TRUE(shell->backend().documents().setNow("projects/p1", {{"user", Reference{"users/" + adaUid}}}, false).ok());
    // Bob already works with Ada elsewhere, so that the backend tells her his account.
    ASSERT_TRUE(shell->backend()
                    .documents()
                    .setNow("projects/p0", {{"user", Reference{"users/" + adaUid}}, {"other_members", ValueMap{{bobUid, ValueMap{}}}}},
                            false)
                    .ok());
  }
  ValueMap project() { return shell->backend().documents().getNow("projects/p1")->fields; }
  InviteUserDialog* open() {
    auto* overlay =
        InviteUserDialog::show(&shell->window(), shell->context(), InviteProject::fromDocument("projects/p1", project()));
    settle();
    return overlay->findChild<InviteUserDialog*>();
  }
  bool dialogOpen() {
    for (auto* o : shell->window().findChildren<DialogOverlay*>())
      if (!o->isClosed() && o->findChild<InviteUserDialog*>()) return true;
    return false;
  }
  VtButtonWidget* topButton(const QString& name) {
    const auto overlays = shell->window().findChildren<DialogOverlay*>();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
      if (!(*it)->isClosed())
        if (auto* b = (*it)->findChild<VtButtonWidget*>(name)) return b;
    return nullptr;
  }
};

TEST_F(InviteUserDialogTest, KnownUsersJoinAtOnceAndTheOwnerIsAlreadyOnTheProject) {
  auto* dialog = open();
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->inviteButton()->isEnabled());
  type(dialog->emailField(), "not-an-address");
  EXPECT_TRUE(dialog->inviteButton()->isEnabled());
  dialog->inviteButton()->click();
  settle();
  EXPECT_EQ(dialog->emailField()->errorText().value_or(""), "Invalid email address");
  EXPECT_TRUE(logged("invite-user-to-project-bad-email"));
  saveScreenshot("invite_user_dialog_error.png");

  type(dialog->emailField(), "  BOB@Example.com ");
  dialog->inviteButton()->click();
  settle();
  EXPECT_FALSE(dialogOpen());
  ASSERT_TRUE(project().count("other_members"));
  EXPECT_TRUE(project().at("other_members").asMap().count(bobUid));

  dialog = open();
  type(dialog->emailField(), "ada@example.com");
  dialog->inviteButton()->click();
  settle();
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(snackText(), "User already on project");
}

TEST_F(InviteUserDialogTest, UnknownAddressesGetOnePendingInvitation) {
  auto* dialog = open();
  ASSERT_TRUE(dialog);
  type(dialog->emailField(), "eve@example.com");
  saveScreenshot("invite_user_dialog.png");
  dialog->inviteButton()->click();
  settle();
  EXPECT_TRUE(dialog->isLoading());
  saveScreenshot("invite_user_send_question.png");
  ASSERT_TRUE(topButton("confirmButton"));
  topButton("confirmButton")->click();
  settle();
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(project().at("invited_users"), Value(ValueArray{Value("eve@example.com")}));
  auto invitations = shell->backend().documents().queryNow(Query{.collection = "invitations"});
  ASSERT_TRUE(invitations.ok());
  EXPECT_EQ(invitations->documents.size(), 1u);

  // Already invited: no second request.
  dialog = open();
  type(dialog->emailField(), "eve@example.com");
  dialog->inviteButton()->click();
  settle();
  topButton("confirmButton")->click();
  settle();
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(shell->backend().documents().queryNow(Query{.collection = "invitations"})->documents.size(), 1u);
}

}  // namespace
}  // namespace vt
