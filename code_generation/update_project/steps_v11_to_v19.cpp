#include "code_generation/update_project/steps_v11_to_v19.h"

#include <functional>
#include <set>
#include <string>

#include "code_generation/update_project/legacy_parameter_types.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "code_generation/update_project/update_project.h"
#include "gen/helpers/parameters.h"
#include "gen/message/message.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

void updateWebUsePageTitle(vantrel::VtProject& project) {
  if (!project.app_settings().has_legacy_web_settings()) return;
  project.mutable_app_settings()->mutable_legacy_web_settings()->set_use_per_page_titles(true);
}

void updateSecurityRulesUsersCollectionVisibility(vantrel::VtProject& project) {
  if (!project.backend().firestore().has_rules()) return;
  auto* rules = project.mutable_backend()->mutable_firestore()->mutable_rules();
  if (rules->users_collection_read_visibility() == common::FirestoreSecurityRules::READ_VISIBILITY_UNDEFINED) {
    rules->set_users_collection_read_visibility(common::FirestoreSecurityRules::READ_VISIBILITY_EVERYONE);
  }
}

bool hasQueryParameters(const vantrel::VtApiEndpoint& endpoint) {
  if (endpoint.call_type() == vantrel::VtApiEndpoint::GET) return true;
  return endpoint.call_type() == vantrel::VtApiEndpoint::DELETE && !endpoint.endpoint_settings().always_allow_body();
}

// The names written between square brackets, each "[" paired with the next "]".
void collectApiEndpointValueVariables(const std::string& text, std::set<std::string>& names) {
  std::size_t from = 0;
  while (true) {
    const auto open = text.find('[', from);
    if (open == std::string::npos) return;
    const auto close = text.find(']', open + 1);
    if (close == std::string::npos) return;
    names.insert(text.substr(open + 1, close - open - 1));
    from = close + 1;
  }
}

// Variables that neither the URL nor a header uses become query or form parameters.
vantrel::VtApiEndpoint& updateApiEndpointToV2(vantrel::VtApiEndpoint& endpoint) {
  if (!hasQueryParameters(endpoint) && endpoint.body_type() != vantrel::VtApiEndpoint::X_WWW_FORM_URL_ENCODED) {
    return endpoint;
  }
  std::set<std::string> used;
  collectApiEndpointValueVariables(endpoint.url(), used);
  for (const auto& header : endpoint.headers()) collectApiEndpointValueVariables(header, used);
  for (const auto& variable : endpoint.variables()) {
    if (used.count(variable.identifier().name())) continue;
    auto* parameter = endpoint.add_parameters();
    *parameter->mutable_identifier() = variable.identifier();
    *parameter->mutable_variable_identifier() = variable.identifier();
  }
  return endpoint;
}

void updateApiCalls(vantrel::VtProject& project) {
  const auto& existing = project.backend().api_config();
  if (existing.legacy_endpoints().empty() || !existing.endpoints().empty()) return;
  auto* config = project.mutable_backend()->mutable_api_config();
  for (auto& entry : *config->mutable_legacy_endpoints()) {
    auto* endpoint = entry.mutable_value();
    if (endpoint->has_endpoint_settings()) continue;
    endpoint->mutable_endpoint_settings();
    vantrel::VtApiEndpoint copy = *endpoint;
    *config->add_endpoints() = std::move(updateApiEndpointToV2(copy));
  }
}

void updateLegacyFailureMessage(vantrel::VtProject& project) {
  if (!project.has_custom_code()) return;
  auto* code = project.mutable_custom_code();
  for (auto& widget : *code->mutable_custom_widgets()) {
    if (widget.render_info().has_legacy_failure_message()) widget.mutable_render_info()->clear_legacy_failure_message();
  }
  for (auto& action : *code->mutable_custom_actions()) {
    if (action.compile_info().has_legacy_failure_message()) {
      action.mutable_compile_info()->clear_legacy_failure_message();
    }
  }
}

vantrel::VtValue serialized(const std::string& text) {
  vantrel::VtValue value;
  value.mutable_input_value()->set_serialized_value(text);
  return value;
}

