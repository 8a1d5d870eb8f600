#pragma once
// Builders of the code export and asset registration requests.

#include <optional>
#include <string>
#include <vector>

#include "gen/services/requests/built_request.h"
#include "gen/services/service_messages.h"

namespace vt {

// Fields set in order: project id (last segment of the reference's path), then
// snapshot id, branch merge id, format, commit id, build mode and caching when
// given. The three ids share the oneof `source`, so a commit id wins over a
// branch merge id, which wins over a snapshot id.
class GenerateCodeRequestBuilder : public BuiltRequest<cloud_functions::GenerateCodeRequest> {
 public:
  GenerateCodeRequestBuilder(const common::DocumentReferenceProto& project, std::optional<std::string> snapshotId,
                             std::optional<std::string> branchMergeId, std::optional<std::string> commitId,
                             bool format, std::optional<common::ProjectBuildMode> buildMode = std::nullopt,
                             std::optional<bool> enableCaching = std::nullopt);
};

// `project` and `teamRef` are set only when given.
class UploadAssetRequestBuilder : public BuiltRequest<cloud_functions::UploadAssetsRequest> {
 public:
  UploadAssetRequestBuilder(const std::optional<common::DocumentReferenceProto>& project,
                            std::vector<cloud_functions::UploadAssetsRequest::AssetRequest> assetRequests,
                            const std::optional<common::DocumentReferenceProto>& teamRef = std::nullopt);
};

// One asset request; a size that is not known is sent as 0.
cloud_functions::UploadAssetsRequest::AssetRequest assetRequest(const std::string& filename, const std::string& path,
                                                                common::AssetType type = common::IMAGE,
                                                                std::optional<int> fileSizeBytes = std::nullopt);

// Storage path of one uploaded file: the project document's path, "/assets/",
// the random part, "/" and the file name.
std::string assetStoragePath(const std::string& projectPath, const std::string& randomPart,
                             const std::string& fileName);

// Storage path of a feedback report's image: "bug_reports/", the user's id,
// "/", the random part, "/", the milliseconds since the epoch, "." and the
// file name's extension (the text after its last ".").
std::string bugReportImagePath(const std::string& userId, const std::string& randomPart, long long epochMillis,
                               const std::string& fileName);

// The bug report request: the project's id and the widget's key only.
cloud_functions::BugReportInfoRequest bugReportInfoRequest(const std::string& projectId, const std::string& nodeKey);

}  // namespace vt
