// The edit log, the collaboration document and edit information from presence.

#include <gtest/gtest.h>

#include "backend/documents/document_messages.h"
#include "backend/documents/edit_log.h"
#include "backend/local/test_support.h"

namespace {

using namespace vt;
using namespace vt::documents;
using vt::testing::await;
using vt::testing::awaitStatus;

TEST(EditLog, BackfillsOneCreateProjectEntry) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  store.setNow("project_edits/e1", {{"project_id", "p1"}, {"time", Timestamp{50'000'000}}, {"edit_type", "ADD_PAGE"},
                                    {"status", "MADE_EDIT"}}, false);
  vantrel::VantrelProject project;
  project.mutable_user()->set_path("users/owner");
  project.mutable__extras()->mutable_created_at()->set_seconds(10);

  EXPECT_TRUE(*await<bool>([&](auto cb) { backfillCreateProjectEntry(store, "p1", project, cb); }));
  EXPECT_FALSE(*await<bool>([&](auto cb) { backfillCreateProjectEntry(store, "p1", project, cb); }));

  const auto oldest = store.queryNow(editLogQuery("p1", false, std::nullopt, 1));
  ASSERT_EQ(oldest->documents.size(), 1u);
  const auto& fields = oldest->documents[0].fields;
  EXPECT_EQ(fields.at("edit_type"), Value("CREATE_PROJECT"));
  EXPECT_EQ(fields.at("time"), Value(Timestamp{10'000'000}));
  EXPECT_EQ(fields.at("user"), Value(Reference{"users/owner"}));

  // Pages of the log, newest first, after the last loaded entry.
  const auto page = store.queryNow(editLogQuery("p1", true, 50'000'000, 10));
  ASSERT_EQ(page->documents.size(), 1u);
  EXPECT_EQ(page->documents[0].fields.at("edit_type"), Value("CREATE_PROJECT"));
}

TEST(EditLog, UndoAndRedoAddFreshCopies) {
  std::vector<vantrel::VantrelProjectEdit> entries(3);
  entries[0].set_status(vantrel::VantrelProjectEdit::MADE_EDIT);
  entries[1].set_status(vantrel::VantrelProjectEdit::UNDONE);
  entries[2].set_status(vantrel::VantrelProjectEdit::MADE_EDIT);
  const auto undone = undoRedoCopies(entries, true, 7'000'000);
  ASSERT_EQ(undone.size(), 2u);
  EXPECT_EQ(undone[0].status(), vantrel::VantrelProjectEdit::UNDONE);
  EXPECT_EQ(undone[0].time().seconds(), 7);
  EXPECT_EQ(entries[0].status(), vantrel::VantrelProjectEdit::MADE_EDIT);
  EXPECT_EQ(undoRedoCopies(entries, false, 8'000'000)[1].status(), vantrel::VantrelProjectEdit::REDONE);
}

TEST(EditLog, CollaborationDocumentIsMadeOnceAndKeyedByUidHash) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  ASSERT_TRUE(awaitStatus([&](auto cb) { ensureCollaborationDocument(store, "p1", cb); }).ok());
  ASSERT_TRUE(store.updateNow("project_collaborations/p1", editTimeUpdate("u1", 5'000'000)).ok());
  ASSERT_TRUE(awaitStatus([&](auto cb) { ensureCollaborationDocument(store, "p1", cb); }).ok());
  vantrel::VantrelProjectCollaboration doc;
  ASSERT_TRUE(readDocumentInto("project_collaborations/p1", store.getNow("project_collaborations/p1")->fields, doc).ok());
  EXPECT_EQ(doc.project().path(), "projects/p1");
  ASSERT_EQ(doc.users_edit_info_size(), 1);
  EXPECT_EQ(doc.users_edit_info(0).key(), uidHashKey("u1"));
  EXPECT_EQ(doc.users_edit_info(0).value().time().seconds(), 5);
}

TEST(EditLog, EditInfoFromPresence) {
  ProjectUsersCollaborationInfo presence;
  auto* active = presence.add_collab_infos();
  active->set_key("a");
  active->mutable_value()->set_present(true);
  active->mutable_value()->set_last_activity_time(1'000'000);
  active->mutable_value()->mutable_location()->set_widget_class_key("page1");
  active->mutable_value()->mutable_location()->set_workspace_tab(common::APP_SETTINGS);
  active->mutable_value()->mutable_location()->set_settings_tab(common::FIREBASE);
  auto* idle = presence.add_collab_infos();
  idle->set_key("b");
  idle->mutable_value()->set_present(true);
  idle->mutable_value()->set_last_activity_time(1'000'000 - 11 * 60'000);
  idle->mutable_value()->mutable_location()->set_workspace_tab(common::MEDIA);

  const auto infos = editInfoFromPresence(presence, 1'000'500);
  const auto& a = infos.at(uidHashKey("a"));
  EXPECT_EQ(a.user().path(), "users/a");
  EXPECT_EQ(a.editing_node_key(), "page1");
  EXPECT_EQ(a.editing_tab_name(), "FIREBASE");
  EXPECT_EQ(a.last_seen().seconds(), 1'000);  // seen now
  const auto& b = infos.at(uidHashKey("b"));
  EXPECT_EQ(b.editing_tab_name(), "MEDIA");
  EXPECT_EQ(b.last_seen().seconds(), (1'000'000 - 11 * 60'000) / 1000);
}

TEST(EditLog, StoredTreesComeFromStorageWhenTheDocumentNamesAPath) {
  const auto both = treeSource({{"serialized_project_proto", "inline"}, {"project_proto_storage_path", "a/b.pb"}});
  EXPECT_TRUE(both.fromStorage);
  EXPECT_EQ(both.value, "a/b.pb");
  const auto inlineOnly = treeSource({{"serialized_project_proto", "inline"}});
  EXPECT_FALSE(inlineOnly.fromStorage);
  EXPECT_EQ(inlineOnly.value, "inline");
}

}  // namespace
