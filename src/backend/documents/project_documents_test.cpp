// The project document in the local store.

#include <gtest/gtest.h>

#include "backend/documents/document_messages.h"
#include "backend/documents/project_documents.h"
#include "backend/local/test_support.h"

namespace {

using namespace vt;
using namespace vt::documents;
using vt::testing::await;
using vt::testing::awaitStatus;

TEST(ProjectDocuments, CreateThenReadWithServerTimes) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  vantrel::VantrelProject project;
  project.set_name("Shop");
  project.mutable_user()->set_path("users/u1");
  project.set_is_main_branch(true);
  ASSERT_TRUE(awaitStatus([&](auto cb) { createProjectDocument(store, "p1", project, cb); }).ok());

  const auto raw = store.getNow("projects/p1");
  EXPECT_EQ(raw->fields.at("user"), Value(Reference{"users/u1"}));
  EXPECT_EQ(raw->fields.at("access_label_ids"), Value(ValueArray{}));
  EXPECT_EQ(raw->fields.at("_extras").asMap().at("created_at"), Value(Timestamp{f.clock.nowMicros()}));

  const auto read = await<Stored<vantrel::VantrelProject>>([&](auto cb) { readProjectDocument(store, "p1", cb); });
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->message.name(), "Shop");
  EXPECT_EQ(read->message._extras().updated_at().seconds(), f.clock.nowMicros() / 1'000'000);

  store.setNow("projects/empty", {}, false);
  for (const char* id : {"empty", "missing"}) {
    const auto none = await<Stored<vantrel::VantrelProject>>([&](auto cb) { readProjectDocument(store, id, cb); });
    EXPECT_EQ(none.error().code, ErrorCode::NotFound) << id;
  }
}

TEST(ProjectDocuments, BranchQueriesFindWhatTheUserMaySee) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  const ValueMap main{{"main_branch_ref", Reference{"projects/main"}}};
  auto with = [&](ValueMap extra) {
    ValueMap m = main;
    m.insert(extra.begin(), extra.end());
    return m;
  };
  store.setNow("projects/b-own", with({{"user", Reference{"users/u1"}}}), false);
  store.setNow("projects/b-member",
               with({{"other_members", ValueMap{{"u1", ValueMap{{"user", Reference{"users/u1"}}}}}}}), false);
  store.setNow("projects/b-team", with({{"team_ref", Reference{"teams/t1"}}}), false);
  store.setNow("projects/b-other", with({{"user", Reference{"users/u2"}}}), false);

  std::set<std::string> seen;
  for (const Query& q : branchProjectQueries("projects/main", "u1", "teams/t1")) {
    const auto found = store.queryNow(q);
    for (const auto& doc : found->documents) seen.insert(doc.id());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"b-own", "b-member", "b-team"}));
}

TEST(ProjectDocuments, FailureNotes) {
  struct Case {
    const char* text;
    const char* name;
    int64_t hash;
    bool clears;
  } cases[] = {
      {"HomePage|key1|42", "HomePage", 41, true},   // same page, new hash
      {"HomePage|key1|42", "HomePage", 42, false},  // unchanged
      {"HomePage|key1|x", "HomePage", 42, true},    // hash not a number
      {"HomePage|key1|42", "Other", 41, false},     // another page
      {"HomePage|key1", "HomePage", 41, false},     // fewer than three parts
  };
  for (const auto& c : cases) EXPECT_EQ(shouldClearFailureInfo(c.text, c.name, c.hash), c.clears) << c.text;
  EXPECT_EQ(parseFailureInfo("HomePage|key1").failureKey, "key1");
  EXPECT_EQ(parseFailureInfo("HomePage").failureKey, "");
}

TEST(ProjectDocuments, PinningRaisesTheSnapshotCounterAndWritesTheServerForm) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  store.setNow("projects/p1", {{"name", "Shop"}, {"force_snapshot", 2}}, false);
  ASSERT_TRUE(awaitStatus([&](auto cb) { pinProject(store, "p1", "v5.3", cb); }).ok());
  auto doc = store.getNow("projects/p1")->fields;
  EXPECT_EQ(doc.at("force_snapshot"), Value(3));
  EXPECT_EQ(doc.at("vt_target_version"), Value("v5-3"));
  EXPECT_TRUE(isPinnedToRelease("v5-3"));

  ASSERT_TRUE(awaitStatus([&](auto cb) { pinProject(store, "p1", "", cb); }).ok());
  EXPECT_FALSE(store.getNow("projects/p1")->fields.count("vt_target_version"));
  EXPECT_FALSE(isPinnedToRelease(""));
  EXPECT_FALSE(isPinnedToRelease("NEXT"));
}

TEST(ProjectDocuments, MembersOwnersAndLocks) {
  vantrel::VantrelProject project;
  auto* reviewer = project.add_other_members();
  reviewer->set_key("r");
  reviewer->mutable_value()->set_access_level(common::READ_ONLY);
  auto* branchReader = project.add_other_members();
  branchReader->set_key("b");
  branchReader->mutable_value()->set_access_level(common::EDITOR);
  branchReader->mutable_value()->mutable_branch_permissions()->set_access_level(common::BRANCH_READ_ONLY);
  auto* editor = project.add_other_members();
  editor->set_key("e");
  editor->mutable_value()->set_access_level(common::EDITOR);
  EXPECT_TRUE(isReadOnlyMember(project, "r"));
  EXPECT_TRUE(isReadOnlyMember(project, "b"));
  EXPECT_FALSE(isReadOnlyMember(project, "e"));

  EXPECT_TRUE(isOwnProject(project, "a@x.io"));
  project.set_owner_email("b@x.io");
  EXPECT_FALSE(isOwnProject(project, "a@x.io"));

  EXPECT_EQ(mainProjectPath(project, "projects/self"), "projects/self");
  project.mutable_main_branch_ref()->set_path("projects/main");
  EXPECT_EQ(mainProjectPath(project, "projects/self"), "projects/main");

  EXPECT_FALSE(projectLocks(project).blocksIncomingRecords());
  project.set_refactor_session_id("r1");
  EXPECT_FALSE(projectLocks(project).blocksIncomingRecords());
  project.set_commit_revert_session_id("c1");
  EXPECT_TRUE(projectLocks(project).blocksIncomingRecords());
}

TEST(ProjectDocuments, MakingPublicWritesTheLinkDocument) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  store.setNow("projects/p1", {{"name", "Shop"}}, false);
  ASSERT_TRUE(awaitStatus([&](auto cb) { makeProjectPublic(store, "p1", cb); }).ok());
  EXPECT_EQ(store.getNow("public_project_urls/p1")->fields, (ValueMap{{"project_id", "p1"}}));
  EXPECT_EQ(store.getNow("projects/p1")->fields.at("is_showcase_app"), Value(true));
}

}  // namespace
