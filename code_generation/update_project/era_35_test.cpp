// The shop project stored at version 35, migrated to version 88 (the end of
// its era) and to the newest version.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "code_generation/update_project/era_fixtures.h"
#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/helpers/random_key.h"
#include "gen/helpers/traversal.h"

namespace vt::update_project {
namespace {

using testing::readEraFixture;
using testing::setLegacyFields;

constexpr const char* kFixture = "era_35.textproto";

vantrel::VtProject migrated(std::optional<int> target) { return testing::migratedEraFixture(kFixture, target); }

template <typename T>
const T* find(const vantrel::VtProject& project, const std::string& key) {
  for (const auto* message : allProtosOfType<T>(project)) {
    if (message->key() == key) return message;
  }
  ADD_FAILURE() << "no " << T::descriptor()->name() << " with key " << key;
  static const T empty;
  return &empty;
}

const vantrel::VtNode& node(const vantrel::VtProject& project, const std::string& key) {
  return *find<vantrel::VtNode>(project, key);
}
const vantrel::VtAction& action(const vantrel::VtProject& project, const std::string& key) {
  return *find<vantrel::VtAction>(project, key);
}

const vantrel::VtWidgetClass& widgetClass(const vantrel::VtProject& project, const std::string& key) {
  for (const auto& entry : project.widget_classes()) {
    if (entry.key() == key) return entry.value();
  }
  ADD_FAILURE() << "no widget class " << key;
  static const vantrel::VtWidgetClass empty;
  return empty;
}

// Parameter name to key of a widget class, checking that the map is keyed by key.
std::map<std::string, std::string> paramKeys(const vantrel::VtWidgetClass& widgetClass) {
  std::map<std::string, std::string> out;
  for (const auto& entry : widgetClass.params()) {
    EXPECT_EQ(entry.key(), entry.value().identifier().key()) << entry.value().identifier().name();
    EXPECT_FALSE(entry.key().empty());
    out[entry.value().identifier().name()] = entry.key();
  }
  return out;
}

// Map key to parameter key of each pass.
std::vector<std::pair<std::string, std::string>> passes(const vantrel::VtPassedParameters& passed) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& entry : passed.parameter_passes()) out.emplace_back(entry.key(), entry.value().param_identifier().key());
  return out;
}

template <typename T>
std::set<std::string> keysOf(const vantrel::VtProject& project) {
  std::set<std::string> out;
  for (const auto* message : allProtosOfType<T>(project)) out.insert(message->key());
  return out;
}

std::vector<std::string> refKeys(const google::protobuf::RepeatedPtrField<vantrel::VtNodeKeyReference>& refs) {
  std::vector<std::string> out;
  for (const auto& ref : refs) out.push_back(ref.key());
  return out;
}

