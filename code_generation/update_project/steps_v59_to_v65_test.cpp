#include "code_generation/update_project/steps_v59_to_v65.h"

#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/helpers/random_key.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

using testing::migrateText;

std::string page(const std::string& inner) {
  return R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold )" + inner + " } } }";
}

struct Case {
  const char* name;
  int from;
  std::string input;
  std::string expected;
};

void expectEndStates(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->name);
    auto actual = migrateText(c->input, c->from, c->from + 1);
    auto expected = migrateText(c->expected, c->from + 1, c->from + 1);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

// A custom action "run" with a value parameter and a callback parameter.
const std::string kRunAction = R"(custom_code { custom_actions { identifier { name: "run" key: "ca" }
    arguments { identifier { name: "n" key: "pn" } }
    arguments { identifier { name: "onDone" key: "pd" } data_type { scalar_type: Action } } } })";

std::string callback(const std::string& key, const std::string& actions) {
  return "trigger_actions { trigger { trigger_type: CALLBACK parameter_identifier { key: \"" + key +
         "\" } } root_action { " + actions + " } }";
}

std::string runCall(const std::string& body) {
  return R"(trigger_actions { trigger { trigger_type: ON_TAP } root_action { action { key: "call" custom_action {
      custom_action_identifier { key: "ca" } legacy_action_param_identifiers { param_identifier_key: "pd" call_param_identifier { key: "cb" } } )" +
         body + " } } } }";
}

TEST(Steps59To65, NodeAndSettingSteps) {
  const std::string instance = R"(children { key: "i" type: Container legacy_component_class_key: "C" )";
  const std::string unlinked = "trigger_actions { trigger { trigger_type: CALLBACK } }";
  const std::string component = R"( widget_classes { key: "C" value { name: "C" node { key: "C" type: Container }
      params { key: "a" value { identifier { name: "onA" key: "a" } data_type { scalar_type: Action } } }
      params { key: "s" value { identifier { name: "label" key: "s" } data_type { scalar_type: String } } }
      params { key: "b" value { identifier { name: "onB" key: "b" } legacy_type: Action } } } })";
  const Case cases[] = {
      {"row spacing 4 becomes 16, top 2 becomes 10, bottom 0 becomes 8; other sides stay", 58,
       page(R"(children { key: "c" type: ChoiceChips props { choice_chips { legacy_row_spacing: 4 } padding { legacy_top: 2 legacy_left: 3 } } })"),
       page(R"(children { key: "c" type: ChoiceChips props { choice_chips { legacy_row_spacing: 16 } padding { legacy_top: 10 legacy_bottom: 8 legacy_left: 3 } } })")},
      {"chips without spacing, padding or props get 12 and 8", 58,
       page(R"(children { key: "c" type: ChoiceChips })"),
       page(R"(children { key: "c" type: ChoiceChips props { choice_chips { legacy_row_spacing: 12 } padding { legacy_top: 8 legacy_bottom: 8 } } })")},
      {"loading image and component are centred; the default indicator is not", 59,
       page(R"(children { key: "a" type: ListView props { query_loading_widget { loading_widget { image { } } } } }
               children { key: "b" type: ListView props { query_loading_widget { loading_widget { legacy_component_class_node_key: "k" } } } }
               children { key: "c" type: ListView props { query_loading_widget { loading_widget { default_loading_indicator { } } } } })"),
       page(R"(children { key: "a" type: ListView props { query_loading_widget { loading_widget { image { } } center: true } } }
               children { key: "b" type: ListView props { query_loading_widget { loading_widget { legacy_component_class_node_key: "k" } center: true } } }
               children { key: "c" type: ListView props { query_loading_widget { loading_widget { default_loading_indicator { } } } } })")},
      {"firebase config file info is copied; the source stays", 61,
       R"(authentication { firebase { legacy_config_file_info { ios_path: "i" } } })",
       R"(authentication { firebase { legacy_config_file_info { ios_path: "i" } } legacy_firebase_config_file_info { ios_path: "i" } })"},
      {"an existing config file info is kept", 61,
       R"(authentication { firebase { legacy_config_file_info { ios_path: "i" } } legacy_firebase_config_file_info { ios_path: "old" } })",
       R"(authentication { firebase { legacy_config_file_info { ios_path: "i" } } legacy_firebase_config_file_info { ios_path: "old" } })"},
      {"two unlinked callbacks link in order to the two callback parameters (one typed the old way)", 62,
       page(instance + unlinked + " " + unlinked + " }") + component,
       page(instance + R"(trigger_actions { trigger { trigger_type: CALLBACK parameter_identifier { key: "a" name: "onA" } } }
            trigger_actions { trigger { trigger_type: CALLBACK parameter_identifier { key: "b" name: "onB" } } } })") + component},
      {"a callback linked by key takes no other parameter", 62,
       page(instance + callback("b", "") + " " + unlinked + " }") + component,
       page(instance + callback("b", "") + " " +
            R"(trigger_actions { trigger { trigger_type: CALLBACK parameter_identifier { key: "a" name: "onA" } } } })") + component},
      {"an instance of a missing component is left alone", 62,
       page(R"(children { key: "i" type: Container legacy_component_class_key: "gone" trigger_actions { trigger { trigger_type: CALLBACK } } })"),
       page(R"(children { key: "i" type: Container legacy_component_class_key: "gone" trigger_actions { trigger { trigger_type: CALLBACK } } })")},
      {"the theme's default app bar moves to the project, replacing one there", 63,
       R"(theme { legacy_default_app_bar { elevation: 2 } } default_app_bar { elevation: 9 })",
       R"(theme { } default_app_bar { elevation: 2 })"},
      {"without a theme app bar the project's stays", 63, R"(theme { } default_app_bar { elevation: 9 })",
       R"(theme { } default_app_bar { elevation: 9 })"},
      {"legacy trigger types are cleared", 64,
       page(R"(trigger_actions { legacy_trigger_type: ON_TAP trigger { trigger_type: ON_TAP } })"),
       page(R"(trigger_actions { trigger { trigger_type: ON_TAP } })")},
  };
  expectEndStates(std::begin(cases), std::end(cases));
}

