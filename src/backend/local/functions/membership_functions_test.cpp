#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "backend/local/local_backend.h"
#include "backend/local/test_support.h"
#include "backend/query.h"

namespace vt {
namespace {

using nlohmann::json;
using testing::BackendFixture;

json call(LocalClient& client, const std::string& name, const json& data) {
  json answer;
  client.functions().call(name, data, BackendFunctions::kDefaultTimeoutMs, [&](const json& a) { answer = a; });
  return answer;
}

json pending(const std::string& email, const std::string& project) {
  return {{"addPendingMember", {{"email", email}, {"project", {{"path", project}}}}}};
}

struct MembershipFixture : ::testing::Test {
  BackendFixture f;
  std::unique_ptr<LocalClient> ada = f.signedInClient("ada@example.com");
  std::unique_ptr<LocalClient> bob = f.signedInClient("bob@example.com");
  std::string adaUid = ada->auth().currentUser()->uid;
  std::string bobUid = bob->auth().currentUser()->uid;

  void SetUp() override {
    ASSERT_TRUE(f.backend->documents().setNow("projects/p1", {{"user", Reference{"users/" + adaUid}}}, false).ok());
  }
  ValueMap project() { return f.backend->documents().getNow("projects/p1")->fields; }
};

TEST_F(MembershipFixture, UidsAreAnsweredOnlyForPeopleTheCallerWorksWith) {
  const json none = functionSuccess(json{{"uidsByEmail", json::object()}});
  EXPECT_EQ(call(*ada, "getUids", {{"emails", "bob@example.com"}}), none);  // a stranger's address is not told
  EXPECT_EQ(call(*ada, "getUids", {{"emails", "nobody@example.com"}}), none);
  ASSERT_TRUE(f.backend->documents()
                  .updateNow("projects/p1", {{"other_members", ValueMap{{bobUid, ValueMap{{"access_level", "EDITOR"}}}}}})
                  .ok());
  EXPECT_EQ(call(*ada, "getUids", {{"emails", json::array({"bob@example.com", "nobody@example.com"})}}),
            functionSuccess(json{{"uidsByEmail", {{"bob@example.com", bobUid}}}}));
  auto carol = f.signedInClient("carol@example.com");
  ASSERT_TRUE(f.backend->documents()
                  .setNow("teams/t1", {{"user", Reference{"users/" + carol->auth().currentUser()->uid}},
                                       {"members", ValueMap{{bobUid, ValueMap{}}}}}, false)
                  .ok());
  EXPECT_EQ(call(*carol, "getUids", {{"emails", "bob@example.com"}}),
            functionSuccess(json{{"uidsByEmail", {{"bob@example.com", bobUid}}}}));
  LocalClient anonymous(*f.backend);
  EXPECT_EQ(call(anonymous, "getUids", {{"emails", "bob@example.com"}})["success"], false);
}

TEST_F(MembershipFixture, PendingInvitationIsFoundByItsTokenWhichIsNeverStoredInTheClear) {
  ASSERT_EQ(call(*ada, "updateProjectMembership", pending(" Eve@Example.com", "projects/p1")), functionSuccess(true));
  EXPECT_EQ(project().at("invited_users"), Value(ValueArray{Value("eve@example.com")}));

  // The token reaches only the invitation message.
  QDir outbox(QString::fromStdString(f.backend->dataDir() + "/outbox"));
  const auto files = outbox.entryList({"*-invitation.txt"}, QDir::Files);
  ASSERT_EQ(files.size(), 1);
  QFile mail(outbox.filePath(files.front()));
  ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(mail.readAll());
  const auto at = text.indexOf("token=");
  ASSERT_GE(at, 0);
  const std::string token = text.mid(at + 6).section(' ', 0, 0).toStdString();
  EXPECT_EQ(call(*bob, "getInviteEmailAddress", {{"token", token}}), functionSuccess("eve@example.com"));
  auto stored = f.backend->documents().queryNow(Query{.collection = "invitations"});
  ASSERT_TRUE(stored.ok());
  ASSERT_EQ(stored->documents.size(), 1u);
  EXPECT_NE(stored->documents.front().path.find(tokenDigest(token)), std::string::npos);
  for (const auto& [key, value] : stored->documents.front().fields) EXPECT_NE(value, Value(token)) << key;

  // Asking again for the same address makes no second invitation.
  ASSERT_EQ(call(*ada, "updateProjectMembership", pending("eve@example.com", "projects/p1")), functionSuccess(true));
  EXPECT_EQ(outbox.entryList({"*-invitation.txt"}, QDir::Files).size(), 1);
}

TEST_F(MembershipFixture, OnlyUsersWhoMayEditTheProjectChangeItsMembers) {
  EXPECT_EQ(call(*bob, "updateProjectMembership", pending("eve@example.com", "projects/p1"))["reason"],
            "You do not have permission to change the members of this project.");
  const json addBob{{"addMember",
                     {{"email", "bob@example.com"}, {"member", {{"path", "users/" + bobUid}}}, {"project", {{"path", "projects/p1"}}}}}};
  ASSERT_EQ(call(*ada, "updateProjectMembership", addBob), functionSuccess(true));
  EXPECT_TRUE(project().at("other_members").asMap().count(bobUid));
  const json addNobody{{"addMember", {{"email", "x@example.com"}, {"member", {{"path", "users/nobody"}}}, {"project", {{"path", "projects/p1"}}}}}};
  EXPECT_EQ(call(*ada, "updateProjectMembership", addNobody)["success"], false);
  EXPECT_EQ(call(*ada, "updateProjectMembership", json{{"addMember", addBob["addMember"]}, {"addPendingMember", json::object()}})["success"],
            false);
}

}  // namespace
}  // namespace vt
