// Request builders and the pure rules around requests.

#include <gtest/gtest.h>

#include <google/protobuf/util/message_differencer.h>
#include <google/protobuf/util/time_util.h>

#include "gen/services/message_codec.h"
#include "gen/services/request_json.h"
#include "gen/services/requests/account_requests.h"
#include "gen/services/requests/ai_requests.h"
#include "gen/services/requests/build_requests.h"
#include "gen/services/requests/code_export_requests.h"
#include "gen/services/requests/project_requests.h"
#include "gen/services/requests/team_requests.h"
#include "gen/services/service_channels.h"
#include "gen/services/service_messages.h"

#include <set>

namespace {

using google::protobuf::util::MessageDifferencer;
using google::protobuf::util::TimeUtil;
using nlohmann::json;
namespace cf = cloud_functions;

common::DocumentReferenceProto ref(const std::string& path) {
  common::DocumentReferenceProto r;
  r.set_path(path);
  return r;
}

TEST(CodeExportRequests, LaterIdsOfTheSourceOneofWin) {
  const auto project = ref("projects/p1");
  const vt::GenerateCodeRequestBuilder merge(project, "snap", "merge", std::nullopt, true);
  EXPECT_EQ(merge.input(), (json{{"project_id", "p1"}, {"branch_merge_id", "merge"}, {"format", true}}));
  const vt::GenerateCodeRequestBuilder commit(project, "snap", "merge", "commit", true);
  EXPECT_EQ(commit.request().source_case(), cf::GenerateCodeRequest::kCommitId);
  const vt::GenerateCodeRequestBuilder lsp(project, std::nullopt, std::nullopt, std::nullopt, false,
                                           common::LSP, true);
  EXPECT_EQ(lsp.input(), (json{{"project_id", "p1"}, {"format", false}, {"build_mode", "LSP"}, {"enable_caching", true}}));
  EXPECT_FALSE(lsp.request().has_project());

  const vt::UploadAssetRequestBuilder team(std::nullopt, {vt::assetRequest("a.png", "teams/t/a.png")}, ref("teams/t"));
  EXPECT_EQ(team.input(), (json{{"team_ref", {{"path", "teams/t"}}},
                                {"asset_requests", json::array({{{"filename", "a.png"},
                                                                 {"path", "teams/t/a.png"},
                                                                 {"asset_type", "IMAGE"},
                                                                 {"file_size_bytes", 0}}})}}));
  EXPECT_EQ(vt::assetStoragePath("projects/p1", "abcdefghij12", "logo.png"), "projects/p1/assets/abcdefghij12/logo.png");
  EXPECT_EQ(vt::bugReportImagePath("u1", "r", 1700000000000LL, "shot.final.jpeg"), "bug_reports/u1/r/1700000000000.jpeg");
  EXPECT_EQ(vt::asJson(vt::bugReportInfoRequest("p1", "n1")), (json{{"project_id", "p1"}, {"node_key", "n1"}}));
}

TEST(AccountRequests, BuildersSetOnlyWhatIsGiven) {
  const auto project = ref("projects/p1");
  EXPECT_EQ(vt::UpdateGithubRequestBuilder(project, std::nullopt).input(), (json{{"project_id", "p1"}}));
  EXPECT_EQ(vt::UpdateGithubRequestBuilder(project, "msg").input(), (json{{"project_id", "p1"}, {"commit_message", "msg"}}));
  EXPECT_EQ(vt::AssociateGithubAccountRequestBuilder(project, "org", "repo", "tok").input(),
            (json{{"project", {{"path", "projects/p1"}}}, {"owner", "org"}, {"repository", "repo"}, {"user_github_token", "tok"}}));
  EXPECT_EQ(vt::DissociateGithubAccountRequestBuilder(project).input(), (json{{"project", {{"path", "projects/p1"}}}}));
  EXPECT_EQ(vt::UpdateFirebaseInfoRequestBuilder(cf::UpdateFirebaseInfoRequest::CHECK_ACCESS, project, std::nullopt, "PROD").input(),
            (json{{"update_type", "CHECK_ACCESS"}, {"project", {{"path", "projects/p1"}}}, {"environment_key", "PROD"}}));
  EXPECT_EQ(vt::asJson(vt::resetPasswordRequest("a@b.c", std::nullopt)), (json{{"email", "a@b.c"}}));
}

TEST(AccountRequests, RepositoryAddressesAndAnalyticsTexts) {
  const auto repo = vt::parseGithubRepositoryAddress("https://github.com/MyOrg /my-app.git");
  ASSERT_TRUE(repo.has_value());
  EXPECT_EQ(repo->owner, "myorg");
  EXPECT_EQ(repo->repository, "my-app");
  EXPECT_FALSE(vt::parseGithubRepositoryAddress("https://github.com/just-owner").has_value());
  EXPECT_EQ(vt::first99(std::string(150, 'e')).size(), 99u);
  const std::string accents = std::string(98, 'a') + "\xc3\xa9\xc3\xa9";
  EXPECT_EQ(vt::first99(accents), std::string(98, 'a') + "\xc3\xa9");
}

TEST(BuildRequests, MapBuildersAndPasswordChecks) {
  cf::KeystorePasswords same;
  same.set_keystore_password("k");
  same.set_same_keystore_and_alias_password(true);
  const vt::CodemagicDeployRequestBuilder android("p1", "main", common::CodemagicCommonWrapper::ANDROID, same, "p0", "PROD");
  EXPECT_EQ(android.input()["passwords"], (json{{"keystore_password", "k"}, {"same_keystore_and_alias_password", true}}));
  EXPECT_EQ(android.request().build_type(), common::CodemagicCommonWrapper::ANDROID);
  const vt::CodemagicDeployRequestBuilder ios("p1", "", common::CodemagicCommonWrapper::IOS, std::nullopt, "p1", "PROD");
  EXPECT_FALSE(ios.request().has_passwords());
  EXPECT_FALSE(ios.request().has_project());

  EXPECT_FALSE(vt::keystorePasswordsProblem(same).has_value());
  cf::KeystorePasswords missingAlias;
  missingAlias.set_keystore_password("k");
  EXPECT_EQ(vt::keystorePasswordsProblem(missingAlias), "Missing alias password");
  EXPECT_EQ(vt::keystorePasswordsProblem(cf::KeystorePasswords()), "Missing keystore password");

  EXPECT_EQ(vt::CodemagicGetPublicArtefactUrlBuilder(ref("projects/p"), false).input(),
            (json{{"project", {{"path", "projects/p"}}}, {"is_aab", false}}));
  EXPECT_TRUE(vt::isArtefactAddress("https://cdn/app.apk"));
  EXPECT_FALSE(vt::isArtefactAddress("Artefact Not Found"));
  EXPECT_FALSE(vt::isArtefactAddress("FAILED TO build"));
}

TEST(BuildRequests, HistoriesPageByTheLastEntry) {
  cf::ListBuildRequestsResponseEntry last;
  last.set_id("b25");
  const auto next = vt::webPublishHistoryRequest(ref("projects/p"), &last);
  EXPECT_EQ(next.after().id(), "b25");
  EXPECT_EQ(next.limit(), 25);
  EXPECT_EQ(next.build_type(), vantrel::BuildRequest::web_publish);
  EXPECT_EQ(vt::asJson(next)["build_type"], "web_publish");
  EXPECT_FALSE(vt::webPublishHistoryRequest(ref("projects/p"), nullptr).has_after());
  EXPECT_TRUE(vt::buildHistoryHasMore(25));
  EXPECT_FALSE(vt::buildHistoryHasMore(24));
  EXPECT_FALSE(vt::isFinishedMobileBuild(vantrel::CodemagicBuildRequest::REQUESTED));
  EXPECT_TRUE(vt::isFinishedMobileBuild(vantrel::CodemagicBuildRequest::CANCELED));
  EXPECT_FALSE(vt::isFinishedWebPublication(vantrel::BuildRequest::in_progress));
  EXPECT_FALSE(vantrel::BuildRequest::BuildType_IsValid(4));
}

TEST(TeamRequests, NewLabelsHangUnderTheShortestExistingAncestor) {
  const std::map<std::string, std::string> labels = {{"a", "labels/A"}, {"a/b", "labels/AB"}, {"x/y", "labels/XY"}};
  const vt::LabelLookup lookup = [&](const std::string& path) -> std::optional<common::DocumentReferenceProto> {
    const auto it = labels.find(path);
    if (it == labels.end()) return std::nullopt;
    return ref(it->second);
  };
  const auto nested = vt::createLabelRequest(" a/b/c ", lookup, "t1");
  ASSERT_TRUE(nested.ok());
  EXPECT_EQ(vt::asJson(nested.value()),
            (json{{"create_label", {{"partial_path", "b/c"}, {"parent", {{"path", "labels/A"}}}}}, {"team_id", "t1"}}));
  const auto fresh = vt::createLabelRequest("new/label", lookup, "t1");
  EXPECT_EQ(vt::asJson(fresh.value()), (json{{"create_label", {{"full_path", "new/label"}}}, {"team_id", "t1"}}));
  const auto existing = vt::createLabelRequest("a/b", lookup, "t1");
  ASSERT_FALSE(existing.ok());
  EXPECT_EQ(existing.error(), "Access label \"a/b\" already exists!");

  EXPECT_EQ(vt::updateLabelRequest(ref("labels/AB"), "a/renamed", "t1").update_label().updated_last_path_name(), "renamed");
  EXPECT_EQ(vt::projectLabelRequest(ref("projects/p"), ref("labels/A"), false, "t1").update_project().update_case(),
            cf::UpdateProjectOrUserLabel::kRemoveLabel);
}

TEST(TeamRequests, InvitationsAndRoles) {
  EXPECT_EQ(vt::invitationEmails(" A@x.com,b@y.com ", "me@z.com"), "a@x.com,b@y.com");
  EXPECT_FALSE(vt::invitationEmails("a@x.com, ME@z.com", "me@z.com").has_value());
  const auto add = vt::addMemberRequest("a@x.com,b@y.com", common::MANAGER, "t1");
  EXPECT_EQ(vt::asJson(add), (json{{"add_member", {{"email", "a@x.com,b@y.com"}, {"role", "MANAGER"}}}, {"team_id", "t1"}}));
  EXPECT_EQ(vt::asJson(vt::changeRoleRequest(ref("users/u"), common::ADMIN, "t1"))["update_member"]["update_data"],
            (json{{"access_level", "ADMIN"}}));
  EXPECT_EQ(vt::pendingInvitationKey("first.last@mail.co"), "first_last@mail_co");
}

TEST(ProjectRequests, AddedRecordIsCompressedAndOnlyOneUpdateFormIsSet) {
  vantrel::ProjectUpdateRecord record;
  record.set_update_id("r1");
  record.set_project_id("p1");
  record.add_updates()->set_update_type(project_update::THEME);
  auto request = vt::addProjectUpdateRecordRequest("p1", record);
  EXPECT_EQ(request.update_ref().path(), "project_update_records/r1");
  EXPECT_FALSE(request.has_serialized_update());
  vantrel::ProjectUpdateRecord back;
  ASSERT_TRUE(vt::fromCompressedSerializedBufferString(request.compressed_serialized_update(), back));
  EXPECT_TRUE(MessageDifferencer::Equals(back, record));
  request.set_serialized_update("x");
  EXPECT_FALSE(request.has_compressed_serialized_update());
}

TEST(ProjectRequests, FieldsLeftOutAreAbsentNotEmpty) {
  EXPECT_EQ(vt::asJson(vt::listProjectsRequest(cf::ListProjectsRequest::TEAM_RESOURCE)),
            (json{{"project_type", "TEAM_RESOURCE"}, {"deserialize_response", false}}));
  EXPECT_EQ(vt::asJson(vt::updateProjectTeamAccessRequest("p1", std::nullopt)), (json{{"project_id", "p1"}}));
  const auto duplicate = vt::duplicateProjectRequest(ref("projects/p"), "copy-id", "My App (copy)", false);
  EXPECT_EQ(duplicate.new_name(), "My App ");
  EXPECT_FALSE(duplicate.has_as_library());
  EXPECT_FALSE(duplicate.has_is_for_marketplace());

  const auto commit = vt::commitToBranchRequest(ref("branches/b"), TimeUtil::MillisecondsToTimestamp(1500), std::nullopt, std::nullopt);
  EXPECT_EQ(vt::asJson(commit), (json{{"branch_info_ref", {{"path", "branches/b"}}}, {"last_update_record_time", "1970-01-01T00:00:01.500Z"}}));

  EXPECT_FALSE(vt::endCommitRevertRequest("").has_value());
  EXPECT_TRUE(vt::endCommitRevertRequest("s1")->is_abort());
  EXPECT_EQ(vt::endBranchMergeRequest("m1", false)->branch_merge_ref().path(), "branch_merges/m1");
  EXPECT_EQ(vt::endRefactorSessionRequest("s2", std::nullopt, ref("users/u"))->refactor_session_ref().path(), "refactor_sessions/s2");
}

TEST(ProjectRequests, MembershipRequestsKeepTheLastOperation) {
  auto request = vt::membership::addPendingMember(ref("projects/p"), "a@b.c");
  *request.mutable_remove_member() = vt::membership::removeMember(ref("projects/p"), ref("users/u")).remove_member();
  EXPECT_EQ(request.request_case(), cf::UpdateProjectMembershipRequest::kRemoveMember);
  const auto permissions = vt::membership::updateBranchPermissions(ref("projects/p"), {{"u1", common::MERGER}});
  EXPECT_EQ(vt::asJson(permissions)["update_member_branch_permissions"]["member_to_permissions"],
            (json{{"u1", {{"access_level", "MERGER"}}}}));

  cf::UpdateProjectMembershipRequest migrate;
  migrate.mutable_migrate_deprecated_collaboration_fields()->mutable_project()->set_path("projects/p");
  cf::UpdateProjectMembershipRequest back;
  ASSERT_TRUE(vt::asProto(vt::asJson(migrate), back));
  EXPECT_TRUE(MessageDifferencer::Equals(back, migrate));
  ASSERT_TRUE(vt::fromSerializedBufferString(vt::serializedBufferString(migrate), back));
  EXPECT_TRUE(MessageDifferencer::Equals(back, migrate));
}

TEST(ProjectRequests, SnapshotBuilderEqualsDirectFieldsAndCommitIdsAreChecked) {
  cf::GetLatestCompatibleSnapshotRequest direct;
  direct.mutable_project()->set_path("projects/p");
  direct.set_version_number(42);
  direct.set_apply_subsequent_changes(false);
  EXPECT_TRUE(MessageDifferencer::Equals(vt::GetLatestCompatibleSnapshotRequestBuilder(ref("projects/p"), 42, false).request(), direct));
  EXPECT_EQ(vt::loadProjectCommitRequest("", "").error(), "Commit ID must be specified");
  EXPECT_EQ(vt::loadProjectCommitRequest("", "c").error(), "Project ID must be specified");
  EXPECT_TRUE(vt::loadProjectCommitRequest("p", "c").ok());
}

TEST(HistoryLists, VersionsGetACurrentEntryAndSnapshotsMergeByTime) {
  cf::ListProjectVersionsResponse versions;
  const auto now = TimeUtil::MillisecondsToTimestamp(1000000);
  EXPECT_EQ(vt::versionsWithCurrentState(versions, now).front().number(), 1);
  versions.add_versions()->set_number(7);
  const auto list = vt::versionsWithCurrentState(versions, now);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].number(), 8);
  EXPECT_EQ(list[0].created_at().seconds(), 1000);

  cf::ListProjectSnapshotsResponse held;
  auto* old = held.add_snapshots();
  old->set_id("old");
  *old->mutable_created_at() = TimeUtil::MillisecondsToTimestamp(100);
  auto* repeated = held.add_snapshots();
  repeated->set_id("held-copy");
  *repeated->mutable_created_at() = TimeUtil::MillisecondsToTimestamp(200);
  cf::ListProjectSnapshotsResponse page;
  auto* again = page.add_snapshots();
  again->set_id("new-copy");
  *again->mutable_created_at() = TimeUtil::MillisecondsToTimestamp(200);
  auto* newest = page.add_snapshots();
  newest->set_id("newest");
  *newest->mutable_created_at() = TimeUtil::MillisecondsToTimestamp(300);
  page.set_can_load_more(false);
  const auto merged = vt::mergeSnapshotPage(&held, page, now);
  ASSERT_EQ(merged.snapshots_size(), 3);
  EXPECT_EQ(merged.snapshots(0).id(), "newest");
  EXPECT_EQ(merged.snapshots(1).id(), "new-copy");
  EXPECT_EQ(merged.snapshots(2).id(), "old");

  EXPECT_TRUE(vt::canLoadSnapshots(nullptr, 0));
  EXPECT_FALSE(vt::canLoadSnapshots(&merged, 1000000 + 5 * 60 * 1000));
  EXPECT_TRUE(vt::canLoadSnapshots(&merged, 1000000 + 5 * 60 * 1000 + 1));

  cf::ListProjectSnapshotsResponse::Entry stranger;
  stranger.set_user_index(3);
  EXPECT_EQ(vt::snapshotAuthor(merged, stranger).display_name(), "Unknown");
}