TEST(Steps59To65, CustomCodeKeysAreSeededByKindAndName) {
  auto project = migrateText(R"(custom_code {
      custom_functions { identifier { name: "f" } arguments { identifier { name: "x" } } arguments { identifier { name: "y" key: "kept" } } }
      custom_functions { identifier { } arguments { identifier { name: "x" } } }
      custom_widgets { identifier { name: "w" key: "wk" } parameters { identifier { name: "x" } } }
      custom_actions { identifier { name: "f" } arguments { identifier { name: "x" } } arguments { identifier { } } } }
    widget_classes { key: "C" value { name: "Card" node { key: "C" type: Container }
      params { key: "t" value { identifier { name: "title" } } } params { key: "u" value { identifier { name: "u" key: "ku" } } } } })",
                         60, 61);
  const auto& code = project.custom_code();
  EXPECT_EQ(code.custom_functions(0).identifier().key(), generateSeededKey("function|f", 5));
  EXPECT_EQ(code.custom_functions(0).arguments(0).identifier().key(), generateSeededKey("function|f|x", 6));
  EXPECT_EQ(code.custom_functions(0).arguments(1).identifier().key(), "kept");
  EXPECT_FALSE(code.custom_functions(1).identifier().has_key());
  EXPECT_FALSE(code.custom_functions(1).arguments(0).identifier().has_key());
  EXPECT_EQ(code.custom_widgets(0).identifier().key(), "wk");
  EXPECT_EQ(code.custom_widgets(0).parameters(0).identifier().key(), generateSeededKey("widget|w|x", 6));
  // The same name under another kind gets another key.
  EXPECT_EQ(code.custom_actions(0).identifier().key(), generateSeededKey("action|f", 5));
  EXPECT_NE(code.custom_actions(0).identifier().key(), code.custom_functions(0).identifier().key());
  EXPECT_EQ(code.custom_actions(0).arguments(0).identifier().key().size(), 6u);
  EXPECT_FALSE(code.custom_actions(0).arguments(1).identifier().has_key());
  const auto& params = project.widget_classes(0).value().params();
  EXPECT_EQ(params[0].value().identifier().key(), generateSeededKey("Card|title", 6));
  EXPECT_EQ(params[1].value().identifier().key(), "ku");
}

TEST(Steps59To65, CustomActionCallValuesMoveToKeys) {
  const std::string v1 = R"(input_value { serialized_value: "1" })";
  const std::string v2 = R"(input_value { serialized_value: "2" })";
  const std::string v3 = R"(input_value { serialized_value: "3" })";
  auto call = [](const std::string& id, const std::string& body) {
    return page(R"(trigger_actions { root_action { action { custom_action { custom_action_identifier { )" + id + " } " + body +
                " } } } }");
  };
  const std::string twoParams = R"(custom_code { custom_actions { identifier { name: "run" key: "ca" }
      arguments { identifier { name: "a" key: "ka" } } arguments { identifier { name: "b" key: "kb" } } } } )";
  const std::string sameKey = R"(custom_code { custom_actions { identifier { name: "run" key: "ca" }
      arguments { identifier { name: "a" key: "k" } } arguments { identifier { name: "b" key: "k" } } } } )";
  const Case cases[] = {
      {"three values and two parameters keep the first two", 60,
       twoParams + call(R"(key: "ca")", "legacy_values { " + v1 + " } legacy_values { " + v2 + " } legacy_values { " + v3 + " }"),
       twoParams + call(R"(key: "ca")", "argument_values { legacy_values { key: \"ka\" value { " + v1 +
                                            " } } legacy_values { key: \"kb\" value { " + v2 + " } } }")},
      {"a short list gives empty values; the action is found by name", 60,
       twoParams + call(R"(name: "run")", "legacy_values { " + v1 + " }"),
       twoParams + call(R"(name: "run")", "argument_values { legacy_values { key: \"ka\" value { " + v1 +
                                              " } } legacy_values { key: \"kb\" value { } } }")},
      {"parameters sharing a key leave the last value", 60,
       sameKey + call(R"(key: "ca")", "legacy_values { " + v1 + " } legacy_values { " + v2 + " }"),
       sameKey + call(R"(key: "ca")", "argument_values { legacy_values { key: \"k\" value { " + v2 + " } } }")},
      {"a call of a missing custom action loses its values", 60, call(R"(key: "gone")", "legacy_values { " + v1 + " }"),
       call(R"(key: "gone")", "")},
  };
  expectEndStates(std::begin(cases), std::end(cases));
}

