#include "code_generation/update_project/steps_v66_to_v77.h"

#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

// Parses a fixture at `version` and runs the chain up to `target`, load-time fix-ups included.
vantrel::VtProject migrate(const std::string& text, int version, int target) {
  google::protobuf::LogSilencer quiet;  // fixtures use deprecated fields on purpose
  vantrel::VtProject project;
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &project)) << text;
  project.set_update_project_version(version);
  testing::SeededEnvironment env;
  UpdateProjectOptions options;
  options.environment = &env.environment;
  options.maxProjectUpdateVersion = target;
  auto result = updateProjectProto(project, options);
  EXPECT_TRUE(result.ok) << result.error;
  return project;
}

std::string page(const std::string& inner) {
  return R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold )" + inner + " } } }";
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
    auto actual = migrate(c.input, c.from, c.from + 1);
    auto expected = migrate(c.expected, c.from + 1, c.from + 1);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

}  // namespace
}  // namespace vt::update_project
