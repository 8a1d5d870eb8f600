#include "vantrel_app/build_environment.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#ifndef VT_RELEASE_STRING
#define VT_RELEASE_STRING "prod"
#endif
#ifndef VT_PACKAGE_VERSION
#define VT_PACKAGE_VERSION "0.1.0"
#endif
#ifndef VT_COMMIT_HASH
#define VT_COMMIT_HASH "{COMMIT_HASH_SENTINEL}"
#endif

namespace vt {
namespace {

struct EnvName {
  BuildEnv env;
  const char* name;
};
// The enum's value list, in the order the environment is looked up.
const std::vector<EnvName>& envList() {
  static const std::vector<EnvName> list = {
      {BuildEnv::BUILD_ENV_UNDEFINED, "BUILD_ENV_UNDEFINED"},
      {BuildEnv::PROD, "PROD"},
      {BuildEnv::STAGING, "STAGING"},
      {BuildEnv::DEV, "DEV"},
      {BuildEnv::ALPHA, "ALPHA"},
      {BuildEnv::ENTERPRISE_INDIA, "ENTERPRISE_INDIA"},
      {BuildEnv::ENTERPRISE_APAC, "ENTERPRISE_APAC"},
      {BuildEnv::ENTERPRISE_US_CENTRAL, "ENTERPRISE_US_CENTRAL"},
      {BuildEnv::ENTERPRISE_EUROPE, "ENTERPRISE_EUROPE"},
  };
  return list;
}

// The local backend's address; the in-process client answers requests under it.
constexpr const char* kLocalApiHost = "http://127.0.0.1/vantrel-local";

}  // namespace

const char* buildEnvName(BuildEnv env) {
  for (const auto& e : envList())
    if (e.env == env) return e.name;
  return "BUILD_ENV_UNDEFINED";
}

std::optional<BuildEnv> buildEnvFromReleaseString(const std::string& release) {
  std::string name = release;
  std::replace(name.begin(), name.end(), '-', '_');
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  for (const auto& e : envList())
    if (name == e.name) return e.env;
  return std::nullopt;
}

const BuildEnvironment& BuildEnvironment::current() {
  static const BuildEnvironment env = [] {
    auto e = buildEnvFromReleaseString(VT_RELEASE_STRING);
    if (!e) throw std::logic_error("The build names no environment: " + std::string(VT_RELEASE_STRING));
    return BuildEnvironment(*e);
  }();
  return env;
}

bool BuildEnvironment::isEnterprise() const {
  return env_ == BuildEnv::ENTERPRISE_INDIA || env_ == BuildEnv::ENTERPRISE_APAC ||
         env_ == BuildEnv::ENTERPRISE_US_CENTRAL || env_ == BuildEnv::ENTERPRISE_EUROPE;
}

std::string BuildEnvironment::vtRegion() const {
  switch (env_) {
    case BuildEnv::ENTERPRISE_INDIA: return "asia-south1";
    case BuildEnv::ENTERPRISE_APAC: return "asia-southeast1";
    case BuildEnv::ENTERPRISE_EUROPE: return "europe-west1";
    default: return "us-central1";
  }
}

std::string BuildEnvironment::vtDeployTypeSuffix() const {
  switch (env_) {
    case BuildEnv::PROD:
    case BuildEnv::DEV: return "release";
    case BuildEnv::STAGING: return "beta";
    case BuildEnv::ALPHA: return "alpha";
    case BuildEnv::ENTERPRISE_INDIA: return "enterprise-india";
    case BuildEnv::ENTERPRISE_APAC: return "enterprise-apac";
    case BuildEnv::ENTERPRISE_US_CENTRAL: return "enterprise-us-central";
    case BuildEnv::ENTERPRISE_EUROPE: return "enterprise-europe";
    default: return "";
  }
}

std::map<std::string, int> BuildEnvironment::analyticsEnvValues() const {
  std::map<std::string, int> out;
  if (isStaging()) out["staging"] = 1;
  if (isAlpha()) out["alpha"] = 1;
  if (isEnterprise()) out["enterprise"] = 1;
  if (env_ == BuildEnv::ENTERPRISE_INDIA) out["enterprise_india"] = 1;
  if (env_ == BuildEnv::ENTERPRISE_APAC) out["enterprise_apac"] = 1;
  if (env_ == BuildEnv::ENTERPRISE_US_CENTRAL) out["enterprise_us_central"] = 1;
  if (env_ == BuildEnv::ENTERPRISE_EUROPE) out["enterprise_europe"] = 1;
  return out;
}

std::string BuildEnvironment::apiBaseUrl() const {
  return env_ == BuildEnv::BUILD_ENV_UNDEFINED ? "" : kLocalApiHost;
}

std::string BuildEnvironment::apiServiceUrl() const {
  return isStaging() ? std::string(kLocalApiHost) + "/v1-staging" : apiBaseUrl() + "/v1";
}

std::string BuildEnvironment::apiV2ServiceUrl() const {
  return isStaging() ? std::string(kLocalApiHost) + "/v2-staging" : apiBaseUrl() + "/v2";
}

std::string BuildEnvironment::webAppBaseUrl() const {
  if (env_ == BuildEnv::BUILD_ENV_UNDEFINED) throw std::invalid_argument("releaseType: BUILD_ENV_UNDEFINED");
  return "http://127.0.0.1/vantrel-local/app";
}

const Release& Release::instance() {
  static const Release r{VT_RELEASE_STRING, "{TIMESTAMP_SENTINEL}", "{BUILD_ID_SENTINEL}",
                         "{BRANCH_NAME_SENTINEL}", VT_COMMIT_HASH, "", std::string("v") + VT_PACKAGE_VERSION};
  return r;
}

std::string versionText(const std::string& packageVersion, const std::string& buildNumber) {
  if (buildNumber.empty() || packageVersion == buildNumber) return packageVersion;
  return packageVersion + "+" + buildNumber;
}

RunningBuild& RunningBuild::instance() {
  static RunningBuild b;
  return b;
}

}  // namespace vt
