#include "code_generation/update_project/node_keys.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/test_support.h"

namespace vt::update_project {
namespace {

using testing::makeNode;

struct NodeKeysTest : ::testing::Test {
  testing::SeededEnvironment env;
  vantrel::VtProject project;
};

vantrel::VtNode textNode(const std::string& key, const std::string& translationKey) {
  auto node = makeNode(vantrel::Text, key);
  node.mutable_props()->mutable_text()->mutable_translation_identifier()->set_key(translationKey);
  return node;
}

TEST_F(NodeKeysTest, RekeyingRewritesOnlyReferencesInsideTheSubtree) {
  auto column = makeNode(vantrel::Column, "col");
  *column.add_children() = textNode("t1", "tr1");
  *column.add_children() = textNode("t2", "tr2");
  auto* tree = column.mutable_children(0)->add_trigger_actions()->mutable_root_action();
  tree->set_key("an1");
  tree->mutable_action()->set_key("a1");
  // References from inside the copy: to a copied node, to an outside node, to a copied action.
  auto* navigate = tree->mutable_action()->mutable_navigate();
  navigate->mutable_page_node_key_ref()->set_key("t2");
  auto* update = tree->mutable_action()->mutable_navigate()->mutable_passed_parameters();
  (void)update;
  auto* outside = column.mutable_children(1)->mutable_props()->mutable_text()->mutable_text_value()->mutable_variable();
  outside->mutable_node_key_ref()->set_key("elsewhere");
  auto* actionRef = column.mutable_children(1)->add_trigger_actions()->mutable_root_action();
  actionRef->mutable_action()->mutable_navigate()->mutable_page_node_key_ref()->set_key("");

  RecursiveKeyOptions options;
  options.nodeKey = "fixed";
  const auto map = generateRecursiveNewKeys(column, project, env.environment, options);
  EXPECT_EQ(column.key(), "fixed");
  EXPECT_EQ(map.at("col"), "fixed");
  ASSERT_TRUE(map.count("t1") && map.count("t2") && map.count("an1") && map.count("a1"));
  EXPECT_EQ(column.children(1).key(), map.at("t2"));
  EXPECT_EQ(column.children(0).key().rfind("Text_", 0), 0u);
  EXPECT_EQ(navigate->page_node_key_ref().key(), map.at("t2"));
  EXPECT_EQ(outside->node_key_ref().key(), "elsewhere");
  EXPECT_EQ(actionRef->action().navigate().page_node_key_ref().key(), "");
  // Descendants always get new translation keys.
  EXPECT_NE(column.children(0).props().text().translation_identifier().key(), "tr1");
}

TEST_F(NodeKeysTest, RootTextsKeepTheirTranslationKeysWhenAsked) {
  auto root = textNode("t", "root-key");
  *root.add_children() = textNode("c", "child-key");
  RecursiveKeyOptions options;
  options.updateTranslations = false;
  generateRecursiveNewKeys(root, project, env.environment, options);
  EXPECT_EQ(root.props().text().translation_identifier().key(), "root-key");
  EXPECT_NE(root.children(0).props().text().translation_identifier().key(), "child-key");
}

TEST_F(NodeKeysTest, FieldUpdateKeysAreRewrittenWhenSet) {
  vantrel::VtAction action;
  auto* updates = action.mutable_database()->mutable_update_document()->mutable_write()->mutable_updates();
  auto* first = updates->Add();
  first->set_key("a");
  first->mutable_value()->set_date_picker_node_key("picker");
  auto* second = updates->Add();
  second->set_key("b");
  second->mutable_value()->set_upload_variable_node_key("");
  replaceKeyReferences(action, {{"picker", "picker2"}, {"", "never"}});
  EXPECT_EQ(updates->Get(0).value().date_picker_node_key(), "picker2");
  EXPECT_EQ(updates->Get(1).value().upload_variable_node_key(), "");
}

TEST(LegacyNodeFixupsTest, IconButtonDefaults) {
  struct Case {
    std::optional<double> iconSize;
    double size, radius;
  };
  for (const Case& c : {Case{std::nullopt, 46, 30}, Case{40, 58, 40}}) {
    vantrel::VtIconButton button;
    if (c.iconSize) button.mutable_legacy_icon()->set_legacy_size(*c.iconSize);
    updateLegacyIconButton(button);
    EXPECT_EQ(button.legacy_border_color().value(), 0);
    EXPECT_EQ(button.button_size().legacy_pixels(), c.size);
    EXPECT_EQ(button.button_size().pixels_value().input_value(), c.size);
    EXPECT_EQ(button.legacy_border_radius(), c.radius);
  }
}

TEST(LegacyNodeFixupsTest, DatePickersIconsAndUploads) {
  auto node = makeNode(vantrel::Button, "b");
  auto* tree = node.add_trigger_actions()->mutable_root_action();
  tree->mutable_action()->mutable_date_picker();
  auto* kept = tree->mutable_follow_up_action()->mutable_action()->mutable_date_picker();
  kept->mutable_default_date_time()->mutable_variable()->set_source(vantrel::WIDGET_STATE);
  tree->mutable_follow_up_action()->mutable_follow_up_action()->mutable_action()->mutable_legacy_upload_media();
  auto* icon = node.mutable_props()->mutable_icon()->mutable_legacy_icon_data();
  icon->set_code_point(0xe88a);
  auto* packaged = node.add_children()->mutable_props()->mutable_icon()->mutable_legacy_icon_data();
  packaged->set_code_point(0xe88a);
  packaged->mutable_package_icon();

  struct Icons : MigrationServices {
    std::optional<std::string> legacyMaterialIconName(int codePoint) const override {
      if (codePoint == 0xe88a) return "home";
      return std::nullopt;
    }
  } icons;
  updateLegacyIcons(node, icons);
  updateLegacyDatePickers(node);
  updateLegacyUploadMediaActions(node);

  const auto& picker = tree->action().date_picker();
  EXPECT_EQ(picker.picker_type(), vantrel::VtDatePicker::DATE_TIME_PICKER_TYPE_DATE);
  EXPECT_TRUE(picker.allow_past());
  EXPECT_EQ(picker.default_date_time().variable().source(), vantrel::GLOBAL_PROPERTIES);
  EXPECT_EQ(picker.default_date_time().variable().legacy_initial_parameter().identifier().name(), "Current Time");
  EXPECT_EQ(kept->default_date_time().variable().source(), vantrel::WIDGET_STATE);
  EXPECT_EQ(icon->name(), "home");
  EXPECT_EQ(packaged->name(), "");
  EXPECT_EQ(tree->follow_up_action().follow_up_action().action().legacy_upload_media().source(),
            vantrel::VtUploadDataSettings::GALLERY);
}

}  // namespace
}  // namespace vt::update_project
