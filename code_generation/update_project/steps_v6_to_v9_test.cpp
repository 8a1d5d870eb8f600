#include "code_generation/update_project/steps_v6_to_v9.h"

#include <google/protobuf/text_format.h>
#include <google/protobuf/stubs/logging.h>
#include <gtest/gtest.h>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

vantrel::VtProject parse(const std::string& text) { return testing::parseProjectText(text, text); }

// Runs the chain from the fixture's version up to `target`, load-time fix-ups included.
vantrel::VtProject migrate(const std::string& text, int target) {
  auto project = parse(text);
  testing::migrateProject(project, target);
  return project;
}

struct Case {
  const char* name;
  int from;
  const char* input;
  const char* expected;
};

const Case kCases[] = {
    {"current user location renamed for global properties only", 5,
     R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold children { key: "t" type: Text
        props { legacy_overrides { tag_path: 1 variable { source: GLOBAL_PROPERTIES legacy_initial_parameter { identifier { name: "Current User Location" } } } } } }
        children { key: "u" type: Text
        props { legacy_overrides { tag_path: 1 variable { source: WIDGET_STATE legacy_initial_parameter { identifier { name: "Current User Location" } } } } } } } } })",
     R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold children { key: "t" type: Text
        props { legacy_overrides { tag_path: 1 variable { source: GLOBAL_PROPERTIES legacy_initial_parameter { identifier { name: "Current Device Location" } } } } } }
        children { key: "u" type: Text
        props { legacy_overrides { tag_path: 1 variable { source: WIDGET_STATE legacy_initial_parameter { identifier { name: "Current User Location" } } } } } } } } })"},
    {"uploaded data gets an empty type, a list type is untouched", 5,
     R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold children { key: "a" type: Text
        props { legacy_overrides { tag_path: 1 variable { legacy_initial_parameter { identifier { name: "UPLOADED_DATA_VARIABLE" } } } } } }
        children { key: "b" type: Text
        props { legacy_overrides { tag_path: 1 variable { legacy_initial_parameter { identifier { name: "UPLOADED_DATA_VARIABLE" } data_type { list_type { scalar_type: String } } } } } } } } } })",
     R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold children { key: "a" type: Text
        props { legacy_overrides { tag_path: 1 variable { legacy_initial_parameter { identifier { name: "UPLOADED_DATA_VARIABLE" } data_type { } } } } } }
        children { key: "b" type: Text
        props { legacy_overrides { tag_path: 1 variable { legacy_initial_parameter { identifier { name: "UPLOADED_DATA_VARIABLE" } data_type { list_type { scalar_type: String } } } } } } } } } })"},
    {"typography moves and takes the primary family as secondary", 6,
     R"(theme { typography_old { primary_font_family: "Inter" secondary_font_family: "" } })",
     R"(theme { default_typography { primary_font_family: "Inter" secondary_font_family: "Inter" } })"},
    {"a set secondary family is kept", 6,
     R"(theme { typography_old { primary_font_family: "Inter" secondary_font_family: "Lora" } })",
     R"(theme { default_typography { primary_font_family: "Inter" secondary_font_family: "Lora" } })"},
    {"a radius of 8 goes to all four corners; a button without it keeps its radius", 6,
     R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold
        children { key: "pp" type: PlacePicker props { place_picker { button_options { border_radius_deprecated: 8 } } } }
        children { key: "b" type: Button props { button { border_radius { legacy_top_left: 3 } } } } } } })",
     R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold
        children { key: "pp" type: PlacePicker props { place_picker { button_options { border_radius_deprecated: 8
          border_radius { legacy_top_left: 8 legacy_top_right: 8 legacy_bottom_left: 8 legacy_bottom_right: 8 } } } } }
        children { key: "b" type: Button props { button { border_radius { legacy_top_left: 3 } } } } } } })"},
    {"legacy headers become header lines unless headers exist", 7,
     R"(backend { api_config {
        legacy_endpoints { key: "e1" value { legacy_headers { identifier { name: "Auth" } legacy_default_value: "x" } legacy_headers { identifier { name: "A" } } } }
        legacy_endpoints { key: "e2" value { legacy_headers { identifier { name: "Auth" } legacy_default_value: "x" } headers: "Keep: 1" } } } })",
     R"(backend { api_config {
        legacy_endpoints { key: "e1" value { legacy_headers { identifier { name: "Auth" } legacy_default_value: "x" } legacy_headers { identifier { name: "A" } } headers: "Auth: x" headers: "A: " } }
        legacy_endpoints { key: "e2" value { legacy_headers { identifier { name: "Auth" } legacy_default_value: "x" } headers: "Keep: 1" } } } })"},
    {"search enabled follows the indexed collections", 8,
     R"(backend { algolia_config { indexed_collections { name: "users" } } })",
     R"(backend { algolia_config { indexed_collections { name: "users" } enabled: true } })"},
    {"a set search flag is left alone", 8, R"(backend { algolia_config { enabled: false indexed_collections { name: "users" } } })",
     R"(backend { algolia_config { enabled: false indexed_collections { name: "users" } } })"},
    {"no search configuration gets one switched off", 8, "", R"(backend { algolia_config { enabled: false } })"},
};

TEST(Steps6To9, EachStepGivesItsEndState) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto input = std::string(c.input) + " update_project_version: " + std::to_string(c.from);
    // The expected state also carries the load-time fix-ups.
    const int to = c.from + 1;
    auto expected = migrate(std::string(c.expected) + " update_project_version: " + std::to_string(to), to);
    auto actual = migrate(input, to);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

TEST(Steps6To9, InnerVariablesConvertFirstAndOnce) {
  auto project = parse(R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold children { key: "t" type: Text
      props { legacy_overrides { tag_path: 1 variable { source: LOCAL_STATE legacy_function_call { conditional_value {
      if_conditional_values { condition { source: LOCAL_STATE legacy_initial_parameter { identifier { name: "inner" } } } } } } } } } } } } })");
  std::vector<std::string> order;
  auto& converters = variableToV1Converters();
  converters[vantrel::LOCAL_STATE] = [&](MigrationInfo&, vantrel::VtNode& node, vantrel::VtVariable& v, bool) {
    if (v.has_been_updated()) return;
    order.push_back(node.key() + ":" + (v.has_legacy_function_call() ? "outer" : "inner"));
    v.set_has_been_updated(true);
  };
  MigrationInfo info(project);
  auto& text = *project.mutable_widget_classes(0)->mutable_value()->mutable_node()->mutable_children(0);
  updateNodeVariablesToV1(info, text);
  updateNodeVariablesToV1(info, text);
  converters.clear();
  EXPECT_EQ(order, (std::vector<std::string>{"t:inner", "t:outer"}));
}

}  // namespace
}  // namespace vt::update_project
