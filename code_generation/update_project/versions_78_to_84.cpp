#include "code_generation/update_project/versions_78_to_84.h"

#include <map>
#include <set>
#include <string>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "gen/helpers/project_queries.h"
#include "gen/helpers/random_key.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

void clearDuplicateVtTranslationInThemeWidgets(MigrationInfo& info, MigrationServices& services) {
  auto& project = info.project();
  std::set<std::string> themeKeys;
  if (project.has_theme()) {
    for (auto& themeWidget : *project.mutable_theme()->mutable_theme_widgets()) {
      for (auto* text : allProtosOfType<vantrel::VtText>(themeWidget)) {
        if (!text->translation_identifier().key().empty()) themeKeys.insert(text->translation_identifier().key());
      }
    }
  }
  if (themeKeys.empty()) return;
  bool changed = false;
  for (auto* node : info.allNodes()) {
    const auto texts = allProtosOfType<vantrel::VtText>(*node, WalkOptions{.recurseOnNodes = false});
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const auto& key = texts[i]->translation_identifier().key();
      if (key.empty() || !themeKeys.count(key)) continue;
      vantrel::VtIdentifier fresh;
      fresh.set_key(generateSeededKey(node->key() + "_" + std::to_string(i)));
      *texts[i]->mutable_translation_identifier() = fresh;
      changed = true;
    }
  }
  if (changed) services.updateAndReturnTranslations(project);
}

void updateContainerBackgroundImageDefaultType(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::Container || !node->props().container().box_decoration().has_image()) continue;
    auto* image = node->mutable_props()->mutable_container()->mutable_box_decoration()->mutable_image();
    if (image->type() == vantrel::VtImage::VT_IMAGE_TYPE_UNDEFINED) {
      image->set_type(vantrel::VtImage::VT_IMAGE_TYPE_NETWORK);
    }
  }
}

void updateFloatingNavBarItemSizes(MigrationInfo& info) {
  auto& project = info.project();
  if (project.nav_bar().nav_bar_type() != vantrel::VtNavBar::FLOATING_NAV_BAR) return;
  for (const auto* page : getPages(project)) {
    if (!page->node().props().scaffold().nav_bar_item().show()) continue;
    // The page is one of the project's own classes.
    auto* item = const_cast<vantrel::VtWidgetClass*>(page)->mutable_node()->mutable_props()->mutable_scaffold()->mutable_nav_bar_item();
    if (item->nav_active_icon().has_legacy_size()) {
      item->mutable_nav_icon()->set_legacy_size(item->nav_active_icon().legacy_size());
    } else {
      item->mutable_nav_icon()->clear_legacy_size();
    }
  }
}

void updateCustomAndroidPermissionName(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.app_settings().has_permissions_settings()) return;
  static const std::string kPrefix = "android.permission.";
  for (auto& permission :
       *project.mutable_app_settings()->mutable_permissions_settings()->mutable_user_defined_permissions()) {
    const auto& name = permission.names().android_name();
    if (name.empty() || name.starts_with(kPrefix)) continue;
    permission.mutable_names()->set_android_name(kPrefix + name);
  }
}

template <typename Legacy>
void moveNonBlocking(vantrel::VtAction& action, Legacy& holder) {
  if (!holder.has_legacy_non_blocking()) return;
  action.set_non_blocking(holder.legacy_non_blocking());
  holder.clear_legacy_non_blocking();
}

void updateLegacyBlockingActions(std::vector<vantrel::VtAction*>& actions) {
  for (auto* action : actions) {
    if (action->has_alert_dialog() && action->alert_dialog().has_custom_dialog()) {
      moveNonBlocking(*action, *action->mutable_alert_dialog()->mutable_custom_dialog());
    } else if (action->has_bottom_sheet()) {
      moveNonBlocking(*action, *action->mutable_bottom_sheet());
    } else if (action->has_animation() && action->animation().has_widget_animation()) {
      moveNonBlocking(*action, *action->mutable_animation()->mutable_widget_animation());
    }
  }
}

std::set<std::string> requestManagerKeys(const vantrel::VtWidgetClass& widgetClass) {
  std::set<std::string> keys;
  for (const auto& manager : widgetClass.class_model().database_request_managers()) {
    keys.insert(manager.identifier().key());
  }
  return keys;
}

bool sharesKey(const std::set<std::string>& a, const std::set<std::string>& b) {
  for (const auto& key : a) {
    if (b.count(key)) return true;
  }
  return false;
}

