#include "gen/helpers/environments.h"

#include "gen/helpers/case_conversion.h"
#include "gen/message/ordered_map.h"

namespace vt {
namespace {

template <typename Entries>
auto findEntry(const Entries& entries, const std::string& key) -> decltype(&entries.Get(0).value()) {
  const auto* entry = mapFind(entries, key);
  return entry == nullptr ? nullptr : &entry->value();
}

// The stored entry under `key`, appended empty when missing.
template <typename Entries>
auto& ensureEntry(Entries& entries, const std::string& key) {
  return *mapEntry(&entries, key).mutable_value();
}

vantrel::VtAppNames& ensureAppNames(vantrel::VtProject& project) {
  return ensureEntry(*project.mutable_all_app_names()->mutable_app_names(), currentEnvironmentKey(project));
}

const vantrel::VtAppNames* appNames(const vantrel::VtProject& project) {
  return findEntry(project.all_app_names().app_names(), currentEnvironmentKey(project));
}

const vantrel::VtFirebaseConfigFileInfo* findFirebaseInfo(const vantrel::VtProject& project) {
  for (const auto& info : project.authentication().firebase_config_file_infos()) {
    if (info.environment().key() == currentEnvironmentKey(project)) return &info;
  }
  return nullptr;
}

}  // namespace

vantrel::VtIdentifier defaultEnvironment() {
  vantrel::VtIdentifier identifier;
  identifier.set_name("Production");
  identifier.set_key("PROD");
  return identifier;
}

const std::string& currentEnvironmentKey(const vantrel::VtProject& project) {
  return currentEnvironment(project).key();
}

const vantrel::VtIdentifier& currentEnvironment(const vantrel::VtProject& project) {
  return project.app_settings().environment_settings().current_environment();
}

std::vector<vantrel::VtIdentifier> allEnvironments(const vantrel::VtProject& project) {
  std::vector<vantrel::VtIdentifier> out{defaultEnvironment()};
  for (const auto& environment : project.app_settings().environment_settings().environments()) {
    out.push_back(environment);
  }
  return out;
}

std::optional<vantrel::VtIdentifier> getEnvironment(const vantrel::VtProject& project, std::string_view key) {
  for (auto& environment : allEnvironments(project)) {
    if (environment.key() == key) return environment;
  }
  return std::nullopt;
}

bool isCurrentEnvironmentDefault(const vantrel::VtProject& project) { return currentEnvironmentKey(project) == "PROD"; }

std::vector<const vantrel::VtEnvironmentValue*> publicEnvironmentValues(const vantrel::VtProject& project) {
  std::vector<const vantrel::VtEnvironmentValue*> out;
  for (const auto& value : project.app_settings().environment_settings().environment_values()) {
    if (!value.is_private()) out.push_back(&value);
  }
  return out;
}

std::string packageName(const vantrel::VtProject& project) {
  const auto* names = appNames(project);
  return names == nullptr ? std::string() : names->package_name();
}
void setPackageName(vantrel::VtProject& project, std::string_view name) {
  ensureAppNames(project).set_package_name(std::string(name));
}
void clearPackageName(vantrel::VtProject& project) {
  if (appNames(project) != nullptr) ensureAppNames(project).clear_package_name();
}
std::string displayName(const vantrel::VtProject& project) {
  const auto* names = appNames(project);
  return names == nullptr ? std::string() : names->display_name();
}
void setDisplayName(vantrel::VtProject& project, std::string_view name) {
  ensureAppNames(project).set_display_name(std::string(name));
}
void clearDisplayName(vantrel::VtProject& project) {
  if (appNames(project) != nullptr) ensureAppNames(project).clear_display_name();
}

vantrel::VtCodemagicSettings codemagicSettings(const vantrel::VtProject& project) {
  const auto* settings =
      findEntry(project.app_settings().all_codemagic_settings().codemagic_settings_map(), currentEnvironmentKey(project));
  return settings == nullptr ? vantrel::VtCodemagicSettings() : *settings;
}
vantrel::VtCodemagicSettings& ensureCodemagicSettings(vantrel::VtProject& project) {
  const std::string key = currentEnvironmentKey(project);
  return ensureEntry(*project.mutable_app_settings()->mutable_all_codemagic_settings()->mutable_codemagic_settings_map(),
                     key);
}

vantrel::VtWebSettings webSettings(const vantrel::VtProject& project) {
  const auto* settings = findEntry(project.app_settings().all_web_settings().web_settings(), currentEnvironmentKey(project));
  return settings == nullptr ? vantrel::VtWebSettings() : *settings;
}
vantrel::VtWebSettings& ensureWebSettings(vantrel::VtProject& project) {
  const std::string key = currentEnvironmentKey(project);
  return ensureEntry(*project.mutable_app_settings()->mutable_all_web_settings()->mutable_web_settings(), key);
}

vantrel::VtFirebaseConfigFileInfo firebaseConfigFileInfo(const vantrel::VtProject& project) {
  if (const auto* info = findFirebaseInfo(project)) return *info;
  vantrel::VtFirebaseConfigFileInfo info;
  *info.mutable_environment() = currentEnvironment(project);
  return info;
}
vantrel::VtFirebaseConfigFileInfo& ensureFirebaseConfigFileInfo(vantrel::VtProject& project) {
  if (const auto* info = findFirebaseInfo(project)) return *const_cast<vantrel::VtFirebaseConfigFileInfo*>(info);
  auto* info = project.mutable_authentication()->add_firebase_config_file_infos();
  *info->mutable_environment() = currentEnvironment(project);
  return *info;
}

const vantrel::VtCustomFile* customFileOfType(const vantrel::VtCustomFiles& files, vantrel::VtCustomFile_Type type) {
  for (const auto& file : files.files()) {
    if (file.type() == type) return &file;
  }
  return nullptr;
}
const vantrel::VtCustomFile* mainDart(const vantrel::VtCustomFiles& f) { return customFileOfType(f, vantrel::VtCustomFile::MAIN); }
const vantrel::VtCustomFile* androidManifest(const vantrel::VtCustomFiles& f) {
  return customFileOfType(f, vantrel::VtCustomFile::ANDROID_MANIFEST);
}
const vantrel::VtCustomFile* infoPlist(const vantrel::VtCustomFiles& f) {
  return customFileOfType(f, vantrel::VtCustomFile::INFO_PLIST);
}
const vantrel::VtCustomFile* entitlements(const vantrel::VtCustomFiles& f) {
  return customFileOfType(f, vantrel::VtCustomFile::ENTITLEMENTS);
}
const vantrel::VtCustomFile* proguard(const vantrel::VtCustomFiles& f) {
  return customFileOfType(f, vantrel::VtCustomFile::PROGUARD);
}

void setFile(vantrel::VtCustomFiles& files, vantrel::VtCustomFile_Type type, const vantrel::VtCustomFile& file) {
  for (auto& existing : *files.mutable_files()) {
    if (existing.type() == type) {
      existing = file;
      return;
    }
  }
  *files.add_files() = file;
}

namespace {
std::string code(int value, const char* const (&codes)[4]) {
  return std::string(codes[value >= 1 && value <= 4 ? value - 1 : 0]) + ".1";
}
}  // namespace

std::string reasonValue(vantrel::VtAppStorePrivacyManifestSettings_UserDefaultsApi reason) {
  static const char* const codes[4] = {"CA92", "1C8F", "C56D", "AC6B"};
  return code(reason, codes);
}
std::string reasonValue(vantrel::VtAppStorePrivacyManifestSettings_DiskSpaceApi reason) {
  static const char* const codes[4] = {"85F4", "E174", "7D9E", "B728"};
  return code(reason, codes);
}
std::string reasonValue(vantrel::VtAppStorePrivacyManifestSettings_FileTimestampApi reason) {
  static const char* const codes[4] = {"DDA9", "C617", "3B52", "0A2A"};
  return code(reason, codes);
}

vantrel::VtDependency getDependencyFromPubspecStr(std::string_view line) {
  vantrel::VtDependency dependency;
  const std::size_t colon = line.find(':');
  dependency.set_name(std::string(trimWhitespace(line.substr(0, colon))));
  if (colon != std::string_view::npos) {
    const std::string_view version = trimWhitespace(line.substr(colon + 1));
    if (!version.empty()) dependency.set_version(std::string(version));
  }
  return dependency;
}

bool isCustomFont(std::string_view fontFamily, const vantrel::VtTheme& theme) {
  for (const auto& font : theme.custom_fonts()) {
    if (font.font_family() == fontFamily) return true;
  }
  return false;
}

}  // namespace vt
