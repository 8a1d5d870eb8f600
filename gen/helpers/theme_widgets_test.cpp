#include "gen/helpers/theme_widgets.h"

#include <gtest/gtest.h>

#include "gen/schema.h"

namespace vt {
namespace {

using vantrel::VtNode;

// A text theme widget: font size 20, colour red, text "Theme" with a shared
// translation identifier; instances may override the text ([2, 26]).
vantrel::VtThemeWidget textThemeWidget() {
  vantrel::VtThemeWidget widget;
  widget.mutable_identifier()->set_key("tw");
  widget.set_widget_hash(7);
  auto* text = widget.mutable_widget()->mutable_props()->mutable_text();
  text->mutable_font_size_value()->set_input_value(20);
  text->mutable_color_value()->mutable_input_value()->set_value(0xFFFF0000);
  text->mutable_text_value()->set_input_value("Theme");
  text->mutable_translation_identifier()->set_key("shared");
  auto* override = widget.mutable_widget()->mutable_props()->add_theme_overrides();
  override->add_tag_path(2);
  override->add_tag_path(26);
  widget.mutable_widget()->mutable_props()->mutable_visibility()->mutable_visible_value()->set_input_value(true);
  return widget;
}

VtNode instance(const std::string& key) {
  VtNode node;
  node.set_key(key);
  node.mutable_theme_widget_info()->mutable_identifier()->set_key("tw");
  node.mutable_theme_widget_info()->set_widget_hash(1);
  auto* text = node.mutable_props()->mutable_text();
  text->mutable_text_value()->set_input_value("Mine");
  text->mutable_translation_identifier()->set_key("shared");
  text->mutable_color_value()->mutable_input_value()->set_value(0xFF00FF00);
  text->mutable_font_size_value()->set_input_value(12);
  auto* colour = node.mutable_props()->add_theme_overrides();
  colour->add_tag_path(2);
  colour->add_tag_path(28);
  return node;
}

TEST(ThemeSync, KeepsOverridesAndTakesTheRest) {
  vantrel::VtTheme theme;
  *theme.add_theme_widgets() = textThemeWidget();
  VtNode node = instance("n1");
  syncWithTheme(node, theme);
  const auto& text = node.props().text();
  EXPECT_EQ(text.color_value().input_value().value(), 0xFF00FF00);  // overridden colour kept
  EXPECT_EQ(text.font_size_value().input_value(), 20);               // taken from the theme
  EXPECT_EQ(text.text_value().input_value(), "Mine");                // text the theme lets it override
  EXPECT_NE(text.translation_identifier().key(), "shared");          // own translation identifier
  EXPECT_EQ(text.translation_identifier().key().size(), 8u);
  EXPECT_TRUE(node.props().visibility().visible_value().input_value());  // no own visibility
  EXPECT_EQ(node.theme_widget_info().widget_hash(), 7);
  EXPECT_EQ(node.props().theme_overrides_size(), 1);

  // Another client syncing the same node derives the same identifier.
  VtNode other = instance("n1");
  syncWithThemeWidget(other, theme.theme_widgets(0));
  EXPECT_EQ(other.SerializeAsString(), node.SerializeAsString());
  // Syncing again changes nothing.
  const std::string synced = node.SerializeAsString();
  syncWithTheme(node, theme);
  node.mutable_theme_widget_info()->set_widget_hash(1);
  syncWithTheme(node, theme);
  EXPECT_EQ(node.SerializeAsString(), synced);
}

TEST(ThemeSync, LeavesNodeAloneWhenNothingToDo) {
  vantrel::VtTheme theme;
  *theme.add_theme_widgets() = textThemeWidget();
  VtNode plain;
  plain.mutable_props()->mutable_text()->mutable_text_value()->set_input_value("x");
  const std::string before = plain.SerializeAsString();
  syncWithTheme(plain, theme);
  EXPECT_EQ(plain.SerializeAsString(), before);

  VtNode current = instance("n");
  current.mutable_theme_widget_info()->set_widget_hash(7);  // already in sync
  const std::string same = current.SerializeAsString();
  syncWithTheme(current, theme);
  EXPECT_EQ(current.SerializeAsString(), same);

  VtNode orphan = instance("n");
  orphan.mutable_theme_widget_info()->mutable_identifier()->set_key("deleted");
  const std::string orphanBefore = orphan.SerializeAsString();
  syncWithTheme(orphan, theme);
  EXPECT_EQ(orphan.SerializeAsString(), orphanBefore);
}

TEST(ThemeSync, OwnVisibilityIsKept) {
  VtNode node = instance("n");
  node.mutable_props()->mutable_visibility()->mutable_visible_value()->set_input_value(false);
  syncWithThemeWidget(node, textThemeWidget());
  EXPECT_FALSE(node.props().visibility().visible_value().input_value());
}

TEST(ThemeSync, AddThemeOverrideOnce) {
  VtNode node;
  const int path[] = {2, 28};
  addThemeOverride(node, path);
  addThemeOverride(node, path);
  ASSERT_EQ(node.props().theme_overrides_size(), 1);
  EXPECT_EQ(node.props().theme_overrides(0).tag_path_size(), 2);
}

}  // namespace
}  // namespace vt
