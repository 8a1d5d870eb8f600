#include "code_generation/update_project/steps_v49_to_v58.h"

#include <set>

#include <gtest/gtest.h>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_node.h"
#include "gen/helpers/random_key.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

using testing::expectStepResult;
using testing::migrateText;

std::string page(const std::string& inner) {
  return R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold )" + inner + " } } }";
}

std::string onTap(const std::string& action) { return "trigger_actions { root_action { action { " + action + " } } }"; }

struct Case {
  const char* name;
  int version;
  std::string input;
  std::string expected;
};

void runCases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectStepResult(c.version, c.input, c.expected);
  }
}

TEST(Steps49To58, EndpointsGetSeededKeysAndCallsByNameFollow) {
  const std::string key = generateSeededKey("users", 5);
  const std::string endpoints = R"(backend { api_config {
      endpoints { identifier { name: "users" } }
      endpoints { identifier { name: "keyed" key: "k1" } }
      api_groups { endpoints { identifier { name: "users" %s } } } } })";
  auto withKey = [&](const std::string& k) {
    std::string out = endpoints;
    std::string field = k.empty() ? "" : "key: \"" + k + "\"";
    out.replace(out.find("%s"), 2, field);
    if (!k.empty()) out.replace(out.find(R"(name: "users" })"), 15, R"(name: "users" key: ")" + k + "\" }");
    return out;
  };
  auto calls = [](const std::string& usersKey) {
    return page(R"(database_request { api_call { endpoint_identifier { name: "users" )" + usersKey + R"( } } }
        children { key: "c" type: Container database_request { api_call { endpoint_identifier { name: "keyed" } } } } )" +
                onTap(R"(database { api_call { endpoint_identifier { name: "users" key: "own" } } })"));
  };
  expectStepResult(49, calls("") + withKey(""), calls("key: \"" + key + "\"") + withKey(key));
}

TEST(Steps49To58, SmallSteps) {
  const std::string nothing = page(onTap("navigate { }"));
  runCases({
      {"algolia searches use the legacy cache unless set", 49,
       page("database_request { algolia { } } " + onTap("algolia_search { algolia { use_legacy_cache: false } }")),
       page("database_request { algolia { use_legacy_cache: true } } " +
            onTap("algolia_search { algolia { use_legacy_cache: false } }"))},
      {"version 50 only raises the version", 50, nothing, nothing},
      {"JSON lists become non-nullable; non-null lists, scalars and other lists stay", 53,
       R"(custom_code { custom_functions { arguments { data_type { list_type { scalar_type: JSON } } }
                                           arguments { data_type { list_type { scalar_type: JSON } non_nullable: true } }
                                           arguments { data_type { scalar_type: JSON non_nullable: false } }
                                           arguments { data_type { list_type { scalar_type: String } } } } })",
       R"(custom_code { custom_functions { arguments { data_type { list_type { scalar_type: JSON } non_nullable: true } }
                                           arguments { data_type { list_type { scalar_type: JSON } non_nullable: true } }
                                           arguments { data_type { scalar_type: JSON non_nullable: false } }
                                           arguments { data_type { list_type { scalar_type: String } } } } })"},
      {"broadcasts without a latency mode get the standard one", 55,
       page(R"(children { key: "a" type: MuxBroadcast } children { key: "b" type: MuxBroadcast props { mux_broadcast { latency_mode: LATENCY_MODE_LOW } } })"),
       page(R"(children { key: "a" type: MuxBroadcast props { mux_broadcast { latency_mode: LATENCY_MODE_STANDARD } } }
               children { key: "b" type: MuxBroadcast props { mux_broadcast { latency_mode: LATENCY_MODE_LOW } } })")},
      {"players pause on navigation unless set", 57,
       page(R"(children { key: "a" type: VideoPlayer props { video_player { legacy_pause_on_navigate: false } } }
               children { key: "b" type: YoutubePlayer } children { key: "c" type: MediaDisplay props { } }
               children { key: "d" type: Container props { } })"),
       page(R"(children { key: "a" type: VideoPlayer props { video_player { legacy_pause_on_navigate: false } } }
               children { key: "b" type: YoutubePlayer props { youtube_player { legacy_pause_on_navigate: true } } }
               children { key: "c" type: MediaDisplay props { media_display { video_player { legacy_pause_on_navigate: true } } } }
               children { key: "d" type: Container props { } })")},
      {"custom dialogs become global; other dialogs are untouched", 58,
       page(onTap("alert_dialog { custom_dialog { is_global: false } }") + " " + onTap("alert_dialog { informational_dialog { } }")),
       page(onTap("alert_dialog { custom_dialog { is_global: true } }") + " " + onTap("alert_dialog { informational_dialog { } }"))},
  });
}

