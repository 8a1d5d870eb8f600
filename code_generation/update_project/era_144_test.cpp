// The coffee-shop app stored at version 144, migrated to the newest version:
// plain property values and their bindings become typed values, map markers
// and form options move to their variables, app names go per environment.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "code_generation/update_project/era_fixtures.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

vantrel::VtProject migratedCafe(std::optional<int> target = std::nullopt) {
  return testing::migratedEraFixture("era_144.textproto", target);
}

vantrel::VtNode& nodeWithKey(vantrel::VtProject& project, const std::string& key) {
  for (auto* node : allProtosOfType<vantrel::VtNode>(project)) {
    if (node->key() == key) return *node;
  }
  ADD_FAILURE() << "no node " << key;
  static vantrel::VtNode missing;
  return missing;
}

std::string paramKeyOf(const vantrel::VtVariable& variable) {
  return variable.base_variable().widget_class().param_identifier().key();
}

std::string stateKeyOf(const vantrel::VtVariable& variable) {
  return variable.base_variable().local_state().field_identifier().key();
}

std::vector<std::vector<int>> themePaths(const vantrel::VtNode& node) {
  std::vector<std::vector<int>> paths;
  for (const auto& o : node.props().theme_overrides()) paths.emplace_back(o.tag_path().begin(), o.tag_path().end());
  return paths;
}

