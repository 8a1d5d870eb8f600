#include "gen/services/service_channels.h"

#include <array>

namespace vt {

namespace {

constexpr auto F = ChannelKind::Function;
constexpr auto E = ChannelKind::Endpoint;
constexpr auto L = ChannelKind::LocalEndpoint;
constexpr auto J = RequestEncoding::Json;
constexpr auto B = RequestEncoding::Binary;
constexpr bool S = true;   // takes the staging suffix
constexpr bool N = false;  // keeps its name

constexpr std::array kChannels = {
    // Code export, tokens, assets, bug reports.
    ServiceChannel{"generateCode", E, N, J, 540},
    ServiceChannel{"createApiToken", F, N, J, 60},
    ServiceChannel{"uploadAssets", F, S, J, 60},
    ServiceChannel{"uploadBugReportAsset", F, N, J, 60},
    ServiceChannel{"generateBugReportInfo", F, N, J, 60},
    // History, users, templates.
    ServiceChannel{"listProjectVersions", F, N, J, 60},
    ServiceChannel{"listProjectSnapshots", F, S, J, 60},
    ServiceChannel{"listProjectUsers", F, S, J, 60},
    ServiceChannel{"loadProjectSnapshot", F, S, J, 60},
    ServiceChannel{"loadProjectCommit", F, S, J, 60},
    ServiceChannel{"getProjectActivityLogs", E, N, J, 180},
    ServiceChannel{"loadMarketplaceTemplate", F, S, J, 60},
    ServiceChannel{"marketplaceRemoveItem", F, N, J, 60},
    // Accounts and integrations.
    ServiceChannel{"sendResetPasswordEmail", L, N, J, 540},
    ServiceChannel{"associateGithubAccount", F, N, J, 60},
    ServiceChannel{"dissociateGithubAccount", F, N, J, 60},
    ServiceChannel{"updateGithub", E, N, J, 540},
    ServiceChannel{"updateFirebaseInfo", F, S, J, 60},
    ServiceChannel{"previewCollectionRulesDiff", F, S, J, 60},
    // Builds and web publishing.
    ServiceChannel{"submitCodemagicBuild", E, N, J, 600},
    ServiceChannel{"downloadKeystore", F, N, J, 240},
    ServiceChannel{"codemagicBuildStatusRequest", F, S, J, 60},
    ServiceChannel{"codemagicGetPublicArtefactUrl", F, S, J, 60},
    ServiceChannel{"listCodemagicBuildRequests", F, N, J, 60},
    ServiceChannel{"listBuildRequests", F, N, J, 60},
    ServiceChannel{"reserveSubdomain", F, N, J, 60},
    ServiceChannel{"unpublishWeb", F, N, J, 60},
    // Teams and labels.
    ServiceChannel{"AclRequest", F, N, B, 60},
    ServiceChannel{"TeamMembersRequest", F, N, J, 60},
    // AI generation and search.
    ServiceChannel{"pageGenRequestV2", F, S, B, 300},
    ServiceChannel{"componentGenRequest", F, S, B, 180},
    ServiceChannel{"componentGenRequestFromSketch", F, S, B, 180},
    ServiceChannel{"themeGenRequest", F, S, B, 180},
    ServiceChannel{"magicCursorUiRequest", F, S, B, 180},
    ServiceChannel{"generateCustomCodeExpression", F, S, B, 60},
    ServiceChannel{"searchDocs", F, N, J, 120},
    // Projects, membership, access.
    ServiceChannel{"addProjectUpdateRecord", F, S, J, 60},
    ServiceChannel{"migrateEntireProjectProto", F, S, J, 60},
    ServiceChannel{"listProjects", L, N, J, 0},
    ServiceChannel{"duplicateProject", F, S, J, 540},
    ServiceChannel{"makeProjectPrivate", F, N, J, 60},
    ServiceChannel{"getSigninConfig", L, N, J, 0},
    ServiceChannel{"updateProjectMembership", F, N, J, 60},
    ServiceChannel{"updateProjectTeamAccess", F, N, J, 60},
    ServiceChannel{"updateTeamResourceProject", F, S, J, 60},
    ServiceChannel{"deleteLabel", F, S, J, 60},
    // Branches, commits, locks, merge files.
    ServiceChannel{"createProjectBranch", F, S, J, 540},
    ServiceChannel{"restoreProjectBranch", F, S, J, 60},
    ServiceChannel{"closeProjectBranch", F, S, J, 60},
    ServiceChannel{"maybeConfigureMainBranch", F, N, J, 60},
    ServiceChannel{"backfillCommits", F, S, J, 540},
    ServiceChannel{"commitToBranch", F, S, J, 60},
    ServiceChannel{"acquireMergeLock", F, S, J, 60},
    ServiceChannel{"acquireCommitRevertLock", F, S, J, 60},
    ServiceChannel{"acquireRefactorLock", F, S, J, 60},
    ServiceChannel{"endBranchMerge", F, S, J, 540},
    ServiceChannel{"endCommitRevert", F, S, J, 540},
    ServiceChannel{"endRefactorSession", F, S, J, 60},
    ServiceChannel{"computeBranchDiffs", E, N, J, 540},
    ServiceChannel{"recomputeDiffsForMerge", E, N, J, 540},
    ServiceChannel{"getLatestCompatibleSnapshot", F, N, J, 60},
    // Language models, autocomplete, agent.
    ServiceChannel{"makeLmRequest", F, S, B, 300},
    ServiceChannel{"makeClaudeMessagesApiRequest", F, S, B, 300},
    ServiceChannel{"performAutocompleteRequest", F, S, B, 120},
    ServiceChannel{"getBestPageIndex", F, S, B, 60},
    ServiceChannel{"predictVimbrelCommands", F, S, J, 300},
    ServiceChannel{"addAiGenExampleRequest", F, S, B, 60},
    // Design files, stock images, marketplace.
    ServiceChannel{"figmaImportRequest", F, N, B, 300},
    ServiceChannel{"getBestFigmaMatch", F, S, B, 60},
    ServiceChannel{"getUnsplashImage", F, N, J, 60},
    ServiceChannel{"marketplaceCloneItem", F, N, J, 60},
};

}  // namespace

std::span<const ServiceChannel> serviceChannels() { return kChannels; }

const ServiceChannel* findServiceChannel(std::string_view name) {
  for (const ServiceChannel& c : kChannels) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

std::string callName(const ServiceChannel& channel, bool stagingBuild) {
  std::string name(channel.name);
  if (stagingBuild && channel.stagingSuffix) name += "Staging";
  return name;
}

}  // namespace vt
