#include "code_generation/update_project/steps_v11_to_v19.h"

#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

using testing::migrateText;

constexpr const char* kPage = R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold %s } } })";

std::string page(const std::string& inner) {
  std::string out = kPage;
  return out.replace(out.find("%s"), 2, inner);
}

struct Case {
  const char* name;
  int from;
  std::string input;
  std::string expected;
};

TEST(Steps11To19, EachStepGivesItsEndState) {
  const Case cases[] = {
      {"per-page titles switched on with web settings", 10, "app_settings { legacy_web_settings { } }",
       "app_settings { legacy_web_settings { use_per_page_titles: true } }"},
      {"no web settings creates nothing", 10, "", ""},
      {"an informational dialog with only a message", 13,
       page(R"(trigger_actions { root_action { action { alert_dialog { informational_dialog { legacy_message: "Hi" } } } } })"),
       page(R"(trigger_actions { root_action { action { alert_dialog { informational_dialog {
          title { input_value { serialized_value: "" } } message { input_value { serialized_value: "Hi" } }
          dismiss_text { input_value { serialized_value: "" } } } } } } })") +
           " legacy_null_safety: ENABLED"},
      {"a confirm dialog without legacy texts keeps its values", 13,
       page(R"(trigger_actions { root_action { action { alert_dialog { confirm_dialog { title { input_value { serialized_value: "T" } } } } } } })"),
       page(R"(trigger_actions { root_action { action { alert_dialog { confirm_dialog { title { input_value { serialized_value: "T" } } } } } } })") +
           " legacy_null_safety: ENABLED"},
      {"a custom loading indicator is kept", 14,
       page(R"(props { query_loading_widget { loading_widget { loading_indicator { diameter: 20 } } } })"),
       page(R"(props { query_loading_widget { loading_widget { loading_indicator { diameter: 20 } } } })")},
      {"fade and scale effects, in this order", 18,
       page(R"(animations { fade_in: true initial_state { opacity: 0 scale: 0.8 } final_state { scale: 1 } })"),
       page(R"(animations { fade_in: true initial_state { opacity: 0 scale: 0.8 } final_state { scale: 1 }
          apply_initial_state: false use_same_interval: true
          effects { delay { } duration { } fade { legacy_begin: 0 legacy_end: 1 } }
          effects { delay { } duration { } scale { legacy_begin_dx: 0.8 legacy_end_dy: 1 } } })")},
      {"no states and no fade give one scale from 1 to 1; effects already there are kept", 18,
       page(R"(animations { } animations { effects { fade { } } })"),
       page(R"(animations { apply_initial_state: false use_same_interval: true
          effects { delay { } duration { } scale { legacy_begin_dx: 1 legacy_end_dy: 1 } } }
          animations { effects { fade { } } })")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto actual = migrateText(c.input, c.from, c.from + 1);
    auto expected = migrateText(c.expected, c.from + 1, c.from + 1);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

