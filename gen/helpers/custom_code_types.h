#pragma once
// The user's custom code as the project stores its analysis: entities visible
// through a library URI (following re-exports), classes and enums among them,
// inherited members, and type compatibility of parameters.
//
// Walks end on export cycles and on class hierarchies that lead back to a
// class already on the current path.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gen/schema.h"

namespace vt {

// The language's core type names; interfaces so named are private and not instantiatable.
const std::vector<std::string>& dartInternalClasses();

// "package:" + directory name + "/custom_code".
std::string uriPrefix(const vantrel::VtProject& project);
std::string projectDirectoryName(const vantrel::VtProject& project);

std::vector<const vantrel::VtCustomCodeEntity*> getCustomCodeEntities(const vantrel::VtProject& project,
                                                                      const std::string& uri,
                                                                      std::set<std::string>& visited);
std::vector<const vantrel::VtCustomInterface*> getCustomInterfaces(const vantrel::VtProject& project,
                                                                   const std::string& uri,
                                                                   bool includeNonInstantiatable,
                                                                   bool includePrivate = false);
std::vector<const vantrel::VtCustomInterface*> getCustomClasses(const vantrel::VtProject& project,
                                                                const std::string& uri, bool includePrivate = false);
std::vector<const vantrel::VtCustomInterface*> getCustomEnums(const vantrel::VtProject& project, const std::string& uri,
                                                              bool includePrivate = false);
const vantrel::VtCustomInterface* getCustomInterface(const vantrel::VtProject& project,
                                                     const vantrel::VtIdentifier& identifier,
                                                     bool includeNonInstantiatable = true, bool includePrivate = false);
const vantrel::VtCustomInterface* getCustomClass(const vantrel::VtProject& project,
                                                 const vantrel::VtIdentifier& identifier, bool includePrivate = false);
const vantrel::VtCustomInterface* getCustomEnum(const vantrel::VtProject& project,
                                                const vantrel::VtIdentifier& identifier);
std::vector<std::string> getCustomCodeLibraryUris(const vantrel::VtProject& project);
std::vector<std::pair<std::string, std::string>> uriToDisplayNameMap(const vantrel::VtProject& project);

// Inherited classes and members; `project` is where super classes are looked up.
std::vector<const vantrel::VtCustomInterface*> allSuperClasses(const vantrel::VtCustomInterface& interface,
                                                               const vantrel::VtProject& project);
bool isSubClassOf(const vantrel::VtCustomInterface& interface, const vantrel::VtCustomInterface& other,
                  const vantrel::VtProject& project);
std::vector<const vantrel::VtCustomInterfaceField*> allFields(const vantrel::VtCustomInterface& interface,
                                                              const vantrel::VtProject& project);
std::vector<const vantrel::VtParameter*> allSetters(const vantrel::VtCustomInterface& interface,
                                                    const vantrel::VtProject& project);
std::vector<const vantrel::VtParameter*> allGetters(const vantrel::VtCustomInterface& interface,
                                                    const vantrel::VtProject& project);
std::vector<const vantrel::VtCustomFunction*> allMethods(const vantrel::VtCustomInterface& interface,
                                                         const vantrel::VtProject& project);

const std::string& filePath(const vantrel::VtCustomCodeFile& file);

// The stored allowed types, plus MediaPath when both ImagePath and VideoPath are allowed.
std::vector<vantrel::VtBaseDataType> allowedDestinationTypes(const vantrel::VtParameter& parameter);
// `allowedTypes` gives the types a source value can be converted to.
using AllowedTypes = std::function<std::vector<vantrel::VtBaseDataType>(const vantrel::VtParameter&)>;
bool isCompatibleType(const vantrel::VtParameter& source, const vantrel::VtParameter& destination,
                      const AllowedTypes& allowedTypes);

// Custom code file URIs: the stored form (the file's identifier key) and the package form.
std::string fromVtUri(const vantrel::VtProject& project, const std::string& uri);
std::string toVtUri(const vantrel::VtProject& project, const std::string& uri);

}  // namespace vt
