#pragma once
// Builders of the app build and web publishing requests, and the rules the
// build histories page by.

#include <optional>
#include <string>
#include <string_view>

#include "gen/services/requests/built_request.h"
#include "gen/services/service_messages.h"

namespace vt {

// Submitting a mobile build; `passwords` only for an Android build with the
// user's own keystore.
class CodemagicDeployRequestBuilder : public BuiltRequest<cloud_functions::SubmitCodemagicBuildRequest> {
 public:
  CodemagicDeployRequestBuilder(const std::string& projectId, const std::string& branchName,
                                common::CodemagicCommonWrapper::BuildType buildType,
                                const std::optional<cloud_functions::KeystorePasswords>& passwords,
                                const std::string& mainProjectId, const std::string& environmentKey);
};

class DownloadKeystoreRequestBuilder : public BuiltRequest<cloud_functions::DownloadKeystoreRequest> {
 public:
  DownloadKeystoreRequestBuilder(const common::DocumentReferenceProto& project, const std::string& filePath);
};

class CodemagicBuildStatusRequestBuilder : public BuiltRequest<cloud_functions::CodemagicBuildStatusRequest> {
 public:
  CodemagicBuildStatusRequestBuilder(const common::DocumentReferenceProto& project,
                                     common::CodemagicCommonWrapper::BuildType buildType);
};

class CodemagicGetPublicArtefactUrlBuilder
    : public BuiltRequest<cloud_functions::CodemagicGetPublicArtefactUrlRequest> {
 public:
  CodemagicGetPublicArtefactUrlBuilder(const common::DocumentReferenceProto& project, bool isAab);
};

// The keystore password dialog's answer checked: an empty keystore password,
// or an empty alias password unless both are the same, stops the build with
// the returned text.
std::optional<std::string> keystorePasswordsProblem(const cloud_functions::KeystorePasswords& passwords);

// A page of mobile builds (limit 25, every branch); `after` is the last entry
// of the previous page.
cloud_functions::ListCodemagicBuildRequestsRequest mobileBuildHistoryRequest(
    const common::DocumentReferenceProto& project, common::CodemagicCommonWrapper::BuildType buildType,
    const cloud_functions::ListCodemagicBuildRequestsResponseEntry* after);

// A page of web publications (limit 25, type web_publish, every branch).
cloud_functions::ListBuildRequestsRequest webPublishHistoryRequest(
    const common::DocumentReferenceProto& project, const cloud_functions::ListBuildRequestsResponseEntry* after);

// Another page of a history exists when a page holds more than 24 entries.
inline bool buildHistoryHasMore(int entriesOnPage) { return entriesOnPage > 24; }

// The finished builds a history shows.
bool isFinishedMobileBuild(vantrel::CodemagicBuildRequest::BuildStatus status);
bool isFinishedWebPublication(vantrel::BuildRequest::BuildStatus status);

// A returned artefact address is opened unless it contains "failed to" or
// "not found", ignoring case.
bool isArtefactAddress(std::string_view answer);

}  // namespace vt
