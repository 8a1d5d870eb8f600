// Deprecated fields are set on purpose here.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// Reduction to hidden fields, and clearing them for the text files.

#include "gen/message/hidden_fields.h"

#include <gtest/gtest.h>

#include "gen/message/json_named.h"
#include "gen/schema.h"

namespace {

vantrel::VtProject sampleProject() {
  vantrel::VtProject project;
  project.set_name("App");
  project.mutable_edit_metadata()->set_update_time(5);
  project.set_legacy_display_name("old");
  auto* page = project.add_widget_classes();
  page->set_key("page1");
  page->mutable_value()->set_name("Home");
  page->mutable_value()->mutable_edit_metadata()->set_key(7);
  vantrel::VtNode* root = page->mutable_value()->mutable_node();
  root->set_key("page1");
  root->set_name("Root");
  root->add_children()->set_key("plain");  // nothing hidden: removed
  auto* marked = root->add_children();
  marked->set_key("marked");
  marked->mutable_edit_metadata()->set_key(3);
  auto* bare = project.add_widget_classes();  // nothing hidden at all
  bare->set_key("page2");
  bare->mutable_value()->set_name("Other");
  bare->mutable_value()->mutable_node()->set_key("page2");
  return project;
}

TEST(HiddenFields, ReduceKeepsHiddenFieldsAndIdentifiers) {
  vantrel::VtProject project = sampleProject();
  vt::reduceToHiddenFields(project);
  EXPECT_EQ(vt::toNamedJson(project),
            R"({"widgetClasses":{"page1":{"node":{"key":"page1","children":[{"key":"marked","editMetadata":{"key":3}}]},)"
            R"("editMetadata":{"key":7}}},"editMetadata":{"updateTime":"5"}})");
}

TEST(HiddenFields, RootNodeKeepsItsKey) {
  vantrel::VtProject project;
  auto* page = project.add_widget_classes();
  page->set_key("page1");
  page->mutable_value()->mutable_edit_metadata()->set_key(1);
  page->mutable_value()->mutable_node()->set_name("Root");
  vt::reduceToHiddenFields(project);
  EXPECT_EQ(project.widget_classes(0).value().node().key(), "page1");
  EXPECT_FALSE(project.widget_classes(0).value().node().has_name());
}

TEST(HiddenFields, ClearHiddenAndDeprecated) {
  vantrel::VtProject project = sampleProject();
  vt::clearHiddenAndDeprecatedFields(project);
  EXPECT_FALSE(project.has_edit_metadata());
  EXPECT_FALSE(project.has_legacy_display_name());
  EXPECT_EQ(project.name(), "App");
  const auto& page = project.widget_classes(0).value();
  EXPECT_FALSE(page.has_edit_metadata());
  EXPECT_FALSE(page.node().children(1).has_edit_metadata());
  EXPECT_EQ(page.node().children_size(), 2);
}

}  // namespace
