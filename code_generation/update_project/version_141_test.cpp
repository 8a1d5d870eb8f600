#include "code_generation/update_project/version_141.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"
#include "gen/helpers/random_key.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

using testing::migrateText;

// "users" has no key; "posts" has one; "comments" (no key) lives under "users".
constexpr const char* kBackend = R"(backend {
  collections { key: "users" value { identifier { name: "users" } } }
  collections { key: "posts" value { identifier { name: "posts" key: "kposts" }
      fields { key: "author" value { data_type { sub_type { collection_identifier { name: "users" } } } } }
      fields { key: "self" value { data_type { sub_type { collection_identifier { name: "posts" } } } } } } }
  collections { key: "comments" value { identifier { name: "comments" } parent_collection_identifier { name: "users" } } }
  collections { key: "likes" value { identifier { name: "likes" key: "klikes" } parent_collection_identifier { name: "users" key: "kept" } } }
  firestore {
    rules { collection_rules { key: "users" value { is_public: true } } collection_rules { key: "posts" value { } } }
    validation { last_validated_collection_hash { key: "users" value: "h1" } }
  }
  algolia_config { indexed_collections { name: "users" key: "stale" } indexed_collections { name: "posts" key: "kposts" } }
})";

// A page whose button queries, reads, creates in and searches "users" and
// writes a field that happens to be named "users".
constexpr const char* kPage = R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold
  database_request { firestore { collection_identifier { name: "users" } } }
  children { key: "b" type: Button
    database_request { document { collection_identifier { name: "users" key: "" } } }
    trigger_actions { root_action {
      action { database { create_document { collection_identifier { name: "users" }
          write { updates { key: "u" value { field_identifier { name: "users" } } } } } } }
      follow_up_action { action { simple_search_action { collection { collection_identifier { name: "users" } } } }
      follow_up_action { action { database { create_document { collection_identifier { name: "unknown" } } } } } } } } } } } })";

std::string fixture() {
  std::string text = kBackend;
  text += kPage;
  return text;
}

std::string usersKey() { return generateSeededKey("project-idusers"); }
std::string commentsKey() { return generateSeededKey("project-idcomments"); }

TEST(Version141, CollectionsWithoutKeysAreRekeyedAndReferencesFollow) {
  const auto project = migrateText(fixture(), 140, 141);
  const std::string users = usersKey();
  ASSERT_EQ(users.size(), 8u);
  EXPECT_EQ(users.find_first_not_of("abcdefghijklmnopqrstuvwxyz1234567890"), std::string::npos);

  const auto& backend = project.backend();
  ASSERT_EQ(backend.collections_size(), 4);
  // Re-keyed collections move to the end of the map, in map order.
  EXPECT_EQ(backend.collections(0).key(), "posts");
  EXPECT_EQ(backend.collections(1).key(), "likes");
  EXPECT_EQ(backend.collections(2).key(), users);
  EXPECT_EQ(backend.collections(2).value().identifier().key(), users);
  EXPECT_EQ(backend.collections(3).key(), commentsKey());
  EXPECT_EQ(backend.collections(3).value().parent_collection_identifier().key(), users);
  EXPECT_EQ(backend.collections(1).value().parent_collection_identifier().key(), "kept");
  EXPECT_EQ(backend.collections(0).value().identifier().key(), "kposts");
  const auto& fields = backend.collections(0).value().fields();
  EXPECT_EQ(fields.Get(0).value().data_type().sub_type().collection_identifier().key(), users);
  EXPECT_FALSE(fields.Get(1).value().data_type().sub_type().collection_identifier().has_key());

  const auto& rules = backend.firestore().rules().collection_rules();
  ASSERT_EQ(rules.size(), 2);
  EXPECT_EQ(rules.Get(0).key(), "posts");
  EXPECT_EQ(rules.Get(1).key(), users);
  EXPECT_TRUE(rules.Get(1).value().is_public());
  const auto& hashes = backend.firestore().validation().last_validated_collection_hash();
  ASSERT_EQ(hashes.size(), 2);  // copied, the old entry stays
  EXPECT_EQ(hashes.Get(0).key(), "users");
  EXPECT_EQ(hashes.Get(1).key(), users);
  EXPECT_EQ(hashes.Get(1).value(), "h1");
  EXPECT_EQ(backend.algolia_config().indexed_collections(0).key(), users);
  EXPECT_EQ(backend.algolia_config().indexed_collections(1).key(), "kposts");

  const auto& page = project.widget_classes(0).value().node();
  EXPECT_EQ(page.database_request().firestore().collection_identifier().key(), users);
  const auto& button = page.children(0);
  EXPECT_EQ(button.database_request().document().collection_identifier().key(), users);
  const auto& root = button.trigger_actions(0).root_action();
  const auto& create = root.action().database().create_document();
  EXPECT_EQ(create.collection_identifier().key(), users);
  // A field of a written document is not a collection: its identifier is left alone.
  EXPECT_FALSE(create.write().updates(0).value().field_identifier().has_key());
  const auto& search = root.follow_up_action().action().simple_search_action();
  EXPECT_EQ(search.collection().collection_identifier().key(), users);
  const auto& unknown = root.follow_up_action().follow_up_action().action().database().create_document();
  EXPECT_FALSE(unknown.collection_identifier().has_key());
}

TEST(Version141, DocumentReadActionsFollowTheirCollection) {
  const std::string page = R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold
    trigger_actions { root_action { action { database { read_document {
        collection_identifier { name: "users" } single_time_query: true } } } } } } } })";
  const auto project = migrateText(std::string(kBackend) + page, 140, 141);
  const auto& read = project.widget_classes(0).value().node().trigger_actions(0).root_action().action().database();
  EXPECT_EQ(read.read_document().collection_identifier().key(), usersKey());
  EXPECT_TRUE(read.read_document().single_time_query());
}

TEST(Version141, KeysAreTheSameOnEveryRun) {
  const auto once = migrateText(fixture(), 140, 141);
  const auto again = migrateText(fixture(), 140, 141);
  EXPECT_TRUE(messagesEqual(once, again));
  // Another project with a collection of the same name gets the same key.
  const auto other = migrateText(R"(backend { collections { key: "users" value { identifier { name: "users" } } } })", 140, 141);
  EXPECT_EQ(other.backend().collections(0).key(), usersKey());
}

TEST(Version141, ProjectsWithoutKeylessCollectionsAreUnchanged) {
  const std::string keyed = R"(backend {
    collections { key: "users" value { identifier { name: "users" key: "kusers" } } }
    firestore { rules { collection_rules { key: "users" value { } } } validation { last_validated_collection_hash { key: "users" value: "h" } } }
    algolia_config { indexed_collections { name: "users" } } }
  widget_classes { key: "p" value { node { key: "p" type: Scaffold database_request { firestore { collection_identifier { name: "users" } } } } } })";
  for (const std::string& text : {keyed, std::string(), std::string("backend { }")}) {
    SCOPED_TRACE(text);
    const auto actual = migrateText(text, 140, 141);
    const auto expected = migrateText(text, 141, 141);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

}  // namespace
}  // namespace vt::update_project
