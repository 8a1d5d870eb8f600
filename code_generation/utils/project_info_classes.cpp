// Widget classes, pages and library projects.
#include "code_generation/utils/index_names.h"
#include "code_generation/utils/project_info.h"
#include "gen/helpers/case_conversion.h"
#include "gen/helpers/project_queries.h"

namespace vt {
namespace {

const vantrel::VtWidgetClass* findClass(const vantrel::VtProject& project, std::string_view key) {
  const vantrel::VtWidgetClass* found = nullptr;
  for (const auto& entry : project.widget_classes())
    if (entry.key() == key) found = &entry.value();
  return found;
}

}  // namespace

const vantrel::VtProject* ProjectInfo::dependencyProject(std::string_view libraryId) const {
  for (const auto& dependency : *options_.projectDependencies)
    if (dependency.dependency.project_id() == libraryId) return dependency.project.get();
  return nullptr;
}

const vantrel::VtWidgetClass* ProjectInfo::getWidgetClass(const vantrel::VtNodeKeyReference* ref) const {
  if (!ref) return nullptr;
  const std::string& libraryId = ref->dependency_project_id();
  if (!libraryId.empty() && libraryId != options_.projectId.value_or(""))
    return getWidgetClassFromDependencyProject(libraryId, ref->key());
  return ownWidgetClass(ref->key());
}

const vantrel::VtWidgetClass* ProjectInfo::getWidgetClassFromProjectOrDependency(std::string_view key) const {
  if (const vantrel::VtWidgetClass* own = ownWidgetClass(key)) return own;
  for (const auto& dependency : *options_.projectDependencies)
    if (dependency.project)
      if (const vantrel::VtWidgetClass* found = findClass(*dependency.project, key)) return found;
  return nullptr;
}

const vantrel::VtLibraryPageRoutePath* ProjectInfo::routeOverride(std::string_view libraryId,
                                                                 std::string_view pageKey) const {
  for (const auto& config : project_->library_configurations()) {
    if (config.project_id() != libraryId) continue;
    for (const auto& route : config.route_overrides())
      if (route.page_key() == pageKey) return &route;
    return nullptr;
  }
  return nullptr;
}

const vantrel::VtWidgetClass* ProjectInfo::getWidgetClassFromDependencyProject(std::string_view libraryId,
                                                                               std::string_view key) const {
  const vantrel::VtProject* library = dependencyProject(libraryId);
  if (!library) return nullptr;
  const vantrel::VtWidgetClass* found = findClass(*library, key);
  if (!found || !isPageRoot(found->node())) return found;
  const vantrel::VtLibraryPageRoutePath* route = routeOverride(libraryId, key);
  if (!route) return found;
  // The override lives in a copy held by the index; the library tree stays as loaded.
  std::string cacheKey = std::string(libraryId) + '\n' + std::string(key);
  auto& copy = overriddenLibraryPages_[cacheKey];
  if (!copy) {
    copy = std::make_unique<vantrel::VtWidgetClass>(*found);
    *copy->mutable_node()->mutable_props()->mutable_scaffold()->mutable_nav_bar_item() = route->nav_bar_settings();
  }
  return copy.get();
}

const vantrel::VtWidgetClass* ProjectInfo::getWidgetClassByName(std::optional<std::string_view> name) const {
  if (!name) return nullptr;
  for (const auto& entry : project_->widget_classes())
    if (entry.value().name() == *name) return &entry.value();
  return nullptr;
}

std::optional<std::string> ProjectInfo::className(std::string_view key) const {
  const vantrel::VtWidgetClass* widgetClass = ownWidgetClass(key);
  if (!widgetClass) return std::nullopt;
  return widgetClass->name();
}

std::vector<const vantrel::VtWidgetClass*> ProjectInfo::getPages() const {
  std::vector<const vantrel::VtWidgetClass*> pages;
  for (const auto& key : project_->page_keys())
    if (const vantrel::VtWidgetClass* page = ownWidgetClass(key)) pages.push_back(page);
  return pages;
}

std::vector<const vantrel::VtWidgetClass*> ProjectInfo::getComponents() const {
  std::vector<const vantrel::VtWidgetClass*> components;
  for (const auto& key : project_->component_keys())
    if (const vantrel::VtWidgetClass* component = ownWidgetClass(key)) components.push_back(component);
  return components;
}

std::vector<WidgetClassInfo> ProjectInfo::getAllPages() const {
  std::vector<WidgetClassInfo> pages;
  for (const std::string& key : allPageKeys_)
    if (const WidgetClassInfo* info = widgetClassInfoMap_.find(key)) pages.push_back(*info);
  return pages;
}

std::optional<WidgetClassInfo> ProjectInfo::getPageInfo(const vantrel::VtNodeKeyReference& ref) const {
  if (ref.dependency_project_id().empty()) {
    const WidgetClassInfo* info = widgetClassInfoMap_.find(ref.key());
    if (!info) return std::nullopt;
    return *info;
  }
  const vantrel::VtWidgetClass* found = getWidgetClassFromDependencyProject(ref.dependency_project_id(), ref.key());
  if (!found) return std::nullopt;
  return WidgetClassInfo{ref, found};
}

const vantrel::VtWidgetClass* ProjectInfo::getPage(const vantrel::VtNodeKeyReference& ref) const {
  auto info = getPageInfo(ref);
  return info ? info->widgetClass : nullptr;
}

const FolderInfo& ProjectInfo::folderInfo() const {
  if (!folderInfo_) folderInfo_ = generateFolderInfo(project_->code_generation_settings());
  return *folderInfo_;
}

std::optional<std::string> ProjectInfo::getFolderPath(const std::string& folderKey) const {
  const auto& paths = folderInfo().folderPathByKey;
  auto it = paths.find(folderKey);
  if (it == paths.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> ProjectInfo::getLibraryPagePathOverride(std::string_view libraryId,
                                                                   std::string_view pageKey) const {
  const vantrel::VtLibraryPageRoutePath* route = routeOverride(libraryId, pageKey);
  if (!route) return std::nullopt;
  return route->route_path().input_value().serialized_value();
}

std::string ProjectInfo::getPagePath(std::string_view classKey) const {
  const WidgetClassInfo* info = widgetClassInfoMap_.find(classKey);
  if (!info) return "";
  const std::string path = routePath(*info->widgetClass);
  if (!info->isLibraryPage()) return path;
  const std::string& libraryId = info->keyRef.dependency_project_id();
  if (auto overridden = getLibraryPagePathOverride(libraryId, classKey)) return *overridden;
  for (const vantrel::VtWidgetClass* page : getPages())
    if (routePath(*page) == path) return path + "_" + libraryId;
  return path;
}

std::string ProjectInfo::getRouteName(std::string_view classKey) const {
  const WidgetClassInfo* info = widgetClassInfoMap_.find(classKey);
  if (!info) return "";
  if (!info->isLibraryPage()) return info->widgetClass->name();
  return index_names::libraryDirName(info->keyRef.dependency_project_id()) + "." + info->widgetClass->name();
}

std::string ProjectInfo::getPageSymbol(std::string_view classKey) const {
  const WidgetClassInfo* info = widgetClassInfoMap_.find(classKey);
  if (!info) return "";
  const std::string symbol = toPascalCase(info->widgetClass->name()) + "Widget";
  if (!info->isLibraryPage()) return symbol;
  return "$" + getPackageName(info->keyRef.dependency_project_id()) + "." + symbol;
}

std::string ProjectInfo::getPackageName(std::string_view libraryId) const {
  if (libraryId.empty() || libraryId == options_.projectId.value_or("")) return "";
  return index_names::libraryDirName(libraryId);
}

std::optional<std::string> ProjectInfo::getDependencyProjectDirName(std::string_view libraryId) const {
  std::string name = getPackageName(libraryId);
  if (name.empty()) return std::nullopt;
  return name;
}

std::optional<std::string> ProjectInfo::getDependencyProjectName(std::string_view libraryId) const {
  const vantrel::VtProject* library = dependencyProject(libraryId);
  if (!library) return std::nullopt;
  return library->name();
}

std::string ProjectInfo::getComponentNameSuffix(std::string_view libraryId) const {
  auto name = getDependencyProjectName(libraryId);
  return name ? " (" + *name + ")" : "";
}

std::string ProjectInfo::getIndexImport(std::string_view libraryId) const {
  const std::string package = getPackageName(libraryId);
  if (package.empty()) return "import '/index.dart';";
  return "import 'package:" + package + "/index.dart' as $" + package + ";";
}

std::optional<vantrel::VtNavBarItem> ProjectInfo::getNavBarItem(const vantrel::VtNodeKeyReference& pageRef) const {
  auto info = getPageInfo(pageRef);
  if (!info) return std::nullopt;
  if (info->isLibraryPage())
    if (const auto* route = routeOverride(info->keyRef.dependency_project_id(), pageRef.key()))
      return route->nav_bar_settings();
  return info->widgetClass->node().props().scaffold().nav_bar_item();
}

}  // namespace vt