TEST(Era35Test, EveryLegacyFormOfTheEraIsGoneAtVersion88) {
  const auto project = migrated(88);
  EXPECT_EQ(project.update_project_version(), 88);
  const std::set<std::string> kept = {
      // Successor forms that these versions write and later versions convert.
      "FormFieldInfo.legacy_node_key_ref",                // 86: node keys become references first
      "VtClearTextFieldAction.legacy_text_field_node_key_refs",
      "VtResetFormFieldAction.legacy_node_key_refs",
      "VtValidateFormAction.legacy_form_key_ref",
      "VtNavBar.legacy_page_key_order",                   // 36: tab order by page key
      "VtSettings.legacy_web_settings",                   // 71: status bar colour written there
      "VtWebSettings.legacy_canvas_kit_settings",         // 76: successor of the canvas kit flag
      "VtAuthentication.legacy_firebase_config_file_info",  // 62: copy of the firebase config files
      // Defaults these versions fill in, in fields that are still the current ones here.
      "VtButton.legacy_elevation",                        // 39
      "VtText.legacy_color",                              // 40: Material 3 styles
      "VtText.legacy_font_size",
      "VtText.legacy_font_weight",
      "VtChoiceChips.legacy_row_spacing",                 // 59 (given in the fixture too)
      "VtChoiceChips.legacy_wrapped",                     // 77
      "VtDim.legacy_pixels",                              // 74: button dimensions from the old sizes
      "VtHero.legacy_tag",                                // 70
      "VtPadding.legacy_all",                             // 88
      "VtSwipeableStack.legacy_card_display_count",       // 88
      "VtSwipeableStack.legacy_loop",
      "VtSwipeableStack.legacy_scale",
      // Kept beside their successors on purpose.
      "VtAlgoliaSearch.legacy_search_radius_meters",      // 42
      "VtButton.legacy_height",                           // 74
      "VtButton.legacy_width",
      "VtIconButton.legacy_button_size",                  // 74
      "VtImage.legacy_hero_tag",                          // 70
      "VtFirebaseAuth.legacy_config_file_info",           // 62
      "VtBorderRadius.legacy_top_left",                   // 88 keeps the corners
      "VtBorderRadius.legacy_top_right",
      "VtPadding.legacy_bottom",                          // 88 keeps the sides
      "VtPadding.legacy_left",
      "VtPadding.legacy_right",
      "VtPadding.legacy_top",
      "VtIcon.legacy_size",                               // 80 copies the active icon's size
      // 86 does not walk theme-widget nodes: their component key stays.
      "VtNode.legacy_component_class_key",
      // Converted by later versions only.
      "VtImage.legacy_path",
  };
  EXPECT_EQ(setLegacyFields(project), kept);
}

TEST(Era35Test, ClassesAndPagePointersByRootNodeKey) {
  for (const auto& project : {migrated(88), migrated(std::nullopt)}) {
    std::set<std::string> classKeys;
    for (const auto& entry : project.widget_classes()) {
      EXPECT_EQ(entry.key(), entry.value().node().key());
      classKeys.insert(entry.key());
    }
    EXPECT_EQ(classKeys, (std::set<std::string>{"home", "details", "login", "verify", "tools", "productCardRoot",
                                                "emptyState", "spinner", "cartSheet"}));
    EXPECT_EQ(testing::strings(project.page_keys()),
              (std::vector<std::string>{"home", "details", "login", "verify", "tools"}));
    EXPECT_EQ(testing::strings(project.component_keys()),
              (std::vector<std::string>{"productCardRoot", "emptyState", "spinner", "cartSheet"}));
    EXPECT_EQ(project.auth_page_info().home_page_node_key_ref().key(), "home");
    EXPECT_EQ(project.auth_page_info().sign_in_page_node_key_ref().key(), "login");
  }
  const auto at88 = migrated(88);
  EXPECT_EQ(testing::strings(at88.nav_bar().legacy_page_key_order()), (std::vector<std::string>{"home", "details"}));
  const auto newest = migrated(std::nullopt);
  EXPECT_EQ(refKeys(newest.nav_bar().page_key_ref_order()), (std::vector<std::string>{"home", "details"}));
}

