// Comments and replies in the local store.

#include <gtest/gtest.h>

#include "backend/documents/comment_documents.h"
#include "backend/documents/document_messages.h"
#include "backend/local/test_support.h"

namespace {

using namespace vt;
using namespace vt::documents;
using vt::testing::await;

CommentContext author() { return {"u1", "", "ann@x.io", "A", "projects/main"}; }

TEST(CommentDocuments, CreatedCommentIsStoredAndReadBack) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  common::ProjectLocation location;
  location.set_node_key("n1");
  location.set_workspace_tab(common::UI_BUILDER);
  vantrel::ProjectComment::UserInfo bob;
  bob.set_email("bob@x.io");
  const auto created = await<Stored<vantrel::ProjectComment>>(
      [&](auto cb) { createComment(store, author(), location, "Looks off", {{"u2", bob}}, cb); });
  ASSERT_TRUE(created.ok()) << created.error().message;
  const auto& c = created->message;
  EXPECT_EQ(c.project().path(), "projects/main");
  EXPECT_EQ(c.timestamp().seconds(), f.clock.nowMicros() / 1'000'000);
  EXPECT_EQ(c.num_replies(), 0);
  EXPECT_TRUE(c.has_resolved());
  EXPECT_TRUE(isSeenBy(c, "u1"));
  EXPECT_FALSE(isSeenBy(c, "u2"));
  EXPECT_EQ(c.tagged_users(0).key(), "u2");
  EXPECT_EQ(c.location().workspace_tab(), common::UI_BUILDER);
  EXPECT_EQ(authorName(c.user_info()), "ann");

  // Open comments of the main project, newest first.
  store.setNow("project_comments/older", {{"project", Reference{"projects/main"}}, {"resolved", false},
                                          {"timestamp", Timestamp{1}}}, false);
  store.setNow("project_comments/done", {{"project", Reference{"projects/main"}}, {"resolved", true},
                                         {"timestamp", Timestamp{2}}}, false);
  std::vector<std::string> ids;
  const auto open = store.queryNow(projectCommentsQuery("projects/main", false));
  for (const auto& d : open->documents) ids.push_back(d.id());
  EXPECT_EQ(ids, (std::vector<std::string>{created->id(), "older"}));
  EXPECT_EQ(store.queryNow(projectCommentsQuery("projects/main", true))->documents.size(), 3u);
}

TEST(CommentDocuments, ReopeningMakesItUnseenForEveryone) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  const auto created = await<Stored<vantrel::ProjectComment>>(
      [&](auto cb) { createComment(store, author(), {}, "x", {}, cb); });
  ASSERT_TRUE(created.ok());
  store.updateNow(created->path, resolveCommentUpdate());
  store.updateNow(created->path, markCommentSeenUpdate("u2"));
  store.updateNow(created->path, reopenCommentUpdate());
  vantrel::ProjectComment after;
  ASSERT_TRUE(readDocumentInto(created->path, store.getNow(created->path)->fields, after).ok());
  EXPECT_FALSE(after.resolved());
  EXPECT_FALSE(isSeenBy(after, "u1"));
  EXPECT_FALSE(isSeenBy(after, "u2"));
}

TEST(CommentDocuments, RepliesInTimeOrderWithPendingOnesLast) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  const auto reply = await<Stored<vantrel::ProjectCommentReply>>(
      [&](auto cb) { createReply(store, author(), "project_comments/c1", "Agreed", cb); });
  ASSERT_TRUE(reply.ok());
  EXPECT_EQ(reply->message.comment_ref().path(), "project_comments/c1");
  EXPECT_EQ(store.queryNow(commentRepliesQuery("project_comments/c1"))->documents.size(), 1u);

  std::vector<Stored<vantrel::ProjectCommentReply>> replies(3);
  replies[0].path = "pending";
  replies[1].path = "late";
  replies[1].message.mutable_timestamp()->set_seconds(200);
  replies[2].path = "early";
  replies[2].message.mutable_timestamp()->set_seconds(100);
  sortReplies(replies, 300'000'000);
  EXPECT_EQ(replies[0].path, "early");
  EXPECT_EQ(replies[1].path, "late");
  EXPECT_EQ(replies[2].path, "pending");
}

TEST(CommentDocuments, AuthorNames) {
  vantrel::ProjectComment::UserInfo info;
  EXPECT_EQ(authorName(info), "");
  info.set_email("cat@x.io");
  EXPECT_EQ(authorName(info), "cat");
  info.set_display_name("Cat");
  EXPECT_EQ(authorName(info), "Cat");
}

}  // namespace