TEST(Steps49To58, TypographyStepRunsAgainAndKeepsChangedStyles) {
  expectStepResult(56, R"(theme { default_typography { display_large { legacy_font_size: 99 } label_large { } label_medium { }
                              label_small { } body_large { } display_medium { } headline_large { } } })",
                   R"(theme { default_typography { display_large { legacy_font_size: 99 } label_large { } label_medium { }
                              label_small { } body_large { } display_medium { } headline_large { }
                              title_large { legacy_font_weight: w500 legacy_font_size: 22 legacy_color { theme_color: PRIMARY_TEXT } font_family: "" } } })");
}

TEST(Steps49To58, ConditionalActionsTakeTheListForm) {
  const std::string navigate = R"(key: "n" action { navigate { } })";
  runCases({
      {"a legacy true action without a condition gets an empty condition; the false branch stays", 51,
       page("trigger_actions { root_action { condition_actions { legacy_true_action { " + navigate +
            " } false_action { key: \"f\" } } } }"),
       page("trigger_actions { root_action { condition_actions { true_actions { condition { } true_action { " + navigate +
            " } } false_action { key: \"f\" } } } }")},
      {"a legacy condition replaces the earlier list entries", 51,
       page("trigger_actions { root_action { condition_actions { legacy_condition { } true_actions { true_action { key: \"old\" } } } } }"),
       page("trigger_actions { root_action { condition_actions { true_actions { condition { } true_action { } } } } }")},
      {"nested legacy conditions are all converted", 51,
       page("trigger_actions { root_action { condition_actions { legacy_true_action { key: \"inner\" condition_actions { "
            "legacy_true_action { " + navigate + " } true_actions { true_action { key: \"gone\" } } } } } } }"),
       page("trigger_actions { root_action { condition_actions { true_actions { condition { } true_action { key: \"inner\" "
            "condition_actions { true_actions { condition { } true_action { " + navigate + " } } } } } } } }")},
      {"a list-form conditional is untouched", 51,
       page("trigger_actions { root_action { condition_actions { true_actions { true_action { key: \"t\" } } } } }"),
       page("trigger_actions { root_action { condition_actions { true_actions { true_action { key: \"t\" } } } } }")},
  });
}

TEST(Steps49To58, RecursiveConditionalUpdateReachesDescendants) {
  vantrel::VtNode root;
  auto* child = root.add_children()->add_children();
  child->add_trigger_actions()->mutable_root_action()->mutable_condition_actions()->mutable_legacy_true_action();
  recursivelyUpdateNodeConditionalActions(root);
  const auto& conditional = child->trigger_actions(0).root_action().condition_actions();
  EXPECT_EQ(conditional.true_actions_size(), 1);
  EXPECT_FALSE(conditional.has_legacy_true_action());
}

TEST(Steps49To58, InsertedTreesGetTheExpandedAndConditionalConversions) {
  testing::SeededEnvironment env;
  vantrel::VtProject project;
  MigrationInfo info(project);
  auto root = testing::makeNode(vantrel::Column, "col");
  auto* child = root.add_children();
  *child = testing::makeNode(vantrel::Container, "box");
  child->mutable_props()->mutable_expanded()->set_legacy_expanded(false);
  child->add_trigger_actions()->mutable_root_action()->mutable_condition_actions()->mutable_legacy_condition();
  updateNode(root, info, env.environment);
  EXPECT_EQ(child->props().expanded().expanded_type(), vantrel::VtExpanded::UNEXPANDED);
  const auto& conditional = child->trigger_actions(0).root_action().condition_actions();
  EXPECT_EQ(conditional.true_actions_size(), 1);
  EXPECT_FALSE(conditional.has_legacy_condition());
}

// A custom action with one callback parameter, called twice from a page that
// implements the callback once, plus a call of a removed custom action.
constexpr const char* kCallbackProject = R"(
  custom_code { custom_actions { identifier { name: "act" key: "ca" }
      arguments { identifier { name: "onDone" key: "cb" } data_type { scalar_type: Action } }
      arguments { identifier { name: "count" key: "n" } data_type { scalar_type: Integer } } } }
  widget_classes { key: "p" value { node { key: "p" type: Scaffold
    trigger_actions { trigger { trigger_type: ON_TAP } root_action { key: "r1"
        action { key: "a1" custom_action { custom_action_identifier { key: "ca" } %a } }
        follow_up_action { key: "r2" action { key: "a2" custom_action { custom_action_identifier { key: "ca" } %b } }
          follow_up_action { key: "r3" action { key: "a3" custom_action { custom_action_identifier { key: "gone" } } } } } } }
    %t } } })";

