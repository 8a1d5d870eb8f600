#include "code_generation/update_project/steps_v11_to_v19.h"

#include <functional>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/step_function.h"
#include "code_generation/update_project/update_project.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

void updateWebUsePageTitle(vantrel::VtProject& project) {
  if (!project.app_settings().has_legacy_web_settings()) return;
  project.mutable_app_settings()->mutable_legacy_web_settings()->set_use_per_page_titles(true);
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
      stepsEntry(14, {alwaysSucceeds([](StepArgs& a) { updateAlertDialogActions(a.actions); }),
                 alwaysSucceeds([](StepArgs& a) { updateProjectsToNullSafety(a.info.project()); })}),
      stepsEntry(15, {alwaysSucceeds([](StepArgs& a) { setDefaultBackendQueryLoadingWidget(a.info); })}),
      stepsEntry(16, {}),
      stepsEntry(19, {alwaysSucceeds([](StepArgs& a) { updateAnimations(a.info); })}),
  };
}

}  // namespace vt::update_project
