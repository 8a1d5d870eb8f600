#include "code_generation/testing/synthetic_project.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace vt::synthetic {
namespace {

void collectKeys(const vantrel::VtNode& node, std::set<std::string>& keys, int& duplicates) {
  if (!keys.insert(node.key()).second) ++duplicates;
  for (const auto& child : node.children()) collectKeys(child, keys, duplicates);
}

TEST(SyntheticProject, SameSeedGivesSameBytesAndAnotherSeedDiffers) {
  SyntheticProjectParams params = typicalProjectParams();
  const std::string first = buildSyntheticProject(params).SerializeAsString();
  EXPECT_EQ(first, buildSyntheticProject(params).SerializeAsString());
  params.seed = 2;
  EXPECT_NE(first, buildSyntheticProject(params).SerializeAsString());
}

TEST(SyntheticProject, PresetsHaveTheirSizes) {
  struct Case {
    const char* name;
    SyntheticProjectParams params;
    int pages, components, nodes, actions;
  };
  const Case cases[] = {
      {"typical", typicalProjectParams(), 40, 10, 5000, 1200},
      {"large", largeProjectParams(), 300, 150, 49950, 13000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vantrel::VtProject project = buildSyntheticProject(c.params);
    const ProjectCounts counts = countProject(project);
    EXPECT_EQ(counts.pages, c.pages);
    EXPECT_EQ(counts.components, c.components);
    EXPECT_EQ(counts.nodes, c.nodes);
    // Block actions are not on widget triggers; a nested action may overshoot a chain by one.
    EXPECT_GE(counts.actions, c.actions);
    EXPECT_LE(counts.actions, c.actions + c.pages + c.components);
    EXPECT_EQ(project.widget_classes_size(), c.pages + c.components);
  }
}

TEST(SyntheticProject, ScaledProjectsGrowWithTheNodeCount) {
  int previous = 0;
  for (int nodes : {5000, 20000, 50000}) {
    const ProjectCounts counts = countProject(buildSyntheticProject(scaledProjectParams(nodes)));
    EXPECT_NEAR(counts.nodes, nodes, nodes / 20);
    EXPECT_GT(counts.nodes, previous);
    previous = counts.nodes;
  }
}

TEST(SyntheticProject, KeysAreUniqueAndClassKeysNameTheirRoots) {
  const vantrel::VtProject project = buildSyntheticProject(typicalProjectParams());
  std::set<std::string> keys;
  int duplicates = 0;
  for (const auto& entry : project.widget_classes()) {
    EXPECT_EQ(entry.key(), entry.value().node().key());
    collectKeys(entry.value().node(), keys, duplicates);
  }
  EXPECT_EQ(duplicates, 0);
}

TEST(SyntheticProject, FillsTheFieldsTestsRelyOn) {
  const vantrel::VtProject project = buildSyntheticProject(typicalProjectParams());
  EXPECT_EQ(project.app_settings().internationalization_settings().languages_size(), 3);
  EXPECT_GT(project.app_settings().internationalization_settings().text_translations_size(), 0);
  EXPECT_GT(project.app_state().fields_size(), 0);
  EXPECT_GT(project.app_state().action_components_config().action_components_size(), 0);
  int instances = 0, actionParams = 0, dynamic = 0;
  std::set<int> types;
  std::function<void(const vantrel::VtNode&)> visit = [&](const vantrel::VtNode& node) {
    types.insert(node.type());
    if (!node.component_class_key_ref().key().empty()) ++instances;
    if (node.has_generator_variable()) ++dynamic;
    for (const auto& trigger : node.trigger_actions()) {
      const auto& action = trigger.root_action().action();
      if (action.has_custom_action() || action.has_bottom_sheet()) ++actionParams;
    }
    for (const auto& child : node.children()) visit(child);
  };
  for (const auto& entry : project.widget_classes()) visit(entry.value().node());
  EXPECT_GT(instances, 0);
  EXPECT_GT(actionParams, 0);
  EXPECT_GT(dynamic, 0);
  EXPECT_GE(types.size(), 9u);
}

}  // namespace
}  // namespace vt::synthetic
