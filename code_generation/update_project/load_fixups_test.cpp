#include "code_generation/update_project/load_fixups.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"

namespace vt::update_project {
namespace {

using testing::addClass;
using testing::makeNode;
using testing::strings;

TEST(LoadFixupsTest, DuplicateKeysAreRemovedWithinOneClassOnly) {
  vantrel::VtProject project;
  auto root = makeNode(vantrel::Scaffold, "page");
  auto* column = root.add_children();
  *column = makeNode(vantrel::Column, "col");
  auto* first = column->add_children();
  *first = makeNode(vantrel::Text, "dup");
  *first->add_children() = makeNode(vantrel::Text, "dup");  // grandchild repeats: removed
  *column->add_children() = makeNode(vantrel::Text, "dup");  // sibling repeats: removed
  *column->add_children() = makeNode(vantrel::Text, "page");  // repeats only the root: stays
  addClass(project, "page", root);
  auto other = makeNode(vantrel::Scaffold, "other");
  *other.add_children() = makeNode(vantrel::Text, "dup");
  addClass(project, "other", other);

  EXPECT_TRUE(removeDuplicateKeys(project));
  const auto& kept = project.widget_classes(0).value().node().children(0);
  ASSERT_EQ(kept.children_size(), 2);
  EXPECT_EQ(kept.children(0).children_size(), 0);
  EXPECT_EQ(kept.children(1).key(), "page");
  EXPECT_EQ(project.widget_classes(1).value().node().children_size(), 1);
  EXPECT_FALSE(removeDuplicateKeys(project));
}

TEST(LoadFixupsTest, PageKeysLoseRepeatsAndDeletedPages) {
  vantrel::VtProject project;
  addClass(project, "p1", makeNode(vantrel::Scaffold, "p1"));
  addClass(project, "p2", makeNode(vantrel::Scaffold, "p2"));
  for (const char* key : {"p1", "p2", "p1", "deleted"}) project.add_page_keys(key);
  auto* group = project.add_legacy_page_groups();
  for (const char* key : {"deleted", "p2", "p2"}) group->add_page_keys(key);
  auto* empty = project.add_legacy_page_groups();
  empty->add_page_keys("gone");

  syncWidgetClassNames(project);
  syncPageGroupsAndPages(project);
  EXPECT_EQ(strings(project.page_keys()), (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(strings(project.legacy_page_groups(0).page_keys()), (std::vector<std::string>{"p2"}));
  ASSERT_EQ(project.legacy_page_groups_size(), 2);
  EXPECT_TRUE(project.legacy_page_groups(1).page_keys().empty());
}

TEST(LoadFixupsTest, ClassMovesToItsRootKeyWithoutLosingAnother) {
  vantrel::VtProject project;
  addClass(project, "stale", makeNode(vantrel::Scaffold, "root1"), "Home");
  addClass(project, "root1x", makeNode(vantrel::Row, "taken"));
  addClass(project, "taken", makeNode(vantrel::Row, "taken"));
  project.add_page_keys("stale");

  syncWidgetClassNames(project);
  ASSERT_EQ(project.widget_classes_size(), 3);
  EXPECT_EQ(project.widget_classes(0).key(), "root1x");  // its root key is held: it stays
  EXPECT_EQ(project.widget_classes(1).key(), "taken");
  EXPECT_EQ(project.widget_classes(2).key(), "root1");
  EXPECT_EQ(project.widget_classes(2).value().node().name(), "Home");
  EXPECT_EQ(strings(project.page_keys()), (std::vector<std::string>{"root1"}));
  EXPECT_EQ(strings(project.component_keys()), (std::vector<std::string>{"taken"}));
}

TEST(LoadFixupsTest, LegacyFormNamesClassesByMapKey) {
  vantrel::VtProject project;
  addClass(project, "Home", makeNode(vantrel::Scaffold, "k1"), "Old");
  project.add_legacy_pages("Home");
  project.add_legacy_pages("Gone");
  legacySyncWidgetClassNames(project);
  EXPECT_EQ(project.widget_classes(0).value().name(), "Home");
  EXPECT_EQ(project.widget_classes(0).value().node().name(), "Home");
  EXPECT_EQ(strings(project.legacy_pages()), (std::vector<std::string>{"Home"}));
}

TEST(LoadFixupsTest, Breakpoints) {
  struct Case {
    const char* name;
    bool hasTheme;
    bool hasPoints;
    double expectedSmall, expectedMedium, expectedLarge;
  };
  const Case cases[] = {
      {"no theme", false, false, 479, 767, 991},
      {"theme without breakpoints", true, false, 479, 767, 991},
      {"zeros kept", true, true, 0, 0, 0},
  };
  for (const auto& c : cases) {
    vantrel::VtProject project;
    if (c.hasTheme) project.mutable_theme()->mutable_loading_indicator_style();
    if (c.hasPoints) project.mutable_theme()->mutable_break_points()->set_small(0);
    updateEmptyBreakpoints(project);
    const auto& points = project.theme().break_points();
    EXPECT_EQ(points.small(), c.expectedSmall) << c.name;
    EXPECT_EQ(points.medium(), c.expectedMedium) << c.name;
    EXPECT_EQ(points.large(), c.expectedLarge) << c.name;
  }
}

TEST(LoadFixupsTest, AppStateFieldsWithEqualIdentifiers) {
  vantrel::VtProject project;
  auto add = [&](const char* name, const char* key) {
    auto* id = project.mutable_app_state()->add_fields()->mutable_parameter()->mutable_identifier();
    id->set_name(name);
    id->set_key(key);
  };
  add("a", "k1");
  add("a", "k1");
  add("a", "k2");
  ensureUniqueAppStateFields(project);
  ASSERT_EQ(project.app_state().fields_size(), 2);
  EXPECT_EQ(project.app_state().fields(1).parameter().identifier().key(), "k2");

  vantrel::VtProject empty;
  ensureUniqueAppStateFields(empty);
  ensureUniqueAppConstantFields(empty);
  EXPECT_FALSE(empty.has_app_state());
  EXPECT_FALSE(empty.has_app_constants());
}

TEST(LoadFixupsTest, ChangedTranslationsTouchOnlyEditedClasses) {
  struct Recording : MigrationServices {
    std::vector<std::string> refreshed;
    void updateWidgetClassTranslations(vantrel::VtProject& p, vantrel::VtWidgetClass& c) override {
      refreshed.push_back(c.name());
      MigrationServices::updateWidgetClassTranslations(p, c);
    }
  } services;
  vantrel::VtProject project;
  auto& same = addClass(project, "a", makeNode(vantrel::Scaffold, "a"));
  same.mutable_edit_metadata()->set_update_time(5);
  same.mutable_edit_metadata()->set_last_translations_update_time(5);
  auto& edited = addClass(project, "b", makeNode(vantrel::Scaffold, "b"));
  edited.mutable_edit_metadata()->set_update_time(9);
  updateChangedTranslations(project, services);
  EXPECT_EQ(services.refreshed, (std::vector<std::string>{"b"}));
  EXPECT_EQ(project.widget_classes(1).value().edit_metadata().last_translations_update_time(), 9);
}

}  // namespace
}  // namespace vt::update_project
