#include "backend/local/access_rules.h"

#include <gtest/gtest.h>

#include "backend/local/test_support.h"

namespace vt {
namespace {

using testing::await;
using testing::awaitStatus;
using testing::BackendFixture;

Reference userRef(const std::string& uid) { return Reference{"users/" + uid}; }

// Owner, an editor member, a read-only member, a team member and a stranger around one project.
struct ProjectFixture : BackendFixture {
  std::unique_ptr<LocalClient> owner = signedInClient("owner@example.com");
  std::unique_ptr<LocalClient> editor = signedInClient("editor@example.com");
  std::unique_ptr<LocalClient> reviewer = signedInClient("reviewer@example.com");
  std::unique_ptr<LocalClient> teammate = signedInClient("teammate@example.com");
  std::unique_ptr<LocalClient> stranger = signedInClient("stranger@example.com");

  static std::string uid(LocalClient& c) { return c.auth().currentUser()->uid; }

  ProjectFixture() {
    auto& docs = backend->documents();
    docs.setNow("teams/t1", {{"user", userRef("someone")}, {"members", ValueMap{{uid(*teammate), ValueMap{{"access_level", "EDITOR"}}}}}}, false);
    docs.setNow("projects/p1",
                {{"user", userRef(uid(*owner))},
                 {"name", "App"},
                 {"team_ref", Reference{"teams/t1"}},
                 {"other_members", ValueMap{{uid(*editor), ValueMap{{"access_level", "EDITOR"}}},
                                            {uid(*reviewer), ValueMap{{"access_level", "READ_ONLY"}}}}}},
                false);
    docs.setNow("project_update_records/r1", {{"project_id", "p1"}}, false);
    docs.setNow("project_comments/c1", {{"project", Reference{"projects/p1"}}, {"user", userRef(uid(*owner))}}, false);
  }
};

TEST(AccessRules, ProjectsFollowOwnershipAndMembership) {
  ProjectFixture f;
  struct Case {
    const char* name;
    LocalClient* client;
    bool read, writeName, writeRecord, comment;
  };
  for (const Case& c : std::vector<Case>{
           {"owner", f.owner.get(), true, true, true, true},
           {"editor member", f.editor.get(), true, true, true, true},
           {"read-only member", f.reviewer.get(), true, false, false, true},
           {"team member", f.teammate.get(), true, true, true, true},
           {"stranger", f.stranger.get(), false, false, false, false},
       }) {
    auto& docs = c.client->documents();
    EXPECT_EQ(await<DocumentSnapshot>([&](auto cb) { docs.get("projects/p1", cb); }).ok(), c.read) << c.name;
    EXPECT_EQ(awaitStatus([&](auto cb) { docs.update("projects/p1", {{"name", std::string(c.name)}}, cb); }).ok(), c.writeName) << c.name;
    EXPECT_EQ(await<DocumentSnapshot>([&](auto cb) { docs.get("project_update_records/r1", cb); }).ok(), c.read) << c.name;
    EXPECT_EQ(awaitStatus([&](auto cb) { docs.set("project_update_records/" + std::string(c.name == std::string("owner") ? "a" : "b") + "x", {{"project_id", "p1"}}, false, cb); }).ok(), c.writeRecord) << c.name;
    EXPECT_EQ(awaitStatus([&](auto cb) { docs.set("project_comments/" + ProjectFixture::uid(*c.client), {{"project", Reference{"projects/p1"}}, {"text", "hi"}}, false, cb); }).ok(), c.comment) << c.name;
  }
}

TEST(AccessRules, OnlyTheOwnerChangesMembersOrDeletes) {
  ProjectFixture f;
  auto& editorDocs = f.editor->documents();
  auto add = awaitStatus([&](auto cb) {
    editorDocs.update("projects/p1", {{"other_members." + ProjectFixture::uid(*f.stranger), ValueMap{{"access_level", "EDITOR"}}}}, cb);
  });
  ASSERT_FALSE(add.ok());
  EXPECT_EQ(add.error().code, ErrorCode::PermissionDenied);
  EXPECT_FALSE(awaitStatus([&](auto cb) { editorDocs.remove("projects/p1", cb); }).ok());
  EXPECT_TRUE(awaitStatus([&](auto cb) {
                f.owner->documents().update("projects/p1", {{"other_members." + ProjectFixture::uid(*f.stranger), ValueMap{{"access_level", "EDITOR"}}}}, cb);
              }).ok());
  EXPECT_TRUE(await<DocumentSnapshot>([&](auto cb) { f.stranger->documents().get("projects/p1", cb); }).ok());
  // Creating a project for someone else is refused.
  EXPECT_FALSE(awaitStatus([&](auto cb) {
                 f.stranger->documents().set("projects/p2", {{"user", userRef(ProjectFixture::uid(*f.owner))}}, false, cb);
               }).ok());
}

TEST(AccessRules, TeamDocumentsAreSharedWithTheTeam) {
  ProjectFixture f;
  f.backend->documents().setNow("vantrel_labels/l1", {{"user", userRef("someone")}, {"team_ref", Reference{"teams/t1"}}}, false);
  EXPECT_TRUE(await<DocumentSnapshot>([&](auto cb) { f.teammate->documents().get("vantrel_labels/l1", cb); }).ok());
  EXPECT_FALSE(await<DocumentSnapshot>([&](auto cb) { f.stranger->documents().get("vantrel_labels/l1", cb); }).ok());
  EXPECT_TRUE(await<DocumentSnapshot>([&](auto cb) { f.teammate->documents().get("teams/t1", cb); }).ok());
  EXPECT_FALSE(awaitStatus([&](auto cb) { f.teammate->documents().update("teams/t1", {{"name", "mine"}}, cb); }).ok());
}

TEST(AccessRules, UserDocumentsBelongToTheirUser) {
  ProjectFixture f;
  const std::string ownerDoc = "users/" + ProjectFixture::uid(*f.owner);
  auto own = await<DocumentSnapshot>([&](auto cb) { f.owner->documents().get(ownerDoc, cb); });
  ASSERT_TRUE(own.ok());
  EXPECT_EQ(own->fields.at("email"), Value("owner@example.com"));
  auto other = await<DocumentSnapshot>([&](auto cb) { f.stranger->documents().get(ownerDoc, cb); });
  ASSERT_FALSE(other.ok());
  EXPECT_EQ(other.error().code, ErrorCode::PermissionDenied);
  EXPECT_FALSE(awaitStatus([&](auto cb) { f.stranger->documents().update(ownerDoc, {{"display_name", "x"}}, cb); }).ok());
  EXPECT_TRUE(awaitStatus([&](auto cb) { f.owner->documents().update(ownerDoc, {{"display_name", "Me"}}, cb); }).ok());
  f.owner->auth().signOut();
  auto signedOut = await<DocumentSnapshot>([&](auto cb) { f.owner->documents().get(ownerDoc, cb); });
  ASSERT_FALSE(signedOut.ok());
  EXPECT_EQ(signedOut.error().code, ErrorCode::Unauthenticated);
}

// A user edits their profile and preferences, but every field that grants access is the backend's.
TEST(AccessRules, UsersCannotGrantThemselvesPrivileges) {
  vt::testing::BackendFixture f;
  auto me = f.signedInClient("me@example.com");
  auto& docs = me->documents();
  const std::string path = "users/" + me->auth().currentUser()->uid;
  for (const auto& [field, value] : vt::testing::privilegeFields()) {
    const auto update = awaitStatus([&](auto cb) { docs.update(path, {{field, value}}, cb); });
    ASSERT_FALSE(update.ok()) << field;
    EXPECT_EQ(update.error().code, ErrorCode::PermissionDenied) << field;
    EXPECT_FALSE(awaitStatus([&](auto cb) { docs.set(path, {{field, value}}, true, cb); }).ok()) << field;
  }
  // Nor by replacing, deleting and re-creating the record with the field in it.
  EXPECT_FALSE(awaitStatus([&](auto cb) { docs.set(path, {{"display_name", "Me"}, {"is_admin", true}}, false, cb); }).ok());
  EXPECT_FALSE(awaitStatus([&](auto cb) { docs.remove(path, cb); }).ok());

  // The account pages' and the editor's own writes pass.
  EXPECT_TRUE(awaitStatus([&](auto cb) { docs.update(path, {{"display_name", "Me"}}, cb); }).ok());
  const Value timeInfo = ValueMap{{"local_time", Timestamp{1}}, {"server_time", Value::serverTimestamp()}};
  EXPECT_TRUE(awaitStatus([&](auto cb) {
                docs.update(path, {{"session_local_time_info.`s1`", timeInfo}, {"local_time_info", timeInfo}}, cb);
              }).ok());
  std::optional<nlohmann::json> settings;
  me->functions().call("updateInfo", {{"name", "Me Too"}, {"vantrel_light_mode", true}, {"update_tos", true}}, 5000,
                       [&](const nlohmann::json& r) { settings = r; });
  ASSERT_TRUE(settings);
  EXPECT_EQ((*settings)["success"], true) << settings->dump();

  const auto record = f.backend->documents().getNow(path);
  EXPECT_EQ(record->fields.at("display_name"), Value("Me Too"));
  EXPECT_EQ(record->fields.at("email"), Value("me@example.com"));
  for (const auto& [field, value] : vt::testing::privilegeFields()) {
    if (field != "email") {
      EXPECT_FALSE(record->fields.count(field)) << field;
    }
  }
}

TEST(AccessRules, QueriesAndListenersCannotReachUnreadableDocuments) {
  ProjectFixture f;
  auto all = await<QuerySnapshot>([&](auto cb) { f.stranger->documents().runQuery(Query{"projects", {}, {}, {}, {}}, cb); });
  ASSERT_FALSE(all.ok());
  EXPECT_EQ(all.error().code, ErrorCode::PermissionDenied);
  const std::string ownerUid = ProjectFixture::uid(*f.owner);
  auto mine = await<QuerySnapshot>([&](auto cb) {
    f.owner->documents().runQuery(Query{"projects", {}, {}, {}, {}}.where("user", FilterOp::Equal, userRef(ownerUid)), cb);
  });
  ASSERT_TRUE(mine.ok());
  EXPECT_EQ(mine->documents.size(), 1u);

  // A member who is removed stops receiving the project.
  std::vector<bool> seen;
  f.editor->documents().listenDocument("projects/p1", [&](const BackendResult<DocumentSnapshot>& s) { seen.push_back(s.ok()); });
  f.backend->documents().updateNow("projects/p1", {{"other_members." + ProjectFixture::uid(*f.editor), Value::deleteField()}});
  f.backend->documents().updateNow("projects/p1", {{"name", "later"}});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vt
