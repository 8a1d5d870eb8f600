// The shop app saved at version 84, migrated to the newest version: parameters
// found by key everywhere, key texts turned into references and paths, plain
// numbers and colours turned into values, and nothing dropped on the way.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "code_generation/update_project/era_fixtures.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/helpers/traversal.h"

namespace vt::update_project {
namespace {

using vantrel::VtAction;
using vantrel::VtNode;
using vantrel::VtProject;

const VtProject& original() {
  static const VtProject project = testing::readEraFixture("era_84.textproto");
  return project;
}

const VtProject& migrated() {
  static const VtProject project = testing::migratedEraFixture("era_84.textproto");
  return project;
}

const VtNode& node(const std::string& key) {
  static VtProject project = migrated();
  static MigrationInfo info(project);
  const VtNode* found = info.node(key);
  EXPECT_NE(found, nullptr) << key;
  static const VtNode missing;
  return found ? *found : missing;
}

const VtAction& action(const std::string& key) {
  for (const auto* a : allProtosOfType<VtAction>(migrated())) {
    if (a->key() == key) return *a;
  }
  ADD_FAILURE() << "no action " << key;
  static const VtAction missing;
  return missing;
}

const vantrel::VtWidgetClass& widgetClass(const std::string& key) {
  for (const auto& entry : migrated().widget_classes()) {
    if (entry.key() == key) return entry.value();
  }
  ADD_FAILURE() << "no widget class " << key;
  static const vantrel::VtWidgetClass missing;
  return missing;
}

// The key of the parameter named `name` of a widget class.
std::string paramKey(const std::string& classKey, const std::string& name) {
  for (const auto& entry : widgetClass(classKey).params()) {
    if (entry.value().identifier().name() == name) return entry.value().identifier().key();
  }
  ADD_FAILURE() << classKey << " has no parameter " << name;
  return "";
}

// Map key -> (identifier name, identifier key, passed text) of each pass.
std::vector<std::vector<std::string>> passes(const vantrel::VtPassedParameters& passed) {
  std::vector<std::vector<std::string>> out;
  for (const auto& entry : passed.parameter_passes()) {
    const auto& pass = entry.value();
    out.push_back({entry.key(), pass.param_identifier().name(), pass.param_identifier().key(),
                   pass.input_value().serialized_value()});
  }
  return out;
}

std::vector<std::string> pathKeys(const vantrel::VtNodeKeyPath& path) {
  std::vector<std::string> out;
  for (const auto& ref : path.key_path()) out.push_back(ref.key());
  return out;
}

std::string text(const vantrel::VtValue& value) { return value.input_value().serialized_value(); }

TEST(Era84Test, ComponentParametersAreKeyedAndEveryReferenceCarriesTheKey) {
  const auto& card = widgetClass("ProductCard");
  ASSERT_EQ(card.params_size(), 5);
  for (const auto& entry : card.params()) {
    SCOPED_TRACE(entry.value().identifier().name());
    EXPECT_EQ(entry.key(), entry.value().identifier().key());
    EXPECT_EQ(entry.key().size(), 6u);
    EXPECT_NE(entry.key(), entry.value().identifier().name());
  }
  const auto title = paramKey("ProductCard", "title");
  const auto price = paramKey("ProductCard", "price");

  using Passes = std::vector<std::vector<std::string>>;
  EXPECT_EQ(passes(node("card1").parameter_values()),
            (Passes{{title, "title", title, "Running shoes"},
                    {price, "price", price, "59.9"},
                    {"oldBadge", "oldBadge", "oldBadge", "NEW"}}));  // a parameter the class no longer has
  EXPECT_EQ(passes(node("badge1").parameter_values()), (Passes{{"rb5k2q", "count", "rb5k2q", "12"}}));
  EXPECT_EQ(passes(node("productList").props().empty_list_widget().component_parameters()),
            (Passes{{title, "title", title, "Nothing here yet"}}));
  EXPECT_EQ(passes(action("sheetA").bottom_sheet().passed_parameters()), (Passes{{price, "price", price, "19.5"}}));
  const auto productId = paramKey("Details", "productId");
  EXPECT_EQ(passes(action("navA").navigate().passed_parameters()),
            (Passes{{productId, "productId", productId, "p-1"}}));

  EXPECT_EQ(node("cardTitle").props().text().text_value().variable().base_variable().widget_class().param_identifier().key(),
            title);
  EXPECT_EQ(node("priceText").props().text().text_value().variable().base_variable().widget_class().param_identifier().key(),
            paramKey("Details", "productJson"));
  EXPECT_EQ(action("cbA").execute_callback_action().parameter_identifier().key(), paramKey("ProductCard", "onAdd"));
}

TEST(Era84Test, CustomCodeIsReferencedByIdentifierAndCallbackInputsByKey) {
  const auto& code = migrated().custom_code();
  const auto& rating = node("rating");
  EXPECT_EQ(rating.custom_widget_identifier().key(), "cwRate");
  EXPECT_EQ(rating.parameter_values().custom_widget_identifier().key(), "cwRate");
  EXPECT_FALSE(rating.has_custom_widget_name());
  const auto& stars = code.custom_widgets(0).parameters(0).identifier();
  EXPECT_EQ(stars.key().size(), 6u);
  EXPECT_EQ(passes(rating.parameter_values()),
            (std::vector<std::vector<std::string>>{{stars.key(), "stars", stars.key(), "5"}}));

  // Each callback input points at the nested parameter it reads.
  const std::vector<std::pair<std::string, const vantrel::VtParameter*>> inputs = {
      {"rateA", &code.custom_widgets(0).parameters(1).data_type().nested_params(0)},
      {"doneA", &code.custom_actions(0).arguments(0).data_type().nested_params(0)},
  };
  for (const auto& [key, nested] : inputs) {
    SCOPED_TRACE(key);
    const auto& input =
        action(key).local_state_update().updates(0).set_value().variable().base_variable().action_input();
    EXPECT_FALSE(input.has_legacy_action_parameter());
    EXPECT_EQ(nested->identifier().key().size(), 6u);
    EXPECT_EQ(input.parameter_identifier().key(), nested->identifier().key());
  }
}

TEST(Era84Test, AppStateFieldsGetKeysThatVariablesAndUpdatesCarry) {
  std::map<std::string, std::string> keyOf;
  for (const auto& field : migrated().app_state().fields()) {
    EXPECT_EQ(field.parameter().identifier().key().size(), 8u);
    keyOf[field.parameter().identifier().name()] = field.parameter().identifier().key();
  }
  ASSERT_EQ(keyOf.size(), 3u);
  EXPECT_EQ(node("cartText").props().text().text_value().variable().base_variable().local_state().field_identifier().key(),
            keyOf["cartCount"]);
  EXPECT_EQ(action("countA").local_state_update().updates(0).field_identifier().key(), keyOf["cartCount"]);
  EXPECT_EQ(action("rateA").local_state_update().updates(0).field_identifier().key(), keyOf["lastRating"]);
  EXPECT_EQ(action("doneA").local_state_update().updates(0).field_identifier().key(), keyOf["lastOrder"]);
}

TEST(Era84Test, KeyTextsBecomeReferencesAndFormFieldsKeyPaths) {
  EXPECT_EQ(node("card1").component_class_key_ref().key(), "ProductCard");
  EXPECT_EQ(node("card1").parameter_values().widget_class_node_key_ref().key(), "ProductCard");
  EXPECT_EQ(node("productList").props().empty_list_widget().component_class_node_key_ref().key(), "ProductCard");
  EXPECT_EQ(node("form1").props().form().validations(0).node_key_ref().key(), "qtyField");
  EXPECT_EQ(widgetClass("Home").class_model().database_request_managers(0).original_node_key_ref().key(),
            "productList");
  EXPECT_EQ(node("priceText").props().text().text_value().variable().node_key_ref().key(), "priceText");
  EXPECT_EQ(action("navA").navigate().page_node_key_ref().key(), "Details");
  EXPECT_EQ(action("sheetA").bottom_sheet().component_class_node_key_ref().key(), "ProductCard");
  EXPECT_EQ(action("timerA").timer().timer_node_key_ref().key(), "countdown");
  EXPECT_EQ(action("stopA").stop_periodic().timer_action_key_ref().key(), "tickA");

  using Path = std::vector<std::string>;
  EXPECT_EQ(pathKeys(action("valA").validate_form_action().form_node_key_path()), Path{"form1"});
  EXPECT_EQ(pathKeys(action("setA").set_form_field().form_field_info().node_key_path()), Path{"qtyField"});
  ASSERT_EQ(action("resetA").reset_form_field().node_key_paths_size(), 1);
  EXPECT_EQ(pathKeys(action("resetA").reset_form_field().node_key_paths(0)), Path{"noteField"});
  ASSERT_EQ(action("clearA").clear_text_field_action().node_key_paths_size(), 1);
  EXPECT_EQ(pathKeys(action("clearA").clear_text_field_action().node_key_paths(0)), Path{"qtyField"});

  const auto& recording = node("recordText").props().text().text_value().variable().base_variable().widget_state();
  EXPECT_EQ(recording.action_key_ref().key(), "recStop");
  EXPECT_EQ(recording.action_type(), vantrel::VtWidgetStateVariable::STOP_RECORD_AUDIO);
}

TEST(Era84Test, PlainNumbersAndColoursBecomeValues) {
  const auto& animation = node("promoBox").animations(0);
  EXPECT_EQ(text(animation.delay()), "100.0");
  EXPECT_EQ(text(animation.duration()), "600.0");
  ASSERT_EQ(animation.effects_size(), 4);
  const auto& scale = animation.effects(0).scale();
  EXPECT_EQ((std::vector<std::string>{text(scale.begin_dx()), text(scale.begin_dy()), text(scale.end_dx()),
                                      text(scale.end_dy())}),
            (std::vector<std::string>{"0.8", "1", "1.0", "1"}));
  EXPECT_EQ(text(animation.effects(1).delay()), "200.0");
  EXPECT_EQ(text(animation.effects(1).shake().hz()), "3");
  EXPECT_EQ(animation.effects(2).tint().color().input_value().color().value(), 4294198070);
  EXPECT_EQ(text(animation.effects(3).fade().end()), "1.0");

  const auto& stops = node("promoBox").props().container().box_decoration().gradient().colors();
  ASSERT_EQ(stops.size(), 2);
  EXPECT_EQ(stops[1].color().input_value().color().value(), 4280391411);
  EXPECT_EQ(text(stops[1].transition_point()), "1.0");

  const auto& pie = node("salesChart").props().chart().pie_chart();
  std::vector<int64_t> colours;
  for (const auto& value : pie.list_pie_chart_colors()) colours.push_back(value.input_value().color().value());
  EXPECT_EQ(colours, (std::vector<int64_t>{4283215696, 4294940672, 4280391411}));
  EXPECT_EQ(pie.sections(0).border_color().input_value().color().value(), 4294967295);
  EXPECT_EQ(pie.donut_hole_color().input_value().color().value(), 4294967295);

  EXPECT_EQ(node("tilted").props().transform().rotate_in_degrees_value().input_value(), 90.0);
  EXPECT_EQ(node("barcode1").props().barcode().dimensions().width().pixels_value().input_value(), 200.0);
  EXPECT_EQ(node("barcode1").props().barcode().dimensions().height().pixels_value().input_value(), 80.0);
  EXPECT_EQ(node("favButton").props().icon_button().icon_value().input_value().size_value().input_value(), 28.0);

  const auto& fields = widgetClass("Home").class_model().state_fields();
  EXPECT_EQ(testing::strings(fields[0].serialized_default_value()), std::vector<std::string>{"shoes"});
  EXPECT_EQ(testing::strings(fields[1].serialized_default_value()), std::vector<std::string>{"0xFF0000FF"});
}

TEST(Era84Test, ParametersKeepTheirTypesInDataTypes) {
  const auto& card = widgetClass("ProductCard").params();
  EXPECT_TRUE(card[0].value().data_type().non_nullable());                                      // title
  EXPECT_EQ(card[2].value().data_type().list_type().scalar_type(), vantrel::String);            // tags
  EXPECT_EQ(card[3].value().data_type().sub_type().collection_identifier().key(), "prodColl");  // product
  const auto& onAdd = card[4].value().data_type();
  EXPECT_EQ(onAdd.scalar_type(), vantrel::Action);
  ASSERT_EQ(onAdd.nested_params_size(), 1);
  EXPECT_EQ(onAdd.nested_params(0).identifier().name(), "quantity");
  EXPECT_EQ(onAdd.nested_params(0).data_type().scalar_type(), vantrel::Integer);
}

TEST(Era84Test, SettingsTestsAndAdsMoveToTheProject) {
  const auto& project = migrated();
  EXPECT_FALSE(project.app_settings().admob_settings().show_test_ads());  // the banner showed live ads
  EXPECT_FALSE(node("banner").props().ad_banner().has_legacy_show_test_ads());
  EXPECT_TRUE(project.app_settings().material_theme_settings().use_material_2());
  EXPECT_FALSE(project.edit_metadata().has_total_num_updates());
  EXPECT_EQ(project.tests().tests_size(), 0);
  EXPECT_EQ(project.tests().root_group().tests_size(), 2);
  ASSERT_EQ(node("productList").database_request().firestore().where().filters_size(), 2);
  EXPECT_TRUE(node("productList").database_request().firestore().where().is_and());
  EXPECT_TRUE(node("priceText")
                  .props().text().text_value().variable().operations(0)
                  .predefined_json_path_operation().has_defined_path_identifier());
}

TEST(Era84Test, EveryPassToAComponentOrPageIsKeyed) {
  using Passes = std::vector<std::vector<std::string>>;
  const auto title = paramKey("ProductCard", "title");
  const auto productId = paramKey("Details", "productId");
  const auto caption = paramKey("Gallery", "caption");
  const auto& list = node("albumList").props();
  const std::vector<std::pair<const vantrel::VtPassedParameters*, Passes>> cases = {
      {&list.refresh_indicator_widget().loading_widget().component_parameters(), {{title, "title", title, "Loading"}}},
      {&list.query_loading_widget().loading_widget().component_parameters(), {{"rb5k2q", "count", "rb5k2q", "0"}}},
      {&action("dialogA").alert_dialog().custom_dialog().passed_parameters(), {{title, "title", title, "Welcome"}}},
      {&action("phoneA").auth().verify_sms_code_passed_parameters(), {{productId, "productId", productId, "p-2"}}},
      {&action("pushA").trigger_push_notification().notification_data(), {{productId, "productId", productId, "p-3"}}},
      {&action("openA").navigate().passed_parameters(),
       {{caption, "caption", caption, "Summer"}, {paramKey("Gallery", "album"), "album", paramKey("Gallery", "album"), ""}}},
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(passes(*cases[i].first), cases[i].second) << i;
  const auto& open = action("openA").navigate().passed_parameters();
  EXPECT_EQ(open.widget_class_node_key_ref().key(), "Gallery");
  // A page variable outside any page finds its page through the node it names.
  const auto album = paramKey("Gallery", "album");
  ASSERT_EQ(open.parameter_passes_size(), 2);
  EXPECT_EQ(open.parameter_passes(1).key(), album);
  EXPECT_EQ(open.parameter_passes(1).value().variable().base_variable().widget_class().param_identifier().key(), album);
  EXPECT_EQ(open.parameter_passes(1).value().variable().node_key_ref().key(), "albumList");

  // Of two parameters that shared a key, the first keeps it and the second gets a new one.
  EXPECT_EQ(caption, "dupK01");
  const auto subtitle = paramKey("Gallery", "subtitle");
  EXPECT_EQ(subtitle.size(), 6u);
  EXPECT_NE(subtitle, caption);
  EXPECT_EQ(widgetClass("Gallery").params_size(), 5);
}

TEST(Era84Test, ActionTargetsBecomeNodeReferences) {
  const std::vector<std::pair<std::string, std::string>> refs = {
      {action("pageA").page_view().page_view_node_key_ref().key(), "photoPager"},
      {action("carA").carousel().carousel_node_key_ref().key(), "photoCarousel"},
      {action("tabA").tab_bar().tab_bar_node_key_ref().key(), "galleryTabs"},
      {action("swipeA").swipeable_stack().swipeable_stack_node_key_ref().key(), "deck"},
      {action("clearDeckA").clear_swipeable_stack_action().swipeable_stack_node_key_refs(0).key(), "deck"},
      {action("mapA").google_map().map_node_key_ref().key(), "shopMap"},
      {action("scrollA").scroll_to_percentage().scrollable_node_key_ref().key(), "albumList"},
      {action("refreshA").refresh_database_request().database_request_node_key_ref().key(), "productList"},
      {action("multiA").multiselect_widget_action().multiselect_widget_node_key_ref().key(), "sizePicker"},
      {action("uploadSigA").upload_signature().signature_node_key_ref().key(), "signaturePad"},
      {action("clearSigA").clear_signature().signature_node_key_refs(0).key(), "signaturePad"},
      {action("animA").animation().widget_animation().animation_node_key_ref().key(), "photoPager"},
      {action("loginA").auth().email_field_key_ref().key(), "emailField"},
      {action("loginA").auth().password_field_key_ref().key(), "passwordField"},
      {action("phoneA").auth().sms_code_verify_page_node_key_ref().key(), "Details"},
      {action("dialogA").alert_dialog().custom_dialog().component_class_node_key_ref().key(), "ProductCard"},
      {action("pushA").trigger_push_notification().notification_data().widget_class_node_key_ref().key(), "Details"},
      {action("openA").navigate().page_node_key_ref().key(), "Gallery"},
      {node("albumList").props().refresh_indicator_widget().loading_widget().component_class_node_key_ref().key(),
       "ProductCard"},
      {node("albumList").child_property_map(0).value().key_refs(0).key(), "albumHeader"},
      {migrated().app_state().database_request_managers(0).original_node_key_ref().key(), "albumList"},
  };
  for (size_t i = 0; i < refs.size(); ++i) EXPECT_EQ(refs[i].first, refs[i].second) << i;

  const auto& output = node("outputText").props().text().text_value().variable();
  EXPECT_EQ(output.base_variable().action_output().action_key_ref().key(), "loginA");
  EXPECT_EQ(output.action_component_key_ref().key(), "loginFlow");
  EXPECT_EQ(pathKeys(node("headerState").props().text().text_value().variable().component_node_path()),
            (std::vector<std::string>{"card1", "cardTitle"}));
}

TEST(Era84Test, EveryEffectKindHoldsValues) {
  const auto& effects = node("photoPager").animations(0).effects();
  ASSERT_EQ(effects.size(), 8);
  const std::vector<std::pair<std::string, std::string>> values = {
      {text(effects[0].slide().begin_dx()), "-1.0"},
      {text(effects[1].rotate().end()), "0.25"},
      {text(effects[2].shimmer().angle_degrees()), "30.0"},
      {text(effects[3].blur().begin_dx()), "4.0"},
      {text(effects[4].saturate().end()), "1.0"},
      {text(effects[5].tilt().begin_horizontal()), "0.2"},
      {text(effects[6].flip().end()), "0.5"},
      {text(effects[7].scale().end_dy()), "1"},  // a scale without values scales by 1
  };
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].first, values[i].second) << i;
  EXPECT_EQ(effects[2].shimmer().color().input_value().color().value(), 4294967295);
  EXPECT_TRUE(effects[6].flip().is_horizontal());
  EXPECT_FALSE(effects[5].tilt().has_begin_vertical());  // absent numbers stay absent