TEST(AiRequests, ConfigurationsAndPartsCarryOnlyWhatTheyNeed) {
  const auto title = vt::languageModelConfigFor(vt::LanguageModelUse::HistoryTitle);
  EXPECT_EQ(vt::asJson(title), (json{{"model", "GPT_4O_MINI"}, {"temperature", 0.1}}));
  const cf::LanguageModelConfig back = [&] {
    cf::LanguageModelConfig c;
    vt::fromSerializedBufferString(vt::serializedBufferString(title), c);
    return c;
  }();
  EXPECT_FALSE(back.has_num_output_tokens());
  EXPECT_FALSE(back.has_top_k());
  EXPECT_EQ(vt::languageModelConfigFor(vt::LanguageModelUse::FigmaImportGenerationService).num_output_tokens(), 8192);

  EXPECT_EQ(vt::asJson(vt::textPart("hi")), (json{{"data", "hi"}, {"type", "TEXT"}}));
  EXPECT_EQ(vt::asJson(vt::imagePart("AAAA")),
            (json{{"data", "AAAA"}, {"type", "IMAGE"}, {"file_type", "png"}, {"is_bytes", true}}));
  const auto request = vt::makeLmRequest(title, {vt::userMessage({vt::textPart("t")})});
  EXPECT_EQ(request.legacy_prompt_size(), 0);
  EXPECT_EQ(request.prompt().system_prompt_size(), 0);
  EXPECT_EQ(vt::asJson(vt::claudeMessagesApiRequest("{}"))["headers"],
            (json{{"x-api-key", ""}, {"anthropic-version", "2023-06-01"}, {"content-type", "application/json"}}));
}

