#include "gen/services/requests/code_export_requests.h"

namespace vt {

GenerateCodeRequestBuilder::GenerateCodeRequestBuilder(const common::DocumentReferenceProto& project,
                                                       std::optional<std::string> snapshotId,
                                                       std::optional<std::string> branchMergeId,
                                                       std::optional<std::string> commitId, bool format,
                                                       std::optional<common::ProjectBuildMode> buildMode,
                                                       std::optional<bool> enableCaching) {
  request_.set_project_id(lastPathSegment(project.path()));
  if (snapshotId) request_.set_snapshot_id(*snapshotId);
  if (branchMergeId) request_.set_branch_merge_id(*branchMergeId);
  request_.set_format(format);
  if (commitId) request_.set_commit_id(*commitId);
  if (buildMode) request_.set_build_mode(*buildMode);
  if (enableCaching) request_.set_enable_caching(*enableCaching);
}

UploadAssetRequestBuilder::UploadAssetRequestBuilder(
    const std::optional<common::DocumentReferenceProto>& project,
    std::vector<cloud_functions::UploadAssetsRequest::AssetRequest> assetRequests,
    const std::optional<common::DocumentReferenceProto>& teamRef) {
  if (project) *request_.mutable_project() = *project;
  for (auto& a : assetRequests) *request_.add_asset_requests() = std::move(a);
  if (teamRef) *request_.mutable_team_ref() = *teamRef;
}

cloud_functions::UploadAssetsRequest::AssetRequest assetRequest(const std::string& filename, const std::string& path,
                                                                common::AssetType type,
                                                                std::optional<int> fileSizeBytes) {
  cloud_functions::UploadAssetsRequest::AssetRequest a;
  a.set_filename(filename);
  a.set_path(path);
  a.set_asset_type(type);
  a.set_file_size_bytes(fileSizeBytes.value_or(0));
  return a;
}

std::string assetStoragePath(const std::string& projectPath, const std::string& randomPart,
                             const std::string& fileName) {
  return projectPath + "/assets/" + randomPart + "/" + fileName;
}

std::string bugReportImagePath(const std::string& userId, const std::string& randomPart, long long epochMillis,
                               const std::string& fileName) {
  const auto dot = fileName.rfind('.');
  const std::string extension = dot == std::string::npos ? fileName : fileName.substr(dot + 1);
  return "bug_reports/" + userId + "/" + randomPart + "/" + std::to_string(epochMillis) + "." + extension;
}

cloud_functions::BugReportInfoRequest bugReportInfoRequest(const std::string& projectId, const std::string& nodeKey) {
  cloud_functions::BugReportInfoRequest r;
  r.set_project_id(projectId);
  r.set_node_key(nodeKey);
  return r;
}

}  // namespace vt
