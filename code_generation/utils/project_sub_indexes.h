#pragma once
// Sub-indexes the project index creates after its population. Each holds a
// reference back to the index; their own subsystems extend them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

class CustomCodeClass : public SubIndex {
 public:
  using SubIndex::SubIndex;
  const vantrel::VtCustomAction* customAction(std::string_view key) const;
};

class EnumsClass : public SubIndex {
 public:
  using SubIndex::SubIndex;
  // The enum with the identifier's key, in the project or the library its project id names.
  const vantrel::VtEnumDefinition* getEnum(const vantrel::VtIdentifier* identifier) const;
  // The enum's class name, after "<library>_enums." for a library's enum.
  std::string getEnumsNameWithPrefix(const vantrel::VtEnumDefinition& definition) const;
};

class DataStructClass : public SubIndex {
 public:
  using SubIndex::SubIndex;
  // The data struct with the identifier's key, in the project or the library its project id names.
  const vantrel::VtDataStruct* getDataStruct(const vantrel::VtIdentifier* identifier) const;
  const vantrel::VtDataStruct* getDataStruct(std::string_view key) const;
  // The struct's class name, after "<library>_data_schema." for a direct library's struct.
  std::optional<std::string> getDataStructNameWithPrefix(const vantrel::VtDataStruct* dataStruct,
                                                         bool includeDependencyPrefix = true,
                                                         bool useStructClassName = true) const;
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
