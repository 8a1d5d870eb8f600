#include "code_generation/update_project/versions_183_to_189.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/test_support.h"
#include "gen/helpers/custom_code_types.h"

namespace vt::update_project {
namespace {

using testing::expectSteps;
using testing::migrateText;
using testing::replaceAll;

// A loop over a list whose body (root node `body`) reads the loop item
// `name`; `bodyTail` is added to the body's root node.
std::string loop(const std::string& key, const std::string& body, const std::string& name,
                 const std::string& loopKey = "", const std::string& bodyTail = "") {
  return R"(key: ")" + key + R"(" loop_action { loop_over_list { list { } )" +
         (loopKey.empty() ? "" : R"(key: ")" + loopKey + R"(" )") + R"(} action { key: ")" + body +
         R"(" action { simple_search_action { strings { variable { base_variable { loop_over_list { loop_name: ")" + name +
         R"(" } } } } } } )" + bodyTail + " } }";
}

std::string onPage(const std::string& root) {
  return R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold trigger_actions { root_action { )" + root +
         " } } } } }";
}

// The loop item variable named `name`, and the loop keys by the key of their node.
const vantrel::VtLoopOverListVariable& item(vantrel::VtProject& project, const std::string& name) {
  for (auto* variable : allProtosOfType<vantrel::VtLoopOverListVariable>(project)) {
    if (variable->loop_name() == name) return *variable;
  }
  ADD_FAILURE() << "no item " << name;
  return vantrel::VtLoopOverListVariable::default_instance();
}

std::string loopKey(vantrel::VtProject& project, const std::string& nodeKey) {
  for (auto* node : allProtosOfType<vantrel::VtActionNode>(project)) {
    if (node->key() == nodeKey && node->has_loop_action()) return node->loop_action().loop_over_list().key();
  }
  ADD_FAILURE() << "no loop " << nodeKey;
  return "";
}

void expectBound(vantrel::VtProject& project, const std::string& name, const std::string& key,
                 const std::string& body) {
  const auto& variable = item(project, name);
  EXPECT_EQ(variable.loop_over_list_key_ref().key(), key) << name;
  EXPECT_EQ(variable.action_node_key_ref().key(), body) << name;
}

TEST(Versions183To189, LoopWithoutKeyGetsOneAndBindsItsBody) {
  auto project = migrateText(onPage(loop("l", "b", "x")), 182, 183);
  const std::string key = loopKey(project, "l");
  EXPECT_EQ(key.size(), 6u);
  EXPECT_EQ(key.find_first_not_of(kKeyAlphabet), std::string::npos);
  expectBound(project, "x", key, "b");
}

TEST(Versions183To189, KeptKeyAndBoundVariables) {
  // A second item in the same body that is already bound keeps its binding.
  const std::string root = loop("l", "b", "x", "k1", R"(follow_up_action { key: "f" action { simple_search_action {
      strings { variable { base_variable { loop_over_list { loop_name: "y" loop_over_list_key_ref { key: "old" } } } } } } } })");
  auto project = migrateText(onPage(root), 182, 183);
  EXPECT_EQ(loopKey(project, "l"), "k1");
  expectBound(project, "x", "k1", "b");
  EXPECT_EQ(item(project, "y").loop_over_list_key_ref().key(), "old");
  EXPECT_FALSE(item(project, "y").has_action_node_key_ref());
}

TEST(Versions183To189, IdenticalLoopsAreEachKeyed) {
  const std::string same = loop("l", "b", "x");
  auto project = migrateText(onPage(R"(key: "r" parallel_actions { actions { )" + same + " } actions { " + same + " } }"),
                             182, 183);
  auto loops = allProtosOfType<vantrel::VtLoopOverList>(project);
  auto items = allProtosOfType<vantrel::VtLoopOverListVariable>(project);
  ASSERT_EQ(loops.size(), 2u);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(loops[0]->key().size(), 6u);
  EXPECT_EQ(loops[1]->key().size(), 6u);
  EXPECT_NE(loops[0]->key(), loops[1]->key());
  for (int i = 0; i < 2; ++i) EXPECT_EQ(items[i]->loop_over_list_key_ref().key(), loops[i]->key());
}

