#include "code_generation/update_project/update_project.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"
#include "gen/helpers/edit_metadata_keys.h"

namespace vt::update_project {
namespace {

using testing::addClass;
using testing::makeNode;
using testing::strings;

// Records the translation refreshes and the steps in one log.
struct RecordingServices : MigrationServices {
  std::vector<std::string>* log;
  explicit RecordingServices(std::vector<std::string>* l) : log(l) {}
  void updateAndReturnTranslations(vantrel::VtProject&) override { log->push_back("translations"); }
};

struct Harness {
  std::vector<std::string> log;
  RecordingServices services{&log};
  UpdateRandom random{3};
  MigrationEnvironment environment{services, random};
  UpdateProjectOptions options() {
    UpdateProjectOptions o;
    o.environment = &environment;
    return o;
  }
  StepFunction record(int version) {
    return [this, version](StepArgs&) {
      log.push_back("step " + std::to_string(version));
      return StepOutcome{};
    };
  }
};

TEST(UpdateProjectTest, ChainRunsFromFiveToTheNewestWithItsFlags) {
  const auto& chain = allProjectUpdateFunctions();
  ASSERT_EQ(chain.size(), 185u);
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const auto& e = chain[i];
    ASSERT_EQ(e.version, static_cast<int>(i) + 5);
    EXPECT_EQ(e.recollectVariables, e.version == 6) << e.version;
    EXPECT_EQ(e.updateTranslationsAfterSteps, e.version == 137) << e.version;
    const bool migrates = e.version == 145 || e.version == 146 || (e.version >= 148 && e.version <= 168);
    EXPECT_EQ(e.migratesWidgetProperties, migrates) << e.version;
  }
  EXPECT_EQ(versionContext().maxProtoVersion, 189);
}

TEST(UpdateProjectTest, CurrentProjectGetsOnlyTheFixups) {
  Harness h;
  vantrel::VtProject project;
  project.set_update_project_version(189);
  addClass(project, "p1", makeNode(vantrel::Scaffold, "p1"));
  for (const char* key : {"p1", "p1", "deleted"}) project.add_page_keys(key);
  ASSERT_TRUE(updateProjectProto(project, h.options()).ok);
  EXPECT_EQ(project.update_project_version(), 189);
  EXPECT_EQ(strings(project.page_keys()), (std::vector<std::string>{"p1"}));
  EXPECT_EQ(project.theme().break_points().medium(), 767);
  EXPECT_EQ(h.log, (std::vector<std::string>{"translations"}));
}

TEST(UpdateProjectTest, LoadingKeysEveryEditMetadataSection) {
  Harness h;
  vantrel::VtProject project;
  project.set_update_project_version(189);
  auto& page = addClass(project, "p1", makeNode(vantrel::Scaffold, "p1"));
  auto* first = project.mutable_custom_code()->add_custom_functions();
  auto* second = project.mutable_custom_code()->add_custom_functions();
  first->mutable_edit_metadata()->set_key(42);
  second->mutable_edit_metadata()->set_key(42);
  auto* collection = project.mutable_backend()->add_collections();
  ASSERT_TRUE(updateProjectProto(project, h.options()).ok);

  EXPECT_EQ(page.edit_metadata().key(), widgetClassMetadataKey(page));
  EXPECT_EQ(first->edit_metadata().key(), 42);
  ASSERT_TRUE(second->edit_metadata().has_key());
  EXPECT_NE(second->edit_metadata().key(), 42);
  ASSERT_TRUE(collection->value().edit_metadata().has_key());
  EXPECT_NE(collection->value().edit_metadata().key(), second->edit_metadata().key());
}

TEST(UpdateProjectTest, VersionsAfterTheCall) {
  struct Case {
    std::optional<int> stored;
    int expected;
  };
  for (const Case& c : {Case{std::nullopt, 189}, Case{5, 189}, Case{188, 189}, Case{190, 190}}) {
    Harness h;
    vantrel::VtProject project;
    if (c.stored) project.set_update_project_version(*c.stored);
    ASSERT_TRUE(updateProjectProto(project, h.options()).ok);
    EXPECT_EQ(project.update_project_version(), c.expected) << c.stored.value_or(-1);
  }
}

TEST(UpdateProjectTest, EveryEntryAboveTheStoredVersionRunsInOrder) {
  Harness h;
  std::vector<UpdateProjectFunctions> chain;
  for (int v = 5; v <= 9; ++v) chain.push_back({v, {h.record(v)}});
  vantrel::VtProject project;
  project.set_update_project_version(6);
  ASSERT_TRUE(updateProjectProtoWithChain(project, h.options(), chain).ok);
  EXPECT_EQ(h.log, (std::vector<std::string>{"translations", "step 7", "step 8", "step 9"}));
  EXPECT_EQ(project.update_project_version(), 9);
}

TEST(UpdateProjectTest, TranslationsMoveAfterTheStepsWhenAnEntryAsks) {
  struct Case {
    int stored;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {135, {"step 136", "step 137", "step 138", "translations"}},
      {136, {"step 137", "step 138", "translations"}},
      {137, {"translations", "step 138"}},
  };
  for (const auto& c : cases) {
    Harness h;
    std::vector<UpdateProjectFunctions> chain = {{136, {h.record(136)}}, {137, {h.record(137)}}, {138, {h.record(138)}}};
    chain[1].updateTranslationsAfterSteps = true;
    vantrel::VtProject project;
    project.set_update_project_version(c.stored);
    ASSERT_TRUE(updateProjectProtoWithChain(project, h.options(), chain).ok);
    EXPECT_EQ(h.log, c.expected) << c.stored;
  }
}

// Collected at the first use in an entry, kept for the rest of it, and
// collected afresh by the next entry.
TEST(UpdateProjectTest, EachEntryCollectsTheVariablesAtFirstUse) {
  Harness h;
  std::vector<std::size_t> seen;
  auto addVariable = [](StepArgs& a) {
    a.info.project().mutable_app_state()->add_fields()->mutable_parameter();
    auto* root = a.info.project().mutable_widget_classes(0)->mutable_value()->mutable_node();
    root->add_children()->mutable_props()->mutable_text()->mutable_text_value()->mutable_variable();
    return StepOutcome{};
  };
  auto count = [&](StepArgs& a) {
    seen.push_back(a.variables.size());
    return StepOutcome{};
  };
  std::vector<UpdateProjectFunctions> chain = {{5, {count, addVariable, count}}, {6, {count, addVariable}}, {7, {count}}};
  vantrel::VtProject project;
  addClass(project, "p", makeNode(vantrel::Scaffold, "p"));
  ASSERT_TRUE(updateProjectProtoWithChain(project, h.options(), chain).ok);
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 0, 1, 2}));
}

