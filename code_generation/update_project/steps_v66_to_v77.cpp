#include "code_generation/update_project/steps_v66_to_v77.h"

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/step_function.h"
#include "code_generation/update_project/steps_v59_to_v65.h"
#include "code_generation/update_project/update_project.h"
#include "gen/message/ordered_map.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

// Steps below fill in property messages of one widget kind; a node of that
// kind without the message is left alone.

bool isImage(const vantrel::VtNode& node) {
  return node.type() == vantrel::Image || node.type() == vantrel::CircleImage;
}

void backfillAudioPlayInBackground(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (!node->props().has_audio_player()) continue;
    auto* player = node->mutable_props()->mutable_audio_player();
    if (player->play_in_background() == vantrel::VtAudioPlayer::PLAY_IN_BACKGROUND_UNDEFINED) {
      player->set_play_in_background(vantrel::VtAudioPlayer::DISABLED_RESTORE_ON_FOREGROUND);
    }
  }
}

void updateActionComponentCallParams(const std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (!action->has_execute_action_component()) continue;
    auto* values = action->mutable_execute_action_component()->mutable_argument_values();
    for (const auto& entry : values->legacy_values()) {
      if (mapContains(values->arguments(), entry.key())) continue;
      vantrel::VtFunctionCallValues_VtArgument argument;
      *argument.mutable_value() = entry.value();
      mapPut(values->mutable_arguments(), entry.key(), std::move(argument));
    }
    values->clear_legacy_values();
  }
}

void updateCacheNetworkImageFadeDuration(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (!isImage(*node) || !node->props().has_image()) continue;
    if (node->props().image().has_cache_fade_duration()) continue;
    node->mutable_props()->mutable_image()->set_cache_fade_duration(500);
  }
}

void updateImageHeroTag(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (!isImage(*node) || !node->props().image().has_legacy_hero()) continue;
    auto* image = node->mutable_props()->mutable_image();
    auto* hero = image->mutable_hero();
    hero->set_enabled(image->legacy_hero());
    hero->set_legacy_tag(image->legacy_hero_tag());
    image->clear_legacy_hero();
  }
}

void updateWebStatusBarColor(MigrationInfo& info) {
  auto& project = info.project();
  *project.mutable_app_settings()->mutable_legacy_web_settings()->mutable_status_bar_color() =
      project.theme().color_scheme().primary_background();
}

void updateTextFieldSubmitType(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::TextField || !node->props().has_text_field()) continue;
    if (node->props().text_field().has_submit_type()) continue;
    node->mutable_props()->mutable_text_field()->set_submit_type(vantrel::VtTextField::SUBMIT_TYPE_NONE);
  }
}

// The button options of a node of a button kind, or null.
vantrel::VtButton* buttonOf(vantrel::VtNode& node) {
  const auto& props = node.props();
  switch (node.type()) {
    case vantrel::Button:
      return props.has_button() ? node.mutable_props()->mutable_button() : nullptr;
    case vantrel::PlacePicker:
      return props.place_picker().has_button_options()
                 ? node.mutable_props()->mutable_place_picker()->mutable_button_options()
                 : nullptr;
    case vantrel::MuxBroadcast:
      return props.mux_broadcast().has_start_button_options()
                 ? node.mutable_props()->mutable_mux_broadcast()->mutable_start_button_options()
                 : nullptr;
    default:
      return nullptr;
  }
}

void addButtonDimensions(vantrel::VtButton& button) {
  if (button.has_dimensions()) return;
  auto* dimensions = button.mutable_dimensions();
  auto* width = dimensions->mutable_width();
  auto* height = dimensions->mutable_height();
  if (button.has_legacy_width()) width->set_legacy_pixels(button.legacy_width());
  if (button.has_legacy_height()) height->set_legacy_pixels(button.legacy_height());
}

void addIconButtonSize(vantrel::VtNode& node) {
  if (node.type() != vantrel::IconButton || !node.props().has_icon_button()) return;
  auto* iconButton = node.mutable_props()->mutable_icon_button();
  if (iconButton->has_button_size()) return;
  auto* size = iconButton->mutable_button_size();
  if (iconButton->has_legacy_button_size()) size->set_legacy_pixels(iconButton->legacy_button_size());
}

void updateAllButtonsToUseVtDim(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (auto* button = buttonOf(*node)) addButtonDimensions(*button);
    addIconButtonSize(*node);
  }
}

void updateCheckboxGroupUnselectedText(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::CheckboxGroup || !node->props().has_checkbox_group()) continue;
    auto* group = node->mutable_props()->mutable_checkbox_group();
    if (group->has_unselected_text_style()) continue;
    *group->mutable_unselected_text_style() = group->text_style();
  }
}

void updateCanvasKitSetting(MigrationInfo& info) {
  const auto& web = info.project().app_settings().legacy_web_settings();
  if (!web.legacy_use_canvas_kit() || web.has_legacy_canvas_kit_settings()) return;
  auto* settings = info.project().mutable_app_settings()->mutable_legacy_web_settings();
  settings->mutable_legacy_canvas_kit_settings()->set_use_canvas_kit(true);
  settings->clear_legacy_use_canvas_kit();
}

void updateChoiceChipsLayout(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::ChoiceChips || !node->props().has_choice_chips()) continue;
    if (node->props().choice_chips().has_legacy_wrapped()) continue;
    node->mutable_props()->mutable_choice_chips()->set_legacy_wrapped(true);
  }
}

}  // namespace

std::vector<UpdateProjectFunctions> steps66To77() {
  return {
      singleStepEntry(66, [](StepArgs& a) { backfillAudioPlayInBackground(a.info); }),
      singleStepEntry(67, [](StepArgs& a) { updateActionComponentCallParams(a.actions); }),
      singleStepEntry(68, [](StepArgs& a) { updateCustomActionParamsStep(a); }),
      singleStepEntry(69, [](StepArgs& a) { updateCacheNetworkImageFadeDuration(a.info); }),
      singleStepEntry(70, [](StepArgs& a) { updateImageHeroTag(a.info); }),
      singleStepEntry(71, [](StepArgs& a) { updateWebStatusBarColor(a.info); }),
      singleStepEntry(72, [](StepArgs&) {}),
      singleStepEntry(73, [](StepArgs& a) { updateTextFieldSubmitType(a.info); }),
      singleStepEntry(74, [](StepArgs& a) { updateAllButtonsToUseVtDim(a.info); }),
      singleStepEntry(75, [](StepArgs& a) { updateCheckboxGroupUnselectedText(a.info); }),
      singleStepEntry(76, [](StepArgs& a) { updateCanvasKitSetting(a.info); }),
      singleStepEntry(77, [](StepArgs& a) { updateChoiceChipsLayout(a.info); }),
  };
}

}  // namespace vt::update_project
