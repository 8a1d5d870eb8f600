#include "backend/documents/editor_location.h"

#include <map>

#include "backend/documents/document_messages.h"

namespace vt::documents {

namespace {

std::string lowerCamel(const std::string& name) {
  std::string out;
  bool upperNext = false;
  for (char c : name) {
    if (c == '_') {
      upperNext = true;
      continue;
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out += upperNext && !out.empty() ? static_cast<char>(std::toupper(static_cast<unsigned char>(lower))) : lower;
    upperNext = false;
  }
  return out;
}

}  // namespace

std::string workspaceTabDisplayName(int tab) {
  static const std::map<int, std::string> names{
      {common::UI_BUILDER, "UI Builder"},     {common::DATABASE, "Database"},       {common::APP_VALUES, "App Values"},
      {common::API_CONFIG, "API Config"},     {common::MEDIA, "Media"},             {common::CUSTOM_CODE, "Custom Code"},
      {common::APP_SETTINGS, "App Settings"}, {common::THEME_SETTINGS, "Theme Settings"},
      {common::STORYBOARD, "Storyboard"},     {common::DATA_TYPES, "Data Types"},   {common::TESTS, "Tests"}};
  if (auto it = names.find(tab); it != names.end()) return it->second;
  return lowerCamel(common::VtWorkspaceTab_Name(static_cast<common::VtWorkspaceTab>(tab)));
}

std::string settingsTabDisplayName(int tab) {
  static const std::map<int, std::string> names{
      {common::NAV_BAR, "Navigation Bar"},
      {common::APP_ASSETS, "App Assets"},
      {common::APP_DETAILS, "App Details"},
      {common::LANGUAGES, "Languages"},
      {common::PLATFORMS, "Platforms"},
      {common::PERMISSIONS, "Permissions"},
      {common::TEAM, "Team"},
      {common::FIREBASE, "Firebase"},
      {common::AUTHENTICATION, "Authentication"},
      {common::PUSH_NOTIFICATIONS, "Push Notifications"},
      {common::MOBILE_DEPLOYMENT, "Mobile Deployment"},
      {common::WEB_PUBLISHING, "Web Publishing"},
      {common::STRIPE, "Stripe"},
      {common::BRAINTREE, "Braintree"},
      {common::REVENUE_CAT, "RevenueCat"},
      {common::GITHUB, "GitHub"},
      {common::ALGOLIA, "Algolia"},
      {common::FIREBASE_ANALYTICS, "Firebase Analytics"},
      {common::GOOGLE_MAPS, "Google Maps"},
      {common::AD_MOB, "AdMob"},
      {common::MUX_BROADCAST, "Mux Broadcast"},
      {common::SUPABASE, "Supabase"},
      {common::RAZORPAY, "Razorpay"},
      {common::SQLITE, "SQLite"},
      {common::WALKTHROUGHS, "Walkthroughs"},
      {common::PROJECT_PUBLISHING, "Project Publishing"}};
  if (auto it = names.find(tab); it != names.end()) return it->second;
  return lowerCamel(common::VtSettingsTab_Name(static_cast<common::VtSettingsTab>(tab)));
}

bool isThemeSettingsLocation(const common::ProjectLocation& location) {
  return location.workspace_tab() == common::THEME_SETTINGS ||
         (location.workspace_tab() == common::APP_SETTINGS && location.settings_tab() == kThemeSettingsTab);
}

}  // namespace vt::documents
