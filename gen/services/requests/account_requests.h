#pragma once
// Builders of the account, GitHub and Firebase requests.

#include <optional>
#include <string>
#include <string_view>

#include "gen/services/requests/built_request.h"
#include "gen/services/service_messages.h"

namespace vt {

class AssociateGithubAccountRequestBuilder : public BuiltRequest<cloud_functions::AssociateGithubAccountRequest> {
 public:
  AssociateGithubAccountRequestBuilder(const common::DocumentReferenceProto& project, const std::string& owner,
                                       const std::string& repository, const std::string& token);
};

class DissociateGithubAccountRequestBuilder
    : public BuiltRequest<cloud_functions::DissociateGithubAccountRequest> {
 public:
  explicit DissociateGithubAccountRequestBuilder(const common::DocumentReferenceProto& project);
};

// `projectId` is the last segment of the reference's path; a missing commit
// message is left out. The deprecated `repo` and `project` are never set.
class UpdateGithubRequestBuilder : public BuiltRequest<cloud_functions::UpdateGithubRequest> {
 public:
  UpdateGithubRequestBuilder(const common::DocumentReferenceProto& project,
                             const std::optional<std::string>& commitMessage);
};

// `firebaseProjectId` only when given.
class UpdateFirebaseInfoRequestBuilder : public BuiltRequest<cloud_functions::UpdateFirebaseInfoRequest> {
 public:
  UpdateFirebaseInfoRequestBuilder(cloud_functions::UpdateFirebaseInfoRequest::UpdateType type,
                                   const common::DocumentReferenceProto& project,
                                   const std::optional<std::string>& firebaseProjectId,
                                   const std::string& environmentKey);
};

// `email` always, `name` only when given.
cloud_functions::ResetPasswordRequest resetPasswordRequest(const std::string& email,
                                                           const std::optional<std::string>& name);

// Owner and repository from the repository address of the GitHub settings:
// without the GitHub web address prefix, the first "/"-separated segment
// lower-cased and trimmed, and the second without ".git", trimmed. Nothing
// when the address has no second segment.
struct GithubRepository {
  std::string owner;
  std::string repository;
};
std::optional<GithubRepository> parseGithubRepositoryAddress(std::string_view address);

// At most the first 99 characters of a text, for analytics events.
std::string first99(std::string_view text);

}  // namespace vt