TEST(AiRequests, GenerationRequestsAndOutputs) {
  std::mt19937_64 random(7);
  const std::string id = vt::randomLowerAlnum(8, random);
  EXPECT_EQ(id.size(), 8u);
  EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
  std::mt19937_64 same(7);
  EXPECT_EQ(vt::randomLowerAlnum(8, same), id);

  const auto component = vt::aiGenRequest("a card", id, {.imageFileType = "png"});
  EXPECT_EQ(vt::asJson(component), (json{{"prompt", "a card"}, {"image_file_type", "png"}, {"request_id", id}}));
  EXPECT_EQ(vt::SearchDocsRequestBuilder("state", 2).input(),
            (json{{"search_query", "state"}, {"resource_type", "GITBOOK_DOCS"}, {"page_number", 2}}));
  EXPECT_EQ(vt::cleanSearchDocsAnswer(R"({"a":"x\n\ny"})"), R"({"a":"x\ny"})");
  EXPECT_EQ(vt::cleanComponentOutput("```dart\n/ comment\nColumn()\n```"), "Column()");
  EXPECT_EQ(vt::cleanMagicCursorOutput("// note\nRow()\n  ### head\n`x`\nText()"), "Row()\nText()");
  EXPECT_EQ(vt::magicCursorPrompt("PAGE", "SEL", "make it red"),
            "Your goal is to help the user with updating the page.\nThe current page or component:\nPAGE\n"
            "Selected widget and its descendant tree:\nSEL\n\nUser Instruction: make it red\n");

  vantrel::VtNode page;
  page.set_key("root");
  const auto autocomplete = vt::autocompleteRequest("more", page, ref("projects/p"));
  EXPECT_EQ(vt::asJson(autocomplete), (json{{"prompt", "more"},
                                            {"serialized_page_node", vt::serializedBufferString(page)},
                                            {"project_ref", {{"path", "projects/p"}}},
                                            {"temperature", 0.2}}));
  const auto predict = vt::predictCommandsRequest(cf::DEFAULT, "r", "d", vt::languageModelConfigFor(vt::LanguageModelUse::AgentCommandPrediction), {}, std::nullopt);
  EXPECT_EQ(predict.memory_size(), 0);
  EXPECT_FALSE(predict.has_project_ref());
  const auto clone = vt::cloneMarketplaceItemRequest("item", "Name");
  EXPECT_EQ(vt::asJson(clone), (json{{"item_id", "item"}, {"name", "Name"}, {"import_type", "COPY"}}));
}

