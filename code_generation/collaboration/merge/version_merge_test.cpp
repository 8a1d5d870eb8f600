#include "code_generation/collaboration/merge/version_merge.h"

#include <gtest/gtest.h>

#include "gen/helpers/edit_metadata_keys.h"
#include "code_generation/collaboration/merge/widget_class_deletion_events.h"
#include "code_generation/collaboration/merge/widget_classes_merge.h"
#include "code_generation/update_project/load_fixups.h"
#include "code_generation/update_project/update_project.h"
#include "gen/message/equality.h"
#include "gen/schema.h"

namespace vt::version_merge {
namespace {

constexpr std::int64_t kNow = 1'700'000'000'000;

class FixedClock : public MergeClock {
 public:
  std::int64_t now = kNow;
  std::int64_t nowMillis() const override { return now; }
};

class VersionMergeTest : public ::testing::Test {
 protected:
  FixedClock clock;
  KeyRandomSource random{42};
  MergeEnvironment environment{clock, random};

  static vantrel::VtWidgetClass& addPage(vantrel::VtProject& project, const std::string& nodeKey,
                                         std::optional<std::int32_t> key, std::int64_t updateTime = 0) {
    auto* entry = project.add_widget_classes();
    entry->set_key(nodeKey);
    auto* page = entry->mutable_value();
    page->set_name("Page" + nodeKey);
    page->mutable_node()->set_key(nodeKey);
    page->mutable_node()->set_name("Page" + nodeKey);
    if (key) page->mutable_edit_metadata()->set_key(*key);
    if (updateTime) page->mutable_edit_metadata()->set_update_time(updateTime);
    return *page;
  }

  static std::vector<std::string> pageNodeKeys(const vantrel::VtProject& project) {
    std::vector<std::string> keys;
    for (const auto& entry : project.widget_classes()) keys.push_back(entry.value().node().key());
    return keys;
  }

