#include "code_generation/update_project/versions_109_to_116.h"

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "code_generation/update_project/versions_98_to_107.h"
#include "gen/helpers/nodes.h"
#include "gen/helpers/parameters.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

vantrel::VtValue colourValue(const vantrel::VtColor& colour) {
  vantrel::VtValue value;
  *value.mutable_input_value()->mutable_color() = colour;
  return value;
}

void migrateGradient(vantrel::VtLinearGradient* gradient) {
  auto* colours = gradient->mutable_colors();
  if (!colours->empty() && colours->Get(0).has_legacy_color()) {
    for (auto& stop : *colours) {
      *stop.mutable_color() = colourValue(stop.legacy_color());
      stop.clear_legacy_color();
    }
  }
  if (!colours->empty() && colours->Get(0).has_legacy_transition_point()) {
    for (auto& stop : *colours) {
      *stop.mutable_transition_point() = numberValue(stop.legacy_transition_point());
      stop.clear_legacy_transition_point();
    }
  }
}

}  // namespace

void fixSetFormFieldPaths(MigrationInfo& info, std::vector<vantrel::VtAction*>& actions) {
  const ProjectInfo& index = info.projectInfo();
  for (auto* action : actions) {
    if (!action->has_set_form_field()) continue;
    const auto& path = action->set_form_field().form_field_info().node_key_path().key_path();
    if (path.empty()) continue;
    for (int n = path.size() - 2; n >= 0; --n) {
      const auto* node = index.node(path.Get(n).key());
      if (node && hasComponentClassKey(*node) && node->type() != vantrel::Scaffold) continue;
      auto* keys = action->mutable_set_form_field()->mutable_form_field_info()->mutable_node_key_path()->mutable_key_path();
      keys->DeleteSubrange(0, n + 1);
      break;
    }
  }
}

void migrateGradientValues(MigrationInfo& info) {
  for (auto* node : info.allNodesWithProjectLevel()) {
    if (!node->has_props()) continue;
    auto* props = node->mutable_props();
    if (props->scaffold().nav_bar_item().google_nav_bar_item().has_gradient()) {
      migrateGradient(props->mutable_scaffold()->mutable_nav_bar_item()->mutable_google_nav_bar_item()->mutable_gradient());
    }
    if (props->chart().line_chart().lines_size() > 0) {
      for (auto& line : *props->mutable_chart()->mutable_line_chart()->mutable_lines()) {
        if (line.has_gradient()) migrateGradient(line.mutable_gradient());
      }
    }
    if (props->container().box_decoration().has_gradient()) {
      migrateGradient(props->mutable_container()->mutable_box_decoration()->mutable_gradient());
    }
    if (props->chat_page().current_user_box_decoration().has_gradient()) {
      migrateGradient(props->mutable_chat_page()->mutable_current_user_box_decoration()->mutable_gradient());
    }
    if (props->chat_page().other_users_box_decoration().has_gradient()) {
      migrateGradient(props->mutable_chat_page()->mutable_other_users_box_decoration()->mutable_gradient());
    }
  }
}

void migratePieChartColors(MigrationInfo& info) {
  for (auto* node : info.allNodesWithProjectLevel()) {
    if (!node->props().chart().has_pie_chart()) continue;
    auto* pie = node->mutable_props()->mutable_chart()->mutable_pie_chart();
    for (const auto& colour : pie->legacy_list_pie_chart_colors()) *pie->add_list_pie_chart_colors() = colourValue(colour);
    pie->clear_legacy_list_pie_chart_colors();
    for (auto& section : *pie->mutable_sections()) {
      if (!section.has_legacy_border_color()) continue;
      *section.mutable_border_color() = colourValue(section.legacy_border_color());
      section.clear_legacy_border_color();
    }
    if (pie->has_legacy_donut_hole_color()) {
      *pie->mutable_donut_hole_color() = colourValue(pie->legacy_donut_hole_color());
      pie->clear_legacy_donut_hole_color();
    }
  }
}

void clearEditMetadataTotalNumUpdates(MigrationInfo& info) {
  info.project().mutable_edit_metadata()->clear_total_num_updates();
}