TEST(Steps59To65, CallbackTriggersMoveIntoCustomActionCalls) {
  const std::string nav = R"(action { key: "nav" navigate { } })";
  const std::string show = R"(action { key: "shown" snack_bar { } })";
  const std::string moved = R"(argument_values { arguments { key: "pd" value { action {
      trigger { trigger_type: CALLBACK parameter_identifier { key: "pd" } } root_action { )" + nav + " } } } } }";
  std::string oldTyped = kRunAction;
  oldTyped.replace(oldTyped.find("data_type { scalar_type: Action }"), 33, "legacy_type: Action");
  auto inner = [](const std::string& values) {
    return R"(action { key: "inner" custom_action { custom_action_identifier { key: "gone" } argument_values { )" + values + " } } }";
  };
  const std::string held = R"(argument_values { arguments { key: "pd" value { action { root_action { )" + show + " } } } } }";
  const Case cases[] = {
      {"the matching callback moves under the parameter's key and leaves its node", 64,
       kRunAction + page(callback("cb", nav) + " " + callback("other", "") + " " + runCall("")),
       kRunAction + page(callback("other", "") + " " + runCall(moved))},
      {"a callback parameter typed the old way counts too", 64,
       oldTyped + page(callback("cb", nav) + " " + runCall("")), oldTyped + page(runCall(moved))},
      {"legacy values become value arguments, replacing an argument of that key", 64,
       kRunAction + page(runCall(R"(argument_values { legacy_values { key: "pn" value { input_value { serialized_value: "5" } } }
                                   arguments { key: "pn" value { action { } } } })")),
       kRunAction + page(runCall(R"(argument_values { arguments { key: "pn" value { value { input_value { serialized_value: "5" } } } } })"))},
      {"an argument that already holds actions keeps them, and the callback keeps its node", 64,
       kRunAction + page(callback("cb", nav) + " " + runCall(held)), kRunAction + page(callback("cb", nav) + " " + runCall(held))},
      {"an argument without actions is replaced by the callback", 64,
       kRunAction + page(callback("cb", nav) + " " +
                         runCall(R"(argument_values { arguments { key: "pd" value { action { root_action { } } } } })")),
       kRunAction + page(runCall(moved))},
      {"the last callback of a key moves with the calls it holds, which are still migrated; others of that key go", 64,
       kRunAction + page(runCall("") + " " + callback("cb", inner(R"(legacy_values { key: "y" value { } })")) + " " +
                         callback("cb", nav + " follow_up_action { " + inner(R"(legacy_values { key: "x" value { } })") + " }")),
       kRunAction + page(runCall(R"(argument_values { arguments { key: "pd" value { action {
           trigger { trigger_type: CALLBACK parameter_identifier { key: "pd" } } root_action { )" + nav + " follow_up_action { " +
                                 inner(R"(arguments { key: "x" value { value { } } })") + " } } } } } }"))},
      {"a call without a call identifier, or without a matching callback, changes nothing", 64,
       kRunAction + page(callback("zz", nav) + " " + runCall("")), kRunAction + page(callback("zz", nav) + " " + runCall(""))},
      {"a call of a missing custom action only moves its values", 64,
       page(callback("cb", nav) + " " + runCall(R"(argument_values { legacy_values { key: "x" value { } } })")),
       page(callback("cb", nav) + " " + runCall(R"(argument_values { arguments { key: "x" value { value { } } } })"))},
  };
  expectEndStates(std::begin(cases), std::end(cases));
}

TEST(Steps59To65, CallbackInsideItsOwnCallIsLeftInPlace) {
  // The callback's actions hold the very call that names it: moving it would
  // put the trigger inside itself.
  const std::string inner = R"(action { key: "call" custom_action { custom_action_identifier { key: "ca" }
      legacy_action_param_identifiers { param_identifier_key: "pd" call_param_identifier { key: "cb" } } } })";
  const std::string fixture = kRunAction + page(callback("cb", inner));
  auto actual = migrateText(fixture, 64, 65);
  auto expected = migrateText(fixture, 65, 65);
  EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
}

}  // namespace
}  // namespace vt::update_project