std::string callbackProject(const std::string& firstCallIds, const std::string& secondCallIds,
                            const std::string& callbackTriggers) {
  std::string out = kCallbackProject;
  out.replace(out.find("%a"), 2, firstCallIds);
  out.replace(out.find("%b"), 2, secondCallIds);
  out.replace(out.find("%t"), 2, callbackTriggers);
  return out;
}

std::string knownIds(const std::string& key) {
  return R"(legacy_action_param_identifiers { param_identifier_key: "cb" call_param_identifier { name: "onDone" key: ")" +
         key + "\" } }";
}

const std::string kCallbackTrigger = R"(trigger_actions { trigger { trigger_type: CALLBACK parameter_identifier { name: "onDone" key: "cb" } }
    root_action { key: "cr" action { key: "cx" alert_dialog { custom_dialog { } } } } })";

const vantrel::VtCustomActionCall& call(const vantrel::VtProject& project, int index) {
  const auto* actionNode = &project.widget_classes(0).value().node().trigger_actions(0).root_action();
  for (int i = 0; i < index; ++i) actionNode = &actionNode->follow_up_action();
  return actionNode->action().custom_action();
}

TEST(Steps49To58, EachCallGetsItsOwnCallbackIdentifierAndTrigger) {
  auto project = migrateText(callbackProject("", "", kCallbackTrigger), 51, 58);
  const auto& firstIds = call(project, 0).legacy_action_param_identifiers();
  const auto& secondIds = call(project, 1).legacy_action_param_identifiers();
  ASSERT_EQ(firstIds.size(), 1);
  ASSERT_EQ(secondIds.size(), 1);
  EXPECT_EQ(firstIds[0].param_identifier_key(), "cb");
  EXPECT_EQ(firstIds[0].call_param_identifier().name(), "onDone");
  EXPECT_EQ(firstIds[0].call_param_identifier().key().size(), 6u);
  const std::set<std::string> callKeys = {firstIds[0].call_param_identifier().key(),
                                          secondIds[0].call_param_identifier().key()};
  EXPECT_EQ(callKeys.size(), 2u);
  EXPECT_TRUE(call(project, 2).legacy_action_param_identifiers().empty());

  const auto& node = project.widget_classes(0).value().node();
  ASSERT_EQ(node.trigger_actions_size(), 3);
  const auto& original = node.trigger_actions(1);
  const auto& copy = node.trigger_actions(2);
  const std::set<std::string> triggerKeys = {original.trigger().parameter_identifier().key(),
                                             copy.trigger().parameter_identifier().key()};
  EXPECT_EQ(triggerKeys, callKeys);
  EXPECT_EQ(copy.trigger().trigger_type(), vantrel::CALLBACK);
  EXPECT_EQ(original.root_action().key(), "cr");
  EXPECT_EQ(original.root_action().action().key(), "cx");
  EXPECT_NE(copy.root_action().key(), "cr");
  EXPECT_NE(copy.root_action().action().key(), "cx");
  // Later entries read the actions afresh, so version 58 reaches the copy too.
  EXPECT_TRUE(original.root_action().action().alert_dialog().custom_dialog().is_global());
  EXPECT_TRUE(copy.root_action().action().alert_dialog().custom_dialog().is_global());
}

TEST(Steps49To58, KnownCallIdentifiersAreReusedAndImplementedOnesNotCopied) {
  auto project = migrateText(callbackProject(knownIds("k1"), knownIds("k2"), kCallbackTrigger), 51, 52);
  EXPECT_EQ(call(project, 0).legacy_action_param_identifiers_size(), 1);
  EXPECT_EQ(call(project, 1).legacy_action_param_identifiers_size(), 1);
  const auto& node = project.widget_classes(0).value().node();
  ASSERT_EQ(node.trigger_actions_size(), 3);
  const std::set<std::string> triggerKeys = {node.trigger_actions(1).trigger().parameter_identifier().key(),
                                             node.trigger_actions(2).trigger().parameter_identifier().key()};
  EXPECT_EQ(triggerKeys, (std::set<std::string>{"k1", "k2"}));

  // A node already implementing both identifiers gains no copy.
  const std::string implemented =
      R"( trigger_actions { trigger { trigger_type: CALLBACK parameter_identifier { key: "k1" } } }
          trigger_actions { trigger { trigger_type: CALLBACK parameter_identifier { key: "k2" } } })";
  auto withBoth = migrateText(callbackProject(knownIds("k1"), knownIds("k2"), kCallbackTrigger + implemented), 51, 52);
  EXPECT_EQ(withBoth.widget_classes(0).value().node().trigger_actions_size(), 4);
}

TEST(Steps49To58, WithoutCallbackTriggersNoCallGetsIdentifiers) {
  expectStepResult(52, callbackProject("", "", ""), callbackProject("", "", ""));
}

}  // namespace
}  // namespace vt::update_project