void convertVtParameter(vantrel::VtParameter& parameter) {
  if (parameter.has_legacy_type()) {
    setBaseType(*parameter.mutable_data_type(), parameter.legacy_type());
    parameter.clear_legacy_type();
  }
  if (parameter.has_legacy_is_list()) {
    setIsList(*parameter.mutable_data_type(), parameter.legacy_is_list());
    parameter.clear_legacy_is_list();
  }
  if (parameter.has_legacy_non_nullable()) {
    parameter.mutable_data_type()->set_non_nullable(parameter.legacy_non_nullable());
    parameter.clear_legacy_non_nullable();
  }
  switch (parameter.specifier_case()) {
    case vantrel::VtParameter::kLegacyCollectionIdentifier:
      *parameter.mutable_data_type()->mutable_sub_type()->mutable_collection_identifier() =
          parameter.legacy_collection_identifier();
      break;
    case vantrel::VtParameter::kLegacyWidgetPropertyType:
      parameter.mutable_data_type()->mutable_sub_type()->set_widget_property_type(parameter.legacy_widget_property_type());
      break;
    case vantrel::VtParameter::kLegacyDataStructIdentifier:
      *parameter.mutable_data_type()->mutable_sub_type()->mutable_data_struct_identifier() =
          parameter.legacy_data_struct_identifier();
      break;
    case vantrel::VtParameter::kLegacyTableIdentifier:
      *parameter.mutable_data_type()->mutable_sub_type()->mutable_table_identifier() = parameter.legacy_table_identifier();
      break;
    case vantrel::VtParameter::kLegacySqliteQueryIdentifier:
      *parameter.mutable_data_type()->mutable_sub_type()->mutable_sqlite_query_identifier() =
          parameter.legacy_sqlite_query_identifier();
      break;
    case vantrel::VtParameter::kLegacyEnumIdentifier:
      *parameter.mutable_data_type()->mutable_sub_type()->mutable_enum_identifier() = parameter.legacy_enum_identifier();
      break;
    default:
      break;
  }
  parameter.clear_specifier();
  if (!parameter.legacy_action_params().empty()) {
    auto* legacy = parameter.mutable_legacy_action_params();
    // Moved, not copied: the collected pointers keep pointing at these messages.
    std::vector<vantrel::VtParameter*> moved(legacy->size());
    legacy->ExtractSubrange(0, legacy->size(), moved.data());
    for (auto* entry : moved) parameter.mutable_data_type()->mutable_nested_params()->AddAllocated(entry);
  }
}

void migrateVtParameterDataTypeV2(MigrationInfo& info) {
  for (auto* parameter : allProtosOfType<vantrel::VtParameter>(info.project())) convertVtParameter(*parameter);
}

void migrateCustomWidgetName(MigrationInfo& info) {
  const auto& widgets = info.project().custom_code().custom_widgets();
  auto findWidget = [&](const std::string& name) -> const vantrel::VtCustomWidget* {
    for (const auto& widget : widgets) {
      if (widget.identifier().name() == name) return &widget;
    }
    return nullptr;
  };
  for (auto* node : info.allNodesWithProjectLevel()) {
    if (!node->custom_widget_name().empty()) {
      if (const auto* widget = findWidget(node->custom_widget_name())) {
        *node->mutable_custom_widget_identifier() = widget->identifier();
      }
      node->clear_custom_widget_name();
    }
    if (!node->parameter_values().custom_widget_name().empty()) {
      auto* values = node->mutable_parameter_values();
      const auto* widget = findWidget(values->custom_widget_name());
      values->clear_custom_widget_name();
      if (widget) *values->mutable_custom_widget_identifier() = widget->identifier();
    }
  }
}

UpdateProjectFunctions version109Updates() {
  return singleStepEntry(109, [](StepArgs& a) { fixSetFormFieldPaths(a.info, a.actions); });
}
UpdateProjectFunctions version110Updates() {
  return singleStepEntry(110, [](StepArgs& a) { migrateGradientValues(a.info); });
}
UpdateProjectFunctions version111Updates() {
  return singleStepEntry(111, [](StepArgs& a) { migratePieChartColors(a.info); });
}
UpdateProjectFunctions version112Updates() {
  return singleStepEntry(112, [](StepArgs& a) { clearEditMetadataTotalNumUpdates(a.info); });
}
UpdateProjectFunctions version113Updates() {
  UpdateProjectFunctions entry;
  entry.version = 113;
  return entry;
}
UpdateProjectFunctions version114Updates() {
  UpdateProjectFunctions entry;
  entry.version = 114;
  return entry;
}
UpdateProjectFunctions version115Updates() {
  return singleStepEntry(115, [](StepArgs& a) { migrateVtParameterDataTypeV2(a.info); });
}
UpdateProjectFunctions version116Updates() {
  return singleStepEntry(116, [](StepArgs& a) { migrateCustomWidgetName(a.info); });
}

}  // namespace vt::update_project
