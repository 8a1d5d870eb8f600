// The shop app stored at version 136, migrated to the newest version:
// collections re-keyed with every reference, texts and icons typed, settings
// spread over the environments.
#include <string>

#include <gtest/gtest.h>

#include "code_generation/update_project/era_fixtures.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/helpers/random_key.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

vantrel::VtProject migratedShop() { return testing::migratedEraFixture("era_136.textproto"); }

const vantrel::VtNode& nodeWithKey(vantrel::VtProject& project, const std::string& key) {
  for (auto* node : allProtosOfType<vantrel::VtNode>(project)) {
    if (node->key() == key) return *node;
  }
  ADD_FAILURE() << "no node " << key;
  static const vantrel::VtNode missing;
  return missing;
}

std::string collectionKey(const std::string& name) { return generateSeededKey("project-id" + name); }

struct Era136Test : ::testing::Test {
  vantrel::VtProject project = migratedShop();
};

TEST_F(Era136Test, CollectionsAndEveryReferenceUseTheNewKeys) {
  const std::string users = collectionKey("users");
  const std::string orders = collectionKey("orders");
  ASSERT_NE(users, orders);
  const auto& backend = project.backend();

  std::vector<std::string> mapKeys;
  for (const auto& entry : backend.collections()) {
    mapKeys.push_back(entry.key());
    EXPECT_EQ(entry.value().identifier().key(), entry.key());
  }
  EXPECT_EQ(mapKeys, (std::vector<std::string>{"prodKey1", users, orders}));
  const auto* ordersCollection = mapFind(backend.collections(), orders);
  ASSERT_NE(ordersCollection, nullptr);
  EXPECT_EQ(ordersCollection->value().identifier().name(), "orders");
  EXPECT_EQ(ordersCollection->value().parent_collection_identifier().key(), users);
  EXPECT_EQ(ordersCollection->value().fields_size(), 1);

  // Rules move, validation hashes are copied, the search index is re-pointed.
  const auto& rules = backend.firestore().rules().collection_rules();
  ASSERT_NE(mapFind(rules, users), nullptr);
  EXPECT_TRUE(mapFind(rules, users)->value().delete_when_user_is_deleted());
  EXPECT_EQ(mapFind(rules, "users"), nullptr);
  EXPECT_NE(mapFind(rules, "prodKey1"), nullptr);
  const auto& hashes = backend.firestore().validation().last_validated_collection_hash();
  ASSERT_NE(mapFind(hashes, users), nullptr);
  EXPECT_EQ(mapFind(hashes, users)->value(), "hash-users-1");
  EXPECT_NE(mapFind(hashes, "users"), nullptr);
  ASSERT_EQ(backend.algolia_config().indexed_collections_size(), 1);
  EXPECT_EQ(backend.algolia_config().indexed_collections(0).key(), orders);

  // The page query, the create action, the search action and the parameter type.
  EXPECT_EQ(nodeWithKey(project, "homeColumn").database_request().firestore().collection_identifier().key(), users);
  int creates = 0;
  for (auto* create : allProtosOfType<vantrel::VtFirestoreCreate>(project)) {
    EXPECT_EQ(create->collection_identifier().key(), orders);
    ++creates;
  }
  EXPECT_EQ(creates, 1);
  int searches = 0;
  for (auto* search : allProtosOfType<vantrel::VtSimpleSearchAction>(project)) {
    EXPECT_EQ(search->collection().collection_identifier().key(), users);
    ++searches;
  }
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(nodeWithKey(project, "priceTag").database_request().algolia().collection_identifier().key(), orders);
  int reads = 0;
  for (auto* read : allProtosOfType<vantrel::VtFirestoreDocument>(project)) {
    EXPECT_EQ(read->collection_identifier().key(), users);
    ++reads;
  }
  EXPECT_EQ(reads, 1);
  const auto& page = project.widget_classes(0).value();
  const auto* userRef = mapFind(page.params(), "userRefParam");
  ASSERT_NE(userRef, nullptr);
  EXPECT_EQ(userRef->value().data_type().sub_type().collection_identifier().key(), users);
}

