#include "code_generation/update_project/versions_109_to_116.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/test_support.h"
#include "gen/helpers/parameters.h"

namespace vt::update_project {
namespace {

using testing::addClass;
using testing::makeNode;

std::vector<std::string> keys(const vantrel::VtNodeKeyPath& path) {
  std::vector<std::string> out;
  for (const auto& ref : path.key_path()) out.push_back(ref.key());
  return out;
}

TEST(Versions109To116, SetFormFieldPathsLoseWrongHead) {
  vantrel::VtProject project;
  auto page = makeNode(vantrel::Scaffold, "P");
  for (const char* key : {"C", "C1", "C2"}) {
    auto* instance = page.add_children();
    *instance = makeNode(vantrel::Container, key);
    instance->mutable_component_class_key_ref()->set_key("Comp");
  }
  *page.add_children() = makeNode(vantrel::Container, "X");
  addClass(project, "P", page);
  addClass(project, "Comp", makeNode(vantrel::Container, "F"));

  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"P", "C", "F"}, {"C", "F"}},
      {{"C1", "X", "C2", "F"}, {"C2", "F"}},
      {{"deleted", "C", "F"}, {"C", "F"}},
      {{"C", "F"}, {"C", "F"}},
      {{"X"}, {"X"}},
  };
  std::vector<vantrel::VtAction> storage(cases.size());
  std::vector<vantrel::VtAction*> actions;
  for (size_t i = 0; i < cases.size(); ++i) {
    auto* path = storage[i].mutable_set_form_field()->mutable_form_field_info()->mutable_node_key_path();
    for (const auto& key : cases[i].first) path->add_key_path()->set_key(key);
    actions.push_back(&storage[i]);
  }
  MigrationInfo info(project);
  fixSetFormFieldPaths(info, actions);
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(keys(storage[i].set_form_field().form_field_info().node_key_path()), cases[i].second) << i;
  }
}

TEST(Versions109To116, GradientAndPieChartColoursBecomeValues) {
  vantrel::VtProject project;
  auto page = makeNode(vantrel::Scaffold, "page");
  auto* box = page.add_children();
  *box = makeNode(vantrel::Container, "box");
  auto* gradient = box->mutable_props()->mutable_container()->mutable_box_decoration()->mutable_gradient();
  auto* first = gradient->add_colors();
  first->mutable_legacy_color()->set_value(1);
  first->set_legacy_transition_point(0.25);
  gradient->add_colors();  // no legacy fields: gets an empty colour and 0.0
  auto* converted = page.add_children();
  *converted = makeNode(vantrel::Container, "converted");
  auto* done = converted->mutable_props()->mutable_container()->mutable_box_decoration()->mutable_gradient();
  done->add_colors()->mutable_color();
  done->add_colors()->mutable_legacy_color()->set_value(2);
  auto* plain = page.add_children();
  *plain = makeNode(vantrel::Container, "plain");
  auto* chart = page.add_children();
  *chart = makeNode(vantrel::Chart, "chart");
  auto* pie = chart->mutable_props()->mutable_chart()->mutable_pie_chart();
  for (int v : {3, 4, 5}) pie->add_legacy_list_pie_chart_colors()->set_value(v);
  pie->add_sections()->mutable_legacy_border_color()->set_value(6);
  pie->mutable_legacy_donut_hole_color()->set_value(7);
  addClass(project, "Home", page);
  MigrationInfo info(project);
  migrateGradientValues(info);
  migratePieChartColors(info);

  const auto& root = project.widget_classes(0).value().node();
  const auto& stops = root.children(0).props().container().box_decoration().gradient().colors();
  EXPECT_EQ(stops.Get(0).color().input_value().color().value(), 1);
  EXPECT_EQ(stops.Get(0).transition_point().input_value().serialized_value(), "0.25");
  EXPECT_TRUE(stops.Get(1).color().input_value().has_color());
  EXPECT_EQ(stops.Get(1).transition_point().input_value().serialized_value(), "0.0");
  EXPECT_TRUE(root.children(1).props().container().box_decoration().gradient().colors(1).has_legacy_color());
  EXPECT_FALSE(root.children(2).props().has_container());
  const auto& migrated = root.children(3).props().chart().pie_chart();
  ASSERT_EQ(migrated.list_pie_chart_colors_size(), 3);
  EXPECT_EQ(migrated.list_pie_chart_colors(2).input_value().color().value(), 5);
  EXPECT_TRUE(migrated.legacy_list_pie_chart_colors().empty());
  EXPECT_EQ(migrated.sections(0).border_color().input_value().color().value(), 6);
  EXPECT_EQ(migrated.donut_hole_color().input_value().color().value(), 7);
}

