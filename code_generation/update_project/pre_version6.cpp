#include "code_generation/update_project/pre_version6.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "code_generation/update_project/legacy_actions.h"
#include "code_generation/update_project/legacy_texts.h"
#include "code_generation/update_project/load_fixups.h"
#include "code_generation/update_project/node_keys.h"
#include "code_generation/update_project/number_text.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "code_generation/update_project/update_project.h"
#include "gen/message/ordered_map.h"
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

vantrel::VtBaseDataType baseType(const vantrel::VtDataTypeV2& type) {
  if (type.has_list_type()) return baseType(type.list_type());
  if (type.has_future_type()) return baseType(type.future_type());
  return type.scalar_type();
}

bool isList(const vantrel::VtParameter& parameter) {
  return parameter.data_type().has_list_type() || parameter.legacy_is_list();
}

vantrel::VtParameter parameterOfType(vantrel::VtBaseDataType type) {
  vantrel::VtParameter parameter;
  parameter.mutable_data_type()->set_scalar_type(type);
  return parameter;
}

void updateSingleDocumentRequests(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (!node->database_request().has_firestore()) continue;
    if (isList(node->database_request().return_parameter())) continue;
    auto* query = node->mutable_database_request()->mutable_firestore();
    if (!query->has_hide_on_empty()) query->set_hide_on_empty(true);
  }
}

vantrel::VtVariable widgetStateVariable(const std::string& nodeKey) {
  vantrel::VtVariable variable;
  variable.set_source(vantrel::WIDGET_STATE);
  variable.set_legacy_node_key(nodeKey);
  auto* parameter = variable.mutable_legacy_initial_parameter();
  *parameter = parameterOfType(vantrel::String);
  for (auto type : {vantrel::Integer, vantrel::Double, vantrel::Boolean, vantrel::ImagePath, vantrel::VideoPath,
                    vantrel::AudioPath}) {
    parameter->add_allowed_destination_types(type);
  }
  return variable;
}

std::vector<vantrel::VtAction*> nodeActions(vantrel::VtNode& node) {
  std::vector<vantrel::VtAction*> actions;
  for (auto& trigger : *node.mutable_trigger_actions()) {
    for (auto* action : allProtosOfType<vantrel::VtAction>(trigger)) actions.push_back(action);
  }
  return actions;
}

void updatePhoneAuth(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    for (auto* action : nodeActions(*node)) {
      if (!action->has_auth()) continue;
      auto* auth = action->mutable_auth();
      if (auth->has_phone_field_key() && !auth->has_phone_variable()) {
        *auth->mutable_phone_variable() = widgetStateVariable(auth->phone_field_key());
      }
      if (auth->has_sms_code_field_key() && !auth->has_sms_code_variable()) {
        *auth->mutable_sms_code_variable() = widgetStateVariable(auth->sms_code_field_key());
      }
    }
  }
}

void updateCustomCodeNullability(vantrel::VtProject& project) {
  const auto& code = project.custom_code();
  const bool usesCustomCode =
      !code.custom_functions().empty() || !code.custom_widgets().empty() || !code.custom_actions().empty();
  if (project.legacy_null_safety() != vantrel::VtProject::DISABLED && !usesCustomCode) {
    project.mutable_custom_code()->set_legacy_migrated_to_null_safety(true);
  }
  if (!project.has_custom_code()) return;
  for (auto& function : *project.mutable_custom_code()->mutable_custom_functions()) {
    if (!function.return_parameter().data_type().has_non_nullable()) {
      function.mutable_return_parameter()->mutable_data_type()->set_non_nullable(true);
    }
  }
  for (auto& action : *project.mutable_custom_code()->mutable_custom_actions()) {
    if (action.return_parameter().data_type().has_non_nullable()) continue;
    if (baseType(action.return_parameter().data_type()) == vantrel::DATA_TYPE_UNDEFINED) continue;
    action.mutable_return_parameter()->mutable_data_type()->set_non_nullable(true);
  }
}

void collectValidatedFields(vantrel::VtNode& node, std::vector<vantrel::VtNode*>& out) {
  const auto& validation = node.props().text_field().validation();
  if (node.type() == vantrel::TextField && (validation.has_is_required() || validation.has_minimum_characters())) {
    out.push_back(&node);
  }
  for (auto& child : *node.mutable_children()) collectValidatedFields(child, out);
}

