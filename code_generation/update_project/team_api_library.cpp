#include <string>
#include <unordered_map>
#include <vector>

#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/team_resources.h"
#include "code_generation/utils/project_info.h"

namespace vt::update_project {

namespace {

struct ApiRefreshEvents {
  const char* missing;
  const char* refreshed;
};

// Items linked to `libraryId` take the library's version (marked with the
// library and the item's key) or, when it is gone, lose their link.
template <typename Item>
void refreshApiItems(google::protobuf::RepeatedPtrField<Item>& items,
                     const google::protobuf::RepeatedPtrField<Item>& libraryItems, const std::string& libraryId,
                     const ApiRefreshEvents& events, const TeamEventLog& logEvent) {
  std::unordered_map<std::string, const Item*> index;
  for (const auto& item : libraryItems) index.emplace(item.identifier().key(), &item);
  for (auto& item : items) {
    if (!item.has_team_resource_info() || item.team_resource_info().team_project_id() != libraryId) continue;
    auto found = index.find(item.identifier().key());
    if (found == index.end()) {
      if (logEvent) logEvent(events.missing);
      item.clear_team_resource_info();
      continue;
    }
    if (logEvent) logEvent(events.refreshed);
    item = *found->second;
    auto* mark = item.mutable_team_resource_info();
    mark->Clear();
    mark->set_team_project_id(libraryId);
    mark->set_name(found->second->identifier().key());
  }
}

}  // namespace

VantrelProjectInfo* getTeamApiProject(TeamLibraries* libraries) {
  if (!libraries) return nullptr;
  for (auto& library : *libraries)
    if (library.project.team_resource_type() == vantrel::VantrelProject::API) return &library;
  return nullptr;
}

void updateTeamApiLibrary(vantrel::VtProject& project, TeamLibraries* libraries, const TeamEventLog& logEvent) {
  VantrelProjectInfo* apiLibrary = getTeamApiProject(libraries);
  if (!apiLibrary) return;
  // Without the library's tree nothing tells which items it lost.
  const vantrel::VtProject* tree = apiLibrary->getProjectProto();
  if (!tree || !project.backend().has_api_config()) return;
  const auto& libraryConfig = tree->backend().api_config();
  auto& config = *project.mutable_backend()->mutable_api_config();
  refreshApiItems(*config.mutable_api_groups(), libraryConfig.api_groups(), apiLibrary->id,
                  {"update-team-api-missing-group", "update-team-api-group"}, logEvent);
  refreshApiItems(*config.mutable_endpoints(), libraryConfig.endpoints(), apiLibrary->id,
                  {"update-team-api-missing-endpoint", "update-team-api-endpoint"}, logEvent);
}

void updateTeamApiCallsKeys(ProjectInfo& projectInfo) {
  const auto& endpoints = projectInfo.apis().endpoints();
  std::unordered_map<std::string, const vantrel::VtApiEndpoint*> endpointsByKey;
  for (const auto* endpoint : endpoints) endpointsByKey[endpoint->identifier().key()] = endpoint;
  std::unordered_map<std::string, const vantrel::VtApiGroup*> groupsByKey;
  for (const auto& group : projectInfo.project().backend().api_config().api_groups())
    groupsByKey.emplace(group.identifier().key(), &group);

  // Team endpoints by name; of two with one name the later counts.
  std::unordered_map<std::string, std::string> teamKeyByName;
  for (const auto* endpoint : endpoints) {
    if (endpointsByKey.at(endpoint->identifier().key()) != endpoint) continue;  // shadowed by a later one
    auto group = groupsByKey.find(endpoint->group_identifier().key());
    const auto& mark =
        group != groupsByKey.end() ? group->second->team_resource_info() : endpoint->team_resource_info();
    if (!mark.team_project_id().empty()) teamKeyByName[endpoint->identifier().name()] = endpoint->identifier().key();
  }
  if (teamKeyByName.empty()) return;

  for (auto* call : allProtosOfType<vantrel::VtApiCall>(projectInfo.mutableProject())) {
    if (endpointsByKey.count(call->endpoint_identifier().key())) continue;
    auto team = teamKeyByName.find(call->endpoint_identifier().name());
    if (team != teamKeyByName.end()) call->mutable_endpoint_identifier()->set_key(team->second);
  }
}

}  // namespace vt::update_project
