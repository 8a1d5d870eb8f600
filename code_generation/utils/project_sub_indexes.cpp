#include "code_generation/utils/project_sub_indexes.h"

#include "code_generation/utils/project_info.h"

namespace vt {
namespace {

void addEndpoints(const vantrel::VtProject& project, std::vector<const vantrel::VtApiEndpoint*>& out) {
  const auto& config = project.backend().api_config();
  for (const auto& endpoint : config.endpoints()) out.push_back(&endpoint);
  for (const auto& group : config.api_groups())
    for (const auto& endpoint : group.endpoints()) out.push_back(&endpoint);
}

void addInterceptors(const std::vector<const vantrel::VtApiEndpoint*>& endpoints,
                     std::vector<const vantrel::VtApiEndpointSettings::Interceptor*>& out) {
  for (const auto* endpoint : endpoints)
    for (const auto& interceptor : endpoint->endpoint_settings().interceptors()) out.push_back(&interceptor);
}

}  // namespace

const vantrel::VtCustomAction* CustomCodeClass::customAction(std::string_view key) const {
  for (const auto& action : index_.project().custom_code().custom_actions())
    if (action.identifier().key() == key) return &action;
  return nullptr;
}

const vantrel::VtDataStruct* DataStructClass::getDataStruct(std::string_view key) const {
  for (const auto& dataStruct : index_.project().backend().data_schema_config().data_structs())
    if (dataStruct.identifier().key() == key) return &dataStruct;
  return nullptr;
}

const std::vector<const vantrel::VtApiEndpoint*>& ApisInfo::endpoints() const {
  if (!endpoints_) {
    ++endpointComputations_;
    endpoints_.emplace();
    addEndpoints(index_.project(), *endpoints_);
  }
  return *endpoints_;
}

const std::vector<const vantrel::VtApiEndpoint*>& ApisInfo::libraryEndpoints() const {
  if (!libraryEndpoints_) {
    ++endpointComputations_;
    libraryEndpoints_.emplace();
    for (const auto& dependency : index_.projectDependencies())
      if (dependency.project) addEndpoints(*dependency.project, *libraryEndpoints_);
  }
  return *libraryEndpoints_;
}

const std::vector<const vantrel::VtApiEndpointSettings::Interceptor*>& ApisInfo::interceptorOptions() const {
  if (!interceptors_) {
    ++interceptorComputations_;
    interceptors_.emplace();
    addInterceptors(endpoints(), *interceptors_);
  }
  return *interceptors_;
}

const std::vector<const vantrel::VtApiEndpointSettings::Interceptor*>& ApisInfo::libraryInterceptorOptions() const {
  if (!libraryInterceptors_) {
    ++interceptorComputations_;
    libraryInterceptors_.emplace();
    addInterceptors(libraryEndpoints(), *libraryInterceptors_);
  }
  return *libraryInterceptors_;
}

void ApisInfo::resetEndpointsCache() {
  endpoints_.reset();
  libraryEndpoints_.reset();
}

void ApisInfo::resetInterceptorCaches() {
  interceptors_.reset();
  libraryInterceptors_.reset();
}

}  // namespace vt
