#include "code_generation/update_project/pre_version6.h"

#include "code_generation/update_project/legacy_actions.h"
#include "code_generation/update_project/legacy_texts.h"
#include "code_generation/update_project/load_fixups.h"
#include "code_generation/update_project/node_keys.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/update_project.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

void replaceText(std::string* value, const LegacyKeyMap& keys) {
  if (value->empty()) return;
  if (auto it = keys.find(*value); it != keys.end()) *value = it->second;
}

void updateDateTimeFormat(std::vector<vantrel::VtVariable*>& variables) {
  static const std::map<std::string, std::string> kFormats = {{"M/d H:m", "M/d H:mm"},
                                                              {"d/M H:m", "d/M H:mm"},
                                                              {"M/d h:m a", "M/d h:mm a"},
                                                              {"d/M h:m a", "d/M h:mm a"}};
  for (auto* variable : variables) {
    for (auto& reducer : *variable->mutable_legacy_reducers()) {
      if (!reducer.operation().date_time_format().has_format()) continue;
      auto it = kFormats.find(reducer.operation().date_time_format().format());
      if (it == kFormats.end()) continue;
      auto* operation = reducer.mutable_operation();
      operation->mutable_date_time_format()->set_format(it->second);
      operation->mutable_return_param()->mutable_identifier()->set_name(it->second);
    }
  }
}

void updateLoadingIndicator(vantrel::VtProject& project) {
  if (project.theme().has_loading_indicator_style()) return;
  auto* style = project.mutable_theme()->mutable_loading_indicator_style();
  style->set_type(vantrel::VtLoadingIndicator::CIRCULAR);
  style->mutable_color()->set_theme_color(vantrel::VtColor::PRIMARY);
  style->set_diameter(50.0);
}

void updateLottieAnimationAction(vantrel::VtProject& project) {
  for (auto* action : allProtosOfType<vantrel::VtAction>(project)) {
    if (!action->has_lottie_animation()) continue;
    auto lottie = std::unique_ptr<vantrel::VtLottieAnimationAction>(action->release_lottie_animation());
    auto* animation = action->mutable_animation();
    animation->set_animation_type(vantrel::VtAnimationAction::LOTTIE_ANIMATION_ACTION);
    animation->set_allocated_lottie_animation(lottie.release());
  }
}

void updateTabBar(vantrel::VtProject& project) {
  for (auto* tabBar : allProtosOfType<vantrel::VtTabBar>(project)) {
    if (!tabBar->has_label_style()) tabBar->mutable_label_style()->set_font_family("Inter");
  }
}

void updateSplashImage(vantrel::VtProject& project) {
  auto* splash = project.mutable_app_settings()->mutable_splash_image();
  if (splash->has_fit()) return;
  const bool hasPath = !splash->path().empty();
  splash->set_fit(hasPath ? vantrel::VT_BOX_FIT_FIT_WIDTH : vantrel::VT_BOX_FIT_COVER);
  auto* dimensions = splash->mutable_dimensions();
  dimensions->Clear();
  auto* width = dimensions->mutable_width();
  if (hasPath) width->set_legacy_percent_of_screen_size(50.0);
  dimensions->mutable_height();
  splash->mutable_background_color()->Clear();
  splash->mutable_background_color()->set_value(0);
}

void updateCheckboxListTile(vantrel::VtProject& project) {
  for (auto* tile : allProtosOfType<vantrel::VtCheckboxListTile>(project)) {
    if (!tile->has_legacy_checkbox_border_color()) tile->mutable_legacy_checkbox_border_color()->set_value(0xFF707070);
  }
}

void updateAnimationActions(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (!action->has_animation()) continue;
    auto* animation = action->mutable_animation();
    if (animation->animation_type() != vantrel::VtAnimationAction::ANIMATION_ACTION_UNDEFINED) continue;
    if (animation->has_lottie_animation()) {
      animation->set_animation_type(vantrel::VtAnimationAction::LOTTIE_ANIMATION_ACTION);
    } else if (animation->has_widget_animation()) {
      animation->set_animation_type(vantrel::VtAnimationAction::WIDGET_ANIMATION_ACTION);
    } else if (animation->has_rive_animation()) {
      animation->set_animation_type(vantrel::VtAnimationAction::RIVE_ANIMATION_ACTION);
    }
  }
}