void updateForms(vantrel::VtProject& project, MigrationEnvironment& environment) {
  for (auto& entry : *project.mutable_widget_classes()) {
    auto* root = entry.mutable_value()->mutable_node();
    std::vector<vantrel::VtNode*> fields;
    collectValidatedFields(*root, fields);
    if (fields.empty()) continue;
    auto form = std::make_unique<vantrel::VtNode>();
    form->set_type(vantrel::Form);
    form->set_is_dummy_root(false);
    auto* formProps = form->mutable_props()->mutable_form();
    bool always = false;
    for (auto* field : fields) {
      const auto& validation = field->props().text_field().validation();
      auto* entryValidation = formProps->add_validations();
      entryValidation->set_legacy_node_key(field->key());
      entryValidation->set_is_required(validation.is_required());
      *entryValidation->mutable_text() = validation;
      always = always || validation.automatic_validation();
    }
    formProps->set_autovalidate_mode(always ? vantrel::VtForm::ALWAYS : vantrel::VtForm::DISABLED);
    form->set_key(generateNodeKey(*form, environment.random));
    auto* children = root->mutable_children();
    if (isPage(*root)) {
      auto* bodyEntry = mapFindMutable(root->mutable_child_property_map(), "body");
      if (!bodyEntry || bodyEntry->value().key_refs().empty()) continue;
      const std::string bodyKey = bodyEntry->value().key_refs(0).key();
      auto it = std::find_if(children->begin(), children->end(), [&](const auto& c) { return c.key() == bodyKey; });
      if (it == children->end()) continue;
      // The form takes the body child's place and holds it.
      form->add_children()->Swap(&*it);
      it->Swap(form.get());
      auto* legacyKeys = bodyEntry->mutable_value()->mutable_legacy_keys();
      auto keyIt = std::find(legacyKeys->begin(), legacyKeys->end(), bodyKey);
      if (keyIt != legacyKeys->end()) *keyIt = it->key();
    } else {
      if (!children->empty()) form->add_children()->Swap(children->Mutable(0));
      if (children->empty()) {
        children->Add()->Swap(form.get());
      } else {
        children->Mutable(0)->Swap(form.get());
      }
    }
    // The fields moved with their subtrees; find them again by key.
    std::vector<vantrel::VtNode*> moved;
    collectValidatedFields(*root, moved);
    for (auto* field : moved) field->mutable_props()->mutable_text_field()->clear_validation();
  }
}

