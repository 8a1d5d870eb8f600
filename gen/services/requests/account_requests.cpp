#include "gen/services/requests/account_requests.h"

#include <algorithm>
#include <cctype>

namespace vt {

using nlohmann::json;

namespace {

json referenceJson(const common::DocumentReferenceProto& ref) { return asJson(ref); }

std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

AssociateGithubAccountRequestBuilder::AssociateGithubAccountRequestBuilder(
    const common::DocumentReferenceProto& project, const std::string& owner, const std::string& repository,
    const std::string& token) {
  asProto(json{{"project", referenceJson(project)},
               {"owner", owner},
               {"repository", repository},
               {"user_github_token", token}},
          request_);
}

DissociateGithubAccountRequestBuilder::DissociateGithubAccountRequestBuilder(
    const common::DocumentReferenceProto& project) {
  asProto(json{{"project", referenceJson(project)}}, request_);
}

UpdateGithubRequestBuilder::UpdateGithubRequestBuilder(const common::DocumentReferenceProto& project,
                                                       const std::optional<std::string>& commitMessage) {
  json map{{"project_id", lastPathSegment(project.path())}};
  if (commitMessage) map["commit_message"] = *commitMessage;
  asProto(map, request_);
}

UpdateFirebaseInfoRequestBuilder::UpdateFirebaseInfoRequestBuilder(
    cloud_functions::UpdateFirebaseInfoRequest::UpdateType type, const common::DocumentReferenceProto& project,
    const std::optional<std::string>& firebaseProjectId, const std::string& environmentKey) {
  request_.set_update_type(type);
  *request_.mutable_project() = project;
  if (firebaseProjectId) request_.set_firebase_project_id(*firebaseProjectId);
  request_.set_environment_key(environmentKey);
}

cloud_functions::ResetPasswordRequest resetPasswordRequest(const std::string& email,
                                                           const std::optional<std::string>& name) {
  cloud_functions::ResetPasswordRequest r;
  r.set_email(email);
  if (name) r.set_name(*name);
  return r;
}

std::optional<GithubRepository> parseGithubRepositoryAddress(std::string_view address) {
  for (std::string_view prefix : {"https://github.com/", "http://github.com/", "github.com/"}) {
    if (address.substr(0, prefix.size()) == prefix) {
      address.remove_prefix(prefix.size());
      break;
    }
  }
  const auto slash = address.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view second = address.substr(slash + 1);
  second = second.substr(0, second.find('/'));
  std::string repository(second);
  if (const auto git = repository.find(".git"); git != std::string::npos) repository.erase(git, 4);
  GithubRepository out{trimmed(address.substr(0, slash)), trimmed(repository)};
  std::transform(out.owner.begin(), out.owner.end(), out.owner.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (out.owner.empty() || out.repository.empty()) return std::nullopt;
  return out;
}

std::string first99(std::string_view text) {
  // Counts characters, not bytes: never cuts a UTF-8 sequence.
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == 99) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

}  // namespace vt