template <typename Dialog>
void moveDialogTexts(Dialog& dialog) {
  *dialog.mutable_title() = serialized(dialog.legacy_title());
  *dialog.mutable_message() = serialized(dialog.legacy_message());
  *dialog.mutable_dismiss_text() = serialized(dialog.legacy_dismiss_text());
  dialog.clear_legacy_title();
  dialog.clear_legacy_message();
  dialog.clear_legacy_dismiss_text();
}

void updateAlertDialogActions(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (!action->has_alert_dialog()) continue;
    auto* alert = action->mutable_alert_dialog();
    if (alert->has_informational_dialog()) {
      auto* d = alert->mutable_informational_dialog();
      if (d->has_legacy_title() || d->has_legacy_message() || d->has_legacy_dismiss_text()) moveDialogTexts(*d);
    } else if (alert->has_confirm_dialog()) {
      auto* d = alert->mutable_confirm_dialog();
      if (!(d->has_legacy_title() || d->has_legacy_message() || d->has_legacy_dismiss_text() ||
            d->has_legacy_confirm_text())) {
        continue;
      }
      *d->mutable_confirm_text() = serialized(d->legacy_confirm_text());
      d->clear_legacy_confirm_text();
      moveDialogTexts(*d);
    }
  }
}

void updateProjectsToNullSafety(vantrel::VtProject& project) {
  if (project.legacy_null_safety() != vantrel::VtProject::ENABLED) {
    project.set_legacy_null_safety(vantrel::VtProject::ENABLED);
  }
}

void setDefaultBackendQueryLoadingWidget(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    auto* widget = node->mutable_props()->mutable_query_loading_widget()->mutable_loading_widget();
    // The default indicator shares a oneof with the other kinds: setting it
    // over a chosen kind would drop the user's loading widget.
    if (widget->widget_case() == vantrel::VtLoadingWidget::WIDGET_NOT_SET) widget->mutable_default_loading_indicator();
  }
}

void updateColorParams(vantrel::VtProject& project) {
  for (auto* parameter : allProtosOfType<vantrel::VtParameter>(project)) {
    if (storedParameterType(*parameter) != vantrel::WidgetProperty) continue;
    if (storedWidgetPropertyType(*parameter) != vantrel::LEGACY_COLOR) continue;
    if (parameter->has_data_type()) {
      setParameterType(*parameter, vantrel::Color);
      clearWidgetPropertyType(*parameter);
    } else {
      // Still in the legacy fields, which a later version turns into the data type.
      parameter->set_legacy_type(vantrel::Color);
      parameter->clear_legacy_widget_property_type();
    }
  }
  for (auto* pass : allProtosOfType<vantrel::VtParameterPass>(project)) {
    if (!pass->widget_property().has_legacy_color()) continue;
    // The input value shares a oneof with the widget property: copy the colour first.
    vantrel::VtColor color = pass->widget_property().legacy_color();
    *pass->mutable_input_value()->mutable_color() = std::move(color);
  }
}

void updateProjectAppBars(MigrationInfo& info) {
  auto& project = info.project();
  if (project.theme().legacy_default_app_bar().legacy_has_migrated()) return;
  project.mutable_theme()->mutable_legacy_default_app_bar()->set_legacy_has_migrated(true);
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::AppBar) continue;
    const auto& appBar = node->props().app_bar();
    if (!appBar.has_height() || appBar.is_sliver()) continue;
    auto* props = node->mutable_props()->mutable_app_bar();
    props->set_title_in_flexible_space_bar(true);
    *props->mutable_title_padding() = vantrel::VtPadding();
  }
}

// The child listed first for `property` in the node's child property map, or
// null. Projects of this age list children by legacy key: those count too
// while the entry has no key references.
const vantrel::VtNode* getPropertyChild(const vantrel::VtNode& node, const std::string& property) {
  const auto* entry = mapFind(node.child_property_map(), property);
  if (!entry) return nullptr;
  const auto& keys = entry->value();
  if (keys.key_refs().empty() && keys.legacy_keys().empty()) return nullptr;
  const std::string& key = keys.key_refs().empty() ? keys.legacy_keys(0) : keys.key_refs(0).key();
  for (const auto& child : node.children()) {
    if (child.key() == key) return &child;
  }
  return nullptr;
}