  static vantrel::VtProject richProject() {
    vantrel::VtProject project;
    project.set_name("Shop");
    project.set_update_project_version(update_project::versionContext().maxProtoVersion);
    addPage(project, "home", 1, 100);
    addPage(project, "cart", std::nullopt);
    project.mutable_theme()->mutable_edit_metadata()->set_update_time(50);
    auto* code = project.mutable_custom_code();
    code->add_custom_functions()->mutable_identifier()->set_name("keyless");
    code->add_custom_functions()->mutable_identifier()->set_name("other keyless");
    auto* collection = project.mutable_backend()->add_collections();
    collection->set_key("users");
    collection->mutable_value()->mutable_identifier()->set_name("users");
    auto* translation = project.mutable_app_settings()->mutable_internationalization_settings()->add_text_translations();
    translation->set_key("hello");
    translation->mutable_value()->add_translations()->set_text("Hello");
    // As loaded: page and component key lists in line with the classes.
    update_project::syncWidgetClassNames(project);
    return project;
  }
};

TEST_F(VersionMergeTest, KeyOfRootNodeAbcIsStable) {
  vantrel::VtWidgetClass page;
  page.mutable_node()->set_key("abc");
  EXPECT_EQ(widgetClassMetadataKey(page), 295216198);
}

TEST_F(VersionMergeTest, AddEditMetadataKeysReplacesRepeatedKeyWithRootNodeHash) {
  vantrel::VtProject project;
  addPage(project, "first", 7);
  addPage(project, "second", 7);
  addEditMetadataKeys(project, random);
  EXPECT_EQ(project.widget_classes(0).value().edit_metadata().key(), 7);
  EXPECT_EQ(project.widget_classes(1).value().edit_metadata().key(),
            widgetClassMetadataKey(project.widget_classes(1).value()));
}

TEST_F(VersionMergeTest, MergingWithOwnCopyChangesNothing) {
  auto project = richProject();
  const auto copy = project;
  const auto result = mergeProjects(project, copy, 5, environment);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.deletedWidgetClasses.empty());
  EXPECT_TRUE(messagesEqual(project, copy)) << project.DebugString();
}

TEST_F(VersionMergeTest, StampingAgainstOwnCopyChangesNothing) {
  auto project = richProject();
  const auto copy = project;
  updateEditMetadata(project, copy, 5, environment);
  EXPECT_TRUE(messagesEqual(project, copy)) << project.DebugString();
}

TEST_F(VersionMergeTest, EditsToDifferentAreasOnTwoCopiesBothSurvive) {
  const auto base = richProject();
  auto mine = base;
  auto theirs = base;

  clock.now = kNow - 5000;
  mine.mutable_theme()->mutable_color_scheme()->set_dark_mode_enabled(true);
  updateEditMetadata(mine, base, 1, environment);
  clock.now = kNow - 2000;
  theirs.mutable_nav_bar()->set_show_selected_labels(true);
  theirs.mutable_custom_code()->add_custom_actions()->mutable_identifier()->set_name("pay");
  updateEditMetadata(theirs, base, 2, environment);

  clock.now = kNow;
  const auto result = mergeProjects(mine, theirs, 1, environment);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(mine.theme().color_scheme().dark_mode_enabled(), true);
  EXPECT_TRUE(mine.nav_bar().show_selected_labels());
  ASSERT_EQ(mine.custom_code().custom_actions_size(), 1);
  EXPECT_EQ(mine.custom_code().custom_functions_size(), 2);
  EXPECT_EQ(mine.theme().edit_metadata().user_uid_hash(), 1);
  EXPECT_EQ(mine.nav_bar().edit_metadata().user_uid_hash(), 2);
}

TEST_F(VersionMergeTest, PageDeletedOnOtherSideStaysDeletedOnlyWithinWindow) {
  struct Case {
    std::int64_t age;
    bool kept;
  };
  for (const auto& c : {Case{29999, false}, Case{30000, true}, Case{1, false}, Case{40000, true}}) {
    vantrel::VtProject project;
    addPage(project, "home", 1);
    addPage(project, "old", 2);
    vantrel::VtProject other;
    addPage(other, "home", 1);
    auto* deleted = other.mutable_widget_class_metadata()->add_recently_deleted();
    deleted->set_key(2);
    deleted->set_delete_time(kNow - c.age);
    const auto result = mergeProjects(project, other, 1, environment);
    EXPECT_EQ(project.widget_classes_size() == 2, c.kept) << c.age;
    if (!c.kept) {
      ASSERT_EQ(result.deletedWidgetClasses.size(), 1u);
      EXPECT_EQ(result.deletedWidgetClasses[0], (WidgetClassDeletion{"Pageold", "old", 2, "Recently Deleted (current)"}));
    }
  }
}

TEST_F(VersionMergeTest, PagesSharingKeySevenAreKeptApart) {
  vantrel::VtProject project;
  addPage(project, "first", 7);
  addPage(project, "second", 7);
  vantrel::VtProject other = project;
  addPage(other, "third", 9);
  const auto result = mergeProjects(project, other, 1, environment);
  EXPECT_EQ(pageNodeKeys(project), (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_TRUE(result.deletedWidgetClasses.empty());
}

TEST_F(VersionMergeTest, PagesWithoutKeysAreNeitherCollapsedNorLost) {
  vantrel::VtProject project;
  addPage(project, "a", std::nullopt);
  addPage(project, "b", std::nullopt);
  vantrel::VtProject other;
  addPage(other, "c", std::nullopt);
  mergeProjects(project, other, 1, environment);
  EXPECT_EQ(pageNodeKeys(project), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(VersionMergeTest, PageEditedOnBothSidesFollowsFifteenSecondRule) {
  struct Case {
    std::int64_t mineNodeAge, theirsNodeAge, mineUpdate, theirsUpdate;
    bool mineWins;
  };
  const Case cases[] = {
      {10000, 20000, 1, 999, true},    // recent node edit beats newer class metadata
      {20000, 10000, 999, 1, false},
      {20000, 30000, 5, 5, true},      // both old, equal times: the project's
      {20000, 30000, 5, 6, false},     // both old: newer class metadata
      {14999, 14999, 1, 2, true},      // equal recent node times: the project's
  };
  for (const auto& c : cases) {
    vantrel::VtProject project;
    auto& mine = addPage(project, "home", 1, c.mineUpdate);
    mine.set_description("mine");
    mine.mutable_node()->mutable_edit_metadata()->set_node_update_time(kNow - c.mineNodeAge);
    vantrel::VtProject other;
    auto& theirs = addPage(other, "home", 1, c.theirsUpdate);
    theirs.set_description("theirs");
    theirs.mutable_node()->mutable_edit_metadata()->set_node_update_time(kNow - c.theirsNodeAge);
    mergeProjects(project, other, 1, environment);
    EXPECT_EQ(project.widget_classes(0).value().description(), c.mineWins ? "mine" : "theirs") << c.mineNodeAge;
  }
}

TEST_F(VersionMergeTest, DuplicateRootNodesKeepOneAndRecordTheOther) {
  vantrel::VtProject project;
  addPage(project, "home", 1, 10);
  vantrel::VtProject other;
  addPage(other, "home", 2, 20);
  const auto result = mergeProjects(project, other, 1, environment);
  ASSERT_EQ(project.widget_classes_size(), 1);
  EXPECT_EQ(project.widget_classes(0).value().edit_metadata().key(), 2);
  ASSERT_EQ(result.deletedWidgetClasses.size(), 1u);
  EXPECT_EQ(result.deletedWidgetClasses[0].reason, "Duplicate Nodes");
  EXPECT_EQ(result.deletedWidgetClasses[0].metadataKey, 1);
}

TEST_F(VersionMergeTest, MergeLosingAgainstBothSidesKeepsProjectClasses) {
  vantrel::VtProject project;
  addPage(project, "one", 1);
  addPage(project, "two", 2);
  vantrel::VtProject other;
  addPage(other, "one", 1);
  addPage(other, "three", 3);
  auto deleteKey = [](vantrel::VtProject& p, int key) {
    auto* d = p.mutable_widget_class_metadata()->add_recently_deleted();
    d->set_key(key);
    d->set_delete_time(kNow - 1000);
  };
  deleteKey(other, 2);
  deleteKey(project, 3);
  const auto result = mergeProjects(project, other, 1, environment);
  EXPECT_EQ(pageNodeKeys(project), (std::vector<std::string>{"one", "two"}));
  ASSERT_EQ(result.deletedWidgetClasses.size(), 3u);
  EXPECT_EQ(result.deletedWidgetClasses[2], (WidgetClassDeletion{"", "", 0, "Someting went wrong merging"}));
}

TEST_F(VersionMergeTest, StampingPagesIgnoresRootNodeMetadataAndRecordsDeletions) {
  vantrel::VtProject before;
  addPage(before, "home", 1);
  addPage(before, "gone1", 2);
  addPage(before, "gone2", 3);
  vantrel::VtProject after;
  auto& home = addPage(after, "home", 1);
  home.mutable_node()->mutable_edit_metadata()->set_node_update_time(123);
  auto* old = after.mutable_widget_class_metadata()->add_recently_deleted();
  old->set_key(99);
  updateEditMetadata(after, before, 8, environment);
  EXPECT_FALSE(after.widget_classes(0).value().edit_metadata().has_update_time());
  const auto& deleted = after.widget_class_metadata().recently_deleted();
  ASSERT_EQ(deleted.size(), 2);
  EXPECT_EQ(deleted[0].key(), 2);
  EXPECT_EQ(deleted[1].key(), 3);
  EXPECT_EQ(deleted[1].delete_time(), kNow);
  EXPECT_EQ(after.widget_class_metadata().user_uid_hash(), 8);
}

TEST_F(VersionMergeTest, DifferentSchemaVersionsAreMigratedAndMerged) {
  const int newest = update_project::versionContext().maxProtoVersion;
  vantrel::VtProject project;
  project.set_update_project_version(newest - 1);
  addPage(project, "home", 1);
  vantrel::VtProject other;
  other.set_update_project_version(newest);
  addPage(other, "home", 1);
  addPage(other, "extra", 2);
  other.mutable_theme()->mutable_color_scheme()->set_dark_mode_enabled(true);
  other.mutable_theme()->mutable_edit_metadata()->set_update_time(10);
  const auto result = mergeProjects(project, other, 1, environment);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(project.update_project_version(), newest);
  EXPECT_EQ(pageNodeKeys(project), (std::vector<std::string>{"home", "extra"}));
  EXPECT_EQ(project.theme().color_scheme().dark_mode_enabled(), true);
}

TEST_F(VersionMergeTest, CustomCodeKeepsKeylessEntriesAndNewerEdits) {
  vantrel::VtProject project;
  auto* code = project.mutable_custom_code();
  auto* shared = code->add_custom_functions();
  shared->mutable_identifier()->set_name("shared");
  shared->mutable_edit_metadata()->set_key(4);
  shared->mutable_edit_metadata()->set_update_time(10);
  code->add_custom_actions()->mutable_identifier()->set_name("mine without key");
  vantrel::VtProject other = project;
  auto* theirsShared = other.mutable_custom_code()->mutable_custom_functions(0);
  theirsShared->set_code("newer");
  theirsShared->mutable_edit_metadata()->set_update_time(20);
  other.mutable_custom_code()->add_custom_actions()->mutable_identifier()->set_name("theirs without key");
  mergeProjects(project, other, 1, environment);
  EXPECT_EQ(project.custom_code().custom_functions(0).code(), "newer");
  ASSERT_EQ(project.custom_code().custom_actions_size(), 2);
  EXPECT_EQ(project.custom_code().custom_actions(1).identifier().name(), "theirs without key");
}

TEST_F(VersionMergeTest, CustomWidgetDeletedLatelyStaysDeleted) {
  vantrel::VtProject base;
  auto* widget = base.mutable_custom_code()->add_custom_widgets();
  widget->mutable_identifier()->set_name("Chart");
  widget->mutable_edit_metadata()->set_key(11);
  vantrel::VtProject mine = base;
  mine.mutable_custom_code()->clear_custom_widgets();
  clock.now = kNow - 10000;
  updateEditMetadata(mine, base, 1, environment);
  clock.now = kNow;
  mergeProjects(mine, base, 1, environment);
  EXPECT_EQ(mine.custom_code().custom_widgets_size(), 0);
}

TEST_F(VersionMergeTest, TranslationDeletedOnOneSideDoesNotComeBack) {
  vantrel::VtProject base;
  auto* translation = base.mutable_app_settings()->mutable_internationalization_settings()->add_text_translations();
  translation->set_key("bye");
  translation->mutable_value()->add_translations()->set_text("Bye");
  vantrel::VtProject mine = base;
  mine.mutable_app_settings()->mutable_internationalization_settings()->clear_text_translations();
  updateEditMetadata(mine, base, 1, environment);
  mergeProjects(mine, base, 1, environment);
  EXPECT_EQ(mine.app_settings().internationalization_settings().text_translations_size(), 0);
  // The other way round: the side that still has it loses it.
  vantrel::VtProject stale = base;
  mergeProjects(stale, mine, 1, environment);
  EXPECT_EQ(stale.app_settings().internationalization_settings().text_translations_size(), 0);
}

TEST_F(VersionMergeTest, DeletionEventsCountOrOneEach) {
  std::vector<WidgetClassDeletion> twelve(12, WidgetClassDeletion{"Home", "home", 3, "Duplicate Nodes"});
  const auto events = widgetClassDeletionEvents(twelve, "Undo");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "widget_class_merge_deletions");
  EXPECT_EQ(events[0].parameters,
            (std::vector<std::pair<std::string, std::string>>{{"merge_type", "Undo"}, {"name", "Home"},
                                                              {"node_key", "home"}, {"metadata_key", "3"},
                                                              {"reason", "Duplicate Nodes"}, {"count", "12"}}));
  std::vector<WidgetClassDeletion> three(3, WidgetClassDeletion{"", "", 0, "Someting went wrong merging"});
  const auto each = widgetClassDeletionEvents(three, "Redo");
  ASSERT_EQ(each.size(), 3u);
  EXPECT_EQ(each[0].name, "widget_class_merge_deletion");
  EXPECT_EQ(each[0].parameters, (std::vector<std::pair<std::string, std::string>>{
                                    {"merge_type", "Redo"}, {"reason", "Someting went wrong merging"}}));
}

}  // namespace
}  // namespace vt::version_merge

namespace vt::version_merge {
namespace {

TEST_F(VersionMergeTest, MergedProjectTakesTheTeamCustomCode) {
  vantrel::VtProject project;
  project.set_update_project_version(update_project::versionContext().maxProtoVersion);
  auto* copy = project.mutable_custom_code()->add_custom_functions();
  copy->mutable_identifier()->set_name("format");
  copy->mutable_identifier()->set_key("fmt");
  copy->mutable_team_resource_info()->set_team_project_id("library");
  copy->set_code("old");
  const vantrel::VtProject reference = project;
  const vantrel::VtProject other = project;

  vantrel::VtCustomCode team;
  auto* current = team.add_custom_functions();
  *current = *copy;
  current->set_code("current");
  auto withTeam = project;
  ASSERT_TRUE(mergeProjectProtos(withTeam, reference, other, &team, 1, environment).ok);
  EXPECT_EQ(withTeam.custom_code().custom_functions(0).code(), "current");

  auto withoutTeam = project;
  ASSERT_TRUE(mergeProjectProtos(withoutTeam, reference, other, nullptr, 1, environment).ok);
  EXPECT_EQ(withoutTeam.custom_code().custom_functions(0).code(), "old");
}

}  // namespace
}  // namespace vt::version_merge
