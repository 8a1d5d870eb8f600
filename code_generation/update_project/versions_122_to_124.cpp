#include "code_generation/update_project/versions_122_to_124.h"

#include <map>
#include <string>
#include <vector>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

std::vector<vantrel::VtApiEndpoint*> getAllEndpoints(vantrel::VtProject& project) {
  std::vector<vantrel::VtApiEndpoint*> out;
  if (!project.backend().has_api_config()) return out;
  auto* config = project.mutable_backend()->mutable_api_config();
  for (auto& endpoint : *config->mutable_endpoints()) out.push_back(&endpoint);
  for (auto& group : *config->mutable_api_groups()) {
    for (auto& endpoint : *group.mutable_endpoints()) out.push_back(&endpoint);
  }
  return out;
}

void keyFromName(vantrel::VtIdentifier& identifier) {
  if (identifier.key().empty()) identifier.set_key(identifier.name());
}

// The endpoint's own variables, then its group's shared variables.
std::vector<const vantrel::VtApiValue*> accessibleVariables(const vantrel::VtProject& project,
                                                            const vantrel::VtApiEndpoint& endpoint) {
  std::vector<const vantrel::VtApiValue*> out;
  for (const auto& variable : endpoint.variables()) out.push_back(&variable);
  for (const auto& group : project.backend().api_config().api_groups()) {
    bool member = false;
    for (const auto& e : group.endpoints()) member |= &e == &endpoint;
    if (!member) continue;
    for (const auto& variable : group.shared_variables()) out.push_back(&variable);
    break;
  }
  return out;
}

void bindReference(const vantrel::VtProject& project, const vantrel::VtApiEndpoint& endpoint,
                   vantrel::VtIdentifier& reference) {
  std::map<std::string, const vantrel::VtApiValue*> byKey;
  std::vector<const vantrel::VtApiValue*> ordered;
  for (const auto* candidate : accessibleVariables(project, endpoint)) {
    if (byKey.emplace(candidate->identifier().key(), candidate).second) ordered.push_back(candidate);
  }
  const vantrel::VtApiValue* match = nullptr;
  for (const auto* candidate : ordered) {
    if (candidate->identifier().name() == reference.name()) {
      match = candidate;
      break;
    }
  }
  if (byKey.count(reference.key()) || !match) {
    keyFromName(reference);
  } else {
    reference.set_key(match->identifier().key());
  }
}

void bindParameters(vantrel::VtProject& project) {
  for (auto* endpoint : getAllEndpoints(project)) {
    for (auto& parameter : *endpoint->mutable_parameters()) {
      if (parameter.has_variable_identifier()) bindReference(project, *endpoint, *parameter.mutable_variable_identifier());
    }
  }
}

// The endpoint a call names: in the project, or in the dependency whose
// project the identifier names.
const vantrel::VtApiEndpoint* apiEndpoint(MigrationInfo& info, const vantrel::VtIdentifier& identifier) {
  auto search = [&](const vantrel::VtProject& project) -> const vantrel::VtApiEndpoint* {
    const auto& config = project.backend().api_config();
    for (const auto& endpoint : config.endpoints()) {
      if (endpoint.identifier().key() == identifier.key()) return &endpoint;
    }
    for (const auto& group : config.api_groups()) {
      for (const auto& endpoint : group.endpoints()) {
        if (endpoint.identifier().key() == identifier.key()) return &endpoint;
      }
    }
    return nullptr;
  };
  if (identifier.project_id().empty()) return search(info.project());
  for (const auto& dependency : info.projectDependencies()) {
    if (dependency.dependency.project_id() == identifier.project_id() && dependency.project) {
      return search(*dependency.project);
    }
  }
  return nullptr;
}

}  // namespace

void migrateApiJsonPathsToUseKeys(MigrationInfo& info) {
  for (auto* endpoint : getAllEndpoints(info.project())) {
    for (auto& path : *endpoint->mutable_json_path_definitions()) keyFromName(*path.mutable_identifier());
  }
  for (auto* operation : allProtosOfType<vantrel::VtPredefinedJsonPathOperation>(info.project())) {
    keyFromName(*operation->mutable_defined_path_identifier());
  }
}

void migrateApiParametersToUseKeys(MigrationInfo& info) {
  for (auto* endpoint : getAllEndpoints(info.project())) {
    for (auto& parameter : *endpoint->mutable_parameters()) keyFromName(*parameter.mutable_identifier());
  }
}

void migrateApiVariablesToUseKeys(MigrationInfo& info) {
  auto& project = info.project();
  if (project.backend().has_api_config()) {
    for (auto& group : *project.mutable_backend()->mutable_api_config()->mutable_api_groups()) {
      for (auto& variable : *group.mutable_shared_variables()) keyFromName(*variable.mutable_identifier());
    }
  }
  for (auto* endpoint : getAllEndpoints(project)) {
    for (auto& variable : *endpoint->mutable_variables()) keyFromName(*variable.mutable_identifier());
    for (auto& parameter : *endpoint->mutable_parameters()) {
      if (parameter.has_variable_identifier()) bindReference(project, *endpoint, *parameter.mutable_variable_identifier());
    }
  }
  for (auto* call : allProtosOfType<vantrel::VtApiCall>(project)) {
    const auto* endpoint = apiEndpoint(info, call->endpoint_identifier());
    if (!endpoint) continue;
    for (auto& value : *call->mutable_variables()) {
      if (value.has_variable_identifier()) bindReference(project, *endpoint, *value.mutable_variable_identifier());
    }
  }
}

void migrateMisMatchedApiVariablesInParams(MigrationInfo& info) { bindParameters(info.project()); }

UpdateProjectFunctions version122Updates() {
  return singleStepEntry(122, [](StepArgs& a) { migrateApiJsonPathsToUseKeys(a.info); });
}
UpdateProjectFunctions version123Updates() {
  UpdateProjectFunctions entry;
  entry.version = 123;
  entry.functions = {alwaysSucceeds([](StepArgs& a) { migrateApiParametersToUseKeys(a.info); }),
                     alwaysSucceeds([](StepArgs& a) { migrateApiVariablesToUseKeys(a.info); })};
  return entry;
}
UpdateProjectFunctions version124Updates() {
  return singleStepEntry(124, [](StepArgs& a) { migrateMisMatchedApiVariablesInParams(a.info); });
}

}  // namespace vt::update_project