TEST(Versions109To116, EditCounterClearedAndMetadataEnsured) {
  vantrel::VtProject project;
  MigrationInfo info(project);
  clearEditMetadataTotalNumUpdates(info);
  EXPECT_TRUE(project.has_edit_metadata());
}

TEST(Versions109To116, ParametersMoveIntoDataType) {
  vantrel::VtProject project;
  auto* action = project.mutable_custom_code()->add_custom_actions();
  auto* listOfStrings = action->add_arguments();
  listOfStrings->set_legacy_type(vantrel::String);
  listOfStrings->set_legacy_is_list(true);
  listOfStrings->set_legacy_non_nullable(true);
  auto* notList = action->add_arguments();
  notList->set_legacy_type(vantrel::Integer);
  notList->set_legacy_is_list(false);
  notList->mutable_legacy_enum_identifier()->set_name("Colour");
  auto* callback = action->add_arguments();
  callback->set_legacy_type(vantrel::Action);
  callback->add_legacy_action_params()->set_legacy_type(vantrel::Double);
  auto* untouched = action->add_arguments();
  untouched->mutable_identifier()->set_name("plain");
  MigrationInfo info(project);
  migrateVtParameterDataTypeV2(info);

  const auto& arguments = project.custom_code().custom_actions(0).arguments();
  EXPECT_EQ(arguments.Get(0).data_type().list_type().scalar_type(), vantrel::String);
  EXPECT_TRUE(arguments.Get(0).data_type().non_nullable());
  EXPECT_FALSE(arguments.Get(0).has_legacy_is_list());
  EXPECT_EQ(arguments.Get(1).data_type().scalar_type(), vantrel::Integer);
  EXPECT_EQ(arguments.Get(1).data_type().sub_type().enum_identifier().name(), "Colour");
  EXPECT_FALSE(arguments.Get(1).has_legacy_enum_identifier());
  ASSERT_EQ(arguments.Get(2).data_type().nested_params_size(), 1);
  EXPECT_EQ(arguments.Get(2).data_type().nested_params(0).data_type().scalar_type(), vantrel::Double);
  EXPECT_TRUE(arguments.Get(2).legacy_action_params().empty());
  EXPECT_FALSE(arguments.Get(3).has_data_type());
}

TEST(Versions109To116, CustomWidgetNamesBecomeIdentifiers) {
  vantrel::VtProject project;
  for (const char* key : {"first", "second"}) {
    auto* widget = project.mutable_custom_code()->add_custom_widgets();
    widget->mutable_identifier()->set_name("Slider");
    widget->mutable_identifier()->set_key(key);
  }
  auto page = makeNode(vantrel::Scaffold, "page");
  auto* known = page.add_children();
  *known = makeNode(vantrel::Container, "known");
  known->set_custom_widget_name("Slider");
  known->mutable_parameter_values()->set_custom_widget_name("Slider");
  auto* unknown = page.add_children();
  *unknown = makeNode(vantrel::Container, "unknown");
  unknown->set_custom_widget_name("Gone");
  addClass(project, "Home", page);
  MigrationInfo info(project);
  migrateCustomWidgetName(info);
  const auto& root = project.widget_classes(0).value().node();
  EXPECT_EQ(root.children(0).custom_widget_identifier().key(), "first");
  EXPECT_EQ(root.children(0).parameter_values().custom_widget_identifier().key(), "first");
  EXPECT_FALSE(root.children(0).has_custom_widget_name());
  EXPECT_FALSE(root.children(1).has_custom_widget_name());
  EXPECT_FALSE(root.children(1).has_custom_widget_identifier());
}

}  // namespace
}  // namespace vt::update_project