TEST(UpdateProjectTest, PropertyValuesMigrateOnceAfterTheFirstMigratingEntry) {
  Harness h;
  std::vector<std::string> seen;
  auto textOf = [](StepArgs& a) -> vantrel::VtText& {
    return *a.info.project().mutable_widget_classes(0)->mutable_value()->mutable_node()->mutable_props()->mutable_text();
  };
  auto look = [&](int version) {
    return [&, version](StepArgs& a) {
      seen.push_back(std::to_string(version) + (textOf(a).has_legacy_text() ? " legacy" : " typed"));
      // A legacy value written after the migration stays: it runs once per call.
      if (version == 152) textOf(a).set_legacy_text("late");
      return StepOutcome{};
    };
  };
  std::vector<UpdateProjectFunctions> chain = {
      {150, {look(150)}}, {151, {look(151)}}, {152, {look(152)}}, {153, {look(153)}}};
  chain[1].migratesWidgetProperties = true;
  chain[2].migratesWidgetProperties = true;
  vantrel::VtProject project;
  project.set_update_project_version(149);
  auto root = makeNode(vantrel::Text, "t");
  root.mutable_props()->mutable_text()->set_legacy_text("Hello");
  addClass(project, "t", root);
  ASSERT_TRUE(updateProjectProtoWithChain(project, h.options(), chain).ok);
  EXPECT_EQ(seen, (std::vector<std::string>{"150 legacy", "151 legacy", "152 typed", "153 legacy"}));
}