void setBaseType(vantrel::VtDataTypeV2* type, vantrel::VtBaseDataType base) {
  while (type->has_list_type() || type->has_future_type()) {
    type = type->has_list_type() ? type->mutable_list_type() : type->mutable_future_type();
  }
  type->set_scalar_type(base);
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

void updatePlacePickerVariables(vantrel::VtProject& project, std::vector<vantrel::VtVariable*>& variables) {
  if (project.has_backend()) {
    for (auto& collection : *project.mutable_backend()->mutable_collections()) {
      auto* fields = collection.mutable_value()->mutable_fields();
      for (int i = fields->size() - 1; i >= 0; --i) {
        if (baseType(fields->Get(i).value().data_type()) == vantrel::GooglePlace) fields->DeleteSubrange(i, 1);
      }
    }
  }
  std::set<std::string> pickerKeys;
  for (auto* node : allProtosOfType<vantrel::VtNode>(project)) {
    if (node->props().has_place_picker()) pickerKeys.insert(node->key());
  }
  if (pickerKeys.empty()) return;
  for (auto* variable : variables) {
    if (!pickerKeys.count(variable->legacy_node_key()) || !variable->legacy_reducers().empty()) continue;
    *variable->mutable_legacy_initial_parameter() = parameterOfType(vantrel::GooglePlace);
    auto* access = variable->add_legacy_reducers()->mutable_access_field();
    *access = parameterOfType(vantrel::LatLng);
    access->mutable_identifier()->set_name("LatLng");
  }
}

void updateGeneratorVariables(MigrationInfo& info, std::vector<vantrel::VtVariable*>& variables) {
  for (auto* variable : variables) {
    if (variable->source() != vantrel::GENERATOR_VARIABLE || !info.node(variable->legacy_node_key())) continue;
    variable->mutable_legacy_initial_parameter()->mutable_identifier()->clear_name();
    for (auto& reducer : *variable->mutable_legacy_reducers()) {
      if (!reducer.operation().has_item_at_current_index()) continue;
      // A reducer with neither parameter has no name to clear.
      if (reducer.has_access_field()) {
        reducer.mutable_access_field()->mutable_identifier()->clear_name();
      } else if (reducer.operation().has_return_param()) {
        reducer.mutable_operation()->mutable_return_param()->mutable_identifier()->clear_name();
      }
    }
  }
}

bool namesApiOutput(const vantrel::VtNode* node, const std::string& name) {
  if (!node) return false;
  for (const auto& action : node->legacy_actions()) {
    const auto& output = action.legacy_output_parameter().identifier().name();
    if (action.database().has_api_call() && action.has_legacy_output_parameter() && !isBlank(output) && output == name) {
      return true;
    }
  }
  return false;
}

void updateApiCallVariables(MigrationInfo& info, std::vector<vantrel::VtVariable*>& variables) {
  for (auto* node : info.allNodes()) {
    if (node->database_request().has_api_call() &&
        baseType(node->database_request().return_parameter().data_type()) == vantrel::JSON) {
      setBaseType(node->mutable_database_request()->mutable_return_parameter()->mutable_data_type(), vantrel::ApiResponse);
    }
    for (auto& action : *node->mutable_legacy_actions()) {
      if (action.database().has_api_call() && baseType(action.legacy_output_parameter().data_type()) == vantrel::JSON) {
        setBaseType(action.mutable_legacy_output_parameter()->mutable_data_type(), vantrel::ApiResponse);
      }
    }
  }
  vantrel::VtParamReducer templateReducer;
  *templateReducer.mutable_operation()->mutable_return_param() = parameterOfType(vantrel::JSON);
  templateReducer.mutable_operation()->mutable_api_response_field()->set_response_field(
      vantrel::VtApiResponseField::JSON_BODY);
  for (auto* variable : variables) {
    if (baseType(variable->legacy_initial_parameter().data_type()) != vantrel::JSON) continue;
    bool upgrade = variable->source() == vantrel::API_CALL;
    if (variable->source() == vantrel::ACTION_OUTPUTS) {
      upgrade = namesApiOutput(info.node(variable->legacy_node_key()),
                               variable->legacy_initial_parameter().identifier().name());
    }
    if (!upgrade) continue;
    setBaseType(variable->mutable_legacy_initial_parameter()->mutable_data_type(), vantrel::ApiResponse);
    auto* reducers = variable->mutable_legacy_reducers();
    reducers->Add()->CopyFrom(templateReducer);
    for (int i = reducers->size() - 1; i > 0; --i) reducers->SwapElements(i, i - 1);
  }
}

void updateOutputParameters(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    for (auto& action : *node->mutable_legacy_actions()) {
      const std::string name = action.legacy_output_parameter().identifier().name();
      if (isBlank(name) || action.has_output_variable_name()) continue;
      action.set_output_variable_name(name);
      action.clear_legacy_output_parameter();
    }
  }
}

void updateLegacyAnimations(vantrel::VtProject& project) {
  for (auto* animation : allProtosOfType<vantrel::VtAnimation>(project)) {
    const auto& initial = animation->initial_state();
    const auto& final = animation->final_state();
    if (!initial.has_dx() && !final.has_dx() && animation->has_dx()) {
      animation->mutable_initial_state()->set_dx(-animation->dx());
      animation->mutable_final_state()->set_dx(0);
      animation->clear_dx();
    }
    if (!initial.has_dy() && !final.has_dy() && animation->has_dy()) {
      animation->mutable_initial_state()->set_dy(-animation->dy());
      animation->mutable_final_state()->set_dy(0);
      animation->clear_dy();
    }
    if (!initial.has_opacity() && !final.has_opacity() && animation->has_fade_in()) {
      animation->mutable_initial_state()->set_opacity(0);
      animation->mutable_final_state()->set_opacity(1);
    }
    if (!initial.has_scale() && !final.has_scale() && animation->has_scale()) {
      animation->mutable_initial_state()->set_scale(animation->scale());
      animation->mutable_final_state()->set_scale(1);
      animation->clear_scale();
    }
  }
}

void updateVisibilityNegates(MigrationInfo& info, MigrationServices& services) {
  const std::vector<int> visiblePath = {vantrel::VtWidgetProperties::kVisibilityFieldNumber,
                                        vantrel::VtVisibility::kLegacyVisibleFieldNumber};
  for (auto* node : info.allNodes()) {
    vantrel::VtPropertyOverride* visibility = nullptr;
    for (auto& override : *node->mutable_props()->mutable_legacy_overrides()) {
      const auto& path = override.tag_path();
      if (std::equal(path.begin(), path.end(), visiblePath.begin(), visiblePath.end())) {
        visibility = &override;
        break;
      }
    }
    if (!visibility) continue;
    if (node->props().visibility().negate()) {
      services.setVariableNegation(*node, *visibility->mutable_variable(), parameterOfType(vantrel::Boolean), true);
    }
    node->mutable_props()->mutable_visibility()->clear_negate();
  }
}

