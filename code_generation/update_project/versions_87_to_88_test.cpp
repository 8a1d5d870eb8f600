#include "code_generation/update_project/versions_87_to_88.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "code_generation/update_project/test_support.h"
#include "gen/helpers/random_key.h"

namespace vt::update_project {
namespace {

using testing::expectStepResult;
using testing::migrateText;

std::string page(const std::string& inner) {
  return R"(widget_classes { key: "p" value { name: "Home" node { key: "p" type: Scaffold )" + inner + " } } } ";
}

struct BuildEnvServices : MigrationServices {
  explicit BuildEnvServices(int env) : env(env) {}
  int env;
  int codegenBuildEnv() const override { return env; }
};

TEST(Version87, DropDownsArePinnedOnEnterpriseBuildsOnly) {
  const std::string input = page(R"(children { key: "a" type: DropDown }
      children { key: "b" type: DropDown props { drop_down { fix_position: false } } }
      children { key: "c" type: Text })");
  const std::string pinned = page(R"(children { key: "a" type: DropDown props { drop_down { fix_position: true } } }
      children { key: "b" type: DropDown props { drop_down { fix_position: false } } }
      children { key: "c" type: Text })");
  for (int env : {5, 6, 7, 8}) {
    BuildEnvServices services(env);
    SCOPED_TRACE(env);
    expectStepResult(87, input, pinned, &services);
  }
  for (int env : {0, 1, 3, 4, 9}) {
    BuildEnvServices services(env);
    SCOPED_TRACE(env);
    expectStepResult(87, input, input, &services);
  }
}

constexpr const char* kAppState = R"(name: "Shop"
  app_state { fields { parameter { identifier { name: "count" } } }
              fields { parameter { identifier { name: "kept" key: "kk" } } } }
)";

TEST(Version87, AppStateFieldsGetSeededKeysAndReferencesFollow) {
  const std::string input = std::string(kAppState) + page(R"(
      props { legacy_overrides { variable { base_variable { local_state { state_variable_type: APP_STATE field_identifier { name: "count" } } } } }
              legacy_overrides { variable { base_variable { local_state { state_variable_type: APP_STATE field_identifier { name: "kept" key: "other" } } } } }
              legacy_overrides { variable { base_variable { local_state { state_variable_type: WIDGET_CLASS_STATE field_identifier { name: "count" } } } } } }
      trigger_actions { root_action { action { local_state_update { state_variable_type: APP_STATE
          local_state_field { name: "count" } updates { field_identifier { name: "count" } } updates { field_identifier { name: "kept" } } } }
        follow_up_action { action { local_state_update { state_variable_type: WIDGET_CLASS_STATE updates { field_identifier { name: "count" } } } } } } })");
  auto project = migrateText(input, 86, 87);
  const std::string key = generateSeededKey("Shop_count", 8);
  EXPECT_EQ(project.app_state().fields(0).parameter().identifier().key(), key);
  EXPECT_EQ(project.app_state().fields(1).parameter().identifier().key(), "kk");
  const auto& root = project.widget_classes(0).value().node();
  auto stateField = [&](int i) { return root.props().legacy_overrides(i).variable().base_variable().local_state().field_identifier(); };
  EXPECT_EQ(stateField(0).key(), key);
  EXPECT_EQ(stateField(1).key(), "other");
  EXPECT_FALSE(stateField(2).has_key());
  const auto& update = root.trigger_actions(0).root_action().action().local_state_update();
  EXPECT_EQ(update.updates(0).field_identifier().key(), key);
  EXPECT_FALSE(update.updates(1).field_identifier().has_key());
  EXPECT_FALSE(update.local_state_field().has_key());
  const auto& widgetState = root.trigger_actions(0).root_action().follow_up_action().action().local_state_update();
  EXPECT_FALSE(widgetState.updates(0).field_identifier().has_key());
  // Another copy of the same project, another key generator: the same key.
  auto copy = migrateText(input, 86, 87, nullptr, 12345);
  EXPECT_EQ(copy.app_state().fields(0).parameter().identifier().key(), key);
}

struct Case {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(Version88, BorderRadiusAndPaddingKinds) {
  auto container = [](const std::string& radius, const std::string& padding) {
    return page("children { key: \"c\" type: Container props { padding { " + padding +
                " } container { box_decoration { border_radius { " + radius + " } } } } }");
  };
  const Case cases[] = {
      {"nothing set: all, zero", container("", ""),
       container("type: VT_BORDER_RADIUS_ALL legacy_all: 0", "type: VT_PADDING_ALL legacy_all: 0")},
      {"equal corners and sides: all, with their value",
       container("legacy_top_left: 4 legacy_top_right: 4 legacy_bottom_left: 4 legacy_bottom_right: 4",
                 "legacy_top: 2 legacy_right: 2 legacy_left: 2 legacy_bottom: 2 legacy_horizontal: 9"),
       container("legacy_top_left: 4 legacy_top_right: 4 legacy_bottom_left: 4 legacy_bottom_right: 4 type: VT_BORDER_RADIUS_ALL legacy_all: 4",
                 "legacy_top: 2 legacy_right: 2 legacy_left: 2 legacy_bottom: 2 legacy_horizontal: 9 type: VT_PADDING_ALL legacy_all: 2")},
      {"one corner or side set: only", container("legacy_top_left: 8", "legacy_left: 8"),
       container("legacy_top_left: 8 type: VT_BORDER_RADIUS_ONLY", "legacy_left: 8 type: VT_PADDING_ONLY")},
      {"a type already set stays", container("type: VT_BORDER_RADIUS_ONLY", "type: VT_PADDING_SYMMETRIC legacy_top: 1"),
       container("type: VT_BORDER_RADIUS_ONLY", "type: VT_PADDING_SYMMETRIC legacy_top: 1")},
      {"roots of theme widgets and templates, not their descendants",
       R"(theme { theme_widgets { widget { key: "tw" type: Container props { padding { }
            } children { key: "twc" type: Container props { padding { } } } } } }
          templates { nodes { node { key: "tp" type: Container props { padding { legacy_top: 3 } } } } })",
       R"(theme { theme_widgets { widget { key: "tw" type: Container props { padding { type: VT_PADDING_ALL legacy_all: 0 }
            } children { key: "twc" type: Container props { padding { } } } } } }
          templates { nodes { node { key: "tp" type: Container props { padding { legacy_top: 3 type: VT_PADDING_ONLY } } } } })"},
      {"a stack with its loop set keeps its children",
       page(R"(children { key: "s" type: SwipeableStack props { swipeable_stack { legacy_loop: true } } children { key: "x" type: Text } })"),
       page(R"(children { key: "s" type: SwipeableStack props { swipeable_stack { legacy_loop: true } } children { key: "x" type: Text } })")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectStepResult(88, c.input, c.expected);
  }
}