TEST(Steps11To19, SettingsApiCallsColoursAndAppBars) {
  const std::string getCall = R"(call_type: GET url: "https://x/[id]" headers: "Token: [token]"
      variables { identifier { name: "id" } } variables { identifier { name: "page" } }
      variables { identifier { name: "token" } })";
  const std::string appBar = R"(key: "bar" type: AppBar props { app_bar { height { } } } children { key: "fs" } %s
      child_property_map { key: "flexibleSpace" value { key_refs { key: "fs" } } })";
  auto bar = [&](const std::string& inner) {
    std::string out = appBar;
    return page("children { " + out.replace(out.find("%s"), 2, inner) + " }");
  };
  const Case cases[] = {
      {"undefined users visibility becomes everyone", 11, "backend { firestore { rules { } } }",
       "backend { firestore { rules { users_collection_read_visibility: READ_VISIBILITY_EVERYONE } } }"},
      {"a chosen visibility is kept; no rules, none created", 11,
       "backend { firestore { rules { users_collection_read_visibility: READ_VISIBILITY_SELF } } }",
       "backend { firestore { rules { users_collection_read_visibility: READ_VISIBILITY_SELF } } }"},
      {"no rules are created", 11, "backend { firestore { } }", "backend { firestore { } }"},
      {"legacy endpoints copied in order; a GET gets the variables its texts do not use; settled ones skipped", 12,
       R"(backend { api_config {
          legacy_endpoints { key: "a" value { )" + getCall + R"( } }
          legacy_endpoints { key: "b" value { call_type: GET endpoint_settings { } } }
          legacy_endpoints { key: "c" value { call_type: POST body_type: JSON variables { identifier { name: "v" } } } } } })",
       R"(backend { api_config {
          legacy_endpoints { key: "a" value { )" + getCall + R"( endpoint_settings { } } }
          legacy_endpoints { key: "b" value { call_type: GET endpoint_settings { } } }
          legacy_endpoints { key: "c" value { call_type: POST body_type: JSON variables { identifier { name: "v" } } endpoint_settings { } } }
          endpoints { )" + getCall + R"( endpoint_settings { }
            parameters { identifier { name: "page" } variable_identifier { name: "page" } } }
          endpoints { call_type: POST body_type: JSON variables { identifier { name: "v" } } endpoint_settings { } } } })"},
      {"a form body and a DELETE with a body", 12,
       R"(backend { api_config {
          legacy_endpoints { key: "f" value { call_type: POST body_type: X_WWW_FORM_URL_ENCODED variables { identifier { name: "v" } } } } } })",
       R"(backend { api_config {
          legacy_endpoints { key: "f" value { call_type: POST body_type: X_WWW_FORM_URL_ENCODED variables { identifier { name: "v" } } endpoint_settings { } } }
          endpoints { call_type: POST body_type: X_WWW_FORM_URL_ENCODED variables { identifier { name: "v" } } endpoint_settings { }
            parameters { identifier { name: "v" } variable_identifier { name: "v" } } } } })"},
      {"an endpoint list already there: no copy; failure messages dropped", 12,
       R"(backend { api_config { endpoints { url: "u" } legacy_endpoints { key: "a" value { call_type: GET } } } }
          custom_code { custom_widgets { render_info { legacy_failure_message: "x" render_code_hash: "h" } }
                        custom_actions { compile_info { legacy_failure_message: "y" } } })",
       R"(backend { api_config { endpoints { url: "u" } legacy_endpoints { key: "a" value { call_type: GET } } } }
          custom_code { custom_widgets { render_info { render_code_hash: "h" } } custom_actions { compile_info { } } })"},
      {"no API configuration, none created", 12, "", ""},
      {"legacy colour parameters and passes become colours", 16,
       R"(widget_classes { key: "c" value { name: "c" node { key: "c" type: Container }
            params { key: "k" value { data_type { scalar_type: WidgetProperty sub_type { widget_property_type: LEGACY_COLOR } } } }
            params { key: "l" value { legacy_type: WidgetProperty legacy_widget_property_type: LEGACY_COLOR } }
            params { key: "m" value { legacy_type: WidgetProperty legacy_widget_property_type: DIMENSIONS } } } }
          widget_classes { key: "p" value { node { key: "p" type: Scaffold children { key: "i" type: Container
            parameter_values { parameter_passes { key: "k" value { widget_property { legacy_color { value: 42 } } } } } } } } })",
       R"(widget_classes { key: "c" value { name: "c" node { key: "c" type: Container }
            params { key: "k" value { data_type { scalar_type: Color } } }
            params { key: "l" value { legacy_type: Color } }
            params { key: "m" value { legacy_type: WidgetProperty legacy_widget_property_type: DIMENSIONS } } } }
          widget_classes { key: "p" value { node { key: "p" type: Scaffold children { key: "i" type: Container
            parameter_values { parameter_passes { key: "k" value { input_value { color { value: 42 } } } } } } } } })"},
      {"app bars with a height get a flexible-space title; a flexible space under a title becomes the background", 17,
       "theme { legacy_default_app_bar { legacy_has_migrated_old: true } } " +
           bar(R"(children { key: "t" } child_property_map { key: "title" value { key_refs { key: "t" } } })"),
       "theme { legacy_default_app_bar { legacy_has_migrated: true } } " +
           page(R"(children { key: "bar" type: AppBar props { app_bar { height { } title_in_flexible_space_bar: true title_padding { } } }
              children { key: "fs" } children { key: "t" }
              child_property_map { key: "title" value { key_refs { key: "t" } } }
              child_property_map { key: "background" value { legacy_keys: "fs" } } })")},
      {"children listed by legacy key count as property children", 17,
       "theme { legacy_default_app_bar { legacy_has_migrated: true legacy_has_migrated_old: true } } " +
           page(R"(children { key: "bar" type: AppBar children { key: "fs" } children { key: "t" }
              child_property_map { key: "flexibleSpace" value { legacy_keys: "fs" } }
              child_property_map { key: "title" value { legacy_keys: "t" } } })"),
       "theme { legacy_default_app_bar { legacy_has_migrated: true } } " +
           page(R"(children { key: "bar" type: AppBar children { key: "fs" } children { key: "t" }
              child_property_map { key: "title" value { legacy_keys: "t" } }
              child_property_map { key: "background" value { legacy_keys: "fs" } } })")},
      {"without a title the flexible space becomes the title; migrated app bars are left alone", 17,
       "theme { legacy_default_app_bar { legacy_has_migrated: true legacy_has_migrated_old: true } } " + bar(""),
       "theme { legacy_default_app_bar { legacy_has_migrated: true } } " +
           page(R"(children { key: "bar" type: AppBar props { app_bar { height { } } } children { key: "fs" }
              child_property_map { key: "title" value { legacy_keys: "fs" } } })")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto actual = migrateText(c.input, c.from, c.from + 1);
    auto expected = migrateText(c.expected, c.from + 1, c.from + 1);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

}  // namespace
}  // namespace vt::update_project
