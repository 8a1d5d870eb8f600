#pragma once
// Display names of the editor locations that backend records carry.

#include <string>

namespace common {
class ProjectLocation;
}

namespace vt::documents {

// The settings tab THEME (1), kept in the schema as deprecated but still stored in locations.
inline constexpr int kThemeSettingsTab = 1;

// "UI Builder", "App Settings"...; a value without a display name shows as the
// lower camel case form of its name ("THEME" -> "theme").
std::string workspaceTabDisplayName(int workspaceTab);
std::string settingsTabDisplayName(int settingsTab);
// Theme settings, or the app settings at their THEME section.
bool isThemeSettingsLocation(const common::ProjectLocation& location);

}  // namespace vt::documents
