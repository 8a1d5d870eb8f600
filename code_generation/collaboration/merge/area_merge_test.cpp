#include <gtest/gtest.h>

#include "code_generation/collaboration/merge/version_merge.h"
#include "gen/schema.h"

namespace vt::version_merge {
namespace {

constexpr std::int64_t kNow = 1'700'000'000'000;

class FixedClock : public MergeClock {
 public:
  std::int64_t nowMillis() const override { return kNow; }
};

class AreaMergeTest : public ::testing::Test {
 protected:
  FixedClock clock;
  KeyRandomSource random{7};
  MergeEnvironment environment{clock, random};
};

TEST_F(AreaMergeTest, WholeAreasFollowTheirOwnMetadata) {
  vantrel::VtProject project;
  project.mutable_theme()->mutable_color_scheme()->set_dark_mode_enabled(false);
  project.mutable_theme()->mutable_edit_metadata()->set_update_time(10);
  project.mutable_nav_bar()->set_show(false);
  project.mutable_nav_bar()->mutable_edit_metadata()->set_update_time(30);
  project.mutable_app_state();  // no metadata: loses to a side with metadata
  vantrel::VtProject other;
  other.mutable_theme()->mutable_color_scheme()->set_dark_mode_enabled(true);
  other.mutable_theme()->mutable_edit_metadata()->set_update_time(20);
  other.mutable_nav_bar()->set_show(true);
  other.mutable_nav_bar()->mutable_edit_metadata()->set_update_time(20);
  other.mutable_app_state()->mutable_edit_metadata()->set_update_time(1);
  mergeProjects(project, other, 1, environment);
  EXPECT_TRUE(project.theme().color_scheme().dark_mode_enabled());
  EXPECT_FALSE(project.nav_bar().show());
  EXPECT_EQ(project.app_state().edit_metadata().update_time(), 1);
}

TEST_F(AreaMergeTest, BaseProjectFieldsFollowNewerRootButPageKeysStay) {
  vantrel::VtProject project;
  project.set_name("Old");
  project.add_legacy_pages("p1");
  project.mutable_edit_metadata()->set_update_time(10);
  vantrel::VtProject other;
  other.set_name("New");
  other.add_legacy_pages("p2");
  other.add_page_keys("ignored");
  other.mutable_edit_metadata()->set_update_time(20);
  mergeProjects(project, other, 1, environment);
  EXPECT_EQ(project.name(), "New");
  ASSERT_EQ(project.legacy_pages_size(), 1);
  EXPECT_EQ(project.legacy_pages(0), "p2");
  EXPECT_EQ(project.page_keys_size(), 0);
  EXPECT_EQ(project.edit_metadata().update_time(), 20);
}

TEST_F(AreaMergeTest, BaseProjectStampsPageKeysButNotLegacyPages) {
  vantrel::VtProject before;
  vantrel::VtProject after = before;
  after.add_legacy_pages("x");
  updateEditMetadata(after, before, 3, environment);
  EXPECT_FALSE(after.has_edit_metadata());
  after.add_page_keys("home");
  updateEditMetadata(after, before, 3, environment);
  EXPECT_EQ(after.edit_metadata().update_time(), kNow);
  EXPECT_EQ(after.edit_metadata().user_uid_hash(), 3);
  EXPECT_TRUE(after.edit_metadata().has_key());
}

TEST_F(AreaMergeTest, BackendCollectionsAndUnmergedBlocks) {
  vantrel::VtProject project;
  auto* backend = project.mutable_backend();
  backend->mutable_supabase_config()->mutable_edit_metadata()->set_update_time(1);
  auto* deleted = backend->mutable_edit_metadata()->add_recently_deleted();
  deleted->set_key(5);
  deleted->set_delete_time(kNow - 5000);
  vantrel::VtProject other;
  other.mutable_backend()->mutable_supabase_config()->mutable_edit_metadata()->set_update_time(99);
  auto addCollection = [&](const std::string& name, int key) {
    auto* entry = other.mutable_backend()->add_collections();
    entry->set_key(name);
    entry->mutable_value()->mutable_identifier()->set_name(name);
    entry->mutable_value()->mutable_edit_metadata()->set_key(key);
  };
  addCollection("orders", 5);
  addCollection("users", 6);
  mergeProjects(project, other, 1, environment);
  ASSERT_EQ(project.backend().collections_size(), 1);
  EXPECT_EQ(project.backend().collections(0).key(), "users");
  EXPECT_EQ(project.backend().supabase_config().edit_metadata().update_time(), 1);
}

TEST_F(AreaMergeTest, StampingRecordsDeletedEndpointThenGroup) {
  vantrel::VtProject before;
  auto* api = before.mutable_backend()->mutable_api_config();
  auto* endpoint = api->add_endpoints();
  endpoint->mutable_identifier()->set_key("e");
  endpoint->mutable_edit_metadata()->set_key(21);
  auto* group = api->add_api_groups();
  group->mutable_identifier()->set_key("g");
  group->mutable_edit_metadata()->set_key(22);
  vantrel::VtProject after;
  after.mutable_backend()->mutable_api_config();
  updateEditMetadata(after, before, 1, environment);
  const auto& list = after.backend().api_config().edit_metadata().recently_deleted();
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].key(), 21);
  EXPECT_EQ(list[1].key(), 22);
}

TEST_F(AreaMergeTest, AppSettingsKeepUnmergedBlocksAndStampLanguagesBare) {
  vantrel::VtProject project;
  project.mutable_app_settings()->mutable_all_web_settings()->add_web_settings()->set_key("mine");
  vantrel::VtProject other;
  other.mutable_app_settings()->mutable_all_web_settings()->add_web_settings()->set_key("theirs");
  other.mutable_app_settings()->mutable_edit_metadata()->set_update_time(50);
  mergeProjects(project, other, 1, environment);
  EXPECT_EQ(project.app_settings().all_web_settings().web_settings(0).key(), "mine");

  vantrel::VtProject before;
  auto* i18n = before.mutable_app_settings()->mutable_internationalization_settings();
  i18n->mutable_edit_metadata()->set_key(4);
  vantrel::VtProject after = before;
  after.mutable_app_settings()->mutable_internationalization_settings()->mutable_display_language()->set_language("fr");
  updateEditMetadata(after, before, 9, environment);
  vantrel::VtEditMetadata expected;
  expected.set_user_uid_hash(9);
  expected.set_update_time(kNow);
  EXPECT_EQ(after.app_settings().internationalization_settings().edit_metadata().SerializeAsString(),
            expected.SerializeAsString());
}

}  // namespace
}  // namespace vt::version_merge