void generateNewRequestManagerKeys(vantrel::VtWidgetClass& widgetClass, UpdateRandom& random) {
  std::map<std::string, std::string> replaced;
  for (auto& manager : *widgetClass.mutable_class_model()->mutable_database_request_managers()) {
    std::string fresh = generateRandomAlphaNumericString(random, 8);
    replaced[manager.identifier().key()] = fresh;
    manager.mutable_identifier()->set_key(fresh);
  }
  for (auto* node : allProtosOfType<vantrel::VtNode>(widgetClass)) {
    // Only nodes that name a manager; an absent reference is not the empty key.
    const auto& request = node->database_request();
    if (!node->has_database_request() || !request.has_request_manager_settings() ||
        !request.request_manager_settings().has_manager_identifier()) {
      continue;
    }
    auto it = replaced.find(request.request_manager_settings().manager_identifier().key());
    if (it == replaced.end()) continue;
    node->mutable_database_request()->mutable_request_manager_settings()->mutable_manager_identifier()->set_key(
        it->second);
  }
}

void fixDuplicateRequestManagerKeys(MigrationInfo& info, UpdateRandom& random) {
  std::vector<vantrel::VtWidgetClass*> classes;
  for (auto& entry : *info.project().mutable_widget_classes()) classes.push_back(entry.mutable_value());
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const auto keys = requestManagerKeys(*classes[i]);
    if (keys.empty()) continue;
    for (std::size_t j = 0; j < i; ++j) {
      const auto earlier = requestManagerKeys(*classes[j]);
      if (earlier.empty() || !sharesKey(keys, earlier)) continue;
      generateNewRequestManagerKeys(*classes[i], random);
      break;
    }
  }
}

vantrel::VtColor themeColor(vantrel::VtColor::ThemeColor color) {
  vantrel::VtColor out;
  out.set_theme_color(color);
  return out;
}

void updateDatePickerTheme(std::vector<vantrel::VtAction*>& actions) {
  using vantrel::VtColor;
  for (auto* action : actions) {
    if (!action->has_date_picker()) continue;
    auto* picker = action->mutable_date_picker();
    if (!picker->has_use_default_theme()) picker->set_use_default_theme(true);
    if (!picker->has_use_cupertino_style()) picker->set_use_cupertino_style(false);
    if (!picker->has_header_date_style()) {
      auto* style = picker->mutable_header_date_style();
      style->set_theme_style(vantrel::VtText::HEADLINE_LARGE);
      style->set_legacy_font_weight(vantrel::w600);
      style->set_legacy_font_size(32);
    }
    if (!picker->has_header_background_color()) *picker->mutable_header_background_color() = themeColor(VtColor::PRIMARY);
    if (!picker->has_header_foreground_color()) *picker->mutable_header_foreground_color() = themeColor(VtColor::INFO);
    if (!picker->has_picker_background_color()) {
      *picker->mutable_picker_background_color() = themeColor(VtColor::SECONDARY_BACKGROUND);
    }
    if (!picker->has_picker_foreground_color()) {
      *picker->mutable_picker_foreground_color() = themeColor(VtColor::PRIMARY_TEXT);
    }
    if (!picker->has_selected_date_time_background_color()) {
      *picker->mutable_selected_date_time_background_color() = themeColor(VtColor::PRIMARY);
    }
    if (!picker->has_selected_date_time_foreground_color()) {
      *picker->mutable_selected_date_time_foreground_color() = themeColor(VtColor::INFO);
    }
    if (!picker->has_action_button_foreground_color()) {
      *picker->mutable_action_button_foreground_color() = themeColor(VtColor::PRIMARY_TEXT);
    }
    if (!picker->has_icon_size()) picker->set_icon_size(24);
    if (!picker->has_cupertino_background_color()) {
      *picker->mutable_cupertino_background_color() = themeColor(VtColor::SECONDARY_BACKGROUND);
    }
    if (!picker->has_cupertino_text_style()) {
      auto* style = picker->mutable_cupertino_text_style();
      style->set_theme_style(vantrel::VtText::HEADLINE_MEDIUM);
      *style->mutable_variable_color()->mutable_input_value()->mutable_color() = themeColor(VtColor::PRIMARY_TEXT);
    }
  }
}

}  // namespace

std::vector<UpdateProjectFunctions> versions78To84() {
  return {
      singleStepEntry(78, [](StepArgs& a) { clearDuplicateVtTranslationInThemeWidgets(a.info, a.environment.services); }),
      singleStepEntry(79, [](StepArgs& a) { updateContainerBackgroundImageDefaultType(a.info); }),
      singleStepEntry(80, [](StepArgs& a) { updateFloatingNavBarItemSizes(a.info); }),
      singleStepEntry(81, [](StepArgs& a) { updateCustomAndroidPermissionName(a.info); }),
      singleStepEntry(82, [](StepArgs& a) { updateLegacyBlockingActions(a.actions); }),
      singleStepEntry(83, [](StepArgs& a) { fixDuplicateRequestManagerKeys(a.info, a.environment.random); }),
      singleStepEntry(84, [](StepArgs& a) { updateDatePickerTheme(a.actions); }),
  };
}

}  // namespace vt::update_project
