#include "code_generation/update_project/steps_v20_to_v35.h"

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

TEST(Steps20To35, EachStepGivesItsEndState) {
  const std::string a = R"(action { local_state_update { local_state_field { name: "a" } set_value { input_value { serialized_value: "1" } } } })";
  const std::string b = R"(action { local_state_update { local_state_field { name: "b" } legacy_increment: 2 } })";
  const std::string nav = R"(action { navigate { } })";
  auto fieldA = std::string(R"(updates { field_identifier { name: "a" } set_value { input_value { serialized_value: "1" } } })");
  auto fieldB = std::string(R"(updates { field_identifier { name: "b" } })");
  auto withUpdates = [](const std::string& single, const std::string& updates) {
    return single.substr(0, single.size() - 4) + " " + updates + " } }";
  };
  const std::string flags = " app_settings { date_picker_settings { use_legacy_date_picker: false is_eligible_for_legacy_date_picker: false } }";
  const Case cases[] = {
      {"a set max lines (also 0) is kept; an unset one becomes 1", 19,
       page(R"(children { key: "t" type: TextField props { text_field { } } } children { key: "u" type: TextField props { text_field { legacy_max_lines: 0 } } })"),
       page(R"(children { key: "t" type: TextField props { text_field { legacy_max_lines: 1 } } } children { key: "u" type: TextField props { text_field { legacy_max_lines: 0 } } })")},
      {"three option labels give three empty option values", 21,
       page(R"(children { key: "d" type: DropDown props { drop_down { legacy_options_labels { } legacy_options_labels { } legacy_options_labels { } } } })"),
       page(R"(children { key: "d" type: DropDown props { drop_down { legacy_options_labels { } legacy_options_labels { } legacy_options_labels { }
          legacy_options_values { serialized_value: "" } legacy_options_values { serialized_value: "" } legacy_options_values { serialized_value: "" } } } })")},
      {"A, B, navigate become A with two updates followed by navigate", 22,
       page("trigger_actions { root_action { " + a + " follow_up_action { " + b + " follow_up_action { " + nav + " } } } }"),
       page("trigger_actions { root_action { " + withUpdates(a, fieldA + fieldB) + " follow_up_action { " + nav + " } } }") + flags},
      {"four single updates become two actions of two updates", 22,
       page("trigger_actions { root_action { " + a + " follow_up_action { " + b + " follow_up_action { " + a +
            " follow_up_action { " + b + " } } } } }"),
       page("trigger_actions { root_action { " + withUpdates(a, fieldA + fieldB) + " follow_up_action { " +
            withUpdates(a, fieldA + fieldB) + " } } }") + flags},
      {"a converted update is not merged into the one before", 22,
       page("trigger_actions { root_action { " + a + " follow_up_action { " + withUpdates(b, fieldB) + " } } }"),
       page("trigger_actions { root_action { " + withUpdates(a, fieldA) + " follow_up_action { " + withUpdates(b, fieldB) + " } } }") + flags},
      {"a date picker action switches both flags on", 22,
       page("trigger_actions { root_action { action { date_picker { } } } }"),
       page("trigger_actions { root_action { action { date_picker { } } } }") +
           " app_settings { date_picker_settings { use_legacy_date_picker: true is_eligible_for_legacy_date_picker: true } }"},
      {"a legacy media upload goes to Firebase with the same settings; bottom sheets drag", 23,
       page(R"(trigger_actions { root_action { action { legacy_upload_media { allowed_types { photo: true } } } follow_up_action { action { delete_data { } } } } })"),
       page(R"(trigger_actions { root_action { action { upload_data { destination: FIREBASE settings { allowed_types { photo: true } } } }
          follow_up_action { action { delete_data { destination: FIREBASE } } } } })")},
      {"bottom sheets drag, date pickers allow the future", 24,
       page(R"(trigger_actions { root_action { action { bottom_sheet { enable_drag: false } } follow_up_action { action { date_picker { } } } } })"),
       page(R"(trigger_actions { root_action { action { bottom_sheet { enable_drag: true } } follow_up_action { action { date_picker { allow_future: true } } } } })")},
      {"state kinds are overwritten with app state", 27,
       page(R"(trigger_actions { root_action { action { local_state_update { state_variable_type: WIDGET_CLASS_STATE updates { } } } } })"),
       page(R"(trigger_actions { root_action { action { local_state_update { state_variable_type: APP_STATE updates { } } } } })")},
      {"a local-file upload's URL variable becomes its upload output; local state variables are app state", 27,
       page(R"(trigger_actions { root_action { action { key: "up" upload_data { destination: LOCAL_FILE } } } }
          props { legacy_overrides { variable { base_variable { widget_state { action_type: UPLOAD_DATA_URL legacy_action_key: "up" } } } }
                  legacy_overrides { variable { base_variable { widget_state { action_type: UPLOAD_DATA_URL legacy_action_key: "other" } } } }
                  legacy_overrides { variable { base_variable { local_state { state_variable_type: WIDGET_CLASS_STATE } } } } })"),
       page(R"(trigger_actions { root_action { action { key: "up" upload_data { destination: LOCAL_FILE } } } }
          props { legacy_overrides { variable { base_variable { widget_state { action_type: UPLOAD_DATA legacy_action_key: "up" } } } }
                  legacy_overrides { variable { base_variable { widget_state { action_type: UPLOAD_DATA_URL legacy_action_key: "other" } } } }
                  legacy_overrides { variable { base_variable { local_state { state_variable_type: APP_STATE } } } } })")},
      {"random integer bounds become values", 28,
       page(R"(props { legacy_overrides { variable { base_variable { random_data { integer { legacy_min: 5 } } } } } })"),
       page(R"(props { legacy_overrides { variable { base_variable { random_data { integer { min { input_value { serialized_value: "5" } } } } } } } })")},
      {"search engine indexing allowed with web settings", 26, "app_settings { legacy_web_settings { } }",
       "app_settings { legacy_web_settings { allow_search_engine_indexing: true } }"},
      {"legacy folders flag set once", 30, "", "code_generation_settings { legacy_use_legacy_folders: true }"},
      {"page routes only with routing", 33, "routing_settings { enable_routing: true }",
       "routing_settings { enable_routing: true pages_are_subroutes_of_root: true }"},
      {"no routing, nothing", 33, "routing_settings { enable_routing: false }", "routing_settings { enable_routing: false }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto actual = migrateText(c.input, c.from, c.from + 1);
    auto expected = migrateText(c.expected, c.from + 1, c.from + 1);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

TEST(Steps20To35, StateKindsUserRecordsAndTriggers) {
  const std::string state = R"(app_state { fields { parameter { identifier { name: "count" } } } } )";
  auto updates = [](const std::string& extra) {
    return page(R"(trigger_actions { root_action { action { local_state_update { legacy_update_silently: true )" + extra +
                R"( } } follow_up_action { action { local_state_update { update_type: NONE } }
                     follow_up_action { action { local_state_update { )" + extra + R"( } } } } } })");
  };
  const std::string users = R"(authentication { active: true firebase { create_user_document { collection_identifier { name: "users" } } } }
      backend { collections { key: "users" value { identifier { name: "users" } } } )";
  const std::string component = R"(widget_classes { key: "Comp" value { name: "Comp" node { key: "c" type: Container }
      params { key: "t" value { identifier { name: "title" } data_type { scalar_type: String } } }
      params { key: "a" value { identifier { name: "onTap" key: "a" } legacy_type: Action } }
      params { key: "b" value { identifier { name: "onLater" key: "b" } data_type { scalar_type: Action } } } } } )";
  const std::string instance = R"(children { key: "i" type: Container parameter_values { legacy_vt_widget_class: "Comp" } %s })";
  auto withTriggers = [&](const std::string& triggers) {
    std::string out = instance;
    return component + page(out.replace(out.find("%s"), 2, triggers));
  };
  const Case cases[] = {
      {"update kinds from the silent flag, a kind already set kept; direct assignment warns", 25,
       state + R"(custom_code { custom_functions { code: "x" } custom_actions { code: "VtAppState().count = 3;" } } )" + updates(""),
       state + R"(custom_code { custom_functions { code: "x" } custom_actions { code: "VtAppState().count = 3;" } legacy_show_local_state_warning: true } )" +
           page(R"(trigger_actions { root_action { action { local_state_update { legacy_update_silently: true update_type: NONE } }
               follow_up_action { action { local_state_update { update_type: NONE } }
               follow_up_action { action { local_state_update { update_type: APPLICATION } } } } } })")},
      {"reading a field does not warn", 25,
       state + R"(custom_code { custom_widgets { code: "print(VtAppState().count);" } })",
       state + R"(custom_code { custom_widgets { code: "print(VtAppState().count);" } })"},
      {"no app state: no kinds and no warning", 25,
       R"(custom_code { custom_actions { code: "VtAppState().count = 3;" } } )" + updates(""),
       R"(custom_code { custom_actions { code: "VtAppState().count = 3;" } } )" + updates("")},
      {"user records deleted with the user when the rules entry exists", 31,
       users + R"(firestore { rules { collection_rules { key: "users" value { is_public: true } } } } })",
       users + R"(firestore { rules { collection_rules { key: "users" value { is_public: true delete_when_user_is_deleted: true } } } } })"},
      {"a set choice is kept", 31,
       users + R"(firestore { rules { collection_rules { key: "users" value { delete_when_user_is_deleted: false } } } } })",
       users + R"(firestore { rules { collection_rules { key: "users" value { delete_when_user_is_deleted: false } } } } })"},
      {"no rules entry, none created", 31, users + "}", users + "}"},
      {"without active authentication nothing changes", 31,
       R"(authentication { active: false firebase { create_user_document { collection_identifier { name: "users" } } } }
          backend { collections { key: "users" value { identifier { name: "users" } } }
                    firestore { rules { collection_rules { key: "users" value { } } } } })",
       R"(authentication { active: false firebase { create_user_document { collection_identifier { name: "users" } } } }
          backend { collections { key: "users" value { identifier { name: "users" } } }
                    firestore { rules { collection_rules { key: "users" value { } } } } })"},
      {"a component callback takes the first action parameter; a trigger without a legacy type is kept", 32,
       withTriggers(R"(trigger_actions { legacy_trigger_type: CALLBACK } trigger_actions { legacy_trigger_type: ON_TAP }
          trigger_actions { trigger { trigger_type: ON_LONG_PRESS } })"),
       withTriggers(R"(trigger_actions { trigger { trigger_type: CALLBACK parameter_identifier { name: "onTap" key: "a" } } }
          trigger_actions { trigger { trigger_type: ON_TAP } } trigger_actions { trigger { trigger_type: ON_LONG_PRESS } })")},
      {"a callback of an unknown component keeps only its type", 32,
       page(R"(children { key: "i" parameter_values { legacy_vt_widget_class: "Gone" } trigger_actions { legacy_trigger_type: CALLBACK } })"),
       page(R"(children { key: "i" parameter_values { legacy_vt_widget_class: "Gone" } trigger_actions { trigger { trigger_type: CALLBACK } } })")},
      {"a custom widget's callback parameter", 32,
       R"(custom_code { custom_widgets { identifier { name: "W" key: "w" } parameters { identifier { name: "cb" key: "k" } data_type { scalar_type: Action } } } } )" +
           page(R"(children { key: "i" parameter_values { custom_widget_identifier { key: "w" } } trigger_actions { legacy_trigger_type: CALLBACK } })"),
       R"(custom_code { custom_widgets { identifier { name: "W" key: "w" } parameters { identifier { name: "cb" key: "k" } data_type { scalar_type: Action } } } } )" +
           page(R"(children { key: "i" parameter_values { custom_widget_identifier { key: "w" } }
               trigger_actions { trigger { trigger_type: CALLBACK parameter_identifier { name: "cb" key: "k" } } } })")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto actual = migrateText(c.input, c.from, c.from + 1);
    auto expected = migrateText(c.expected, c.from + 1, c.from + 1);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

bool isDrawnName(const std::string& name, const std::string& prefix) {
  if (name.rfind(prefix, 0) != 0 || name.size() != prefix.size() + 3) return false;
  return name.find_first_not_of("abcdefghijklmnopqrstuvwxyz1234567890", prefix.size()) == std::string::npos;
}

TEST(Steps20To35, UnnamedSoundsUploadsAndWidgetParametersGetDrawnNames) {
  auto project = migrateText(R"(custom_code { custom_widgets { parameters { identifier { name: "a" } }
                                                            parameters { identifier { name: "b" key: "kept" } } } } )" +
                             page(R"(trigger_actions { root_action { action { play_sound { name: "Ding" } }
                 follow_up_action { action { play_sound { } } follow_up_action { action { play_sound { } }
                 follow_up_action { action { upload_data { } } follow_up_action { action { upload_data { action_name: "Up" } } } } } } } })"),
                         29, 35);
  const auto* node = &project.widget_classes(0).value().node().trigger_actions(0).root_action();
  std::vector<const vantrel::VtAction*> actions;
  for (; node; node = node->has_follow_up_action() ? &node->follow_up_action() : nullptr) actions.push_back(&node->action());
  ASSERT_EQ(actions.size(), 5u);
  EXPECT_EQ(actions[0]->play_sound().name(), "Ding");
  EXPECT_TRUE(isDrawnName(actions[1]->play_sound().name(), "Sound_")) << actions[1]->play_sound().name();
  EXPECT_TRUE(isDrawnName(actions[2]->play_sound().name(), "Sound_")) << actions[2]->play_sound().name();
  EXPECT_NE(actions[1]->play_sound().name(), actions[2]->play_sound().name());
  EXPECT_TRUE(isDrawnName(actions[3]->upload_data().action_name(), "UploadData_")) << actions[3]->upload_data().action_name();
  EXPECT_EQ(actions[4]->upload_data().action_name(), "Up");
  const auto& parameters = project.custom_code().custom_widgets(0).parameters();
  EXPECT_EQ(parameters[0].identifier().key().size(), 6u);
  EXPECT_EQ(parameters[1].identifier().key(), "kept");
}

}  // namespace
}  // namespace vt::update_project
