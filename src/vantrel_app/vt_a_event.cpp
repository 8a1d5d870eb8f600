#include "vantrel_app/vt_a_event.h"

#include <array>

#include "vantrel_app/analytics.h"

namespace vt {

const std::string& vtAEventName(VtAEvent event) {
  static const std::array<std::string, size_t(VtAEvent::magic_cursor) + 1> kNames = {
      "select_page", "added_widget", "vt_error", "signed_out", "copy_widget", "paste_widget", "select_widget",
      "undo_action", "redo_action", "save_project", "delete_widget", "add_page", "delete_page", "right_click_page",
      "palette_drag_started", "palette_drag_ended", "select_phone", "download_code", "dropped_on_nothing",
      "widget_not_accepted", "cut_widget", "undo_action_error", "bring_widget_forward", "bring_widget_backward",
      "bring_widget_to_front", "bring_widget_to_back", "different_page_error", "wrap_widget", "search_widget",
      "unfocus_text_fields", "duplicate_widget", "open_widget_tree_menu", "add_widget_from_tree_menu",
      "change_initial_page", "copy_widget_hash", "paste_widget_hash", "toggle_actions_panel", "switch_tab_shortcut",
      "copy_widget_code", "toggle_light_dark_mode", "replace_widget", "display_command_palette",
      "delete_multiselected_widgets", "toggle_holiday_mode", "run_test_shortcut", "paste_widget_style",
      "copy_widget_style", "move_widget", "right_click_menu", "insert_before", "insert_after", "insert_widget",
      "add_widget_from_insert_menu", "commit_changes", "accept_autocomplete_suggestion",
      "reject_autocomplete_suggestion", "vimbrel_page_gen", "vimbrel_component_gen", "vimbrel_page_autocomplete",
      "vimbrel_sketch_to_component", "magic_cursor",
  };
  return kNames[size_t(event)];
}

void vtEvent(VtAEvent event, const nlohmann::json& params) { vtLogEvent(vtAEventName(event), params); }

}  // namespace vt
