// The version 5 shop project, migrated through the early steps and to the
// newest version.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "code_generation/update_project/era_fixtures.h"
#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"

namespace vt::update_project {
namespace {

using testing::readEraFixture;
using testing::setLegacyFields;

vantrel::VtProject migrated(int target) { return testing::migratedEraFixture("era_5.textproto", target); }

const vantrel::VtNode* findNode(const vantrel::VtNode& node, const std::string& key) {
  if (node.key() == key) return &node;
  for (const auto& child : node.children()) {
    if (const auto* found = findNode(child, key)) return found;
  }
  return nullptr;
}

const vantrel::VtNode& nodeByKey(const vantrel::VtProject& project, const std::string& key) {
  for (const auto& entry : project.widget_classes()) {
    if (const auto* found = findNode(entry.value().node(), key)) return *found;
  }
  ADD_FAILURE() << "no node " << key;
  static const vantrel::VtNode none;
  return none;
}

// The actions of a trigger tree in follow-up order.
std::vector<const vantrel::VtAction*> chain(const vantrel::VtTriggerActions& trigger) {
  std::vector<const vantrel::VtAction*> out;
  for (const auto* node = &trigger.root_action(); node->has_action();
       node = node->has_follow_up_action() ? &node->follow_up_action() : nullptr) {
    out.push_back(&node->action());
    if (!node->has_follow_up_action()) break;
  }
  return out;
}

int countActions(const vantrel::VtProject& project) {
  int count = 0;
  std::function<void(const vantrel::VtNode&)> walk = [&](const vantrel::VtNode& node) {
    for (const auto& trigger : node.trigger_actions()) count += static_cast<int>(chain(trigger).size());
    for (const auto& child : node.children()) walk(child);
  };
  for (const auto& entry : project.widget_classes()) walk(entry.value().node());
  return count;
}

std::vector<std::string> updatedFields(const vantrel::VtAction& action) {
  std::vector<std::string> out;
  for (const auto& update : action.local_state_update().updates()) out.push_back(update.field_identifier().name());
  return out;
}

bool isDrawnName(const std::string& name, const std::string& prefix) {
  return name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 3;
}

TEST(Era5Test, ByVersion88EveryEarlyLegacyFormIsConverted) {
  const auto project = migrated(88);
  ASSERT_EQ(project.update_project_version(), 88);
  // What is left is read on purpose, written as defaults, or converted after 88.
  const std::set<std::string> kept = {
      // Legend, bar and pie defaults the chart step writes; converted to typed values after 88.
      "VtAlignment.legacy_x", "VtAlignment.legacy_y", "VtDim.legacy_pixels", "VtPadding.legacy_left",
      "VtPadding.legacy_right", "VtBarChart.legacy_bar_width", "VtBarChart.legacy_group_space",
      "VtPieChart.legacy_donut_hole_color", "VtPieChart.legacy_donut_hole_radius",
      "VtChartLegendInfo.legacy_indicator_size", "VtChartLegendInfo.legacy_legend_border_color",
      "VtChartLegendInfo.legacy_legend_border_width", "VtChartTooltipInfo.legacy_background_color",
      "VtChartTooltipInfo.legacy_enable_tooltip", "VtChart.legacy_background_color", "VtChart.legacy_border_color",
      "VtChart.legacy_border_width", "VtChart.legacy_show_border", "VtChart.legacy_show_grid",
      "VtChartData.legacy_color", "VtText.legacy_font_size",
      // The line chart's own look: the chart step reads it and clears nothing; no step converts it.
      "VtLineChart.legacy_axis_bounds", "VtLineChart.legacy_axis_labels", "VtLineChart.legacy_background_color",
      "VtLineChart.legacy_border_color", "VtLineChart.legacy_border_width", "VtLineChart.legacy_show_border",
      "VtLineChart.legacy_show_grid", "VtLineChart.legacy_tooltip_info", "VtLineChartLine.legacy_color",
      "VtChartData.legacy_label",
      // Button corners written from the single radius (7) and by 87-88; elevation default of 37-48.
      "VtBorderRadius.legacy_top_left", "VtBorderRadius.legacy_top_right", "VtBorderRadius.legacy_bottom_left",
      "VtBorderRadius.legacy_bottom_right", "VtBorderRadius.legacy_all", "VtButton.legacy_elevation",
      // App bar title padding (18, filled by 87-88) and the migrated mark (18).
      "VtPadding.legacy_all", "VtDefaultAppBar.legacy_has_migrated",
      // Theme styles written by 37-48 and 78-84.
      "VtText.legacy_color", "VtText.legacy_font_weight",
      // The old endpoint map and its header lists stay; 13 copies them, headers included, into the list.
      "VtApiConfig.legacy_endpoints", "VtApiEndpoint.legacy_headers", "VtApiValue.legacy_default_value",
      // Values the early steps fill in, converted to typed values after 88.
      "VtTextField.legacy_max_lines", "VtDropDown.legacy_options_labels", "VtDropDown.legacy_options_values",
      "VtFadeEffect.legacy_begin", "VtFadeEffect.legacy_end", "VtScaleEffect.legacy_begin_dx",
      "VtScaleEffect.legacy_end_dy", "VtParameter.legacy_type",
      // Fixed texts and paths (the chart's series labels too); converted to typed values after 88.
      "VtText.legacy_text", "VtImage.legacy_path",
      // Variable bindings stay property overrides until after 88; the parameter form is the variable's own.
      "VtWidgetProperties.legacy_overrides", "VtVariable.legacy_initial_parameter",
      // Increment and silent flag stay on the update (23 and 26 read them).
      "VtLocalStateUpdate.legacy_increment", "VtLocalStateUpdate.legacy_update_silently",
      // Flags the early steps set.
      "VtProject.legacy_null_safety", "VtCustomCode.legacy_show_local_state_warning",
      "VtCodeGenerationSettings.legacy_use_legacy_folders", "VtSettings.legacy_web_settings",
  };
  EXPECT_EQ(setLegacyFields(project), kept);

  // The settings the early steps fill in.
  EXPECT_EQ(project.legacy_null_safety(), vantrel::VtProject::ENABLED);
  EXPECT_TRUE(project.backend().algolia_config().enabled());
  EXPECT_EQ(project.backend().firestore().rules().users_collection_read_visibility(), common::FirestoreSecurityRules::READ_VISIBILITY_EVERYONE);
  EXPECT_TRUE(project.app_settings().date_picker_settings().use_legacy_date_picker());
  EXPECT_TRUE(project.routing_settings().pages_are_subroutes_of_root());
  EXPECT_TRUE(project.custom_code().legacy_show_local_state_warning());
  EXPECT_FALSE(project.custom_code().custom_widgets(0).render_info().has_legacy_failure_message());
  EXPECT_EQ(project.theme().default_typography().secondary_font_family(), "Inter");
}

TEST(Era5Test, NewestVersionKeepsEveryActionTextAndReference) {
  const auto project = migrated(versionContext().maxProtoVersion);

  // Pages and the component are keyed by their root nodes; the instance points there.
  std::set<std::string> classKeys;
  for (const auto& entry : project.widget_classes()) classKeys.insert(entry.key() + "=" + entry.value().name());
  EXPECT_EQ(classKeys, (std::set<std::string>{"Container_product=ProductCard", "Scaffold_home=HomePage",
                                              "Scaffold_signup=SignUpPage"}));
  const auto& card = nodeByKey(project, "Container_card");
  EXPECT_EQ(card.parameter_values().widget_class_node_key_ref().key(), "Container_product");
  EXPECT_EQ(card.parameter_values().parameter_passes(0).value().input_value().color().value(), 4294944000u);
  EXPECT_EQ(card.trigger_actions(0).trigger().trigger_type(), vantrel::CALLBACK);
  EXPECT_EQ(card.trigger_actions(0).trigger().parameter_identifier().key(), "onAdd");

  // 16 actions, less the two single updates merged into the ones before them.
  EXPECT_EQ(countActions(project), 14);
  const auto& home = nodeByKey(project, "Scaffold_home");
  EXPECT_EQ(home.trigger_actions(0).trigger().trigger_type(), vantrel::ON_INIT_STATE);
  const auto load = chain(home.trigger_actions(0));
  ASSERT_EQ(load.size(), 3u);
  EXPECT_EQ(updatedFields(*load[0]), (std::vector<std::string>{"cartCount", "total"}));
  EXPECT_EQ(updatedFields(*load[1]), (std::vector<std::string>{"cartCount", "total"}));
  EXPECT_EQ(load[1]->local_state_update().updates(0).set_value().input_value().serialized_value(), "1");
  EXPECT_EQ(load[0]->local_state_update().update_type(), vantrel::VtLocalStateUpdate::APPLICATION);
  EXPECT_EQ(load[0]->local_state_update().updates(0).field_identifier().key(),
            project.app_state().fields(0).parameter().identifier().key());
  EXPECT_TRUE(isDrawnName(load[2]->play_sound().name(), "Sound_")) << load[2]->play_sound().name();
  const auto bonus = chain(nodeByKey(project, "Button_bonus").trigger_actions(0));
  ASSERT_EQ(bonus.size(), 1u);
  EXPECT_EQ(bonus[0]->local_state_update().update_type(), vantrel::VtLocalStateUpdate::NONE);

  // The media upload goes to Firebase with its settings; both uploads are named, each its own name.
  const auto upload = chain(nodeByKey(project, "Button_upload").trigger_actions(0));
  ASSERT_EQ(upload.size(), 4u);
  EXPECT_EQ(upload[0]->upload_data().destination(), vantrel::FIREBASE);
  EXPECT_TRUE(upload[0]->upload_data().settings().allowed_types().photo());
  EXPECT_TRUE(isDrawnName(upload[0]->upload_data().action_name(), "UploadData_"));
  EXPECT_TRUE(isDrawnName(upload[1]->upload_data().action_name(), "UploadData_"));
  EXPECT_NE(upload[0]->upload_data().action_name(), upload[1]->upload_data().action_name());
  EXPECT_EQ(upload[2]->delete_data().destination(), vantrel::FIREBASE);
  EXPECT_EQ(upload[3]->animation().widget_animation().action_type(),
            vantrel::VtAnimationAction::VtWidgetAnimationAction::START_ANIMATION);
  // The file URL shown is the local upload's output, by action key.
  const auto& fileUrl = nodeByKey(project, "Text_fileUrl").props().text().text_value().variable();
  EXPECT_EQ(fileUrl.base_variable().widget_state().action_key_ref().key(), "up2");

  // Fixed dialog texts carried as values.
  const auto order = chain(nodeByKey(project, "Button_order").trigger_actions(0));
  ASSERT_EQ(order.size(), 4u);
  const auto& confirm = order[0]->alert_dialog().confirm_dialog();
  EXPECT_EQ(confirm.title().input_value().serialized_value(), "Order");
  EXPECT_EQ(confirm.message().input_value().serialized_value(), "Place the order?");
  EXPECT_EQ(confirm.confirm_text().input_value().serialized_value(), "Yes");
  EXPECT_TRUE(order[2]->bottom_sheet().enable_drag());
  EXPECT_EQ(chain(card.trigger_actions(0))[0]->alert_dialog().informational_dialog().message().input_value().serialized_value(),
            "Added");

  // Variables: the renamed location, random bounds as values.
  EXPECT_EQ(nodeByKey(project, "Text_location").props().text().text_value().variable().legacy_initial_parameter().identifier().name(),
            "Current Device Location");
  const auto& lucky = nodeByKey(project, "Text_lucky").props().text().text_value().variable().base_variable().random_data().integer();
  EXPECT_EQ(lucky.min().input_value().serialized_value(), "5");
  EXPECT_EQ(lucky.max().input_value().serialized_value(), "50");

  // The chart: each series coloured and labelled, axes from the legacy settings.
  const auto& chart = nodeByKey(project, "Chart_sales").props().chart();
  EXPECT_TRUE(chart.has_been_updated());
  ASSERT_EQ(chart.data_size(), 2);
  EXPECT_EQ(chart.data(0).color_value().input_value().value(), 4294901760u);  // the first line's colour
  EXPECT_EQ(chart.data(1).color_value().input_value().value(), 4278255360u);  // its own
  EXPECT_EQ(chart.data(0).label().text_value().input_value(), "This week");
  EXPECT_EQ(chart.bar_chart().bars_size(), 2);
  EXPECT_EQ(chart.line_chart().axis_info().axis_bounds().max_y(), 100);
  EXPECT_FALSE(chart.line_chart().axis_info().axis_labels().left().show_labels());

  // The legacy API call is in the list, with its header line and one query parameter.
  const auto& api = project.backend().api_config();
  ASSERT_EQ(api.endpoints_size(), 1);
  EXPECT_EQ(testing::strings(api.endpoints(0).headers()), std::vector<std::string>{"Authorization: Bearer [token]"});
  ASSERT_EQ(api.endpoints(0).parameters_size(), 1);
  EXPECT_EQ(api.endpoints(0).parameters(0).identifier().name(), "page");

  // The user record still fills its field from the current time.
  const auto& userRecord = project.authentication().firebase().create_user_document().write();
  ASSERT_EQ(userRecord.updates_size(), 1);
  EXPECT_EQ(userRecord.updates(0).value().variable().legacy_initial_parameter().identifier().name(), "Current Time");

  // User records deleted with the user; the custom widget parameter got a key.
  EXPECT_TRUE(project.backend().firestore().rules().collection_rules(0).value().delete_when_user_is_deleted());
  EXPECT_EQ(project.custom_code().custom_widgets(0).parameters(0).identifier().key().size(), 6u);
  EXPECT_EQ(testing::strings(project.component_keys()), std::vector<std::string>{"Container_product"});
}

}  // namespace
}  // namespace vt::update_project