TEST(Versions183To189, NestedLoopsBindInnerOrOuter) {
  // The outer body starts with a loop: the inner loop binds its own item.
  const std::string direct = R"(key: "o" loop_action { loop_over_list { list { } } action { )" +
                             loop("in", "ib", "x") + " } }";
  auto project = migrateText(onPage(direct), 182, 183);
  EXPECT_EQ(loopKey(project, "o").size(), 6u);
  expectBound(project, "x", loopKey(project, "in"), "ib");

  // The inner loop follows another node: the outer loop binds both items.
  const std::string body = loop("o", "x", "a", "", "follow_up_action { " + loop("in", "ib", "b") + " }");
  project = migrateText(onPage(body), 182, 183);
  const std::string outer = loopKey(project, "o");
  expectBound(project, "a", outer, "x");
  expectBound(project, "b", outer, "x");
  EXPECT_EQ(loopKey(project, "in").size(), 6u);
}

TEST(Versions183To189, LoopsInActionBlocksAreKeyed) {
  const std::string text = R"(app_state { action_components_config { action_components { actions { root_action { )" +
                           loop("l1", "b1", "x") + R"( } } } } }
      widget_classes { key: "c" value { name: "C" class_model { action_components_config { action_components {
        actions { root_action { )" + loop("l2", "b2", "y") + " } } } } } } }";
  auto project = migrateText(text, 182, 183);
  expectBound(project, "x", loopKey(project, "l1"), "b1");
  expectBound(project, "y", loopKey(project, "l2"), "b2");
  EXPECT_EQ(loopKey(project, "l2").size(), 6u);
}

TEST(Versions183To189, PageReferences) {
  const std::string tests =
      R"(tests { root_group { given { entry_page { legacy_page_key: "t1" } }
         tests { given { entry_page { legacy_page_key: "t2" page_key_ref { key: "kept" } } } } } })";
  const std::string full = R"(initial_page_key_ref { key: "i" }
    auth_page_info { legacy_home_page_node_key: "h" legacy_sign_in_page_node_key: "s"
                     sign_in_page_node_key_ref { key: "old" } }
    nav_bar { legacy_page_key_order: ["a", "b"] page_key_ref_order { key: "z" } } )" + tests;
  const std::string fullAt184 = R"(initial_page_key_ref { key: "i" }
    auth_page_info { legacy_home_page_node_key: "h" legacy_sign_in_page_node_key: "s"
                     sign_in_page_node_key_ref { key: "s" } home_page_node_key_ref { key: "h" } }
    nav_bar { legacy_page_key_order: ["a", "b"]
              page_key_ref_order { key: "z" } page_key_ref_order { key: "a" } page_key_ref_order { key: "b" } }
    tests { root_group { given { entry_page { legacy_page_key: "t1" page_key_ref { key: "t1" } } }
         tests { given { entry_page { legacy_page_key: "t2" page_key_ref { key: "t2" } } } } } })";
  const std::string legacy = R"(auth_page_info { legacy_home_page_node_key: "h" legacy_sign_in_page_node_key: "s" }
    nav_bar { legacy_page_key_order: ["a", "b"] } )" + tests;
  const std::string legacyAt186 = R"(initial_page_key_ref { key: "h" }
    auth_page_info { sign_in_page_node_key_ref { key: "s" } home_page_node_key_ref { key: "h" } }
    nav_bar { page_key_ref_order { key: "a" } page_key_ref_order { key: "b" } }
    tests { root_group { given { entry_page { page_key_ref { key: "t1" } } }
         tests { given { entry_page { legacy_page_key: "t2" page_key_ref { key: "kept" } } } } } })";
  const std::string referenced = R"(auth_page_info { legacy_sign_in_page_node_key: "s" home_page_node_key_ref { key: "h" } }
    nav_bar { legacy_page_key_order: ["a"] } )" + tests;
  const std::string bothOrders = R"(initial_page_key_ref { key: "i" }
    nav_bar { legacy_page_key_order: ["a"] page_key_ref_order { key: "z" } })";
  expectSteps({
      {"184 overwrites and appends", 183, full, fullAt184},
      {"184 without a home page", 183, "", R"(initial_page_key_ref { key: "" })"},
      {"186 converts and clears", 185, legacy, legacyAt186},
      {"186 with a reference already", 185, referenced, referenced},
      {"186 with both orders", 185, bothOrders, bothOrders},
      {"188 runs 186 again", 187, legacy, legacyAt186},
  });
}

