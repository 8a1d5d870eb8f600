// Branch, commit and lock-session rules.

#include <gtest/gtest.h>

#include "backend/documents/document_messages.h"
#include "backend/documents/lock_sessions.h"
#include "backend/local/test_support.h"
#include "backend/random_source.h"

namespace {

using namespace vt;
using namespace vt::documents;

constexpr int64_t kMinute = 60'000'000;

TEST(LockSessions, OnlyPreparingLocksExpireAfterNineMinutes) {
  const int64_t created = 1'000'000'000'000;
  struct Case {
    vantrel::ProjectBranchLockStatus status;
    int64_t age;
    bool expired;
  } cases[] = {{vantrel::PREPARING, 9 * kMinute, false},
               {vantrel::PREPARING, 9 * kMinute + 1'000'000, true},
               {vantrel::STARTED, 60 * kMinute, false},
               {vantrel::COMPLETE, 60 * kMinute, false}};
  for (const auto& c : cases) {
    vantrel::BranchMerge merge;
    merge.set_status(c.status);
    merge.mutable__extras()->mutable_created_at()->set_seconds(created / 1'000'000);
    EXPECT_EQ(isMergeLockExpired(merge, created + c.age), c.expired) << c.status << " " << c.age;
  }
  EXPECT_TRUE(isRecentlyUpdated(0, 5 * kMinute - 1));
  EXPECT_FALSE(isRecentlyUpdated(0, 5 * kMinute));
}

TEST(LockSessions, LatestCommitOfABranch) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  auto commit = [&](const std::string& id, const std::string& project, int64_t createdSeconds) {
    store.setNow("commits/" + id,
                 {{"project_ref", Reference{project}},
                  {"main_project_ref", Reference{"projects/main"}},
                  {"_extras", ValueMap{{"created_at", Timestamp{createdSeconds * 1'000'000}}}}},
                 false);
  };
  commit("c1", "projects/b1", 10);
  commit("c2", "projects/b1", 30);
  commit("c3", "projects/b2", 50);
  const auto result = store.queryNow(latestCommitQuery("projects/b1", "projects/main"));
  ASSERT_EQ(result->documents.size(), 1u);
  EXPECT_EQ(result->documents[0].id(), "c2");

  vantrel::Commit c;
  c.mutable__extras()->mutable_created_at()->set_seconds(30);
  EXPECT_EQ(commitTimeMicros(c), 30'000'000);
  c.mutable_last_update_record_time()->set_seconds(25);
  EXPECT_EQ(commitTimeMicros(c), 25'000'000);
  EXPECT_EQ(restoreToCommitMessage(c, "c2"), "Restored branch to c2");
  c.set_message("Fix login");
  EXPECT_EQ(restoreToCommitMessage(c, "c2"), "Restored branch to \"Fix login\"");
}

TEST(LockSessions, BranchListingAndClosing) {
  vantrel::BranchInfo open;
  EXPECT_TRUE(isBranchListed(open));
  vantrel::BranchInfo closed;
  closed.mutable_closed_at()->set_seconds(1);
  EXPECT_FALSE(isBranchListed(closed));
  closed.set_is_data_deleted(false);
  EXPECT_TRUE(isBranchListed(closed));
  closed.set_is_data_deleted(true);
  EXPECT_FALSE(isBranchListed(closed));

  vantrel::BranchInfo parent;
  parent.mutable_branch_project_ref()->set_path("projects/b1");
  vantrel::BranchInfo child;
  child.set_name("feature");
  child.mutable_branch_project_ref()->set_path("projects/b2");
  child.mutable_source_project_ref()->set_path("projects/b1");
  EXPECT_EQ(closeBranchRefusal(parent, {parent, child}), "Cannot close branch while child branch feature is open");
  child.mutable_closed_at()->set_seconds(5);
  EXPECT_FALSE(closeBranchRefusal(parent, {parent, child}).has_value());
}

TEST(LockSessions, MergeStoragePathsAndReuse) {
  SeededRandom random(3);
  const std::string path = resolvedTreePath("projects/base", 1700000000000, random);
  EXPECT_EQ(path.rfind("projects/base/merge_requests/1700000000000_", 0), 0u);
  EXPECT_EQ(path.size(), std::string("projects/base/merge_requests/1700000000000_abcdef.pb").size());
  EXPECT_EQ(snapshotCopyPath("projects/base/merge_requests/1_abcdef.pb", 99),
            "projects/base/merge_requests/1_abcdef/99.pb");

  vantrel::BranchMerge merge;
  merge.set_project_schema_fingerprint(kProjectSchemaFingerprint);
  merge.set_partitioner_version(6);
  EXPECT_TRUE(canReuseMergeFiles(merge));
  merge.set_partitioner_version(5);
  EXPECT_FALSE(canReuseMergeFiles(merge));
}

}  // namespace
