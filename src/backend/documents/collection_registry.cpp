#include "backend/documents/collection_registry.h"

#include <functional>
#include <map>

#include "backend/documents/document_conversion.h"
#include "backend/documents/document_messages.h"

namespace vt::documents {

namespace {

template <typename T>
std::shared_ptr<google::protobuf::Message> make() {
  return std::make_shared<T>();
}

using Constructor = std::shared_ptr<google::protobuf::Message> (*)();

// Collection type to the message type of its documents.
const std::map<int, std::string>& collectionTypeRegistry() {
  static const std::map<int, std::string> registry{
      {1, "VantrelUser"},
      {2, "VantrelProject"},
      {4, "EarlyAccessSignup"},
      {5, "Experiment"},
      {7, "EarlySignupTypeformResponse"},
      {8, "VtEvent"},
      {9, "VantrelAsset"},
      {10, "VantrelGithubRepo"},
      {11, "VantrelFeedback"},
      {13, "ProjectVersion"},
      {14, "BuildRequest"},
      {17, "VantrelFirebaseProjectInfo"},
      {18, "FirebaseDeployRequest"},
      {19, "CodemagicApp"},
      {20, "CustomCodeAnalysisRequest"},
      {21, "CodexCompletionRequest"},
      {22, "DebugRequest"},
      {23, "VtReleaseVersion"},
      {24, "VantrelTemplate"},
      {25, "ProjectSummary"},
      {26, "TranslateTextRequest"},
      {29, "VantrelProjectCollaboration"},
      {30, "ProjectSnapshot"},
      {31, "UserTemplate"},
      {32, "PublicProjectUrl"},
      {33, "TeamsWaitlist"},
      {34, "Team"},
      {36, "MarketplaceItem"},
      {37, "MarketplaceItemUsage"},
      {38, "SubdomainInfo"},
      {39, "ConnectCustomDomainRequest"},
      {40, "CustomDomainInfo"},
      {41, "ProjectComment"},
      {42, "ProjectCommentReply"},
      {43, "ApiToken"},
      {44, "VantrelProjectEdit"},
      {48, "VantrelTutorial"},
      {49, "VantrelTutorialStep"},
      {50, "AiGenExperimentResult"},
      {51, "AiPageGenRating"},
      {54, "ProjectUpdateRecord"},
      {55, "VantrelTip"},
      {56, "VantrelTipsIndex"},
      {58, "VantrelLabel"},
      {59, "AiGenExample"},
      {61, "ManagedFirebaseRequest"},
      {62, "MarketplaceCreator"},
      {63, "MarketplaceItemPurchase"},
      {65, "VantrelAccessLabel"},
      {66, "BranchInfo"},
      {67, "BranchMerge"},
      {68, "ScreenshotInfo"},
      {70, "VantrelNotification"},
      {74, "RunnerReloadRequest"},
      {75, "RealtimeProjectUpdate"},
      {76, "ProjectUsersCollaborationInfo"},
      {77, "MarketplaceSubmission"},
      {79, "Commit"},
      {83, "DependencySignature"},
      {84, "LibraryVersion"},
      {89, "VtVersionDeployment"},
      {92, "RefactorSession"},
      {93, "AiAgentBuilderModel"},
      {94, "AiFeaturesUsage"},
      {96, "CommitRevertSession"},
      {97, "AiGenUserHistory"},
  };
  return registry;
}

// Message type to a constructor of an empty message. MarketplaceSubmission has none.
const std::map<std::string, Constructor>& constructors() {
  static const std::map<std::string, Constructor> table{
      {"VantrelUser", &make<::vantrel::VantrelUser>},
      {"VantrelProject", &make<::vantrel::VantrelProject>},
      {"EarlyAccessSignup", &make<::vantrel::EarlyAccessSignup>},
      {"Experiment", &make<::vantrel::Experiment>},
      {"EarlySignupTypeformResponse", &make<::vantrel::EarlySignupTypeformResponse>},
      {"VtEvent", &make<::vantrel::VtEvent>},
      {"VantrelAsset", &make<::vantrel::VantrelAsset>},
      {"VantrelGithubRepo", &make<::vantrel::VantrelGithubRepo>},
      {"VantrelFeedback", &make<::vantrel::VantrelFeedback>},
      {"ProjectVersion", &make<::vantrel::ProjectVersion>},
      {"BuildRequest", &make<::vantrel::BuildRequest>},
      {"VantrelFirebaseProjectInfo", &make<::vantrel::VantrelFirebaseProjectInfo>},
      {"FirebaseDeployRequest", &make<::vantrel::FirebaseDeployRequest>},
      {"CodemagicApp", &make<::vantrel::CodemagicApp>},
      {"CustomCodeAnalysisRequest", &make<::vantrel::CustomCodeAnalysisRequest>},
      {"CodexCompletionRequest", &make<::vantrel::CodexCompletionRequest>},
      {"DebugRequest", &make<::vantrel::DebugRequest>},
      {"VtReleaseVersion", &make<::vantrel::VtReleaseVersion>},
      {"VantrelTemplate", &make<::vantrel::VantrelTemplate>},
      {"ProjectSummary", &make<::vantrel::ProjectSummary>},
      {"TranslateTextRequest", &make<::vantrel::TranslateTextRequest>},
      {"VantrelProjectCollaboration", &make<::vantrel::VantrelProjectCollaboration>},
      {"ProjectSnapshot", &make<::vantrel::ProjectSnapshot>},
      {"UserTemplate", &make<::vantrel::UserTemplate>},
      {"PublicProjectUrl", &make<::vantrel::PublicProjectUrl>},
      {"TeamsWaitlist", &make<::vantrel::TeamsWaitlist>},
      {"Team", &make<::vantrel::Team>},
      {"MarketplaceItem", &make<::vantrel::MarketplaceItem>},
      {"MarketplaceItemUsage", &make<::vantrel::MarketplaceItemUsage>},
      {"SubdomainInfo", &make<::vantrel::SubdomainInfo>},
      {"ConnectCustomDomainRequest", &make<::vantrel::ConnectCustomDomainRequest>},
      {"CustomDomainInfo", &make<::vantrel::CustomDomainInfo>},
      {"ProjectComment", &make<::vantrel::ProjectComment>},
      {"ProjectCommentReply", &make<::vantrel::ProjectCommentReply>},
      {"ApiToken", &make<::vantrel::ApiToken>},
      {"VantrelProjectEdit", &make<::vantrel::VantrelProjectEdit>},
      {"VantrelTutorial", &make<::vantrel::VantrelTutorial>},
      {"VantrelTutorialStep", &make<::vantrel::VantrelTutorialStep>},
      {"AiGenExperimentResult", &make<::vantrel::AiGenExperimentResult>},
      {"AiPageGenRating", &make<::vantrel::AiPageGenRating>},
      {"ProjectUpdateRecord", &make<::vantrel::ProjectUpdateRecord>},
      {"VantrelTip", &make<::vantrel::VantrelTip>},
      {"VantrelTipsIndex", &make<::vantrel::VantrelTipsIndex>},
      {"VantrelLabel", &make<::vantrel::VantrelLabel>},
      {"AiGenExample", &make<::vantrel::AiGenExample>},
      {"ManagedFirebaseRequest", &make<::vantrel::ManagedFirebaseRequest>},
      {"MarketplaceCreator", &make<::vantrel::MarketplaceCreator>},
      {"MarketplaceItemPurchase", &make<::vantrel::MarketplaceItemPurchase>},
      {"VantrelAccessLabel", &make<::vantrel::VantrelAccessLabel>},
      {"BranchInfo", &make<::vantrel::BranchInfo>},
      {"BranchMerge", &make<::vantrel::BranchMerge>},
      {"ScreenshotInfo", &make<::vantrel::ScreenshotInfo>},
      {"VantrelNotification", &make<::vantrel::VantrelNotification>},
      {"RunnerReloadRequest", &make<::vantrel::RunnerReloadRequest>},
      {"RealtimeProjectUpdate", &make<::RealtimeProjectUpdate>},
      {"ProjectUsersCollaborationInfo", &make<::ProjectUsersCollaborationInfo>},
      {"Commit", &make<::vantrel::Commit>},
      {"DependencySignature", &make<::vantrel::DependencySignature>},
      {"LibraryVersion", &make<::vantrel::LibraryVersion>},
      {"VtVersionDeployment", &make<::vantrel::VtVersionDeployment>},
      {"RefactorSession", &make<::vantrel::RefactorSession>},
      {"AiAgentBuilderModel", &make<::vantrel::AiAgentBuilderModel>},
      {"AiFeaturesUsage", &make<::vantrel::AiFeaturesUsage>},
      {"CommitRevertSession", &make<::vantrel::CommitRevertSession>},
      {"AiGenUserHistory", &make<::vantrel::AiGenUserHistory>},
  };
  return table;
}

}  // namespace

BackendResult<CollectionTypeNumber> collectionTypeByName(std::string_view collectionId) {
  const auto* type = vantrel::CollectionType_descriptor();
  if (collectionId.empty()) return CollectionTypeNumber{vantrel::COLLECTION_TYPE_UNDEFINED};
  if (const auto* value = type->FindValueByName(std::string(collectionId))) return CollectionTypeNumber{value->number()};
  std::string list = "[";
  for (int i = 0; i < type->value_count(); ++i) list += (i ? ", " : "") + type->value(i)->name();
  list += "]";
  return makeError(ErrorCode::InvalidArgument, "Could not find " + type->name() + " enum value for " +
                                                   std::string(collectionId) + " " + list);
}

std::string collectionName(CollectionTypeNumber type) {
  const auto* value = vantrel::CollectionType_descriptor()->FindValueByNumber(type);
  return value ? value->name() : std::to_string(type);
}

std::string documentPathOf(CollectionTypeNumber type, const std::string& documentId) {
  return collectionName(type) + "/" + documentId;
}

BackendResult<std::shared_ptr<google::protobuf::Message>> newDocumentMessage(CollectionTypeNumber type) {
  const auto& registry = collectionTypeRegistry();
  const auto it = registry.find(type);
  if (it == registry.end())
    return makeError(ErrorCode::NotFound,
                     "Corresponding proto message missing in _collectionTypeRegistry for " + collectionName(type));
  const auto ctor = constructors().find(it->second);
  if (ctor == constructors().end())
    return makeError(ErrorCode::NotFound, "No constructor for the document message " + it->second);
  return ctor->second();
}

BackendResult<CollectionTypeNumber> collectionTypeOfDocument(std::string_view documentPath) {
  std::string_view parent = documentPath.substr(0, documentPath.rfind('/') == std::string_view::npos
                                                       ? 0
                                                       : documentPath.rfind('/'));
  const auto slash = parent.rfind('/');
  if (slash != std::string_view::npos) parent = parent.substr(slash + 1);
  return collectionTypeByName(parent);
}

BackendResult<std::shared_ptr<google::protobuf::Message>> messageFromDocument(std::string_view documentPath,
                                                                      const ValueMap& fields,
                                                                      const google::protobuf::Descriptor* expected,
                                                                      int64_t nowMicros) {
  auto type = collectionTypeOfDocument(documentPath);
  if (!type) return type.error();
  auto message = newDocumentMessage(*type);
  if (!message) return message.error();
  if (expected && (*message)->GetDescriptor() != expected)
    return makeError(ErrorCode::FailedPrecondition, "The document " + std::string(documentPath) + " holds a " +
                                                        (*message)->GetDescriptor()->name() + ", not a " +
                                                        expected->name());
  if (auto error = fromMap(fields, **message, nowMicros)) return makeError(ErrorCode::InvalidArgument, *error);
  return message;
}

}  // namespace vt::documents