TEST(Versions183To189, LibraryRoutesThatClashGetTheLibraryId) {
  const std::string pages = R"(page_keys: ["p1", "p2", "gone"]
    widget_classes { key: "p1" value { name: "Home Page" node { key: "p1" type: Scaffold } } }
    widget_classes { key: "p2" value { name: "Two" node { key: "p2" type: Scaffold }
                                       page_route_settings { route_path: "/two" } } }
    widget_classes { key: "c" value { name: "Comp" node { key: "c" type: Container } } } )";
  const char* libraries = R"(
    library_configurations { project_id: "lib1" route_overrides { route_path { input_value { serialized_value: "homePage" } } }
                                                route_overrides { route_path { input_value { serialized_value: "/free" } } }
                                                route_overrides { route_path { input_value { serialized_value: "" } } } }
    library_configurations { project_id: "lib2" route_overrides { route_path { input_value { serialized_value: "/free" } } }
                                                route_overrides { route_path { input_value { serialized_value: "/two" } } }
                                                route_overrides { route_path { input_value { serialized_value: "comp" } } } })";
  std::string after = replaceAll(libraries, R"("homePage")", R"("homePage_lib1")");
  after = replaceAll(after, R"(project_id: "lib2" route_overrides { route_path { input_value { serialized_value: "/free")",
                     R"(project_id: "lib2" route_overrides { route_path { input_value { serialized_value: "/free_lib2")");
  after = replaceAll(after, R"("/two")", R"("/two_lib2")");
  expectSteps({{"routes", 184, pages + libraries, pages + after}});
}

TEST(Versions183To189, CustomCodeFilesKeyedAndUrisReplaced) {
  const std::string files = R"(name: "My App" custom_code { custom_code_files {
      custom_code_files { deprecated_file_path: "a.dart" }
      custom_code_files { deprecated_file_path: "b.dart" identifier { name: "ignored" } }
      custom_code_files { deprecated_file_path: "c.dart" identifier { name: "c.dart" key: "ckey" } } } }
    app_state { action_components_config {
      action_components { identifier { name: "call" uri: "$B" } }
      action_components { identifier { name: "other" uri: "package:other/x.dart" } }
      action_components { identifier { name: "c" uri: "$C" } } } })";
  vantrel::VtProject named;
  named.set_name("My App");
  const std::string prefix = uriPrefix(named) + "/";
  const std::string text = replaceAll(replaceAll(files, "$B", prefix + "b.dart"), "$C", prefix + "c.dart");
  auto project = migrateText(text, 186, 187);
  const auto& list = project.custom_code().custom_code_files().custom_code_files();
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list[0].identifier().name(), "a.dart");
  EXPECT_EQ(list[1].identifier().name(), "b.dart");
  EXPECT_EQ(list[0].identifier().key().size(), 6u);
  EXPECT_EQ(list[1].identifier().key().size(), 6u);
  EXPECT_NE(list[0].identifier().key(), list[1].identifier().key());
  EXPECT_FALSE(list[0].has_deprecated_file_path());
  EXPECT_FALSE(list[1].has_deprecated_file_path());
  EXPECT_EQ(list[2].deprecated_file_path(), "c.dart");
  EXPECT_EQ(list[2].identifier().key(), "ckey");
  const auto& blocks = project.app_state().action_components_config().action_components();
  EXPECT_EQ(blocks[0].identifier().uri(), list[1].identifier().key());
  EXPECT_EQ(blocks[1].identifier().uri(), "package:other/x.dart");
  EXPECT_EQ(blocks[2].identifier().uri(), "ckey");

  // Every file keyed: versions 187 and 189 change nothing, not even a known URI.
  const std::string keyed = R"(custom_code { custom_code_files {
      custom_code_files { identifier { name: "a.dart" key: "akey" } } } }
    app_state { action_components_config { action_components { identifier { name: "call" uri: "$A" } } } })";
  const std::string keyedText = replaceAll(keyed, "$A", uriPrefix(vantrel::VtProject()) + "/a.dart");
  expectSteps({{"187 all keyed", 186, keyedText, keyedText}, {"189 all keyed", 188, keyedText, keyedText}});
}

}  // namespace
}  // namespace vt::update_project
