#include "code_generation/utils/project_sub_indexes.h"

#include "code_generation/utils/index_names.h"
#include "code_generation/utils/project_info.h"

#include <cctype>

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

// The project an identifier's items live in: a library named by its project id, else the project.
static const vantrel::VtProject* resolveProject(const ProjectInfo& index, const vantrel::VtIdentifier& identifier) {
  const std::string& id = identifier.project_id();
  if (id.empty() || id == index.projectId().value_or("")) return &index.project();
  return index.dependencyProject(id);
}

static std::string validIdentifier(std::string text) {
  std::string out;
  for (char c : text)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') out += c;
  const auto firstNonDigit = out.find_first_not_of("0123456789");
  if (firstNonDigit != std::string::npos) out.erase(0, firstNonDigit);
  return out;
}

std::string structClassName(const vantrel::VtIdentifier& identifier) {
  return validIdentifier(index_names::pascalCase(identifier.name()) + "Struct");
}

std::string enumClassName(const vantrel::VtIdentifier& identifier) {
  return validIdentifier(index_names::pascalCase(identifier.name()));
}

const vantrel::VtDataStruct* DataStructClass::getDataStruct(const vantrel::VtIdentifier* identifier) const {
  if (!identifier) return nullptr;
  const vantrel::VtProject* project = resolveProject(index_, *identifier);
  if (!project) return nullptr;
  for (const auto& dataStruct : project->backend().data_schema_config().data_structs())
    if (dataStruct.identifier().key() == identifier->key()) return &dataStruct;
  return nullptr;
}

const vantrel::VtDataStruct* DataStructClass::getDataStruct(std::string_view key) const {
  vantrel::VtIdentifier identifier;
  identifier.set_key(std::string(key));
  return getDataStruct(&identifier);
}

std::optional<std::string> DataStructClass::getDataStructNameWithPrefix(const vantrel::VtDataStruct* dataStruct,
                                                                        bool includeDependencyPrefix,
                                                                        bool useStructClassName) const {
  if (!dataStruct) return std::nullopt;
  const auto& identifier = dataStruct->identifier();
  std::string name = useStructClassName ? structClassName(identifier) : identifier.name();
  if (!includeDependencyPrefix || identifier.project_id().empty()) return name;
  // Only direct libraries give the data-schema prefix.
  for (const auto& dependency : index_.getDirectDependencies())
    if (dependency.dependency.project_id() == identifier.project_id())
      return index_names::libraryDirName(identifier.project_id()) + "_data_schema." + name;
  return name;
}

const vantrel::VtEnumDefinition* EnumsClass::getEnum(const vantrel::VtIdentifier* identifier) const {
  if (!identifier) return nullptr;
  const vantrel::VtProject* project = resolveProject(index_, *identifier);
  if (!project) return nullptr;
  for (const auto& definition : project->backend().data_schema_config().enums())
    if (definition.identifier().key() == identifier->key()) return &definition;
  return nullptr;
}

std::string EnumsClass::getEnumsNameWithPrefix(const vantrel::VtEnumDefinition& definition) const {
  const auto& identifier = definition.identifier();
  const std::string name = enumClassName(identifier);
  if (identifier.project_id().empty()) return name;
  if (index_.dependencyProject(identifier.project_id()))
    return index_names::libraryDirName(identifier.project_id()) + "_enums." + name;
  return name;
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
