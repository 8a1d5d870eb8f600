#include "gen/helpers/custom_code_types.h"

#include <algorithm>

#include "gen/helpers/case_conversion.h"
#include "gen/helpers/parameters.h"

namespace vt {

using vantrel::VtCustomInterface;
using vantrel::VtProject;

const std::vector<std::string>& dartInternalClasses() {
  static const std::vector<std::string> names = {
      "ArgumentError", "BigInt", "bool", "Comparable", "DateTime", "Deprecated", "pragma", "double", "Enum",
      "Error", "Exception", "FormatException", "Function", "int", "Invocation", "Iterable", "Iterator", "List",
      "Map", "Null", "MapEntry", "num", "Match", "Object", "Pattern", "Record", "Set", "Sink", "StackTrace",
      "String", "StringBuffer", "StringSink", "Symbol", "Type", "TypeError", "UnsupportedError", "Future",
      "Stream", "AssertionError", "RangeError", "IndexError", "NoSuchMethodError", "UnimplementedError",
      "StateError", "ConcurrentModificationError", "OutOfMemoryError", "StackOverflowError",
      "IntegerDivisionByZeroException", "Runes", "RuneIterator", "Expando", "WeakReference", "Finalizer",
      "ParallelWaitError"};
  return names;
}

namespace {

bool isInternal(const VtCustomInterface& i) {
  const auto& names = dartInternalClasses();
  return std::find(names.begin(), names.end(), i.identifier().name()) != names.end();
}
bool isPrivate(const VtCustomInterface& i) { return i.identifier().name().rfind('_', 0) == 0 || isInternal(i); }
bool isInstantiatable(const VtCustomInterface& i) {
  return !i.is_abstract() && !i.is_mixin() && !i.is_sealed() && !isInternal(i);
}

const auto& files(const VtProject& p) { return p.custom_code().custom_code_files().custom_code_files(); }
const auto& libraries(const VtProject& p) { return p.custom_code().custom_code_libraries().custom_code_libraries(); }

bool sameIdentifier(const vantrel::VtIdentifier& a, const vantrel::VtIdentifier& b) {
  return a.name() == b.name() && a.key() == b.key() && a.project_id() == b.project_id() && a.uri() == b.uri();
}

// The classes an interface names as mixins, interfaces and super class, in that order.
std::vector<const VtCustomInterface*> directSupers(const VtCustomInterface& interface, const VtProject& project) {
  std::vector<const VtCustomInterface*> out;
  auto add = [&](const vantrel::VtIdentifier& id) {
    if (const auto* found = getCustomClass(project, id, true)) out.push_back(found);
  };
  for (const auto& id : interface.mixins()) add(id);
  for (const auto& id : interface.interfaces()) add(id);
  add(interface.super_class());
  return out;
}

void collectSupers(const VtCustomInterface& interface, const VtProject& project,
                   std::vector<const VtCustomInterface*>& path, std::vector<const VtCustomInterface*>& out) {
  path.push_back(&interface);
  for (const VtCustomInterface* super : directSupers(interface, project)) {
    if (std::find(path.begin(), path.end(), super) != path.end()) continue;  // a loop in the hierarchy
    out.push_back(super);
    collectSupers(*super, project, path, out);
  }
  path.pop_back();
}

// Members of the interface and its supers; the first member of a name wins.
template <typename Member, typename Members, typename Name>
void collectMembers(const VtCustomInterface& interface, const VtProject& project, Members members, Name name,
                    std::vector<const VtCustomInterface*>& path, std::vector<const Member*>& out) {
  path.push_back(&interface);
  for (const Member& member : members(interface)) {
    const std::string& n = name(member);
    if (std::none_of(out.begin(), out.end(), [&](const Member* m) { return name(*m) == n; })) out.push_back(&member);
  }
  for (const VtCustomInterface* super : directSupers(interface, project)) {
    if (std::find(path.begin(), path.end(), super) != path.end()) continue;
    collectMembers<Member>(*super, project, members, name, path, out);
  }
  path.pop_back();
}

template <typename Member, typename Members, typename Name>
std::vector<const Member*> allMembers(const VtCustomInterface& interface, const VtProject& project, Members members,
                                      Name name) {
  std::vector<const Member*> out;
  std::vector<const VtCustomInterface*> path;
  collectMembers<Member>(interface, project, members, name, path, out);
  return out;
}

}  // namespace

std::string projectDirectoryName(const VtProject& project) {
  std::string name = project.name().substr(0, project.name().find('('));
  name = std::string(trimWhitespace(name));
  std::replace(name.begin(), name.end(), ',', '_');
  return toSnakeCase(name);
}

std::string uriPrefix(const VtProject& project) { return "package:" + projectDirectoryName(project) + "/custom_code"; }

std::vector<const vantrel::VtCustomCodeEntity*> getCustomCodeEntities(const VtProject& project, const std::string& uri,
                                                                      std::set<std::string>& visited) {
  std::vector<const vantrel::VtCustomCodeEntity*> out;
  if (visited.count(uri)) return out;
  auto addAll = [&](const auto& entities, const auto& exports) {
    visited.insert(uri);
    for (const auto& entity : entities) out.push_back(&entity);
    for (const auto& exported : exports) {
      for (const auto* entity : getCustomCodeEntities(project, exported, visited)) out.push_back(entity);
    }
  };
  for (const auto& library : libraries(project)) {
    if (library.uri() == uri) {
      addAll(library.custom_code_entities(), library.exports());
      return out;
    }
  }
  for (const auto& file : files(project)) {
    if (file.identifier().key() == uri) {
      addAll(file.custom_code_entities(), file.exports());
      return out;
    }
  }
  return out;
}

std::vector<const VtCustomInterface*> getCustomInterfaces(const VtProject& project, const std::string& uri,
                                                          bool includeNonInstantiatable, bool includePrivate) {
  std::set<std::string> visited;
  std::vector<const VtCustomInterface*> out;
  for (const auto* entity : getCustomCodeEntities(project, uri, visited)) {
    if (!entity->has_interface()) continue;
    const VtCustomInterface& i = entity->interface();
    if (!includeNonInstantiatable && !isInstantiatable(i)) continue;
    if (!includePrivate && isPrivate(i)) continue;
    out.push_back(&i);
  }
  return out;
}

std::vector<const VtCustomInterface*> getCustomClasses(const VtProject& project, const std::string& uri,
                                                       bool includePrivate) {
  auto out = getCustomInterfaces(project, uri, true, includePrivate);
  out.erase(std::remove_if(out.begin(), out.end(), [](const auto* i) { return i->is_enum(); }), out.end());
  return out;
}

std::vector<const VtCustomInterface*> getCustomEnums(const VtProject& project, const std::string& uri,
                                                     bool includePrivate) {
  auto out = getCustomInterfaces(project, uri, true, includePrivate);
  out.erase(std::remove_if(out.begin(), out.end(), [](const auto* i) { return !i->is_enum(); }), out.end());
  return out;
}

namespace {
const VtCustomInterface* firstNamed(const std::vector<const VtCustomInterface*>& items, const std::string& name) {
  for (const auto* i : items) {
    if (i->identifier().name() == name) return i;
  }
  return nullptr;
}
}  // namespace

const VtCustomInterface* getCustomInterface(const VtProject& project, const vantrel::VtIdentifier& identifier,
                                            bool includeNonInstantiatable, bool includePrivate) {
  return firstNamed(getCustomInterfaces(project, identifier.uri(), includeNonInstantiatable, includePrivate),
                    identifier.name());
}
const VtCustomInterface* getCustomClass(const VtProject& project, const vantrel::VtIdentifier& identifier,
                                        bool includePrivate) {
  return firstNamed(getCustomClasses(project, identifier.uri(), includePrivate), identifier.name());
}
const VtCustomInterface* getCustomEnum(const VtProject& project, const vantrel::VtIdentifier& identifier) {
  return firstNamed(getCustomEnums(project, identifier.uri(), true), identifier.name());
}

std::vector<std::string> getCustomCodeLibraryUris(const VtProject& project) {
  std::vector<std::string> out;
  for (const auto& library : libraries(project)) {
    if (library.is_visible()) out.push_back(library.uri());
  }
  for (const auto& file : files(project)) out.push_back(file.identifier().key());
  return out;
}

std::vector<std::pair<std::string, std::string>> uriToDisplayNameMap(const VtProject& project) {
  std::vector<std::pair<std::string, std::string>> out;
  auto put = [&out](const std::string& key, const std::string& value) {
    for (auto& entry : out) {
      if (entry.first == key) {
        entry.second = value;
        return;
      }
    }
    out.emplace_back(key, value);
  };
  for (const auto& file : files(project)) put(file.identifier().key(), file.identifier().name());
  for (const auto& library : libraries(project)) {
    if (library.is_visible()) put(library.uri(), library.uri());
  }
  return out;
}

std::vector<const VtCustomInterface*> allSuperClasses(const VtCustomInterface& interface, const VtProject& project) {
  std::vector<const VtCustomInterface*> out;
  std::vector<const VtCustomInterface*> path;
  collectSupers(interface, project, path, out);
  return out;
}

bool isSubClassOf(const VtCustomInterface& interface, const VtCustomInterface& other, const VtProject& project) {
  if (sameIdentifier(other.identifier(), interface.identifier())) return true;
  for (const auto* super : allSuperClasses(interface, project)) {
    if (sameIdentifier(other.identifier(), super->identifier())) return true;
  }
  return false;
}

std::vector<const vantrel::VtCustomInterfaceField*> allFields(const VtCustomInterface& i, const VtProject& p) {
  return allMembers<vantrel::VtCustomInterfaceField>(
      i, p, [](const VtCustomInterface& c) -> const auto& { return c.fields(); },
      [](const vantrel::VtCustomInterfaceField& f) -> const std::string& { return f.parameter().identifier().name(); });
}
std::vector<const vantrel::VtParameter*> allSetters(const VtCustomInterface& i, const VtProject& p) {
  return allMembers<vantrel::VtParameter>(
      i, p, [](const VtCustomInterface& c) -> const auto& { return c.setters(); },
      [](const vantrel::VtParameter& f) -> const std::string& { return f.identifier().name(); });
}
std::vector<const vantrel::VtParameter*> allGetters(const VtCustomInterface& i, const VtProject& p) {
  return allMembers<vantrel::VtParameter>(
      i, p, [](const VtCustomInterface& c) -> const auto& { return c.getters(); },
      [](const vantrel::VtParameter& f) -> const std::string& { return f.identifier().name(); });
}
std::vector<const vantrel::VtCustomFunction*> allMethods(const VtCustomInterface& i, const VtProject& p) {
  return allMembers<vantrel::VtCustomFunction>(
      i, p, [](const VtCustomInterface& c) -> const auto& { return c.methods(); },
      [](const vantrel::VtCustomFunction& f) -> const std::string& { return f.identifier().name(); });
}

const std::string& filePath(const vantrel::VtCustomCodeFile& file) { return file.identifier().name(); }

std::vector<vantrel::VtBaseDataType> allowedDestinationTypes(const vantrel::VtParameter& parameter) {
  std::vector<vantrel::VtBaseDataType> out;
  for (int type : parameter.allowed_destination_types()) out.push_back(static_cast<vantrel::VtBaseDataType>(type));
  const bool image = std::find(out.begin(), out.end(), vantrel::ImagePath) != out.end();
  const bool video = std::find(out.begin(), out.end(), vantrel::VideoPath) != out.end();
  if (image && video) out.push_back(vantrel::MediaPath);
  return out;
}

bool isCompatibleType(const vantrel::VtParameter& source, const vantrel::VtParameter& destination,
                      const AllowedTypes& allowedTypes) {
  std::vector<int> destinationTypes(destination.allowed_destination_types().begin(),
                                    destination.allowed_destination_types().end());
  destinationTypes.push_back(parameterType(destination));
  for (auto type : allowedTypes(source)) {
    if (std::find(destinationTypes.begin(), destinationTypes.end(), type) != destinationTypes.end()) return true;
  }
  return false;
}

std::string fromVtUri(const VtProject& project, const std::string& uri) {
  for (const auto& file : files(project)) {
    if (file.identifier().key() == uri) return uriPrefix(project) + "/" + file.identifier().name();
  }
  return uri;
}

std::string toVtUri(const VtProject& project, const std::string& uri) {
  const std::string prefix = uriPrefix(project);
  if (uri.rfind(prefix, 0) != 0) return uri;
  const std::string rest = uri.size() > prefix.size() ? uri.substr(prefix.size() + 1) : std::string();
  if (uri.size() > prefix.size()) {
    for (const auto& file : files(project)) {
      if (file.identifier().name() == rest) return file.identifier().key();
    }
  }
  return {};
}

}  // namespace vt