void updateDefaultAppBar(vantrel::VtProject& project) {
  if (project.theme().has_legacy_default_app_bar()) return;
  auto* bar = project.mutable_theme()->mutable_legacy_default_app_bar();
  bar->set_template_type(vantrel::VtAppBar::LARGE_HEADER);
  bar->mutable_background_color()->set_theme_color(vantrel::VtColor::PRIMARY);
  bar->set_elevation(2.0);
  auto* icon = bar->mutable_default_icon();
  auto* data = icon->mutable_legacy_icon_data();
  data->set_name("arrow_back_rounded");
  data->set_code_point(62834);
  data->set_family("MaterialIcons");
  data->set_match_text_direction(true);
  icon->mutable_legacy_color()->set_value(0xFFFFFFFF);
  icon->set_legacy_size(30.0);
  auto* text = bar->mutable_text_style();
  text->set_theme_style(vantrel::VtText::HEADLINE_MEDIUM);
  text->set_legacy_font_size(22.0);
  text->mutable_legacy_color()->set_value(0xFFFFFFFF);
  bar->set_add_on_new_pages(true);
  bar->set_legacy_has_migrated(false);
}

vantrel::VtValue serializedIncrement(double value, vantrel::VtBaseDataType type) {
  vantrel::VtValue increment;
  auto* input = increment.mutable_input_value();
  input->set_legacy_type(type);
  input->set_serialized_value(type == vantrel::Integer ? std::to_string(static_cast<long long>(std::llround(value)))
                                                       : doubleToDartText(value));
  return increment;
}

