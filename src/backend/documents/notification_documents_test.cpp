// Notifications, tutorials and tips in the local store.

#include <gtest/gtest.h>

#include "backend/documents/document_messages.h"
#include "backend/documents/notification_documents.h"
#include "backend/local/test_support.h"

namespace {

using namespace vt;
using namespace vt::documents;
using N = vantrel::VantrelNotification;

TEST(NotificationDocuments, OnlyTheHundredNewestUndismissedAreListed) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  for (int i = 0; i < 102; ++i)
    store.setNow("vantrel_notifications/n" + std::to_string(i),
                 {{"user", Reference{"users/u1"}},
                  {"is_dismissed", i == 101},
                  {"is_read", i % 2 == 0},
                  {"_extras", ValueMap{{"created_at", Timestamp{int64_t{i} * 1'000'000}}}}},
                 false);
  const auto listed = store.queryNow(notificationsQuery("u1"));
  ASSERT_EQ(listed->documents.size(), 100u);
  EXPECT_EQ(listed->documents.front().id(), "n100");
  EXPECT_EQ(listed->documents.back().id(), "n1");
}

TEST(NotificationDocuments, TitlesAndTexts) {
  N tag;
  tag.set_notification_type(N::COMMENT_TAG);
  EXPECT_EQ(notificationTitle(tag), "Tagged Comment");
  EXPECT_EQ(notificationText(tag, "Ann", "Shop"), "Ann tagged you in a comment on Shop. Tap to view.");
  N comment;
  comment.set_notification_type(N::COMMENT);
  EXPECT_EQ(notificationTitle(comment), "New Comment");
  N invite;
  invite.set_notification_type(N::PROJECT_INVITE);
  invite.set_from_name("Bob");
  EXPECT_EQ(notificationText(invite, "", "Shop"), "Bob added you as a collaborator on Shop. Tap to view the project.");
  EXPECT_FALSE(notificationTitle(N()).has_value());

  std::vector<Stored<N>> listed(3);
  listed[1].message.set_is_read(true);
  EXPECT_EQ(unreadCount(listed), 2);
}

TEST(NotificationDocuments, TutorialsAndTips) {
  vantrel::VantrelTutorial t;
  EXPECT_EQ(tutorialCategory(t), "General");
  vantrel::VantrelTutorialStep step;
  EXPECT_EQ(attachedFileLabel(step), "Download File");

  SeededRandom random(4);
  EXPECT_EQ(pickTipIds({"a", "b", "c"}, random).size(), 3u);
  const std::vector<std::string> many{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
  const auto picked = pickTipIds(many, random);
  EXPECT_EQ(picked.size(), 5u);
  std::set<std::string> distinct(picked.begin(), picked.end());
  EXPECT_EQ(distinct.size(), 5u);

  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  for (const char* id : {"t1", "t2", "t3"}) store.setNow(std::string("vantrel_tips/") + id, {{"title", id}}, false);
  EXPECT_EQ(store.queryNow(tipsQuery({"t1", "t3"}))->documents.size(), 2u);
  store.setNow("tutorials/a", {{"enabled", false}, {"created_at", Timestamp{1}}}, false);
  store.setNow("tutorials/b", {{"enabled", true}, {"created_at", Timestamp{2}}}, false);
  EXPECT_EQ(store.queryNow(tutorialsQuery(false))->documents.size(), 1u);
  EXPECT_EQ(store.queryNow(tutorialsQuery(true))->documents.size(), 2u);
}

}  // namespace