TEST(Era35Test, NodeAndActionPointersBecomeReferencesAt88) {
  const auto project = migrated(88);
  // Page and component pointers, first by name, then by key text.
  EXPECT_EQ(action(project, "goDetails").navigate().page_node_key_ref().key(), "details");
  EXPECT_EQ(action(project, "undoNav").navigate().page_node_key_ref().key(), "home");
  EXPECT_EQ(action(project, "acNav").navigate().page_node_key_ref().key(), "details");
  for (const char* key : {"goDetails", "undoNav", "acNav"}) {
    EXPECT_FALSE(action(project, key).navigate().has_legacy_page_node_key()) << key;
  }
  EXPECT_EQ(action(project, "openCart").bottom_sheet().component_class_node_key_ref().key(), "cartSheet");
  EXPECT_EQ(action(project, "confirm").alert_dialog().custom_dialog().component_class_node_key_ref().key(), "cartSheet");
  EXPECT_EQ(action(project, "doSignIn").auth().sms_code_verify_page_node_key_ref().key(), "verify");
  EXPECT_EQ(node(project, "productCard").component_class_key_ref().key(), "productCardRoot");
  const auto& list = node(project, "productList");
  EXPECT_EQ(list.props().empty_list_widget().component_class_node_key_ref().key(), "emptyState");
  EXPECT_EQ(list.props().empty_list_widget().legacy_component_class_name(), "");
  EXPECT_EQ(list.props().query_loading_widget().loading_widget().component_class_node_key_ref().key(), "spinner");
  EXPECT_TRUE(list.props().query_loading_widget().center());
  EXPECT_EQ(refKeys(list.child_property_map(0).value().key_refs()), (std::vector<std::string>{"heroImage"}));
  EXPECT_EQ(project.theme().theme_widgets(0).widget().legacy_component_class_key(), "spinner");

  // Widgets that actions drive, and the timer an action stops.
  const struct {
    const char* action;
    std::string target;
  } drives[] = {
      {"t_page", action(project, "t_page").page_view().page_view_node_key_ref().key()},
      {"t_carousel", action(project, "t_carousel").carousel().carousel_node_key_ref().key()},
      {"t_tabs", action(project, "t_tabs").tab_bar().tab_bar_node_key_ref().key()},
      {"t_swipe", action(project, "t_swipe").swipeable_stack().swipeable_stack_node_key_ref().key()},
      {"t_clearSwipe", action(project, "t_clearSwipe").clear_swipeable_stack_action().swipeable_stack_node_key_refs(0).key()},
      {"t_sig", action(project, "t_sig").upload_signature().signature_node_key_ref().key()},
      {"t_clearSig", action(project, "t_clearSig").clear_signature().signature_node_key_refs(0).key()},
      {"t_map", action(project, "t_map").google_map().map_node_key_ref().key()},
      {"t_refresh", action(project, "t_refresh").refresh_database_request().database_request_node_key_ref().key()},
      {"t_tags", action(project, "t_tags").multiselect_widget_action().multiselect_widget_node_key_ref().key()},
      {"t_lottie", action(project, "t_lottie").animation().lottie_animation().animation_node_key_ref().key()},
      {"t_rive", action(project, "t_rive").animation().rive_animation().animation_node_key_ref().key()},
      {"t_scroll", action(project, "t_scroll").scroll_to_percentage().scrollable_node_key_ref().key()},
      {"t_reset", action(project, "t_reset").reset_form_field().legacy_node_key_refs(0).key()},
      {"t_set", action(project, "t_set").set_form_field().form_field_info().legacy_node_key_ref().key()},
      {"t_signUp", action(project, "t_signUp").auth().email_field_key_ref().key()},
      {"t_signUp confirm", action(project, "t_signUp").auth().confirm_password_field_key_ref().key()},
      {"doSignIn email", action(project, "doSignIn").auth().email_field_key_ref().key()},
      {"doSignIn password", action(project, "doSignIn").auth().password_field_key_ref().key()},
      {"validate", action(project, "validate").validate_form_action().legacy_form_key_ref().key()},
      {"clearFields", action(project, "clearFields").clear_text_field_action().legacy_text_field_node_key_refs(1).key()},
      {"loadTimer", action(project, "loadTimer").timer().timer_node_key_ref().key()},
      {"pulse", action(project, "pulse").animation().widget_animation().animation_node_key_ref().key()},
      {"stopPoll", action(project, "stopPoll").stop_periodic().timer_action_key_ref().key()},
  };
  const std::map<std::string, std::string> expected = {
      {"t_page", "gallery"}, {"t_carousel", "slides"}, {"t_tabs", "tabs"}, {"t_swipe", "cards"},
      {"t_clearSwipe", "cards"}, {"t_sig", "signature"}, {"t_clearSig", "signature"}, {"t_map", "map"},
      {"t_refresh", "feed"}, {"t_tags", "tags"}, {"t_lottie", "lottie"}, {"t_rive", "rive"}, {"t_scroll", "feed"},
      {"t_reset", "nameField"}, {"t_set", "nameField"}, {"t_signUp", "nameField"}, {"t_signUp confirm", "confirmField"},
      {"doSignIn email", "emailField"}, {"doSignIn password", "passwordField"}, {"validate", "loginForm"},
      {"clearFields", "passwordField"}, {"loadTimer", "countdown"}, {"pulse", "pickDate"}, {"stopPoll", "loadTimer"},
  };
  for (const auto& drive : drives) EXPECT_EQ(drive.target, expected.at(drive.action)) << drive.action;

  // Variables, managers and form validations.
  const auto& output = node(project, "signatureUrl").props().text().text_value().variable();
  EXPECT_EQ(output.base_variable().action_output().action_key_ref().key(), "t_sig");
  EXPECT_EQ(output.action_component_key_ref().key(), "ac1");
  EXPECT_EQ(refKeys(output.component_node_path().key_path()), (std::vector<std::string>{"productCard", "cardTitle"}));
  const auto& picked = node(project, "pickedDate").props().text().text_value().variable();
  EXPECT_EQ(picked.node_key_ref().key(), "pickDate");
  EXPECT_EQ(picked.base_variable().widget_state().action_key_ref().key(), "pick");
  const auto& validations = node(project, "loginForm").props().form().validations();
  ASSERT_EQ(validations.size(), 2);
  EXPECT_EQ(validations[1].node_key_ref().key(), "passwordField");
  const auto& homeManager = widgetClass(project, "home").class_model().database_request_managers(0);
  EXPECT_EQ(homeManager.original_node_key_ref().key(), "productList");
  EXPECT_EQ(homeManager.identifier().key(), "mgr1");
  const auto& detailsManager = widgetClass(project, "details").class_model().database_request_managers(0);
  EXPECT_EQ(detailsManager.original_node_key_ref().key(), "pickedDate");
  EXPECT_NE(detailsManager.identifier().key(), "mgr1") << "the later page's clashing manager key is replaced";
}