TEST(UpdateProjectTest, StepsAfterThePropertyPassReachVariablesMovedIntoTypedValues) {
  Harness h;
  auto markVariables = [](StepArgs& a) {
    for (auto* variable : a.variables) variable->mutable_base_variable()->mutable_random_data()->set_is_list(true);
    return StepOutcome{};
  };
  std::vector<UpdateProjectFunctions> chain = {{150, {}}, {151, {markVariables}}};
  chain[0].migratesWidgetProperties = true;
  vantrel::VtProject project;
  project.set_update_project_version(149);
  auto root = makeNode(vantrel::Text, "t");
  auto* props = root.mutable_props();
  props->mutable_text()->set_legacy_text("Hello");
  auto* bound = props->add_legacy_overrides();
  bound->add_tag_path(2);
  bound->add_tag_path(1);
  bound->mutable_variable()->mutable_base_variable()->mutable_random_data()->set_legacy_min_length(3);
  addClass(project, "t", root);
  ASSERT_TRUE(updateProjectProtoWithChain(project, h.options(), chain).ok);
  const auto& text = project.widget_classes(0).value().node().props().text();
  ASSERT_TRUE(text.text_value().has_variable());
  EXPECT_TRUE(text.text_value().variable().base_variable().random_data().is_list());
}

TEST(UpdateProjectTest, StepsSeeTheIndexOfTheTreeBeingMigrated) {
  Harness h;
  bool found = false;
  std::size_t dependencyCount = 0;
  auto query = [&](StepArgs& a) {
    found = a.info.projectInfo().node(std::string_view("p")) != nullptr;
    dependencyCount = a.info.projectInfo().projectDependencies().size();
    return StepOutcome{};
  };
  std::vector<UpdateProjectFunctions> chain = {{5, {query}}};
  vantrel::VtProject project;
  addClass(project, "p", makeNode(vantrel::Scaffold, "p"));
  auto options = h.options();
  ProjectDependency dependency;
  dependency.dependency.set_project_id("lib");
  dependency.project = std::make_shared<vantrel::VtProject>();
  options.projectDependencies.push_back(dependency);
  ASSERT_TRUE(updateProjectProtoWithChain(project, options, chain).ok);
  EXPECT_TRUE(found);
  EXPECT_EQ(dependencyCount, 1u);
}

TEST(UpdateProjectTest, FailedStepLeavesTheLoadedProjectUntouched) {
  Harness h;
  auto rename = [](StepArgs& a) {
    a.info.project().mutable_widget_classes(0)->mutable_value()->set_description("changed");
    return StepOutcome{};
  };
  auto fail = [](StepArgs&) { return StepOutcome{"cannot convert"}; };
  std::vector<UpdateProjectFunctions> chain = {{5, {rename}}, {6, {fail}}, {7, {}}};
  vantrel::VtProject project;
  project.set_update_project_version(4);
  addClass(project, "p", makeNode(vantrel::Scaffold, "p"));
  const auto result = updateProjectProtoWithChain(project, h.options(), chain);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.failedVersion, 6);
  EXPECT_EQ(result.error, "cannot convert");
  EXPECT_EQ(project.update_project_version(), 4);
  EXPECT_FALSE(project.widget_classes(0).value().has_description());
}

TEST(UpdateProjectTest, UnversionedProjectHasItsPropertyValuesMigrated) {
  Harness h;
  vantrel::VtProject project;
  auto root = makeNode(vantrel::Scaffold, "p");
  auto* text = root.add_children();
  *text = makeNode(vantrel::Text, "t");
  text->mutable_props()->mutable_text()->set_legacy_text("Hello");
  addClass(project, "p", root);
  ASSERT_TRUE(updateProjectProto(project, h.options()).ok);
  const auto& migrated = project.widget_classes(0).value().node().children(0).props().text();
  EXPECT_EQ(migrated.text_value().input_value(), "Hello");
  EXPECT_EQ(migrated.text_value().most_recent_input_value(), "Hello");
  EXPECT_FALSE(migrated.has_legacy_text());
}

}  // namespace
}  // namespace vt::update_project
