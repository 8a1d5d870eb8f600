#include "code_generation/update_project/widget_property_migration.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/test_support.h"

namespace vt::update_project {
namespace {

using testing::ints;
using testing::makeNode;

vantrel::VtPropertyOverride overrideOn(std::vector<int> path, const std::string& variableName) {
  vantrel::VtPropertyOverride o;
  o.mutable_tag_path()->Assign(path.begin(), path.end());
  o.mutable_variable()->set_legacy_display_name(variableName);
  return o;
}

struct PropertyMigrationTest : ::testing::Test {
  testing::SeededEnvironment env;
  void migrate(google::protobuf::Message& root, bool withTypes) {
    migrateWidgetPropertyValues(root, withTypes ? &currentlyMigratedTypes() : nullptr, nullptr, env.environment);
  }
};

// Every type with a legacy field that has a typed replacement is a migration target.
TEST(MigrationTargetsTest, TableCoversTheSchema) {
  EXPECT_TRUE(missingMigrationTargets().empty());
  EXPECT_EQ(migrationTargetMessages().size(), 120u);
  EXPECT_EQ(currentlyMigratedTypes().size(), 117u);
}

TEST_F(PropertyMigrationTest, LegacyTextBecomesTheTypedInput) {
  for (bool withTypes : {true, false}) {
    auto node = makeNode(vantrel::Text, "t");
    node.mutable_props()->mutable_text()->set_legacy_text("Hello");
    migrate(node, withTypes);
    const auto& text = node.props().text();
    EXPECT_EQ(text.text_value().input_value(), "Hello");
    EXPECT_EQ(text.text_value().has_most_recent_input_value(), withTypes);
    if (withTypes) {
      EXPECT_EQ(text.text_value().most_recent_input_value(), "Hello");
    }
    EXPECT_EQ(text.has_legacy_text(), !withTypes);
  }
}

TEST_F(PropertyMigrationTest, NestedIconIsConvertedBeforeItsHolder) {
  auto node = makeNode(vantrel::IconButton, "b");
  auto* icon = node.mutable_props()->mutable_icon_button()->mutable_legacy_icon();
  icon->set_legacy_size(24);
  migrate(node, true);
  const auto& button = node.props().icon_button();
  EXPECT_FALSE(button.has_legacy_icon());
  EXPECT_EQ(button.icon_value().input_value().size_value().input_value(), 24);
  EXPECT_FALSE(button.icon_value().input_value().has_legacy_size());
}

// The typed value being replaced holds a message that is itself migrated.
TEST_F(PropertyMigrationTest, MessagesInsideAReplacedTypedValueAreSafe) {
  vantrel::VtIcon icon;
  icon.set_legacy_size(20);
  auto* inner = icon.mutable_size_value()->mutable_variable()->mutable_ui_builder_value()->mutable_icon();
  inner->set_legacy_size(10);
  migrate(icon, true);
  EXPECT_EQ(icon.size_value().input_value(), 20);
  EXPECT_FALSE(icon.has_legacy_size());
}

// A binding inside an old message field follows it into the typed value
// without bringing the cleared old field back.
TEST_F(PropertyMigrationTest, NestedOverrideLeavesTheOldHolderCleared) {
  auto node = makeNode(vantrel::ListTile, "l");
  auto* props = node.mutable_props();
  props->mutable_list_tile()->mutable_legacy_leading()->mutable_size_value()->set_input_value(24);
  *props->add_legacy_overrides() = overrideOn({18, 1, 6}, "tint");
  migrate(node, true);
  const auto& tile = node.props().list_tile();
  EXPECT_FALSE(tile.has_legacy_leading());
  EXPECT_EQ(tile.leading_value().input_value().size_value().input_value(), 24);
  EXPECT_EQ(tile.leading_value().input_value().color_value().variable().legacy_display_name(), "tint");
  EXPECT_EQ(node.props().legacy_overrides_size(), 0);
}

TEST_F(PropertyMigrationTest, LegacyOverrideMovesIntoTheTypedValue) {
  auto node = makeNode(vantrel::Text, "t");
  node.mutable_theme_widget_info();
  auto* props = node.mutable_props();
  props->mutable_text()->set_legacy_text("Hi");
  props->mutable_text()->set_legacy_font_size(14);
  *props->add_legacy_overrides() = overrideOn({2, 1}, "name");
  *props->add_legacy_overrides() = overrideOn({2, 2}, "size");
  *props->add_legacy_overrides() = overrideOn({2, 1}, "again");
  migrate(node, true);
  const auto& text = node.props().text();
  EXPECT_TRUE(node.props().legacy_overrides().empty());
  EXPECT_EQ(text.text_value().variable().legacy_display_name(), "name");
  EXPECT_FALSE(text.text_value().variable().has_ui_builder_value());  // a text's string gives none
  EXPECT_EQ(text.font_size_value().variable().ui_builder_value().serialized_value(), "14.0");
  ASSERT_EQ(node.props().theme_overrides_size(), 2);
  EXPECT_EQ(ints(node.props().theme_overrides(0).tag_path()), (std::vector<int>{2, 26}));
  EXPECT_EQ(ints(node.props().theme_overrides(1).tag_path()), (std::vector<int>{2, 27}));
}

TEST_F(PropertyMigrationTest, OverridePathThroughAReplacedFieldIsRewritten) {
  auto node = makeNode(vantrel::Text, "t");
  node.mutable_props()->mutable_text()->mutable_legacy_color()->set_value(1);
  vantrel::VtPropertyOverride themeOverride;
  for (int tag : {2, 7, 4}) themeOverride.add_tag_path(tag);
  *node.mutable_props()->add_theme_overrides() = themeOverride;
  *node.mutable_props()->add_theme_overrides() = overrideOn({9, 1}, "");  // a button path on a text: stays
  EXPECT_EQ(migratedTagPath(node.props(), {2, 7, 4}, nullptr), (std::vector<int>{2, 28, 1, 4}));
  migrate(node, false);
  ASSERT_EQ(node.props().theme_overrides_size(), 2);
  EXPECT_EQ(ints(node.props().theme_overrides(0).tag_path()), (std::vector<int>{9, 1}));
  EXPECT_EQ(ints(node.props().theme_overrides(1).tag_path()), (std::vector<int>{2, 28, 1, 4}));
}

TEST_F(PropertyMigrationTest, OverrideKeepingAndDropping) {
  struct Case {
    const char* name;
    vantrel::VtWidgetType type;
    std::vector<int> path;
    bool withTypes;
    bool kept;
  };
  const Case cases[] = {
      {"exempt drop-down path stays", vantrel::DropDown, {37, 15}, true, true},
      {"without a type set nothing is dropped", vantrel::Text, {2, 1}, false, true},
      {"invalid path is dropped with a type set", vantrel::Text, {9, 1}, true, false},
      {"asset image path is dropped", vantrel::Image, {6, 1}, true, false},
  };
  for (const auto& c : cases) {
    auto node = makeNode(c.type, "n");
    auto* props = node.mutable_props();
    if (c.type == vantrel::DropDown) props->mutable_drop_down();
    if (c.type == vantrel::Text) props->mutable_text();
    if (c.type == vantrel::Image) props->mutable_image()->set_type(vantrel::VtImage::VT_IMAGE_TYPE_ASSET);
    *props->add_legacy_overrides() = overrideOn(c.path, "v");
    migrate(node, c.withTypes);
    EXPECT_EQ(node.props().legacy_overrides_size(), c.kept ? 1 : 0) << c.name;
    if (c.type == vantrel::Image) {
      EXPECT_FALSE(node.props().image().path_value().has_variable()) << c.name;
    }
  }
}

TEST_F(PropertyMigrationTest, TagPathValidity) {
  vantrel::VtWidgetProperties props;
  props.mutable_button();
  EXPECT_FALSE(isTagPathValid(props, {2, 1}));
  EXPECT_TRUE(isTagPathValid(props, {9, 1}));
  EXPECT_TRUE(isTagPathValid(props, {19}));     // a field common to all widgets
  EXPECT_FALSE(isTagPathValid(props, {9, 9999}));
}

TEST_F(PropertyMigrationTest, SecondRunChangesNoValues) {
  vantrel::VtProject project;
  auto root = makeNode(vantrel::Text, "t");
  root.mutable_props()->mutable_text()->set_legacy_text("Hello");
  *root.mutable_props()->add_legacy_overrides() = overrideOn({2, 1}, "v");
  testing::addClass(project, "t", root);
  MigrationInfo info(project);
  migrateWidgetPropertyValues(project, &currentlyMigratedTypes(), &info, env.environment);
  const vantrel::VtProject once = project;
  migrateWidgetPropertyValues(project, &currentlyMigratedTypes(), &info, env.environment);
  EXPECT_EQ(project.SerializeAsString(), once.SerializeAsString());
}

}  // namespace
}  // namespace vt::update_project