bool hasPath(const std::vector<std::vector<int>>& paths, const std::vector<int>& path) {
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

struct Era144Test : ::testing::Test {
  vantrel::VtProject project = migratedCafe();
};

TEST_F(Era144Test, NoNodeKeepsAnOldStyleOverride) {
  int nodes = 0;
  for (auto* node : allProtosOfType<vantrel::VtNode>(project)) {
    EXPECT_EQ(node->props().legacy_overrides_size(), 0) << node->key();
    ++nodes;
  }
  // The page, the component, the theme widget and the template: none lost.
  EXPECT_EQ(nodes, 20);
}

TEST_F(Era144Test, PlainValuesBecomeTypedInputs) {
  const auto& appBar = nodeWithKey(project, "menuAppBar").props().app_bar();
  EXPECT_EQ(appBar.background_color_value().input_value().value(), 4283215696);
  EXPECT_EQ(appBar.elevation_value().input_value(), 0);
  EXPECT_TRUE(appBar.elevation_value().has_input_value());
  EXPECT_TRUE(appBar.center_title_value().input_value());
  EXPECT_FALSE(appBar.default_back_button_value().input_value());

  const auto& tile = nodeWithKey(project, "specialsTile").props().list_tile();
  EXPECT_EQ(tile.leading_value().input_value().icon_data_value().input_value().name(), "local_cafe");
  EXPECT_TRUE(tile.dense_value().input_value());
  EXPECT_EQ(tile.title().text_value().input_value(), "Today's specials");

  const auto& fav = nodeWithKey(project, "favButton").props().icon_button();
  EXPECT_EQ(fav.icon_value().input_value().size_value().input_value(), 20);
  EXPECT_EQ(fav.fill_color_value().input_value().value(), 4294198070);
  EXPECT_EQ(fav.border_radius_value().input_value(), 20);

  const auto& image = nodeWithKey(project, "heroImage").props().image();
  EXPECT_EQ(image.blur_hash_string_value().input_value(), "LEHV6nWB2yk8pyo0adR*.7kCMdnj");
  EXPECT_EQ(image.cache_width_value().input_value(), 600);

  const auto& card = nodeWithKey(project, "promoCardTemplate").props().card();
  EXPECT_EQ(card.elevation_value().variable().ui_builder_value().serialized_value(), "3.0");
  EXPECT_EQ(card.color_value().input_value().value(), 4294964192);

  const auto& themeButton = nodeWithKey(project, "primaryButtonThemeNode").props().button();
  EXPECT_EQ(themeButton.fill_color_value().input_value().value(), 4283215696);
  EXPECT_EQ(themeButton.elevation_value().input_value(), 2);
}

TEST_F(Era144Test, BindingsMoveIntoTheTypedValues) {
  const auto& container = nodeWithKey(project, "heroContainer").props().container();
  EXPECT_EQ(stateKeyOf(container.elevation_value().variable()), "heroElevationField");
  EXPECT_EQ(container.elevation_value().variable().ui_builder_value().serialized_value(), "2.0");
  EXPECT_EQ(container.animation_duration_value().input_value(), 300);

  // A network image's path binding keeps the plain path as its preview.
  const auto& image = nodeWithKey(project, "heroImage").props().image();
  EXPECT_EQ(paramKeyOf(image.path_value().variable()), "photoUrlParam");
  EXPECT_EQ(image.path_value().variable().ui_builder_value().serialized_value(),
            "https://picsum.photos/seed/coffee/600");

  const auto& slider = nodeWithKey(project, "qtySlider").props().slider();
  EXPECT_EQ(paramKeyOf(slider.max_value().variable()), "maxQtyParam");
  EXPECT_EQ(slider.max_value().variable().ui_builder_value().serialized_value(), "10.0");
  EXPECT_EQ(slider.min_value().input_value(), 1);
  EXPECT_EQ(slider.num_divisions_value().input_value(), 9);

  // A binding of a field inside an old icon follows the icon into its typed value.
  const auto& leading = nodeWithKey(project, "specialsTile").props().list_tile().leading_value().input_value();
  EXPECT_EQ(stateKeyOf(leading.color_value().variable()), "brandColorField");
  EXPECT_EQ(leading.size_value().input_value(), 24);

  // Template nodes are migrated like the project's own.
  EXPECT_EQ(stateKeyOf(nodeWithKey(project, "promoCardTemplate").props().card().elevation_value().variable()),
            "cardElevationField");

  const auto& map = nodeWithKey(project, "storesMap").props().google_map();
  EXPECT_EQ(paramKeyOf(map.initial_location_value().variable()), "homeParam");
  EXPECT_EQ(map.initial_zoom_value().input_value(), 12);
  EXPECT_TRUE(map.show_location_value().input_value());

  // A button linked to a theme widget: its own values become theme overrides
  // on the typed paths, the old plain paths are gone.
  auto& buttonNode = nodeWithKey(project, "orderButton");
  const auto& button = buttonNode.props().button();
  EXPECT_EQ(stateKeyOf(button.fill_color_value().variable()), "brandColorField");
  EXPECT_EQ(button.fill_color_value().variable().ui_builder_value().color().value(), 4283215696);
  EXPECT_EQ(button.elevation_value().input_value(), 6);
  EXPECT_TRUE(button.show_loading_indicator_value().input_value());
  const auto paths = themePaths(buttonNode);
  EXPECT_TRUE(hasPath(paths, {9, 25}));
  EXPECT_TRUE(hasPath(paths, {9, 26}));
  EXPECT_FALSE(hasPath(paths, {9, 3}));
  EXPECT_FALSE(hasPath(paths, {9, 10}));
}

TEST_F(Era144Test, MapMarkersBecomeVariables) {
  const auto& stores = nodeWithKey(project, "storesMap").props().google_map();
  EXPECT_EQ(paramKeyOf(stores.doc_markers()), "storesParam");
  // Without a binding the marker variable is there but empty.
  const auto& pin = nodeWithKey(project, "pinMap").props().google_map();
  ASSERT_TRUE(pin.has_single_lat_lng_marker());
  EXPECT_FALSE(pin.single_lat_lng_marker().has_base_variable());
  EXPECT_TRUE(pin.show_traffic_value().input_value());
  EXPECT_EQ(paramKeyOf(nodeWithKey(project, "nearbyMap").props().google_map().lat_lng_markers()), "spotsParam");
  const auto& detail = nodeWithKey(project, "storeDetailMap").props().google_map();
  EXPECT_EQ(paramKeyOf(detail.single_doc_marker()), "storeParam");
  EXPECT_TRUE(detail.center_map_on_marker_tap_value().input_value());
}

TEST_F(Era144Test, FormOptionsMoveIntoOptionsValues) {
  const auto& size = nodeWithKey(project, "sizeDropDown").props().drop_down();
  ASSERT_EQ(size.options_labels().values_size(), 3);
  EXPECT_EQ(size.options_labels().values(1).translatable_text().text_value().input_value(), "Medium");
  ASSERT_EQ(size.options_values().values_size(), 3);
  EXPECT_EQ(size.options_values().values(2).serialized_value(), "l");
  ASSERT_EQ(size.initial_option_key_value().values_size(), 1);
  EXPECT_EQ(size.initial_option_key_value().values(0).serialized_value(), "m");
  EXPECT_EQ(size.fill_color_value().input_value().value(), 4294967295);
  EXPECT_EQ(size.border_radius_value().input_value(), 8);

  const auto& milk = nodeWithKey(project, "milkDropDown").props().drop_down();
  EXPECT_EQ(paramKeyOf(milk.options_labels().variable()), "sizesParam");
  EXPECT_EQ(milk.options_labels().values_size(), 0);
  EXPECT_EQ(stateKeyOf(milk.initial_option_key_value().variable()), "lastMilkField");
  EXPECT_EQ(paramKeyOf(milk.options_values().variable()), "sizesParam");
  EXPECT_EQ(milk.elevation_value().input_value(), 2);

  const auto& extras = nodeWithKey(project, "extrasGroup").props().checkbox_group();
  ASSERT_EQ(extras.options().texts_size(), 3);
  EXPECT_EQ(extras.options().texts(2).text_value().input_value(), "Vanilla");
  ASSERT_EQ(extras.initially_selected().texts_size(), 1);
  EXPECT_EQ(extras.initially_selected().texts(0).text_value().input_value(), "Sugar");
  EXPECT_EQ(paramKeyOf(extras.initially_selected().variable()), "extrasParam");
  const auto& toppings = nodeWithKey(project, "toppingsGroup").props().checkbox_group();
  EXPECT_EQ(paramKeyOf(toppings.options().variable()), "extrasParam");
  EXPECT_EQ(toppings.options().texts_size(), 0);
  EXPECT_TRUE(toppings.has_initially_selected());
  EXPECT_EQ(toppings.border_color_value().input_value().value(), 4288585374);
  EXPECT_EQ(extras.active_color_value().input_value().value(), 4283215696);
}

TEST_F(Era144Test, AppNamesAreSetForEveryEnvironment) {
  std::vector<std::string> keys;
  for (const auto& entry : project.all_app_names().app_names()) {
    keys.push_back(entry.key());
    EXPECT_EQ(entry.value().display_name(), "Corner Cafe");
    EXPECT_EQ(entry.value().package_name(), "com.example.cornercafe");
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"PROD", "STAGING"}));
}

// Before the options step the drop-down bindings are still old-style
// overrides: the property value migration leaves those paths to it.
TEST(Era144IntermediateTest, OptionBindingsWaitForTheirOwnStep) {
  auto project = migratedCafe(158);
  const auto& milk = nodeWithKey(project, "milkDropDown").props();
  EXPECT_EQ(milk.legacy_overrides_size(), 3);
  EXPECT_EQ(milk.drop_down().elevation_value().input_value(), 2);
  EXPECT_EQ(nodeWithKey(project, "extrasGroup").props().legacy_overrides_size(), 1);
  EXPECT_EQ(nodeWithKey(project, "heroContainer").props().legacy_overrides_size(), 0);
  EXPECT_EQ(paramKeyOf(nodeWithKey(project, "storesMap").props().google_map().doc_markers()), "storesParam");
}

}  // namespace
}  // namespace vt::update_project
