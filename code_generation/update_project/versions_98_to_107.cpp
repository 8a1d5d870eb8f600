#include "code_generation/update_project/versions_98_to_107.h"

#include "code_generation/update_project/legacy_overrides.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/number_text.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "gen/helpers/nodes.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

// Projects of these versions still hold the opacity in its legacy form (the
// typed value is filled later): both forms count.
bool nodeHasOpacitySet(vantrel::VtNode& node) {
  const auto& opacity = node.props().opacity();
  const auto& value = opacity.opacity_value();
  if (value.has_variable()) return true;
  if (value.has_input_value() && value.input_value() != 1.0) return true;
  if (opacity.has_legacy_opacity() && opacity.legacy_opacity() != 1.0) return true;
  return getLegacyOverride(node, "opacity.legacyOpacity") != nullptr;
}

bool legacyHasAlignment(const vantrel::VtNode& node) {
  return node.props().alignment().has_legacy_x() || node.props().alignment().has_legacy_y();
}

void clearOpacity(vantrel::VtNode& node) {
  node.mutable_props()->clear_opacity();
  removeExistingLegacyOverride(*node.mutable_props(), "opacity.legacyOpacity");
}

template <typename Holder>
void moveTiming(Holder& holder) {
  if (holder.has_legacy_delay()) {
    *holder.mutable_delay() = numberValue(holder.legacy_delay());
    holder.clear_legacy_delay();
  }
  if (holder.has_legacy_duration()) {
    *holder.mutable_duration() = numberValue(holder.legacy_duration());
    holder.clear_legacy_duration();
  }
}

}  // namespace

vantrel::VtValue numberValue(double number) {
  vantrel::VtValue value;
  value.mutable_input_value()->set_serialized_value(doubleToDartText(number));
  return value;
}

void updateFirestoreWhere(MigrationInfo& info) {
  for (auto* query : allProtosOfType<vantrel::VtFirestoreQuery>(info.project())) {
    if (query->legacy_where().empty()) continue;
    auto* where = query->mutable_where();
    for (auto& filter : *query->mutable_legacy_where()) where->add_filters()->mutable_base_filter()->Swap(&filter);
    where->set_is_and(true);
    query->clear_legacy_where();
  }
}

void updatePostgresSupabaseLegacyDateTimeHandling(MigrationInfo& info) {
  auto& project = info.project();
  const auto& supabase = project.backend().supabase_config();
  if (supabase.project_config().enabled() && !supabase.database_config().tables().empty() &&
      !supabase.database_config().has_legacy_keep_timezone()) {
    project.mutable_backend()->mutable_supabase_config()->mutable_database_config()->set_legacy_keep_timezone(true);
  }
  const auto& postgres = project.backend().postgres_config();
  if (postgres.project_config().enabled() && !postgres.database_config().tables().empty() &&
      !postgres.database_config().has_legacy_keep_timezone()) {
    project.mutable_backend()->mutable_postgres_config()->mutable_database_config()->set_legacy_keep_timezone(true);
  }
}

void updateBarcodeWidgetDimensions(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (!node->props().has_barcode()) continue;
    auto* barcode = node->mutable_props()->mutable_barcode();
    if (barcode->has_legacy_width()) {
      barcode->mutable_dimensions()->mutable_width()->set_legacy_pixels(barcode->legacy_width());
      barcode->clear_legacy_width();
    }
    if (barcode->has_legacy_height()) {
      barcode->mutable_dimensions()->mutable_height()->set_legacy_pixels(barcode->legacy_height());
      barcode->clear_legacy_height();
    }
  }
}

void clearAppBarOpacity(MigrationInfo& info) {
  for (auto* node : info.allNodesWithProjectLevel()) {
    if (node->type() == vantrel::AppBar && nodeHasOpacitySet(*node)) clearOpacity(*node);
  }
}

void updateSetFormFieldAction(MigrationInfo& info) {
  const ProjectInfo& index = info.projectInfo();
  for (auto& entry : *info.project().mutable_widget_classes()) {
    if (!entry.value().has_node()) continue;
    const auto& root = entry.value().node();
    const auto classRef = widgetClassKeyRef(root);
    for (const auto* constAction : index.allDescendentActions(root, true)) {
      auto* action = const_cast<vantrel::VtAction*>(constAction);
      if (!action->has_set_form_field() || !action->set_form_field().form_field_info().has_legacy_node_key_ref()) continue;
      auto* fieldInfo = action->mutable_set_form_field()->mutable_form_field_info();
      const std::string key = fieldInfo->legacy_node_key_ref().key();
      const auto* found = info.node(key);
      if (!found) continue;
      for (const auto& keys : index.widgetClassDescendentsNodeKeyPathOfType(classRef, found->type())) {
        if (keys.empty() || keys.back() != key) continue;
        auto* path = fieldInfo->mutable_node_key_path();
        path->Clear();
        for (const auto& k : keys) path->add_key_path()->set_key(k);
        break;
      }
      fieldInfo->mutable_legacy_node_key_ref()->Clear();
    }
  }
}