void updateIncrementActions(MigrationInfo& info, MigrationServices& services) {
  auto& project = info.project();
  for (auto* node : info.allNodes()) {
    for (auto* action : nodeActions(*node)) {
      if (action->local_state_update().has_legacy_increment()) {
        vantrel::VtBaseDataType type = vantrel::Integer;
        for (const auto& field : project.app_state().fields()) {
          if (field.parameter().identifier().name() == action->local_state_update().local_state_field().name()) {
            type = baseType(field.parameter().data_type());
            break;
          }
        }
        // The legacy increment shares a choice with the new one, so setting one clears the other.
        auto* update = action->mutable_local_state_update();
        *update->mutable_increment() = serializedIncrement(update->legacy_increment(), type);
        continue;
      }
      if (!action->database().has_update_document()) continue;
      auto* updates = action->mutable_database()->mutable_update_document()->mutable_write()->mutable_updates();
      const bool any = std::any_of(updates->begin(), updates->end(),
                                   [](const auto& e) { return e.value().field_value().has_legacy_increment(); });
      if (!any) continue;
      const vantrel::VtCollection* found = services.collectionForAction(project, *node, *action);
      const vantrel::VtCollection empty;
      const vantrel::VtCollection& collection = found ? *found : empty;
      for (auto& entry : *updates) {
        auto* fieldValue = entry.mutable_value()->mutable_field_value();
        if (!fieldValue->has_legacy_increment()) continue;
        const auto* field = mapFind(collection.fields(), entry.value().field_identifier().name());
        const auto type = field ? baseType(field->value().data_type()) : vantrel::Integer;
        *fieldValue->mutable_increment() = serializedIncrement(fieldValue->legacy_increment(), type);
        fieldValue->clear_legacy_increment();
      }
    }
  }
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
      case vantrel::VtAction::kAuth: {
        auto* auth = action->mutable_auth();
        if (auth->has_legacy_email_field_key()) replaceText(auth->mutable_legacy_email_field_key(), keys);
        if (auth->has_legacy_password_field_key()) replaceText(auth->mutable_legacy_password_field_key(), keys);
        if (auth->has_legacy_confirm_password_field_key()) {
          replaceText(auth->mutable_legacy_confirm_password_field_key(), keys);
        }
        if (auth->has_phone_field_key()) replaceText(auth->mutable_phone_field_key(), keys);
        if (auth->has_sms_code_field_key()) replaceText(auth->mutable_sms_code_field_key(), keys);
        if (auth->has_legacy_sms_code_verify_page_node_key()) {
          replaceText(auth->mutable_legacy_sms_code_verify_page_node_key(), keys);
        }
        break;
      }
      case vantrel::VtAction::kPageView:
        replaceText(action->mutable_page_view()->mutable_legacy_page_view_key(), keys);
        break;
      case vantrel::VtAction::kAlertDialog:
        if (action->alert_dialog().has_custom_dialog()) {
          replaceText(action->mutable_alert_dialog()->mutable_custom_dialog()->mutable_legacy_component_class_node_key(),
                      keys);
        }
        break;
      case vantrel::VtAction::kTriggerPushNotification: {
        auto* data = action->mutable_trigger_push_notification()->mutable_notification_data();
        if (data->has_legacy_widget_class_node_key()) replaceText(data->mutable_legacy_widget_class_node_key(), keys);
        break;
      }
      case vantrel::VtAction::kRefreshDatabaseRequest:
        replaceText(action->mutable_refresh_database_request()->mutable_legacy_database_request_node_key(), keys);
        break;
      case vantrel::VtAction::kClearSwipeableStackAction:
        for (auto& key : *action->mutable_clear_swipeable_stack_action()->mutable_legacy_swipeable_stack_node_keys()) {
          replaceText(&key, keys);
        }
        break;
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
  if (node.props().empty_list_widget().has_legacy_component_class_node_key()) {
    replaceText(node.mutable_props()->mutable_empty_list_widget()->mutable_legacy_component_class_node_key(), keys);
  }
  if (node.has_props()) {
    for (auto* loading : allProtosOfType<vantrel::VtLoadingWidget>(*node.mutable_props())) {
      if (loading->has_legacy_component_class_node_key()) {
        replaceText(loading->mutable_legacy_component_class_node_key(), keys);
      }
    }
  }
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
      alwaysSucceeds([](StepArgs& a) { updateVtTexts(a.info, a.environment); }),
      alwaysSucceeds([](StepArgs& a) { updateDateTimeFormat(a.variables); }),
      alwaysSucceeds([](StepArgs& a) { updateLegacyUploadMediaActions(a.info.project(), &a.actions.get()); }),
      alwaysSucceeds([](StepArgs& a) { fixV0Components(a.info.project(), a.environment); }),
      alwaysSucceeds([](StepArgs& a) { updateLegacyIcons(a.info.project(), a.environment.services); }),
      alwaysSucceeds([](StepArgs& a) { updateLoadingIndicator(a.info.project()); }),
      alwaysSucceeds([](StepArgs& a) { updatePlacePickerVariables(a.info.project(), a.variables); }),
      alwaysSucceeds([](StepArgs& a) { updateLegacyDatePickers(a.info.project()); }),
      alwaysSucceeds([](StepArgs& a) { updateLegacyIconButton(a.info.project()); }),
      alwaysSucceeds([](StepArgs& a) { updateLottieAnimationAction(a.info.project()); }),
      alwaysSucceeds([](StepArgs& a) { updateTabBar(a.info.project()); }),
      alwaysSucceeds([](StepArgs& a) { updateGeneratorVariables(a.info, a.variables); }),
      alwaysSucceeds([](StepArgs& a) { updateSplashImage(a.info.project()); }),
      alwaysSucceeds([](StepArgs& a) { updateSingleDocumentRequests(a.info); }),
      alwaysSucceeds([](StepArgs& a) { updateVisibilityNegates(a.info, a.environment.services); }),
      alwaysSucceeds([](StepArgs& a) { updateApiCallVariables(a.info, a.variables); }),
      alwaysSucceeds([](StepArgs& a) { updateOutputParameters(a.info); }),
      alwaysSucceeds([](StepArgs& a) { updateLegacyAnimations(a.info.project()); }),
      alwaysSucceeds([](StepArgs& a) { updateForms(a.info.project(), a.environment); }),
      alwaysSucceeds([](StepArgs& a) { updateCheckboxListTile(a.info.project()); }),
      alwaysSucceeds([](StepArgs& a) { updateDefaultAppBar(a.info.project()); }),
      alwaysSucceeds([](StepArgs& a) { updateAnimationActions(a.actions); }),
      alwaysSucceeds([](StepArgs& a) { updateActionKeys(a.info, a.environment); }),
      alwaysSucceeds([](StepArgs& a) { updateLegacyActions(a.info, a.environment); }),
      alwaysSucceeds([](StepArgs& a) { updateIncrementActions(a.info, a.environment.services); }),
      alwaysSucceeds([](StepArgs& a) { updateChoiceChips(a.info); }),
      alwaysSucceeds([](StepArgs& a) { updatePhoneAuth(a.info); }),
      alwaysSucceeds([](StepArgs& a) { updateCustomCodeNullability(a.info.project()); }),
  };
  return entry;
}

}  // namespace vt::update_project
