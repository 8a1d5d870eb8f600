#include "code_generation/utils/project_sub_indexes.h"

#include "code_generation/utils/index_names.h"
#include "code_generation/utils/project_info.h"
#include "gen/helpers/case_conversion.h"

#include <algorithm>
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
  return validIdentifier(toPascalCase(identifier.name()) + "Struct");
}

std::string enumClassName(const vantrel::VtIdentifier& identifier) {
  return validIdentifier(toPascalCase(identifier.name()));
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

std::string DataStructClass::libraryPrefix(const std::string& projectId) const {
  if (projectId.empty()) return "";
  for (const auto& dependency : index_.getDirectDependencies())
    if (dependency.dependency.project_id() == projectId) return index_names::libraryDirName(projectId) + "_data_schema.";
  return "";
}

bool DataStructClass::containsDataStructIdentifier(const vantrel::VtParameter* parameter) const {
  if (!parameter) return false;
  const vantrel::VtDataTypeV2* type = &parameter->data_type();
  while (type->has_list_type()) type = &type->list_type();
  if (type->scalar_type() != vantrel::DataStruct && parameter->legacy_type() != vantrel::DataStruct) return false;
  const vantrel::VtIdentifier& identifier = type->sub_type().has_data_struct_identifier()
                                                ? type->sub_type().data_struct_identifier()
                                                : parameter->legacy_data_struct_identifier();
  return getDataStruct(&identifier) != nullptr;
}

std::string DataStructClass::getGetDataMethodName(const vantrel::VtDataStruct& dataStruct) const {
  return libraryPrefix(dataStruct.identifier().project_id()) + "get" +
         toPascalCase(dataStruct.identifier().name());
}

std::string DataStructClass::getAddDataMethodName(const vantrel::VtDataStruct& dataStruct) const {
  return libraryPrefix(dataStruct.identifier().project_id()) + "add" + structClassName(dataStruct.identifier()) +
         "Data";
}

// Items in picker order: by name compared in lower case.
template <typename T>
static std::vector<const T*> sortedByName(const google::protobuf::RepeatedPtrField<T>& items) {
  std::vector<const T*> sorted;
  for (const T& item : items) sorted.push_back(&item);
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::stable_sort(sorted.begin(), sorted.end(), [&](const T* a, const T* b) {
    return lower(a->identifier().name()) < lower(b->identifier().name());
  });
  return sorted;
}

template <typename T, typename ItemsOf>
static OrderedStringMap<const T*> nameMaps(const ProjectInfo& index, bool includeDependencies, ItemsOf itemsOf) {
  OrderedStringMap<const T*> map;
  for (const T* item : sortedByName(itemsOf(index.project()))) map.put(item->identifier().name(), item);
  if (!includeDependencies) return map;
  for (const auto& dependency : index.getDirectDependencies()) {
    if (!dependency.project) continue;
    for (const T* item : sortedByName(itemsOf(*dependency.project)))
      map.put(item->identifier().name() + " (" + dependency.project->name() + ")", item);
  }
  return map;
}

OrderedStringMap<const vantrel::VtDataStruct*> DataStructClass::getDataStructNameMaps(bool includeDependencies) const {
  return nameMaps<vantrel::VtDataStruct>(index_, includeDependencies, [](const vantrel::VtProject& project) -> auto& {
    return project.backend().data_schema_config().data_structs();
  });
}

bool DataStructClass::projectHasDataStructs() const {
  if (index_.project().backend().data_schema_config().data_structs_size() > 0) return true;
  for (const auto& dependency : index_.getDirectDependencies())
    if (dependency.project && dependency.project->backend().data_schema_config().data_structs_size() > 0) return true;
  return false;
}

std::optional<std::string> DataStructClass::getDataStructNameWithPrefix(const vantrel::VtDataStruct* dataStruct,
                                                                        bool includeDependencyPrefix,
                                                                        bool useStructClassName) const {
  if (!dataStruct) return std::nullopt;
  const auto& identifier = dataStruct->identifier();
  std::string name = useStructClassName ? structClassName(identifier) : identifier.name();
  if (!includeDependencyPrefix) return name;
  // Only direct libraries give the data-schema prefix.
  return libraryPrefix(identifier.project_id()) + name;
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

OrderedStringMap<const vantrel::VtEnumDefinition*> EnumsClass::getEnumKeyMaps(bool includeDependencies) const {
  OrderedStringMap<const vantrel::VtEnumDefinition*> map;
  for (const auto& definition : index_.project().backend().data_schema_config().enums())
    map.put(definition.identifier().key(), &definition);
  if (!includeDependencies) return map;
  for (const auto& dependency : index_.projectDependencies())
    if (dependency.project)
      for (const auto& definition : dependency.project->backend().data_schema_config().enums())
        map.put(definition.identifier().key(), &definition);
  return map;
}

OrderedStringMap<const vantrel::VtEnumDefinition*> EnumsClass::getEnumNameMaps(bool includeDependencies) const {
  return nameMaps<vantrel::VtEnumDefinition>(index_, includeDependencies,
                                             [](const vantrel::VtProject& project) -> auto& {
                                               return project.backend().data_schema_config().enums();
                                             });
}

std::vector<const vantrel::VtEnumDefinition*> EnumsClass::getAllEnums(const vantrel::VtProject* dependency) const {
  const vantrel::VtProject& project = dependency ? *dependency : index_.project();
  std::vector<const vantrel::VtEnumDefinition*> out;
  for (const auto& definition : project.backend().data_schema_config().enums()) out.push_back(&definition);
  return out;
}

bool EnumsClass::projectHasEnums() const {
  if (index_.project().backend().data_schema_config().enums_size() > 0) return true;
  for (const auto& dependency : index_.getDirectDependencies())
    if (dependency.project && dependency.project->backend().data_schema_config().enums_size() > 0) return true;
  return false;
}

const vantrel::VtProject* CustomCodeClass::resolve(const vantrel::VtIdentifier& identifier) const {
  const std::string& id = identifier.project_id();
  if (id.empty() || id == index_.projectId().value_or("")) return &index_.project();
  // Custom code comes from direct libraries only.
  for (const auto& dependency : index_.projectDependencies())
    if (!dependency.dependency.is_nested() && dependency.dependency.project_id() == id) return dependency.project.get();
  return nullptr;
}

template <typename T>
static const T* byKeyThenName(const google::protobuf::RepeatedPtrField<T>& items, const vantrel::VtIdentifier& identifier,
                              bool emptyKeyMatches) {
  for (const T& item : items)
    if ((emptyKeyMatches || !item.identifier().key().empty()) && item.identifier().key() == identifier.key())
      return &item;
  for (const T& item : items)
    if (item.identifier().name() == identifier.name()) return &item;
  return nullptr;
}

const vantrel::VtCustomWidget* CustomCodeClass::getCustomWidget(const vantrel::VtIdentifier& identifier) const {
  const vantrel::VtProject* project = resolve(identifier);
  return project ? byKeyThenName(project->custom_code().custom_widgets(), identifier, true) : nullptr;
}

const vantrel::VtCustomAction* CustomCodeClass::getCustomAction(const vantrel::VtIdentifier& identifier) const {
  const vantrel::VtProject* project = resolve(identifier);
  return project ? byKeyThenName(project->custom_code().custom_actions(), identifier, false) : nullptr;
}

const vantrel::VtCustomFunction* CustomCodeClass::getCustomFunction(const vantrel::VtIdentifier& identifier) const {
  const vantrel::VtProject* project = resolve(identifier);
  return project ? byKeyThenName(project->custom_code().custom_functions(), identifier, false) : nullptr;
}

const vantrel::VtCustomCodeFile* CustomCodeClass::getCustomCodeFile(const vantrel::VtIdentifier& identifier) const {
  const vantrel::VtProject* project = resolve(identifier);
  if (!project) return nullptr;
  for (const auto& file : project->custom_code().custom_code_files().custom_code_files())
    if (file.identifier().key() == identifier.key()) return &file;
  return nullptr;
}

std::vector<const vantrel::VtCustomAction*> CustomCodeClass::getCustomActionsFromProjectDependencies() const {
  std::vector<const vantrel::VtCustomAction*> out;
  for (const auto& dependency : index_.getDirectDependencies())
    if (dependency.project)
      for (const auto& action : dependency.project->custom_code().custom_actions()) out.push_back(&action);
  return out;
}

std::vector<const vantrel::VtCustomWidget*> CustomCodeClass::getCustomWidgetsFromProjectDependencies() const {
  std::vector<const vantrel::VtCustomWidget*> out;
  for (const auto& dependency : index_.getDirectDependencies())
    if (dependency.project)
      for (const auto& widget : dependency.project->custom_code().custom_widgets()) out.push_back(&widget);
  return out;
}

template <typename T>
static ItemList<T> withLibraryItems(const ProjectInfo& index, const google::protobuf::RepeatedPtrField<T>& own,
                                    const std::vector<const T*>& libraryItems) {
  ItemList<T> list;
  for (const T& item : own) list.items.push_back(&item);
  for (const T* item : libraryItems) {
    auto copy = std::make_unique<T>(*item);
    const auto libraryName = index.getDependencyProjectName(item->identifier().project_id());
    copy->mutable_identifier()->set_name(item->identifier().name() + " (" + libraryName.value_or("") + ")");
    list.items.push_back(copy.get());
    list.copies.push_back(std::move(copy));
  }
  return list;
}

ItemList<vantrel::VtCustomAction> CustomCodeClass::getAllCustomActions() const {
  return withLibraryItems(index_, index_.project().custom_code().custom_actions(),
                          getCustomActionsFromProjectDependencies());
}

ItemList<vantrel::VtCustomWidget> CustomCodeClass::getAllCustomWidgets() const {
  return withLibraryItems(index_, index_.project().custom_code().custom_widgets(),
                          getCustomWidgetsFromProjectDependencies());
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