  const auto& stops = node("salesTrend").props().chart().line_chart().lines(0).gradient().colors();
  ASSERT_EQ(stops.size(), 2);
  EXPECT_EQ(text(stops[0].transition_point()), "0.2");
  EXPECT_EQ(text(stops[1].transition_point()), "0.0");  // a stop without a point starts at 0

  const auto& gallery = widgetClass("Gallery").params();
  EXPECT_EQ(gallery[0].value().data_type().sub_type().data_struct_identifier().key(), "dsAlbum");
  EXPECT_EQ(gallery[1].value().data_type().sub_type().enum_identifier().key(), "enFilter");
  EXPECT_EQ(gallery[2].value().data_type().sub_type().widget_property_type(), vantrel::ICON);
  EXPECT_TRUE(migrated().backend().supabase_config().database_config().legacy_keep_timezone());
}

TEST(Era84Test, NothingIsLost) {
  EXPECT_EQ(allProtosOfType<VtAction>(migrated()).size(), allProtosOfType<VtAction>(original()).size());
  // The swipeable stack's cards are each wrapped in a new placeholder.
  EXPECT_EQ(allProtosOfType<VtNode>(migrated()).size(), allProtosOfType<VtNode>(original()).size() + 2);
  const auto& deck = node("deck");
  ASSERT_EQ(deck.children_size(), 2);
  EXPECT_EQ(deck.children(0).type(), vantrel::PlaceholderWidget);
  EXPECT_EQ(deck.children(0).children(0).key(), "deckCardA");
  EXPECT_EQ(deck.children(1).children(0).key(), "deckCardB");
  EXPECT_EQ(migrated().widget_classes_size(), original().widget_classes_size());
}

}  // namespace
}  // namespace vt::update_project