void updateChoiceChips(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::ChoiceChips) continue;
    auto* chips = node->mutable_props()->mutable_choice_chips();
    if (!chips->has_child_alignment()) chips->set_child_alignment(vantrel::wrap_start);
    if (!chips->has_legacy_require_selection()) chips->set_legacy_require_selection(true);
  }
}

StepFunction step(std::function<void(StepArgs&)> body) {
  return [body = std::move(body)](StepArgs& args) {
    body(args);
    return StepOutcome{};
  };
}

}  // namespace

void maybeUpdateLegacyVariableNodeKey(vantrel::VtVariable& variable, const LegacyKeyMap& keys) {
  replaceText(variable.mutable_legacy_node_key(), keys);
}

void replaceChildPropertyReferences(vantrel::VtNode& node, const LegacyKeyMap& keys) {
  for (auto& entry : *node.mutable_child_property_map()) {
    vantrel::VtChildrenKeys fresh;
    for (const auto& key : entry.value().legacy_keys()) {
      auto it = keys.find(key);
      fresh.add_legacy_keys(it == keys.end() ? key : it->second);
    }
    entry.mutable_value()->Swap(&fresh);
  }
}

void replaceActionReferences(vantrel::VtNode& node, const LegacyKeyMap& keys) {
  std::vector<vantrel::VtAction*> actions;
  for (auto& action : *node.mutable_legacy_actions()) actions.push_back(&action);
  for (auto& trigger : *node.mutable_trigger_actions()) {
    for (auto* action : allProtosOfType<vantrel::VtAction>(trigger)) actions.push_back(action);
  }
  for (auto* action : actions) {
    switch (action->action_case()) {
      case vantrel::VtAction::kNavigate: {
        auto* navigate = action->mutable_navigate();
        replaceText(navigate->mutable_legacy_page_node_key(), keys);
        if (navigate->has_passed_parameters()) {
          auto* passed = navigate->mutable_passed_parameters();
          if (passed->has_legacy_widget_class_node_key()) replaceText(passed->mutable_legacy_widget_class_node_key(), keys);
          for (auto& pass : *passed->mutable_parameter_passes()) {
            maybeUpdateLegacyVariableNodeKey(*pass.mutable_value()->mutable_variable(), keys);
          }
        }
        break;
      }
      case vantrel::VtAction::kDatabase: {
        auto* db = action->mutable_database();
        auto* updates = db->has_create_document() ? db->mutable_create_document()->mutable_write()->mutable_updates()
                                                  : db->mutable_update_document()->mutable_write()->mutable_updates();
        for (auto& entry : *updates) {
          auto* update = entry.mutable_value();
          if (update->has_upload_variable_node_key()) replaceText(update->mutable_upload_variable_node_key(), keys);
          if (update->has_date_picker_node_key()) replaceText(update->mutable_date_picker_node_key(), keys);
          if (update->has_variable()) maybeUpdateLegacyVariableNodeKey(*update->mutable_variable(), keys);
        }
        break;
      }
      case vantrel::VtAction::kBottomSheet:
        replaceText(action->mutable_bottom_sheet()->mutable_legacy_component_class_node_key(), keys);
        break;
      case vantrel::VtAction::kClearTextFieldAction:
        for (auto& key : *action->mutable_clear_text_field_action()->mutable_legacy_text_field_node_keys()) {
          replaceText(&key, keys);
        }
        break;
      case vantrel::VtAction::kValidateFormAction:
        replaceText(action->mutable_validate_form_action()->mutable_legacy_form_key(), keys);
        break;
      default:
        break;
    }
  }
}