void clearAppBarAndSpacerProperty(MigrationInfo& info) {
  for (auto* node : info.allNodesWithProjectLevel()) {
    if (node->type() != vantrel::AppBar && node->type() != vantrel::Spacer) continue;
    if (nodeHasOpacitySet(*node)) clearOpacity(*node);
    if (legacyHasAlignment(*node) || getLegacyOverride(*node, "alignment.legacyX") ||
        getLegacyOverride(*node, "alignment.legacyY")) {
      node->mutable_props()->clear_alignment();
      removeExistingLegacyOverride(*node->mutable_props(), "alignment.legacyX");
      removeExistingLegacyOverride(*node->mutable_props(), "alignment.legacyY");
    }
  }
}

void updateUiBuilderValues(std::vector<vantrel::VtVariable*>& variables) {
  for (auto* variable : variables) {
    if (!variable->has_legacy_display_name()) continue;
    variable->mutable_ui_builder_value()->Clear();
    variable->mutable_ui_builder_value()->set_serialized_value(variable->legacy_display_name());
    variable->clear_legacy_display_name();
  }
}

void updateTransformRotate(MigrationInfo& info) {
  for (auto* node : info.allNodesWithProjectLevel()) {
    if (node->type() != vantrel::Transform || !node->props().transform().has_legacy_rotate()) continue;
    auto* transform = node->mutable_props()->mutable_transform();
    const double radians = transform->legacy_rotate();
    transform->clear_legacy_rotate();
    transform->set_legacy_rotate_in_degrees(radians / 3.141592653589793 * 180.0);
  }
}

void migrateAnimationDelayAndDurationToVtValue(MigrationInfo& info) {
  for (auto* node : info.allNodesWithProjectLevel()) {
    for (auto& animation : *node->mutable_animations()) {
      moveTiming(animation);
      for (auto& effect : *animation.mutable_effects()) moveTiming(effect);
    }
  }
}

void migrateAdmobShowTestAdsSetting(MigrationInfo& info, std::vector<vantrel::VtAction*>& actions) {
  auto& project = info.project();
  if (project.app_settings().admob_settings().has_show_test_ads()) return;
  bool showsLiveAds = false;
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::AdBanner) continue;
    if (node->props().ad_banner().legacy_show_test_ads()) continue;
    showsLiveAds = true;
    if (node->props().has_ad_banner()) node->mutable_props()->mutable_ad_banner()->clear_legacy_show_test_ads();
  }
  for (auto* action : actions) {
    if (!action->has_admob_action() || !action->admob_action().has_load()) continue;
    if (action->admob_action().load().legacy_show_test_ads()) continue;
    showsLiveAds = true;
    action->mutable_admob_action()->mutable_load()->clear_legacy_show_test_ads();
  }
  project.mutable_app_settings()->mutable_admob_settings()->set_show_test_ads(!showsLiveAds);
}

UpdateProjectFunctions version98Updates() {
  return singleStepEntry(98, [](StepArgs& a) { updateFirestoreWhere(a.info); });
}
UpdateProjectFunctions version99Updates() {
  return singleStepEntry(99, [](StepArgs& a) { updatePostgresSupabaseLegacyDateTimeHandling(a.info); });
}
UpdateProjectFunctions version100Updates() {
  return singleStepEntry(100, [](StepArgs& a) { updateBarcodeWidgetDimensions(a.info); });
}
UpdateProjectFunctions version101Updates() {
  return singleStepEntry(101, [](StepArgs& a) { clearAppBarOpacity(a.info); });
}
UpdateProjectFunctions version102Updates() {
  return singleStepEntry(102, [](StepArgs& a) { updateSetFormFieldAction(a.info); });
}
UpdateProjectFunctions version103Updates() {
  return singleStepEntry(103, [](StepArgs& a) { clearAppBarAndSpacerProperty(a.info); });
}
UpdateProjectFunctions version104Updates() {
  return singleStepEntry(104, [](StepArgs& a) { updateUiBuilderValues(a.variables); });
}
UpdateProjectFunctions version105Updates() {
  return singleStepEntry(105, [](StepArgs& a) { updateTransformRotate(a.info); });
}
UpdateProjectFunctions version106Updates() {
  return singleStepEntry(106, [](StepArgs& a) { migrateAnimationDelayAndDurationToVtValue(a.info); });
}
UpdateProjectFunctions version107Updates() {
  return singleStepEntry(107, [](StepArgs& a) { migrateAdmobShowTestAdsSetting(a.info, a.actions); });
}

}  // namespace vt::update_project
