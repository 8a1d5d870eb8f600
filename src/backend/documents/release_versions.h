#pragma once
// Release versions of the editor and deployed versions: the queries and the
// update check.

#include <optional>
#include <string>
#include <vector>

#include "backend/document_store.h"

namespace vantrel {
class VtReleaseVersion;
}

namespace vt::documents {

// The newest release for the build environment and platform ("MAC_DESKTOP" on the desktop).
Query newestReleaseQuery(const std::string& environmentName, const std::string& platformName);
// The first deployment that supports at least the project's schema version.
Query nextDeploymentQuery(int projectSchemaVersion);
// Deployments a project may be pinned to, compared as text.
Query pinnableDeploymentsQuery(const std::string& minimumVersion, int supportedSchemaVersion);
// Distinct version texts, in descending text order.
std::vector<std::string> distinctVersionsDescending(std::vector<std::string> versions);

// A semantic version: numbers, then an optional pre-release part.
struct SemanticVersion {
  std::vector<long> numbers;
  std::string preRelease;
};
std::optional<SemanticVersion> parseSemanticVersion(const std::string& text);
int compareVersions(const SemanticVersion& a, const SemanticVersion& b);

enum class UpdateOffer { None, Dismissible, Important, ParseFailed };
struct UpdateCheck {
  UpdateOffer offer = UpdateOffer::None;
  std::string parseError;  // for the "failed_to_parse_VT_version" event
};
// What the newest release means for the running editor.
UpdateCheck checkForUpdate(const std::string& runningVersion, const vantrel::VtReleaseVersion& release,
                           bool stagingBuild);

inline constexpr const char* kImportantUpdateText =
    "Important update to Vantrel released!\n\nPlease download the latest version and avoid any issues.";
inline constexpr const char* kUpdateText = "More recent version of Vantrel now available!";

}  // namespace vt::documents
