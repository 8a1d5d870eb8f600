#pragma once
// Sub-indexes the project index creates after its population. Each holds a
// reference back to the index; their own subsystems extend them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code_generation/utils/insertion_ordered_map.h"
#include "gen/schema.h"

namespace vt {

class ProjectInfo;

class SubIndex {
 public:
  explicit SubIndex(const ProjectInfo& index) : index_(index) {}
  const ProjectInfo& index() const { return index_; }

 protected:
  const ProjectInfo& index_;
};

// Items of the project, or copies of library items renamed for pickers.
template <typename T>
struct ItemList {
  std::vector<const T*> items;
  std::vector<std::unique_ptr<T>> copies;  // owns the renamed library items
};

class CustomCodeClass : public SubIndex {
 public:
  using SubIndex::SubIndex;
  // Look-ups in the project, or in the direct library the identifier's project id names.
  const vantrel::VtCustomWidget* getCustomWidget(const vantrel::VtIdentifier& identifier) const;
  const vantrel::VtCustomAction* getCustomAction(const vantrel::VtIdentifier& identifier) const;
  const vantrel::VtCustomFunction* getCustomFunction(const vantrel::VtIdentifier& identifier) const;
  const vantrel::VtCustomCodeFile* getCustomCodeFile(const vantrel::VtIdentifier& identifier) const;
  std::vector<const vantrel::VtCustomAction*> getCustomActionsFromProjectDependencies() const;
  std::vector<const vantrel::VtCustomWidget*> getCustomWidgetsFromProjectDependencies() const;
  // The project's items, then the direct libraries' named "<name> (<library>)".
  ItemList<vantrel::VtCustomAction> getAllCustomActions() const;
  ItemList<vantrel::VtCustomWidget> getAllCustomWidgets() const;

 private:
  const vantrel::VtProject* resolve(const vantrel::VtIdentifier& identifier) const;
};

class EnumsClass : public SubIndex {
 public:
  using SubIndex::SubIndex;
  // The enum with the identifier's key, in the project or the library its project id names.
  const vantrel::VtEnumDefinition* getEnum(const vantrel::VtIdentifier* identifier) const;
  bool containsEnumKey(const vantrel::VtIdentifier& identifier) const { return getEnum(&identifier) != nullptr; }
  // The enum's class name, after "<library>_enums." for a library's enum.
  std::string getEnumsNameWithPrefix(const vantrel::VtEnumDefinition& definition) const;
  OrderedStringMap<const vantrel::VtEnumDefinition*> getEnumKeyMaps(bool includeDependencies = true) const;
  // Display name to enum for pickers; library enums carry " (<library>)".
  OrderedStringMap<const vantrel::VtEnumDefinition*> getEnumNameMaps(bool includeDependencies = true) const;
  std::vector<const vantrel::VtEnumDefinition*> getAllEnums(const vantrel::VtProject* dependency = nullptr) const;
  bool projectHasEnums() const;
};

class DataStructClass : public SubIndex {
 public:
  using SubIndex::SubIndex;
  // The data struct with the identifier's key, in the project or the library its project id names.
  const vantrel::VtDataStruct* getDataStruct(const vantrel::VtIdentifier* identifier) const;
  const vantrel::VtDataStruct* getDataStruct(std::string_view key) const;
  bool containsDataStructKey(const vantrel::VtIdentifier& identifier) const {
    return getDataStruct(&identifier) != nullptr;
  }
  bool containsDataStructIdentifier(const vantrel::VtParameter* parameter) const;
  // The struct's class name, after "<library>_data_schema." for a direct library's struct.
  std::optional<std::string> getDataStructNameWithPrefix(const vantrel::VtDataStruct* dataStruct,
                                                         bool includeDependencyPrefix = true,
                                                         bool useStructClassName = true) const;
  std::string getGetDataMethodName(const vantrel::VtDataStruct& dataStruct) const;
  std::string getAddDataMethodName(const vantrel::VtDataStruct& dataStruct) const;
  OrderedStringMap<const vantrel::VtDataStruct*> getDataStructNameMaps(bool includeDependencies = true) const;
  bool projectHasDataStructs() const;

 private:
  std::string libraryPrefix(const std::string& projectId) const;
};

// The generated app's class names of a struct and an enum.
std::string structClassName(const vantrel::VtIdentifier& identifier);
std::string enumClassName(const vantrel::VtIdentifier& identifier);

class AppConstantClass : public SubIndex {
 public:
  using SubIndex::SubIndex;
};

class AppStateClass : public SubIndex {
 public:
  using SubIndex::SubIndex;
};

class ActionBlockClass : public SubIndex {
 public:
  using SubIndex::SubIndex;
};

class CollectionsInfo : public SubIndex {
 public:
  using SubIndex::SubIndex;
};

// API calls with their endpoint and interceptor caches.
class ApisInfo : public SubIndex {
 public:
  using SubIndex::SubIndex;
  // The endpoints of the project and of its libraries, computed on first read.
  const std::vector<const vantrel::VtApiEndpoint*>& endpoints() const;
  const std::vector<const vantrel::VtApiEndpoint*>& libraryEndpoints() const;
  // The interceptors named by the project's and the libraries' endpoints.
  const std::vector<const vantrel::VtApiEndpointSettings::Interceptor*>& interceptorOptions() const;
  const std::vector<const vantrel::VtApiEndpointSettings::Interceptor*>& libraryInterceptorOptions() const;
  void resetEndpointsCache();
  void resetInterceptorCaches();
  // How often each cache was computed.
  int endpointComputations() const { return endpointComputations_; }
  int interceptorComputations() const { return interceptorComputations_; }

 private:
  mutable std::optional<std::vector<const vantrel::VtApiEndpoint*>> endpoints_;
  mutable std::optional<std::vector<const vantrel::VtApiEndpoint*>> libraryEndpoints_;
  mutable std::optional<std::vector<const vantrel::VtApiEndpointSettings::Interceptor*>> interceptors_;
  mutable std::optional<std::vector<const vantrel::VtApiEndpointSettings::Interceptor*>> libraryInterceptors_;
  mutable int endpointComputations_ = 0;
  mutable int interceptorComputations_ = 0;
};

}  // namespace vt
