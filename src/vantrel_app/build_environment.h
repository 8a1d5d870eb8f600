#pragma once

#include <map>
#include <optional>
#include <string>

namespace vt {

// The build's environment, fixed when the build is made.
enum class BuildEnv {
  BUILD_ENV_UNDEFINED = 0,
  PROD = 1,
  STAGING = 3,
  DEV = 4,
  ENTERPRISE_INDIA = 5,
  ENTERPRISE_APAC = 6,
  ENTERPRISE_US_CENTRAL = 7,
  ENTERPRISE_EUROPE = 8,
  ALPHA = 9,
};

const char* buildEnvName(BuildEnv env);
// The release string ("prod", "enterprise-india") as an environment; none when it names none.
std::optional<BuildEnv> buildEnvFromReleaseString(const std::string& release);

// The environment of this build and what follows from it. Every base address is a setting; by
// default every environment points at the local backend, so the editor needs no outside service.
class BuildEnvironment {
 public:
  explicit BuildEnvironment(BuildEnv env) : env_(env) {}
  // The build's own environment (the release string given to the build).
  static const BuildEnvironment& current();

  BuildEnv releaseType() const { return env_; }
  std::string releaseTypeName() const { return buildEnvName(env_); }
  bool isDev() const { return env_ == BuildEnv::DEV; }
  bool isProd() const { return !isDev(); }
  bool isStaging() const { return env_ == BuildEnv::STAGING; }
  bool isAlpha() const { return env_ == BuildEnv::ALPHA; }
  bool isRealRetailProd() const { return env_ == BuildEnv::PROD; }
  bool isEnterprise() const;
  bool isCustomDomainPublishingAvailable() const { return env_ == BuildEnv::DEV || env_ == BuildEnv::PROD; }
  bool enableIntercom(bool isMacDesktop) const { return !isMacDesktop && !isEnterprise(); }

  std::string vtRegion() const;
  std::string cloudFnSuffix() const { return isStaging() ? "Staging" : ""; }
  std::string vtDeployTypeSuffix() const;
  // Flags added to every analytics event, in order, only when they hold.
  std::map<std::string, int> analyticsEnvValues() const;

  std::string apiBaseUrl() const;
  std::string cloudFunctionsBaseUrl() const { return apiBaseUrl() + "/v1/cf"; }
  std::string apiServiceUrl() const;
  std::string apiV2ServiceUrl() const;
  std::string webAppBaseUrl() const;
  std::string supportEmail() const { return "support@vantrel.local"; }
  std::string productSiteUrl() const { return "https://vantrel.local"; }
  std::string communitySiteHost() const { return "community.vantrel.local"; }
  std::string staffEmailDomain() const { return "@vantrel.local"; }

 private:
  BuildEnv env_;
};

// Build information; fields the build left unfilled hold a text containing "SENTINEL".
struct Release {
  std::string appEnvironment;
  std::string timestamp;
  std::string buildId;
  std::string branchName;
  std::string commitHash;
  std::string targetBackend;
  std::string pubspecVersion;

  static const Release& instance();
  bool hasBranchName() const { return branchName.find("SENTINEL") == std::string::npos; }
  bool hasCommitHash() const { return commitHash.find("SENTINEL") == std::string::npos; }
  bool hasPubspecVersion() const { return pubspecVersion.find("SENTINEL") == std::string::npos; }
  std::string shortCommitHash() const { return commitHash.substr(0, 7); }
};

// The running version: the package version, or the package version, "+" and the build number
// when they differ.
std::string versionText(const std::string& packageVersion, const std::string& buildNumber);

// Values set once at start-up.
struct RunningBuild {
  std::string vantrelVersion;
  int64_t buildTimeMs = 0;
  bool isMacDesktop = false;
  static RunningBuild& instance();
};

}  // namespace vt