void updateProjectAppBarsFix(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.theme().legacy_default_app_bar().legacy_has_migrated_old()) return;
  project.mutable_theme()->mutable_legacy_default_app_bar()->clear_legacy_has_migrated_old();
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::AppBar) continue;
    const auto* flexible = getPropertyChild(*node, "flexibleSpace");
    if (!flexible) continue;
    const std::string key = flexible->key();
    mapErase(node->mutable_child_property_map(), "flexibleSpace");
    vantrel::VtChildrenKeys keys;
    keys.add_legacy_keys(key);
    const char* target = getPropertyChild(*node, "title") ? "background" : "title";
    mapPut(node->mutable_child_property_map(), target, std::move(keys));
  }
}

vantrel::VtEffect effectOf(const vantrel::VtAnimation& animation) {
  vantrel::VtEffect effect;
  if (animation.has_curve()) effect.set_curve(animation.curve());
  *effect.mutable_delay() = animation.delay();
  *effect.mutable_duration() = animation.duration();
  return effect;
}

void updateAnimations(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    for (auto& animation : *node->mutable_animations()) {
      if (!animation.effects().empty()) continue;
      animation.set_apply_initial_state(false);
      animation.set_use_same_interval(true);
      const auto& begin = animation.initial_state();
      const auto& end = animation.final_state();
      std::vector<vantrel::VtEffect> effects;
      if (animation.fade_in()) {
        auto effect = effectOf(animation);
        effect.mutable_fade()->set_legacy_begin(begin.has_opacity() ? begin.opacity() : 1);
        effect.mutable_fade()->set_legacy_end(end.has_opacity() ? end.opacity() : 1);
        effects.push_back(std::move(effect));
      }
      if (begin.dx() != 0 || end.dx() != 0 || begin.dy() != 0 || end.dy() != 0) {
        auto effect = effectOf(animation);
        auto* slide = effect.mutable_slide();
        slide->set_legacy_begin_dx(begin.dx());
        slide->set_legacy_begin_dy(begin.dy());
        slide->set_legacy_end_dx(end.dx());
        slide->set_legacy_end_dy(end.dy());
        effects.push_back(std::move(effect));
      }
      // An unset scale reads as 0 here, so an animation without scales gets one.
      if (begin.scale() != 1 || end.scale() != 1) {
        auto effect = effectOf(animation);
        effect.mutable_scale()->set_legacy_begin_dx(begin.has_scale() ? begin.scale() : 1);
        effect.mutable_scale()->set_legacy_end_dy(end.has_scale() ? end.scale() : 1);
        effects.push_back(std::move(effect));
      }
      for (auto& effect : effects) *animation.add_effects() = std::move(effect);
    }
  }
}

}  // namespace

std::vector<UpdateProjectFunctions> steps11To19() {
  return {
      stepsEntry(11, {alwaysSucceeds([](StepArgs& a) { updateWebUsePageTitle(a.info.project()); })}),
      stepsEntry(12,
                 {alwaysSucceeds([](StepArgs& a) { updateSecurityRulesUsersCollectionVisibility(a.info.project()); })}),
      stepsEntry(13, {alwaysSucceeds([](StepArgs& a) { updateApiCalls(a.info.project()); }),
                 alwaysSucceeds([](StepArgs& a) { updateLegacyFailureMessage(a.info.project()); })}),
      stepsEntry(14, {alwaysSucceeds([](StepArgs& a) { updateAlertDialogActions(a.actions); }),
                 alwaysSucceeds([](StepArgs& a) { updateProjectsToNullSafety(a.info.project()); })}),
      stepsEntry(15, {alwaysSucceeds([](StepArgs& a) { setDefaultBackendQueryLoadingWidget(a.info); })}),
      stepsEntry(16, {}),
      stepsEntry(17, {alwaysSucceeds([](StepArgs& a) { updateColorParams(a.info.project()); })}),
      stepsEntry(18, {alwaysSucceeds([](StepArgs& a) { updateProjectAppBars(a.info); }),
                 alwaysSucceeds([](StepArgs& a) { updateProjectAppBarsFix(a.info); })}),
      stepsEntry(19, {alwaysSucceeds([](StepArgs& a) { updateAnimations(a.info); })}),
  };
}

}  // namespace vt::update_project