TEST_F(Era136Test, TextsAndIconsCarryTheirValuesAndBindings) {
  const auto& welcome = nodeWithKey(project, "welcomeText").props().text();
  EXPECT_EQ(welcome.text_value().input_value(), "Welcome to the shop");
  EXPECT_EQ(welcome.font_size_value().input_value(), 22);
  EXPECT_EQ(welcome.font_weight_value().input_value(), vantrel::w600);
  EXPECT_EQ(welcome.text_align_value().input_value(), vantrel::ALIGN_CENTER);
  EXPECT_EQ(welcome.color_value().input_value().value(), 4280391411);
  EXPECT_TRUE(welcome.italic_value().input_value());
  EXPECT_EQ(welcome.max_lines_value().input_value(), 2);
  EXPECT_EQ(welcome.min_font_size_value().input_value(), 12);
  EXPECT_EQ(welcome.overridden_text_max_chars_value().input_value(), 40);
  EXPECT_EQ(welcome.height_value().input_value(), 1.2);
  EXPECT_EQ(welcome.letter_spacing_value().input_value(), 0.5);

  // Bound values: the binding replaces the plain value, which is kept as the
  // designer's preview where it is not a text.
  const auto& titleNode = nodeWithKey(project, "titleText");
  const auto& title = titleNode.props().text();
  EXPECT_EQ(title.text_value().variable().base_variable().widget_class().param_identifier().key(), "titleParam");
  EXPECT_EQ(title.text_value().most_recent_input_value(), "Title");
  EXPECT_EQ(title.font_size_value().variable().base_variable().local_state().field_identifier().key(),
            "headlineSizeField");
  EXPECT_EQ(title.font_size_value().variable().ui_builder_value().serialized_value(), "18.0");
  EXPECT_EQ(title.color_value().input_value().value(), 4278190080);
  EXPECT_EQ(titleNode.props().legacy_overrides_size(), 0);

  const auto& cart = nodeWithKey(project, "cartIcon").props().icon();
  EXPECT_EQ(cart.icon_data_value().input_value().name(), "shopping_cart");
  EXPECT_EQ(cart.size_value().input_value(), 28);
  EXPECT_EQ(cart.color_value().variable().base_variable().local_state().field_identifier().key(), "accentColorField");
  EXPECT_EQ(cart.color_value().variable().ui_builder_value().color().value(), 4294198070);

  // A text and an icon inside a button, and those of a component.
  const auto& button = nodeWithKey(project, "orderButton").props().button();
  EXPECT_EQ(button.text().text_value().most_recent_input_value(), "Place order");
  EXPECT_EQ(button.icon_value().input_value().icon_data_value().input_value().name(), "send");
  EXPECT_EQ(button.icon_value().input_value().size_value().input_value(), 18);
  EXPECT_EQ(button.text().text_value().variable().base_variable().widget_class().param_identifier().key(),
            "titleParam");
  EXPECT_EQ(button.icon_value().input_value().color_value().variable().base_variable().local_state()
                .field_identifier().key(),
            "accentColorField");
  EXPECT_EQ(nodeWithKey(project, "orderButton").props().legacy_overrides_size(), 0);
  EXPECT_EQ(nodeWithKey(project, "priceText").props().text().text_value().input_value(), "$0.00");

  // A text linked to a theme widget: its own font size is a theme override
  // on the typed path; the theme widget's texts are typed too.
  const auto& subtitle = nodeWithKey(project, "subtitleText").props();
  EXPECT_EQ(subtitle.text().font_size_value().input_value(), 15);
  ASSERT_GE(subtitle.theme_overrides_size(), 1);
  EXPECT_EQ(testing::ints(subtitle.theme_overrides(0).tag_path()), (std::vector<int>{2, 27}));
  const auto& themeText = nodeWithKey(project, "subtitleThemeNode").props().text();
  EXPECT_EQ(themeText.text_value().input_value(), "Subtitle");
  EXPECT_EQ(themeText.color_value().input_value().value(), 4284900966);
  EXPECT_EQ(nodeWithKey(project, "priceIcon").props().icon().size_value().input_value(), 16);
}

TEST_F(Era136Test, SettingsAreSpreadOverTheEnvironments) {
  const auto& settings = project.app_settings();
  const std::vector<std::string> environments{"PROD", "STAGING", "DEV"};

  std::vector<std::string> webKeys;
  for (const auto& entry : settings.all_web_settings().web_settings()) {
    webKeys.push_back(entry.key());
    EXPECT_EQ(entry.value().seo_title(), "Shop");
    EXPECT_TRUE(entry.value().allow_pwa());
  }
  EXPECT_EQ(webKeys, environments);
  EXPECT_TRUE(settings.advanced_settings().canvas_kit_settings().use_canvas_kit());
  EXPECT_TRUE(settings.advanced_settings().canvas_kit_settings().remove_emoji_library());

  std::vector<std::string> buildKeys;
  for (const auto& entry : settings.all_codemagic_settings().codemagic_settings_map()) {
    buildKeys.push_back(entry.key());
    EXPECT_EQ(entry.value().branch_name(), "release");
    EXPECT_EQ(entry.value().build_version().build_number(), 14);
  }
  EXPECT_EQ(buildKeys, environments);

  EXPECT_TRUE(settings.gemini_settings().enable_gemini());
  EXPECT_TRUE(settings.push_notification_settings().auto_prompt_users_for_notifications_permission());
  EXPECT_TRUE(project.backend().supabase_config().use_supabase_v1());
  EXPECT_EQ(project.custom_code().custom_actions_size(), 1);
}

// Up to the version before the property value migration runs for all kinds:
// only text and icon bindings have moved, others wait for it.
TEST(Era136IntermediateTest, TextAndIconStepsLeaveOtherKindsForLater) {
  auto project = testing::migratedEraFixture("era_136.textproto", 144);
  const auto& button = nodeWithKey(project, "orderButton").props().button();
  EXPECT_TRUE(button.has_legacy_icon());
  EXPECT_EQ(button.legacy_icon().icon_data_value().input_value().name(), "send");
  EXPECT_FALSE(button.legacy_icon().has_legacy_icon_data());
  EXPECT_EQ(button.text().text_value().most_recent_input_value(), "Place order");
  EXPECT_FALSE(project.app_settings().has_legacy_web_settings());
  EXPECT_FALSE(project.app_settings().has_legacy_codemagic_settings());
}

}  // namespace
}  // namespace vt::update_project
