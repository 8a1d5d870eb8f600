#include "code_generation/update_project/versions_98_to_107.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/legacy_overrides.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/test_support.h"

namespace vt::update_project {
namespace {

using testing::addClass;
using testing::makeNode;

vantrel::VtNode& child(vantrel::VtProject& project, int i) {
  return *project.mutable_widget_classes(0)->mutable_value()->mutable_node()->mutable_children(i);
}

TEST(Versions98To107, LegacyFiltersBecomeAndTree) {
  vantrel::VtProject project;
  auto page = makeNode(vantrel::Scaffold, "page");
  auto* empty = page.add_children();
  *empty = makeNode(vantrel::ListView, "empty");
  empty->mutable_database_request()->mutable_firestore();
  auto* legacy = page.add_children();
  *legacy = makeNode(vantrel::ListView, "legacy");
  auto* query = legacy->mutable_database_request()->mutable_firestore();
  query->mutable_where()->add_filters()->mutable_nested_filter();
  query->add_legacy_where()->set_relation(vantrel::VtFirestoreFilter::EQUAL_TO);
  query->add_legacy_where();
  addClass(project, "Home", page);
  MigrationInfo info(project);
  updateFirestoreWhere(info);
  EXPECT_FALSE(child(project, 0).database_request().firestore().has_where());
  const auto& migrated = child(project, 1).database_request().firestore();
  EXPECT_TRUE(migrated.legacy_where().empty());
  ASSERT_EQ(migrated.where().filters_size(), 3);
  EXPECT_TRUE(migrated.where().filters(0).has_nested_filter());
  EXPECT_TRUE(migrated.where().filters(2).has_base_filter());
  EXPECT_TRUE(migrated.where().is_and());
}

TEST(Versions98To107, KeepTimezoneOnlyForDatabasesWithTables) {
  vantrel::VtProject project;
  auto* supabase = project.mutable_backend()->mutable_supabase_config();
  supabase->mutable_project_config()->set_enabled(true);
  auto* postgres = project.mutable_backend()->mutable_postgres_config();
  postgres->mutable_project_config()->set_enabled(true);
  postgres->mutable_database_config()->add_tables();
  vantrel::VtProject withTables = project;
  withTables.mutable_backend()->mutable_supabase_config()->mutable_database_config()->add_tables();
  withTables.mutable_backend()->mutable_postgres_config()->mutable_database_config()->set_legacy_keep_timezone(false);

  MigrationInfo info(project);
  updatePostgresSupabaseLegacyDateTimeHandling(info);
  EXPECT_FALSE(project.backend().supabase_config().database_config().has_legacy_keep_timezone());
  EXPECT_TRUE(project.backend().postgres_config().database_config().legacy_keep_timezone());
  MigrationInfo withInfo(withTables);
  updatePostgresSupabaseLegacyDateTimeHandling(withInfo);
  EXPECT_TRUE(withTables.backend().supabase_config().database_config().legacy_keep_timezone());
  EXPECT_FALSE(withTables.backend().postgres_config().database_config().legacy_keep_timezone());
}

TEST(Versions98To107, NodePropertyMoves) {
  vantrel::VtVariable bound;
  bound.mutable_base_variable()->mutable_widget_state();
  vantrel::VtProject project;
  auto page = makeNode(vantrel::Scaffold, "page");
  auto* barcode = page.add_children();  // 0
  *barcode = makeNode(vantrel::Barcode, "barcode");
  barcode->mutable_props()->mutable_barcode()->set_legacy_height(40.0);
  auto* opaqueBar = page.add_children();  // 1: opacity exactly 1 stays
  *opaqueBar = makeNode(vantrel::AppBar, "opaque");
  opaqueBar->mutable_props()->mutable_opacity()->mutable_opacity_value()->set_input_value(1.0);
  auto* fadedBar = page.add_children();  // 2
  *fadedBar = makeNode(vantrel::AppBar, "faded");
  fadedBar->mutable_props()->mutable_opacity()->mutable_opacity_value()->set_input_value(0.5);
  setLegacyOverride(*fadedBar, "opacity.legacyOpacity", bound);
  auto* container = page.add_children();  // 3: never touched
  *container = makeNode(vantrel::Container, "box");
  container->mutable_props()->mutable_opacity()->mutable_opacity_value()->set_input_value(0.5);
  auto* boundSpacer = page.add_children();  // 4: bound alignment only stays
  *boundSpacer = makeNode(vantrel::Spacer, "bound");
  *boundSpacer->mutable_props()->mutable_alignment()->mutable_x_value()->mutable_variable() = bound;
  auto* legacySpacer = page.add_children();  // 5
  *legacySpacer = makeNode(vantrel::Spacer, "legacy");
  legacySpacer->mutable_props()->mutable_alignment()->set_legacy_y(1.0);
  setLegacyOverride(*legacySpacer, "alignment.legacyX", bound);
  auto* rotated = page.add_children();  // 6
  *rotated = makeNode(vantrel::Transform, "rotated");
  rotated->mutable_props()->mutable_transform()->set_legacy_rotate(3.141592653589793);
  auto* animated = page.add_children();  // 7
  *animated = makeNode(vantrel::Container, "animated");
  auto* animation = animated->add_animations();
  animation->set_legacy_duration(300);
  animation->add_effects()->set_legacy_delay(0.25);
  auto* legacyFadedBar = page.add_children();  // 8: the legacy form counts too
  *legacyFadedBar = makeNode(vantrel::AppBar, "legacyFaded");
  legacyFadedBar->mutable_props()->mutable_opacity()->set_legacy_opacity(0.5);
  auto* legacyBoundBar = page.add_children();  // 9
  *legacyBoundBar = makeNode(vantrel::AppBar, "legacyBound");
  setLegacyOverride(*legacyBoundBar, "opacity.legacyOpacity", bound);
  auto* legacyOpaqueBar = page.add_children();  // 10: exactly 1 stays
  *legacyOpaqueBar = makeNode(vantrel::AppBar, "legacyOpaque");
  legacyOpaqueBar->mutable_props()->mutable_opacity()->set_legacy_opacity(1.0);
  addClass(project, "Home", page);

  MigrationInfo info(project);
  updateBarcodeWidgetDimensions(info);
  clearAppBarOpacity(info);
  clearAppBarAndSpacerProperty(info);
  updateTransformRotate(info);
  migrateAnimationDelayAndDurationToVtValue(info);

  const auto& dimensions = child(project, 0).props().barcode().dimensions();
  EXPECT_FALSE(dimensions.has_width());
  EXPECT_EQ(dimensions.height().legacy_pixels(), 40.0);
  EXPECT_FALSE(child(project, 0).props().barcode().has_legacy_height());
  EXPECT_TRUE(child(project, 1).props().has_opacity());
  EXPECT_FALSE(child(project, 2).props().has_opacity());
  EXPECT_TRUE(child(project, 2).props().legacy_overrides().empty());
  EXPECT_TRUE(child(project, 3).props().has_opacity());
  EXPECT_FALSE(child(project, 8).props().has_opacity());
  EXPECT_TRUE(child(project, 9).props().legacy_overrides().empty());
  EXPECT_TRUE(child(project, 10).props().has_opacity());
  EXPECT_TRUE(child(project, 4).props().alignment().has_x_value());
  EXPECT_FALSE(child(project, 5).props().has_alignment());
  EXPECT_TRUE(child(project, 5).props().legacy_overrides().empty());
  EXPECT_EQ(child(project, 6).props().transform().legacy_rotate_in_degrees(), 180.0);
  const auto& migrated = child(project, 7).animations(0);
  EXPECT_EQ(migrated.duration().input_value().serialized_value(), "300.0");
  EXPECT_FALSE(migrated.has_delay());
  EXPECT_EQ(migrated.effects(0).delay().input_value().serialized_value(), "0.25");
  EXPECT_FALSE(migrated.effects(0).has_legacy_delay());
}

TEST(Versions98To107, SetFormFieldReferenceBecomesKeyPathOrIsEmptied) {
  vantrel::VtProject project;
  auto page = makeNode(vantrel::Scaffold, "page");
  *page.add_children() = makeNode(vantrel::TextField, "field");
  auto* tree = page.add_trigger_actions()->mutable_root_action();
  tree->mutable_action()->mutable_set_form_field()->mutable_form_field_info()->mutable_legacy_node_key_ref()->set_key(
      "field");
  auto* gone = tree->mutable_follow_up_action()->mutable_action()->mutable_set_form_field()->mutable_form_field_info();
  gone->mutable_legacy_node_key_ref()->set_key("deleted");
  auto* other = tree->mutable_follow_up_action()->mutable_follow_up_action()->mutable_action()->mutable_set_form_field();
  other->mutable_form_field_info()->mutable_legacy_node_key_ref()->set_key("elsewhere");
  addClass(project, "page", page);
  addClass(project, "other", makeNode(vantrel::TextField, "elsewhere"));
  MigrationInfo info(project);
  updateSetFormFieldAction(info);
  const auto& root = project.widget_classes(0).value().node().trigger_actions(0).root_action();
  const auto& found = root.action().set_form_field().form_field_info();
  EXPECT_TRUE(found.has_legacy_node_key_ref());
  EXPECT_FALSE(found.legacy_node_key_ref().has_key());
  EXPECT_EQ(found.node_key_path().key_path().rbegin()->key(), "field");
  EXPECT_EQ(root.follow_up_action().action().set_form_field().form_field_info().legacy_node_key_ref().key(), "deleted");
  const auto& unreachable = root.follow_up_action().follow_up_action().action().set_form_field().form_field_info();
  EXPECT_FALSE(unreachable.legacy_node_key_ref().has_key());
  EXPECT_FALSE(unreachable.has_node_key_path());
}

TEST(Versions98To107, UiBuilderValuesFromDisplayNames) {
  vantrel::VtVariable named, plain;
  named.set_legacy_display_name("Name");
  std::vector<vantrel::VtVariable*> variables{&named, &plain};
  updateUiBuilderValues(variables);
  EXPECT_EQ(named.ui_builder_value().serialized_value(), "Name");
  EXPECT_FALSE(named.has_legacy_display_name());
  EXPECT_FALSE(plain.has_ui_builder_value());
}

TEST(Versions98To107, TestAdsSettingFollowsEveryAd) {
  struct Case {
    const char* name;
    std::vector<std::optional<bool>> banners;
    bool presetSetting;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"no ads", {}, false, true},
      {"all test ads", {true, true}, false, true},
      {"one live banner", {std::nullopt, true}, false, false},
      {"already set", {false}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vantrel::VtProject project;
    if (c.presetSetting) project.mutable_app_settings()->mutable_admob_settings()->set_show_test_ads(true);
    auto page = makeNode(vantrel::Scaffold, "page");
    for (const auto& banner : c.banners) {
      auto* node = page.add_children();
      *node = makeNode(vantrel::AdBanner, "ad");
      node->mutable_props()->mutable_ad_banner();
      if (banner) node->mutable_props()->mutable_ad_banner()->set_legacy_show_test_ads(*banner);
    }
    addClass(project, "Home", page);
    std::vector<vantrel::VtAction*> actions;
    MigrationInfo info(project);
    migrateAdmobShowTestAdsSetting(info, actions);
    EXPECT_EQ(project.app_settings().admob_settings().show_test_ads(), c.expected);
    for (size_t i = 0; i < c.banners.size(); ++i) {
      const bool keptTrue = c.banners[i].value_or(false);
      EXPECT_EQ(child(project, i).props().ad_banner().has_legacy_show_test_ads(), keptTrue || c.presetSetting);
    }
  }
}

TEST(Versions98To107, LiveInterstitialLoadClearsTestAds) {
  vantrel::VtProject project;
  vantrel::VtAction load;
  load.mutable_admob_action()->mutable_load()->set_legacy_show_test_ads(false);
  std::vector<vantrel::VtAction*> actions{&load};
  MigrationInfo info(project);
  migrateAdmobShowTestAdsSetting(info, actions);
  EXPECT_FALSE(project.app_settings().admob_settings().show_test_ads());
  EXPECT_FALSE(load.admob_action().load().has_legacy_show_test_ads());
}

}  // namespace
}  // namespace vt::update_project