TEST(Era35Test, ParametersAndTheirPassesAreKeyed) {
  const auto project = migrated(std::nullopt);
  const auto details = paramKeys(widgetClass(project, "details"));
  const auto card = paramKeys(widgetClass(project, "productCardRoot"));
  ASSERT_EQ(details.size(), 1u);
  ASSERT_EQ(card.size(), 2u);
  const std::string productId = details.at("productId"), title = card.at("title"), onAdd = card.at("onAdd");

  const auto& navigate = action(project, "goDetails").navigate();
  EXPECT_EQ(navigate.passed_parameters().widget_class_node_key_ref().key(), "details");
  EXPECT_EQ(passes(navigate.passed_parameters()), (decltype(passes({})){{productId, productId}}));
  const auto& push = action(project, "t_push").trigger_push_notification().notification_data();
  EXPECT_EQ(push.widget_class_node_key_ref().key(), "details");
  EXPECT_EQ(passes(push), (decltype(passes({})){{productId, productId}}));
  const auto& instance = node(project, "productCard").parameter_values();
  EXPECT_EQ(instance.widget_class_node_key_ref().key(), "productCardRoot");
  EXPECT_EQ(passes(instance), (decltype(passes({})){{title, title}}));
  // The instance's unlinked callback implements the component's callback parameter.
  const auto& callback = node(project, "productCard").trigger_actions(0);
  EXPECT_EQ(callback.trigger().parameter_identifier().key(), onAdd);
  EXPECT_EQ(callback.trigger().parameter_identifier().name(), "onAdd");
  EXPECT_EQ(callback.root_action().action().key(), "cardAddState");
  EXPECT_EQ(instance.parameter_passes(0).value().input_value().serialized_value(), "Lamp");

  EXPECT_EQ(action(project, "runAdd").execute_callback_action().parameter_identifier().key(), onAdd);
  EXPECT_EQ(node(project, "cardTitle").props().text().text_value().variable().base_variable().widget_class()
                .param_identifier().key(), title);

  const auto& rating = project.custom_code().custom_widgets(0).parameters(0).identifier().key();
  EXPECT_EQ(rating, generateSeededKey("widget|RatingBar|stars", 6));
  EXPECT_EQ(passes(node(project, "ratingWidget").parameter_values()), (decltype(passes({})){{rating, rating}}));

  // App state fields and the variables and updates that name them.
  const std::string cartCount = generateSeededKey("Era Shop_cartCount", 8);
  EXPECT_EQ(project.app_state().fields(0).parameter().identifier().key(), cartCount);
  EXPECT_EQ(node(project, "cartBadge").props().text().text_value().variable().base_variable().local_state()
                .field_identifier().key(), cartCount);
  EXPECT_EQ(action(project, "cardAddState").local_state_update().updates(0).field_identifier().key(), cartCount);

  // Positional custom action values, action component values and endpoint names.
  const auto& custom = project.custom_code().custom_actions(0);
  const auto& values = action(project, "track").custom_action().argument_values();
  ASSERT_EQ(values.arguments_size(), 2);
  EXPECT_EQ(values.arguments(0).key(), custom.arguments(0).identifier().key());
  EXPECT_EQ(values.arguments(0).value().value().input_value().serialized_value(), "p-1");
  EXPECT_EQ(values.arguments(1).key(), custom.arguments(1).identifier().key());
  EXPECT_EQ(values.arguments(1).value().value().input_value().serialized_value(), "2");
  const auto& component = action(project, "t_component").execute_action_component().argument_values();
  ASSERT_EQ(component.arguments_size(), 1);
  EXPECT_EQ(component.arguments(0).key(), "pid");
  EXPECT_EQ(component.arguments(0).value().value().input_value().serialized_value(), "p-9");
  EXPECT_EQ(node(project, "feed").database_request().api_call().endpoint_identifier().key(),
            generateSeededKey("getProducts", 5));
}