TEST(AiRequests, AgentMemoryKeepsAtMostElevenEntries) {
  const auto entry = vt::memoryEntry("make red", "k1", "done");
  EXPECT_EQ(entry.user_message(), "make red on widget k1");
  EXPECT_EQ(entry.assistant_message(), "done\n");
  for (size_t start : {10u, 11u}) {
    std::vector<cf::VtVimbrelMemory> memory;
    for (size_t i = 0; i < start; ++i) memory.push_back(vt::memoryEntry(std::to_string(i), "k", "a"));
    vt::appendAgentMemory(memory, entry);
    ASSERT_EQ(memory.size(), 11u);
    EXPECT_EQ(memory.front().user_message(), start == 10 ? "0 on widget k" : "1 on widget k");
    EXPECT_EQ(memory.back().user_message(), "make red on widget k1");
  }
}

TEST(AiRequests, DesignFileHelpers) {
  cf::GetBestFigmaMatchResponse response;
  for (auto [index, score] : {std::pair{0, 3}, {1, 8}, {2, 8}}) {
    auto* c = response.add_critiques();
    c->set_index(index);
    c->set_evaluation_score(score);
  }
  EXPECT_EQ(vt::bestCritique(response)->index(), 1);
  EXPECT_FALSE(vt::bestCritique(cf::GetBestFigmaMatchResponse()).has_value());
  EXPECT_EQ(vt::unsplashKeyword("https://x?sunny beach"), "sunny beach");
  EXPECT_EQ(vt::unsplashKeyword("a?cat?size=2"), "cat");
  EXPECT_EQ(vt::unsplashKeyword("mountain lake"), "mountain lake");
  EXPECT_EQ(vt::frameDimension(std::string("375.9")), 375);
  EXPECT_EQ(vt::frameDimension(std::string("wide")), 0);
  EXPECT_EQ(vt::frameDimension(std::nullopt), 0);
  EXPECT_EQ(vt::withoutEmptyLines("a\n\n  \nb\n"), "a\nb");

  vt::FigmaImportInput page{.json = "{}", .requestId = "r", .frameSize = std::pair{375, 812}};
  const auto pageRequest = vt::figmaImportRequest(page);
  EXPECT_FALSE(pageRequest.has_width());
  EXPECT_FALSE(pageRequest.has_seed());
  page.isComponent = true;
  page.seed = 0;
  const auto componentRequest = vt::figmaImportRequest(page);
  EXPECT_EQ(componentRequest.width(), 375);
  EXPECT_EQ(componentRequest.height(), 812);
  EXPECT_TRUE(componentRequest.has_seed());
}

TEST(ServiceChannels, NamesTakeTheStagingSuffixOnlyWhereMarked) {
  const auto* lock = vt::findServiceChannel("acquireMergeLock");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(vt::callName(*lock, true), "acquireMergeLockStaging");
  EXPECT_EQ(vt::callName(*lock, false), "acquireMergeLock");
  const auto* snapshot = vt::findServiceChannel("getLatestCompatibleSnapshot");
  EXPECT_EQ(vt::callName(*snapshot, true), "getLatestCompatibleSnapshot");
  EXPECT_EQ(vt::findServiceChannel("AclRequest")->encoding, vt::RequestEncoding::Binary);
  EXPECT_EQ(vt::findServiceChannel("listProjects")->kind, vt::ChannelKind::LocalEndpoint);
  EXPECT_EQ(vt::findServiceChannel("nope"), nullptr);
  std::set<std::string_view> names;
  for (const auto& c : vt::serviceChannels()) EXPECT_TRUE(names.insert(c.name).second) << c.name;
}

}  // namespace
