#include "code_generation/update_project/steps_v66_to_v77.h"

#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

using testing::migrateText;

std::string page(const std::string& inner) {
  return R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold )" + inner + " } } }";
}

const std::string kRunAction = R"(custom_code { custom_actions { identifier { name: "run" key: "ca" }
    arguments { identifier { name: "onDone" key: "pd" } data_type { scalar_type: Action } } } } )";
const std::string callback =
    R"(trigger_actions { trigger { trigger_type: CALLBACK parameter_identifier { key: "cb" } } root_action { action { key: "nav" navigate { } } } })";

std::string call(const std::string& body) {
  return R"(trigger_actions { trigger { trigger_type: ON_TAP } root_action { action { key: "call" custom_action {
      custom_action_identifier { key: "ca" } legacy_action_param_identifiers { param_identifier_key: "pd" call_param_identifier { key: "cb" } } )" +
         body + " } } } }";
}

struct Case {
  const char* name;
  int from;
  std::string input;
  std::string expected;
};

TEST(Steps66To77, EachStepGivesItsEndState) {
  auto componentCall = [](const std::string& values) {
    return page("trigger_actions { root_action { action { execute_action_component { " + values + " } } } }");
  };
  const Case cases[] = {
      {"an unset background mode is filled in; a set one and other nodes stay", 65,
       page(R"(children { key: "a" type: AudioPlayer props { audio_player { } } }
               children { key: "b" type: AudioPlayer props { audio_player { play_in_background: ENABLED } } }
               children { key: "c" type: Text })"),
       page(R"(children { key: "a" type: AudioPlayer props { audio_player { play_in_background: DISABLED_RESTORE_ON_FOREGROUND } } }
               children { key: "b" type: AudioPlayer props { audio_player { play_in_background: ENABLED } } }
               children { key: "c" type: Text })")},
      {"legacy values become arguments unless the key has one", 66,
       componentCall(R"(argument_values { legacy_values { key: "a" value { input_value { serialized_value: "1" } } }
                          legacy_values { key: "b" value { input_value { serialized_value: "2" } } }
                          arguments { key: "b" value { value { input_value { serialized_value: "old" } } } } })"),
       componentCall(R"(argument_values { arguments { key: "b" value { value { input_value { serialized_value: "old" } } } }
                          arguments { key: "a" value { value { input_value { serialized_value: "1" } } } } })")},
      {"a call without argument values gets an empty one", 66, componentCall(""), componentCall("argument_values { }")},
      {"version 68 moves a callback into its custom action call again", 67,
       kRunAction + page(callback + " " + call("")),
       kRunAction + page(call(R"(argument_values { arguments { key: "pd" value { action {
           trigger { trigger_type: CALLBACK parameter_identifier { key: "pd" } } root_action { action { key: "nav" navigate { } } } } } } })"))},
      {"image fade durations are filled in; a present 0 stays", 68,
       page(R"(children { key: "a" type: Image props { image { } } }
               children { key: "b" type: CircleImage props { image { cache_fade_duration: 0 } } }
               children { key: "c" type: Image })"),
       page(R"(children { key: "a" type: Image props { image { cache_fade_duration: 500 } } }
               children { key: "b" type: CircleImage props { image { cache_fade_duration: 0 } } }
               children { key: "c" type: Image })")},
      {"the legacy hero becomes a hero with the old tag; a tag alone stays", 69,
       page(R"(children { key: "a" type: Image props { image { legacy_hero: false legacy_hero_tag: "t" } } }
               children { key: "b" type: CircleImage props { image { legacy_hero: true } } }
               children { key: "c" type: Image props { image { legacy_hero_tag: "u" } } })"),
       page(R"(children { key: "a" type: Image props { image { legacy_hero_tag: "t" hero { enabled: false legacy_tag: "t" } } } }
               children { key: "b" type: CircleImage props { image { hero { enabled: true legacy_tag: "" } } } }
               children { key: "c" type: Image props { image { legacy_hero_tag: "u" } } })")},
      {"the status bar colour is overwritten by the primary background", 70,
       R"(theme { color_scheme { primary_background { value: 7 } } } app_settings { legacy_web_settings { status_bar_color { value: 1 } } })",
       R"(theme { color_scheme { primary_background { value: 7 } } } app_settings { legacy_web_settings { status_bar_color { value: 7 } } })"},
      {"without a primary background the status bar colour is present and empty", 70, "",
       "app_settings { legacy_web_settings { status_bar_color { } } }"},
      {"version 72 changes nothing", 71, page(R"(children { key: "a" type: Image props { image { } } })"),
       page(R"(children { key: "a" type: Image props { image { } } })")},
      {"text fields get no submit type unless they have one", 72,
       page(R"(children { key: "a" type: TextField props { text_field { } } }
               children { key: "b" type: TextField props { text_field { submit_type: DONE } } })"),
       page(R"(children { key: "a" type: TextField props { text_field { submit_type: SUBMIT_TYPE_NONE } } }
               children { key: "b" type: TextField props { text_field { submit_type: DONE } } })")},
      {"buttons get dimensions from their legacy sizes; present dimensions stay", 73,
       page(R"(children { key: "a" type: Button props { button { legacy_width: 100 } } }
               children { key: "b" type: Button props { button { } } }
               children { key: "c" type: Button props { button { legacy_width: 5 dimensions { } } } }
               children { key: "d" type: PlacePicker props { place_picker { button_options { legacy_height: 40 } } } }
               children { key: "e" type: MuxBroadcast props { mux_broadcast { start_button_options { legacy_width: 1 legacy_height: 2 } } } }
               children { key: "f" type: IconButton props { icon_button { legacy_button_size: 30 } } }
               children { key: "g" type: IconButton props { icon_button { } } }
               children { key: "h" type: Text props { button { legacy_width: 9 } } })"),
       page(R"(children { key: "a" type: Button props { button { legacy_width: 100 dimensions { width { legacy_pixels: 100 } height { } } } } }
               children { key: "b" type: Button props { button { dimensions { width { } height { } } } } }
               children { key: "c" type: Button props { button { legacy_width: 5 dimensions { } } } }
               children { key: "d" type: PlacePicker props { place_picker { button_options { legacy_height: 40 dimensions { width { } height { legacy_pixels: 40 } } } } } }
               children { key: "e" type: MuxBroadcast props { mux_broadcast { start_button_options { legacy_width: 1 legacy_height: 2
                   dimensions { width { legacy_pixels: 1 } height { legacy_pixels: 2 } } } } } }
               children { key: "f" type: IconButton props { icon_button { legacy_button_size: 30 button_size { legacy_pixels: 30 } } } }
               children { key: "g" type: IconButton props { icon_button { button_size { } } } }
               children { key: "h" type: Text props { button { legacy_width: 9 } } })")},
      {"checkbox groups copy their text style as the unselected one", 74,
       page(R"(children { key: "a" type: CheckboxGroup props { checkbox_group { text_style { font_size_value { input_value: 12 } } } } }
               children { key: "b" type: CheckboxGroup props { checkbox_group { } } }
               children { key: "c" type: CheckboxGroup props { checkbox_group { unselected_text_style { } text_style { font_size_value { } } } } })"),
       page(R"(children { key: "a" type: CheckboxGroup props { checkbox_group { text_style { font_size_value { input_value: 12 } }
                   unselected_text_style { font_size_value { input_value: 12 } } } } }
               children { key: "b" type: CheckboxGroup props { checkbox_group { unselected_text_style { } } } }
               children { key: "c" type: CheckboxGroup props { checkbox_group { unselected_text_style { } text_style { font_size_value { } } } } })")},
      {"the canvas-kit flag becomes settings", 75, "app_settings { legacy_web_settings { legacy_use_canvas_kit: true } }",
       "app_settings { legacy_web_settings { legacy_canvas_kit_settings { use_canvas_kit: true } } }"},
      {"present canvas-kit settings keep the flag", 75,
       "app_settings { legacy_web_settings { legacy_use_canvas_kit: true legacy_canvas_kit_settings { remove_emoji_library: true } } }",
       "app_settings { legacy_web_settings { legacy_use_canvas_kit: true legacy_canvas_kit_settings { remove_emoji_library: true } } }"},
      {"a false canvas-kit flag changes nothing", 75, "app_settings { legacy_web_settings { legacy_use_canvas_kit: false } }",
       "app_settings { legacy_web_settings { legacy_use_canvas_kit: false } }"},
      {"choice chips wrap unless they say otherwise", 76,
       page(R"(children { key: "a" type: ChoiceChips props { choice_chips { } } }
               children { key: "b" type: ChoiceChips props { choice_chips { legacy_wrapped: false } } })"),
       page(R"(children { key: "a" type: ChoiceChips props { choice_chips { legacy_wrapped: true } } }
               children { key: "b" type: ChoiceChips props { choice_chips { legacy_wrapped: false } } })")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto actual = migrateText(c.input, c.from, c.from + 1);
    auto expected = migrateText(c.expected, c.from + 1, c.from + 1);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

// One project touching every step from 59 to 77.
const std::string kVersion58Project = kRunAction + R"(
    theme { legacy_default_app_bar { elevation: 2 } color_scheme { primary_background { value: 4 } } }
    authentication { firebase { legacy_config_file_info { ios_path: "i" } } }
    app_settings { legacy_web_settings { legacy_use_canvas_kit: true } }
    widget_classes { key: "C" value { name: "C" node { key: "C" type: Container }
      params { key: "a" value { identifier { name: "onA" } legacy_type: Action } } } }
    widget_classes { key: "p" value { name: "Home" node { key: "p" type: Scaffold )" + callback + R"(
      trigger_actions { legacy_trigger_type: ON_TAP trigger { trigger_type: ON_TAP } root_action { action { key: "call" custom_action {
        custom_action_identifier { name: "run" } legacy_values { input_value { serialized_value: "x" } }
        legacy_action_param_identifiers { param_identifier_key: "pd" call_param_identifier { key: "cb" } } } } } }
      children { key: "chips" type: ChoiceChips props { choice_chips { legacy_row_spacing: 4 } } }
      children { key: "list" type: ListView props { query_loading_widget { loading_widget { image { } } } } }
      children { key: "inst" type: Container legacy_component_class_key: "C" trigger_actions { trigger { trigger_type: CALLBACK } } }
      children { key: "audio" type: AudioPlayer props { audio_player { } } }
      children { key: "img" type: Image props { image { legacy_hero: true legacy_hero_tag: "t" } } }
      children { key: "field" type: TextField props { text_field { } } }
      children { key: "btn" type: Button props { button { legacy_width: 10 } } }
      children { key: "group" type: CheckboxGroup props { checkbox_group { } } } } } })";

TEST(Steps66To77, TheChainIsDeterministicAndRunsOnce) {
  const auto once = migrateText(kVersion58Project, 58, 77);
  EXPECT_EQ(once.update_project_version(), 77);
  EXPECT_TRUE(messagesEqual(once, migrateText(kVersion58Project, 58, 77)));

  std::string text;
  ASSERT_TRUE(google::protobuf::TextFormat::PrintToString(once, &text));
  const auto twice = migrateText(text, 77, 77);
  EXPECT_TRUE(messagesEqual(once, twice)) << twice.DebugString();

  const auto& root = once.widget_classes(1).value().node();
  EXPECT_EQ(root.children(0).props().choice_chips().legacy_row_spacing(), 16.0);
  EXPECT_TRUE(root.children(0).props().choice_chips().legacy_wrapped());
  // The callback left its node for the call, which holds its value under the parameter's key.
  ASSERT_EQ(root.trigger_actions_size(), 1);
  EXPECT_FALSE(root.trigger_actions(0).has_legacy_trigger_type());
  const auto& arguments = root.trigger_actions(0).root_action().action().custom_action().argument_values().arguments();
  ASSERT_EQ(arguments.size(), 1);
  EXPECT_EQ(arguments[0].key(), "pd");
  EXPECT_EQ(arguments[0].value().action().root_action().action().key(), "nav");
  // The component's callback parameter got a key, and the instance's callback links to it.
  const auto& componentKey = once.widget_classes(0).value().params(0).value().identifier().key();
  EXPECT_FALSE(componentKey.empty());
  EXPECT_EQ(root.children(2).trigger_actions(0).trigger().parameter_identifier().key(), componentKey);
  EXPECT_EQ(once.default_app_bar().elevation(), 2.0);
  EXPECT_EQ(once.app_settings().legacy_web_settings().status_bar_color().value(), 4);
}

}  // namespace
}  // namespace vt::update_project