TEST(Era35Test, ValuesAreConvertedAndNothingIsLost) {
  const auto original = readEraFixture(kFixture);
  const auto project = migrated(std::nullopt);

  // Every node and action survives; swipeable stack cards are wrapped.
  const auto nodesBefore = keysOf<vantrel::VtNode>(original);
  const auto nodesAfter = keysOf<vantrel::VtNode>(project);
  for (const auto& key : nodesBefore) EXPECT_TRUE(nodesAfter.count(key)) << "node lost: " << key;
  for (const auto& key : keysOf<vantrel::VtAction>(original)) {
    EXPECT_TRUE(keysOf<vantrel::VtAction>(project).count(key)) << "action lost: " << key;
  }
  const auto& cards = node(project, "cards");
  ASSERT_EQ(cards.children_size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(cards.children(i).type(), vantrel::PlaceholderWidget);
    EXPECT_EQ(cards.children(i).children(0).key(), i == 0 ? "card1" : "card2");
  }

  // Form field references became key paths from their page.
  const auto lastKey = [](const vantrel::VtNodeKeyPath& path) {
    return path.key_path().empty() ? std::string() : path.key_path(path.key_path_size() - 1).key();
  };
  const auto& cleared = action(project, "clearFields").clear_text_field_action().node_key_paths();
  ASSERT_EQ(cleared.size(), 2);
  EXPECT_EQ(lastKey(cleared[0]), "emailField");
  EXPECT_EQ(lastKey(cleared[1]), "passwordField");
  const auto& reset = action(project, "t_reset").reset_form_field().node_key_paths();
  ASSERT_EQ(reset.size(), 1);
  EXPECT_EQ(lastKey(reset[0]), "nameField");
  EXPECT_EQ(lastKey(action(project, "t_set").set_form_field().form_field_info().node_key_path()), "nameField");
  EXPECT_EQ(lastKey(action(project, "validate").validate_form_action().form_node_key_path()), "loginForm");

  // The single-branch condition became the list form around the same sheet.
  const auto* check = find<vantrel::VtActionNode>(project, "cartCheck");
  ASSERT_EQ(check->condition_actions().true_actions_size(), 1);
  EXPECT_EQ(check->condition_actions().true_actions(0).true_action().key(), "sheetNode");

  // Colours became values; the palette colour named like a built-in one was
  // renamed together with the colour that points at it.
  const auto& sheet = action(project, "openCart");
  EXPECT_TRUE(sheet.non_blocking());
  EXPECT_EQ(sheet.bottom_sheet().barrier_color().input_value().color().value(), 0x80000000);
  EXPECT_EQ(sheet.bottom_sheet().background_color().input_value().color().palette_color_name(), "Primary old");
  EXPECT_EQ(project.theme().color_scheme().custom_palette_colors(0).palette_color_name(), "Primary old");
  const auto& toast = action(project, "toast").snack_bar();
  EXPECT_EQ(toast.background_color().input_value().color().value(), 0xFF222222);
  EXPECT_EQ(toast.text_style().variable_color().input_value().color().value(), 0xFFFFFFFF);
  EXPECT_EQ(toast.sub_action().label_color().input_value().color().value(), 0xFF00AAFF);
  EXPECT_FALSE(action(project, "confirm").non_blocking());
  EXPECT_TRUE(action(project, "pulse").non_blocking());

  // Settings moved to their new places.
  EXPECT_EQ(project.default_app_bar().elevation(), 4);
  EXPECT_TRUE(project.app_settings().advanced_settings().canvas_kit_settings().use_canvas_kit());
  EXPECT_EQ(project.app_settings().permissions_settings().user_defined_permissions(0).names().android_name(),
            "android.permission.CAMERA");
  ASSERT_EQ(project.authentication().firebase_config_file_infos_size(), 1);
  EXPECT_EQ(project.authentication().firebase_config_file_infos(0).ios_path(), "ios/GoogleService-Info.plist");

  const auto& image = node(project, "heroImage").props().image();
  EXPECT_TRUE(image.hero().enabled());
  EXPECT_EQ(node(project, "column").props().expanded().expanded_type(), vantrel::VtExpanded::EXPANDED);
  EXPECT_EQ(node(project, "productList").props().expanded().expanded_type(), vantrel::VtExpanded::UNEXPANDED);
  EXPECT_EQ(node(project, "productList").database_request().algolia().search_radius_meters().input_value()
                .serialized_value(), "1500.0");
}

