#include "code_generation/update_project/steps_v11_to_v19.h"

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
    auto actual = migrate(c.input, c.from, c.from + 1);
    auto expected = migrate(c.expected, c.from + 1, c.from + 1);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

}  // namespace
}  // namespace vt::update_project
