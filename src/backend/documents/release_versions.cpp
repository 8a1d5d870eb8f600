#include "backend/documents/release_versions.h"
#include "backend/documents/document_writes.h"

#include <algorithm>

#include "backend/documents/document_messages.h"

namespace vt::documents {

Query newestReleaseQuery(const std::string& environmentName, const std::string& platformName) {
  return queryOf("vt_release_versions")
      .where("release_environment", FilterOp::Equal, environmentName)
      .where("release_platform", FilterOp::Equal, platformName)
      .order("release_time", true)
      .limitTo(1);
}

Query nextDeploymentQuery(int projectSchemaVersion) {
  return queryOf("vt_version_deployments")
      .where("vt_project_version", FilterOp::GreaterOrEqual, projectSchemaVersion)
      .order("vt_target_version")
      .limitTo(1);
}

Query pinnableDeploymentsQuery(const std::string& minimumVersion, int supportedSchemaVersion) {
  return queryOf("vt_version_deployments")
      .where("vt_target_version", FilterOp::GreaterOrEqual, minimumVersion)
      .where("vt_project_version", FilterOp::GreaterOrEqual, supportedSchemaVersion)
      .order("vt_target_version", true);
}

std::vector<std::string> distinctVersionsDescending(std::vector<std::string> versions) {
  std::sort(versions.begin(), versions.end(), std::greater<>());
  versions.erase(std::unique(versions.begin(), versions.end()), versions.end());
  return versions;
}

std::optional<SemanticVersion> parseSemanticVersion(const std::string& text) {
  std::string s = text;
  if (!s.empty() && s[0] == 'v') s = s.substr(1);
  SemanticVersion out;
  const auto dash = s.find_first_of("-+");
  std::string core = s.substr(0, dash);
  if (dash != std::string::npos && s[dash] == '-') out.preRelease = s.substr(dash + 1, s.find('+', dash) - dash - 1);
  size_t start = 0;
  while (start <= core.size()) {
    const size_t dot = core.find('.', start);
    const std::string part = core.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    out.numbers.push_back(std::stol(part));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (out.numbers.size() != 3) return std::nullopt;
  return out;
}

int compareVersions(const SemanticVersion& a, const SemanticVersion& b) {
  for (size_t i = 0; i < 3; ++i)
    if (a.numbers[i] != b.numbers[i]) return a.numbers[i] < b.numbers[i] ? -1 : 1;
  if (a.preRelease == b.preRelease) return 0;
  if (a.preRelease.empty()) return 1;  // a release is above its pre-releases
  if (b.preRelease.empty()) return -1;
  return a.preRelease < b.preRelease ? -1 : 1;
}

UpdateCheck checkForUpdate(const std::string& runningVersion, const vantrel::VtReleaseVersion& release,
                           bool stagingBuild) {
  UpdateCheck out;
  const auto running = parseSemanticVersion(runningVersion);
  const auto latest = parseSemanticVersion(release.release_version());
  const auto minimum = parseSemanticVersion(release.min_release_version());
  if (!running || !latest || !minimum) {
    out.offer = UpdateOffer::ParseFailed;
    out.parseError = "Could not parse version: " +
                     (!running ? runningVersion : !latest ? release.release_version() : release.min_release_version());
    return out;
  }
  if (compareVersions(*running, *latest) >= 0) return out;
  const bool important = release.critical() || compareVersions(*running, *minimum) < 0 || stagingBuild;
  out.offer = important ? UpdateOffer::Important : UpdateOffer::Dismissible;
  return out;
}

}  // namespace vt::documents