void replaceWidgetClassKeyReferences(vantrel::VtNode& node, const LegacyKeyMap& keys) {
  replaceText(node.mutable_legacy_component_class_key(), keys);
  for (auto* passed : allProtosOfType<vantrel::VtPassedParameters>(node, WalkOptions{.recurseOnNodes = false})) {
    if (passed->has_legacy_widget_class_node_key()) replaceText(passed->mutable_legacy_widget_class_node_key(), keys);
  }
}

void replaceVariableReferences(vantrel::VtNode& node, const LegacyKeyMap& keys) {
  for (auto* variable : allProtosOfType<vantrel::VtVariable>(node)) {
    replaceText(variable->mutable_legacy_node_key(), keys);
    if (variable->base_variable().has_action_output()) {
      replaceText(variable->mutable_base_variable()->mutable_action_output()->mutable_legacy_action_key(), keys);
    }
    if (variable->base_variable().has_widget_state()) {
      replaceText(variable->mutable_base_variable()->mutable_widget_state()->mutable_legacy_action_key(), keys);
    }
  }
}

void legacyReplaceKeyReferences(vantrel::VtNode& node, const LegacyKeyMap& keys, bool replaceVariables) {
  replaceChildPropertyReferences(node, keys);
  replaceActionReferences(node, keys);
  replaceWidgetClassKeyReferences(node, keys);
  if (replaceVariables) replaceVariableReferences(node, keys);
  for (auto& child : *node.mutable_children()) legacyReplaceKeyReferences(child, keys, false);
}

void fixV0Components(vantrel::VtProject& project, MigrationEnvironment& environment) {
  for (auto& entry : *project.mutable_widget_classes()) {
    auto* widgetClass = entry.mutable_value();
    const auto& root = widgetClass->node();
    if (isPage(root) || root.is_dummy_root()) continue;
    auto wrapper = std::make_unique<vantrel::VtNode>();
    wrapper->set_type(vantrel::Container);
    wrapper->set_is_dummy_root(true);
    wrapper->set_name(root.name());
    wrapper->mutable_props()->mutable_container();
    wrapper->set_key(generateNodeKey(*wrapper, environment.random));
    auto* moved = wrapper->add_children();
    moved->Swap(widgetClass->mutable_node());
    legacyReplaceKeyReferences(*moved, LegacyKeyMap{{moved->key(), wrapper->key()}}, true);
    moved->clear_name();
    widgetClass->set_allocated_node(wrapper.release());
  }
}

UpdateProjectFunctions preVersion6Updates() {
  UpdateProjectFunctions entry;
  entry.version = 5;
  entry.functions = {
      step([](StepArgs& a) { updateVtTexts(a.info, a.environment); }),
      step([](StepArgs& a) { updateDateTimeFormat(a.variables); }),
      step([](StepArgs& a) { updateLegacyUploadMediaActions(a.info.project(), &a.actions); }),
      step([](StepArgs& a) { fixV0Components(a.info.project(), a.environment); }),
      step([](StepArgs& a) { updateLegacyIcons(a.info.project(), a.environment.services); }),
      step([](StepArgs& a) { updateLoadingIndicator(a.info.project()); }),
      step([](StepArgs& a) { updateLegacyDatePickers(a.info.project()); }),
      step([](StepArgs& a) { updateLegacyIconButton(a.info.project()); }),
      step([](StepArgs& a) { updateLottieAnimationAction(a.info.project()); }),
      step([](StepArgs& a) { updateTabBar(a.info.project()); }),
      step([](StepArgs& a) { updateSplashImage(a.info.project()); }),
      step([](StepArgs& a) { updateCheckboxListTile(a.info.project()); }),
      step([](StepArgs& a) { updateAnimationActions(a.actions); }),
      step([](StepArgs& a) { updateActionKeys(a.info, a.environment); }),
      step([](StepArgs& a) { updateLegacyActions(a.info, a.environment); }),
      step([](StepArgs& a) { updateChoiceChips(a.info); }),
  };
  return entry;
}

}  // namespace vt::update_project
