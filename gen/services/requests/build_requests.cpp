#include "gen/services/requests/build_requests.h"

#include <algorithm>
#include <cctype>

namespace vt {

using nlohmann::json;

CodemagicDeployRequestBuilder::CodemagicDeployRequestBuilder(
    const std::string& projectId, const std::string& branchName, common::CodemagicCommonWrapper::BuildType buildType,
    const std::optional<cloud_functions::KeystorePasswords>& passwords, const std::string& mainProjectId,
    const std::string& environmentKey) {
  json map{{"project_id", projectId},
           {"branch_name", branchName},
           {"build_type", common::CodemagicCommonWrapper::BuildType_Name(buildType)},
           {"main_project_id", mainProjectId},
           {"environment_key", environmentKey}};
  if (passwords) map["passwords"] = asJson(*passwords);
  asProto(map, request_);
}

DownloadKeystoreRequestBuilder::DownloadKeystoreRequestBuilder(const common::DocumentReferenceProto& project,
                                                               const std::string& filePath) {
  asProto(json{{"project", asJson(project)}, {"file_path", filePath}}, request_);
}

CodemagicBuildStatusRequestBuilder::CodemagicBuildStatusRequestBuilder(
    const common::DocumentReferenceProto& project, common::CodemagicCommonWrapper::BuildType buildType) {
  asProto(json{{"project", asJson(project)}, {"build_type", common::CodemagicCommonWrapper::BuildType_Name(buildType)}},
          request_);
}

CodemagicGetPublicArtefactUrlBuilder::CodemagicGetPublicArtefactUrlBuilder(
    const common::DocumentReferenceProto& project, bool isAab) {
  asProto(json{{"project", asJson(project)}, {"is_aab", isAab}}, request_);
}

std::optional<std::string> keystorePasswordsProblem(const cloud_functions::KeystorePasswords& passwords) {
  if (passwords.keystore_password().empty()) return "Missing keystore password";
  if (!passwords.same_keystore_and_alias_password() && passwords.alias_password().empty()) {
    return "Missing alias password";
  }
  return std::nullopt;
}

cloud_functions::ListCodemagicBuildRequestsRequest mobileBuildHistoryRequest(
    const common::DocumentReferenceProto& project, common::CodemagicCommonWrapper::BuildType buildType,
    const cloud_functions::ListCodemagicBuildRequestsResponseEntry* after) {
  cloud_functions::ListCodemagicBuildRequestsRequest r;
  *r.mutable_project() = project;
  if (after != nullptr) *r.mutable_after() = *after;
  r.set_limit(25);
  r.set_build_type(buildType);
  r.set_list_all_branches(true);
  return r;
}

cloud_functions::ListBuildRequestsRequest webPublishHistoryRequest(
    const common::DocumentReferenceProto& project, const cloud_functions::ListBuildRequestsResponseEntry* after) {
  cloud_functions::ListBuildRequestsRequest r;
  *r.mutable_project() = project;
  if (after != nullptr) *r.mutable_after() = *after;
  r.set_limit(25);
  r.set_build_type(vantrel::BuildRequest::web_publish);
  r.set_list_all_branches(true);
  return r;
}

bool isFinishedMobileBuild(vantrel::CodemagicBuildRequest::BuildStatus status) {
  using S = vantrel::CodemagicBuildRequest;
  return status == S::SUCCESS || status == S::FAILURE || status == S::CANCELED || status == S::TIMED_OUT;
}

bool isFinishedWebPublication(vantrel::BuildRequest::BuildStatus status) {
  using S = vantrel::BuildRequest;
  return status == S::success || status == S::failed || status == S::timed_out;
}

bool isArtefactAddress(std::string_view answer) {
  std::string lower(answer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return !answer.empty() && lower.find("failed to") == std::string::npos && lower.find("not found") == std::string::npos;
}

}  // namespace vt