TEST(Version88, StackCardsAreWrappedInPlaceholders) {
  const std::string input = page(R"(children { key: "s" type: SwipeableStack props { swipeable_stack { } }
      children { key: "a" type: Text } children { key: "b" type: Container children { key: "b1" type: Text } }
      children { key: "c" type: SwipeableStack children { key: "c1" type: Text } } })");
  auto project = migrateText(input, 87, 88);
  const auto& stack = project.widget_classes(0).value().node().children(0);
  const auto& props = stack.props().swipeable_stack();
  EXPECT_FALSE(props.legacy_loop());
  EXPECT_TRUE(props.has_legacy_loop());
  EXPECT_EQ(props.legacy_card_display_count(), 3);
  EXPECT_DOUBLE_EQ(props.legacy_scale(), 0.9);
  ASSERT_EQ(stack.children_size(), 3);
  std::set<std::string> placeholderKeys;
  const char* kept[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    const auto& placeholder = stack.children(i);
    EXPECT_EQ(placeholder.type(), vantrel::PlaceholderWidget);
    EXPECT_TRUE(placeholder.props().has_placeholder_widget());
    EXPECT_TRUE(placeholder.key().starts_with("PlaceholderWidget_")) << placeholder.key();
    placeholderKeys.insert(placeholder.key());
    ASSERT_EQ(placeholder.children_size(), 1);
    EXPECT_EQ(placeholder.children(0).key(), kept[i]);
  }
  EXPECT_EQ(placeholderKeys.size(), 3u);
  EXPECT_EQ(stack.children(1).children(0).children(0).key(), "b1");
  // A stack inside a card, without properties, is migrated as well.
  const auto& inner = stack.children(2).children(0);
  EXPECT_TRUE(inner.props().swipeable_stack().has_legacy_loop());
  EXPECT_EQ(inner.children(0).type(), vantrel::PlaceholderWidget);
  EXPECT_EQ(inner.children(0).children(0).key(), "c1");
}

}  // namespace
}  // namespace vt::update_project
