#pragma once
// Per-environment settings of a project (always those of the selected
// environment), custom native files, privacy-manifest reason codes and
// pubspec dependency lines.
//
// Reads never write: a missing per-environment entry reads as empty.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gen/schema.h"

namespace vt {

// The default environment: "Production", key "PROD".
vantrel::VtIdentifier defaultEnvironment();

const std::string& currentEnvironmentKey(const vantrel::VtProject& project);
const vantrel::VtIdentifier& currentEnvironment(const vantrel::VtProject& project);
std::vector<vantrel::VtIdentifier> allEnvironments(const vantrel::VtProject& project);
std::optional<vantrel::VtIdentifier> getEnvironment(const vantrel::VtProject& project, std::string_view key);
bool isCurrentEnvironmentDefault(const vantrel::VtProject& project);
std::vector<const vantrel::VtEnvironmentValue*> publicEnvironmentValues(const vantrel::VtProject& project);

std::string packageName(const vantrel::VtProject& project);
void setPackageName(vantrel::VtProject& project, std::string_view name);
void clearPackageName(vantrel::VtProject& project);
std::string displayName(const vantrel::VtProject& project);
void setDisplayName(vantrel::VtProject& project, std::string_view name);
void clearDisplayName(vantrel::VtProject& project);
// The stored settings, or empty ones that are not stored.
vantrel::VtCodemagicSettings codemagicSettings(const vantrel::VtProject& project);
vantrel::VtCodemagicSettings& ensureCodemagicSettings(vantrel::VtProject& project);
vantrel::VtWebSettings webSettings(const vantrel::VtProject& project);
vantrel::VtWebSettings& ensureWebSettings(vantrel::VtProject& project);
vantrel::VtFirebaseConfigFileInfo firebaseConfigFileInfo(const vantrel::VtProject& project);
vantrel::VtFirebaseConfigFileInfo& ensureFirebaseConfigFileInfo(vantrel::VtProject& project);

// Custom files: the first of a type, or none.
const vantrel::VtCustomFile* customFileOfType(const vantrel::VtCustomFiles& files, vantrel::VtCustomFile_Type type);
const vantrel::VtCustomFile* mainDart(const vantrel::VtCustomFiles& files);
const vantrel::VtCustomFile* androidManifest(const vantrel::VtCustomFiles& files);
const vantrel::VtCustomFile* infoPlist(const vantrel::VtCustomFiles& files);
const vantrel::VtCustomFile* entitlements(const vantrel::VtCustomFiles& files);
const vantrel::VtCustomFile* proguard(const vantrel::VtCustomFiles& files);
// Replaces the first file of `type` in place, or appends.
void setFile(vantrel::VtCustomFiles& files, vantrel::VtCustomFile_Type type, const vantrel::VtCustomFile& file);

// Reason codes written into the privacy manifest; 0 and unknown values give the first code.
std::string reasonValue(vantrel::VtAppStorePrivacyManifestSettings_UserDefaultsApi reason);
std::string reasonValue(vantrel::VtAppStorePrivacyManifestSettings_DiskSpaceApi reason);
std::string reasonValue(vantrel::VtAppStorePrivacyManifestSettings_FileTimestampApi reason);

// "name: ^1.0.0" -> name and version; no version when absent or empty.
vantrel::VtDependency getDependencyFromPubspecStr(std::string_view line);
bool isCustomFont(std::string_view fontFamily, const vantrel::VtTheme& theme);

}  // namespace vt