TEST(Era35Test, ValuesAt88) {
  const auto project = migrated(88);
  const auto& button = node(project, "buyButton").props().button();
  EXPECT_EQ(button.dimensions().width().legacy_pixels(), 120);
  EXPECT_EQ(button.dimensions().height().legacy_pixels(), 40);
  EXPECT_EQ(node(project, "addButton").props().icon_button().button_size().legacy_pixels(), 32);
  EXPECT_EQ(node(project, "heroImage").props().image().hero().legacy_tag(), "product-hero");
  const auto& item = node(project, "home").props().scaffold().nav_bar_item();
  EXPECT_EQ(item.nav_icon().legacy_size(), 26);
  const auto& padding = node(project, "column").props().padding();
  EXPECT_EQ(padding.type(), vantrel::VtPadding::VT_PADDING_ALL);
  EXPECT_EQ(padding.legacy_all(), 8);
  const auto& radius = node(project, "banner").props().container().box_decoration().border_radius();
  EXPECT_EQ(radius.type(), vantrel::VtBorderRadius::VT_BORDER_RADIUS_ONLY);
  EXPECT_EQ(node(project, "banner").props().container().box_decoration().image().type(),
            vantrel::VtImage::VT_IMAGE_TYPE_NETWORK);
  const auto& chips = node(project, "choices").props();
  EXPECT_EQ(chips.choice_chips().legacy_row_spacing(), 16);
  EXPECT_EQ(chips.padding().legacy_top(), 8);
  EXPECT_TRUE(action(project, "pick").date_picker().use_default_theme());
  EXPECT_EQ(project.app_settings().legacy_web_settings().status_bar_color().value(), 0xFFF1F4F8);
}

}  // namespace
}  // namespace vt::update_project
