#include "gen/helpers/project_queries.h"

#include <algorithm>

#include "gen/helpers/case_conversion.h"
#include "gen/helpers/environments.h"
#include "gen/helpers/nodes.h"
#include "gen/message/ordered_map.h"

namespace vt {

using vantrel::VtProject;
using vantrel::VtWidgetClass;

namespace {

bool contains(const google::protobuf::RepeatedPtrField<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

const VtWidgetClass* getComponent(const VtProject& project, std::string_view classKey) {
  const auto* entry = mapFind(project.widget_classes(), classKey);
  return entry == nullptr ? nullptr : &entry->value();
}

std::vector<const VtWidgetClass*> getPages(const VtProject& project) {
  std::vector<const VtWidgetClass*> out;
  for (const auto& key : project.page_keys()) {
    if (const auto* c = getComponent(project, key)) out.push_back(c);
  }
  return out;
}

std::vector<std::pair<std::string, const VtWidgetClass*>> getComponentsMap(const VtProject& project) {
  std::vector<std::pair<std::string, const VtWidgetClass*>> out;
  for (const auto& entry : project.widget_classes()) {
    if (!contains(project.page_keys(), entry.key()) && entry.value().node().type() != vantrel::Scaffold) {
      out.emplace_back(entry.key(), &entry.value());
    }
  }
  return out;
}

std::vector<const VtWidgetClass*> getComponents(const VtProject& project) {
  std::vector<std::string> keys(project.component_keys().begin(), project.component_keys().end());
  for (const auto& [key, widgetClass] : getComponentsMap(project)) {
    if (!contains(project.component_keys(), key)) keys.push_back(key);
  }
  std::vector<const VtWidgetClass*> out;
  for (const auto& key : keys) {
    if (const auto* c = getComponent(project, key)) out.push_back(c);
  }
  return out;
}

std::vector<const VtWidgetClass*> getComponentsFromDependencies(const std::vector<const VtProject*>* libraries) {
  std::vector<const VtWidgetClass*> out;
  if (libraries == nullptr) return out;
  for (const VtProject* library : *libraries) {
    for (const auto* c : getComponents(*library)) out.push_back(c);
  }
  return out;
}

std::vector<const VtWidgetClass*> getAllComponents(const VtProject& project,
                                                   const std::vector<const VtProject*>* libraries) {
  auto out = getComponents(project);
  for (const auto* c : getComponentsFromDependencies(libraries)) out.push_back(c);
  return out;
}

const VtWidgetClass* getWidgetClassByName(const VtProject& project, const std::optional<std::string>& name) {
  if (!name) return nullptr;
  for (const auto& entry : project.widget_classes()) {
    if (entry.value().name() == *name) return &entry.value();
  }
  return nullptr;
}

std::optional<std::string> widgetClassName(const VtProject& project, std::string_view classKey) {
  const auto* c = getComponent(project, classKey);
  if (c == nullptr) return std::nullopt;
  return c->name();
}

std::vector<std::string> widgetClassNames(const VtProject& project) {
  std::vector<std::string> out;
  for (const auto& entry : project.widget_classes()) out.push_back(entry.value().name());
  return out;
}

bool isScreenshotPageSelected(const VtProject& project, std::string_view pageKey) {
  const auto* entry = mapFind(project.screenshot_info().selected_pages(), pageKey);
  return entry != nullptr && entry->value();
}

vantrel::VtPostgresFlavor postgresFlavor(const VtProject& project) {
  if (project.backend().supabase_config().project_config().enabled()) return vantrel::FLAVOR_SUPABASE;
  if (project.backend().postgres_config().project_config().enabled()) return vantrel::FLAVOR_POSTGRES;
  return vantrel::FLAVOR_UNDEFINED;
}

namespace {
const google::protobuf::RepeatedPtrField<vantrel::VtPostgresTable>& flavorTables(const VtProject& project) {
  return postgresFlavor(project) == vantrel::FLAVOR_POSTGRES
             ? project.backend().postgres_config().database_config().tables()
             : project.backend().supabase_config().database_config().tables();
}
}  // namespace

std::vector<std::pair<std::string, const vantrel::VtPostgresTable*>> postgresTables(const VtProject& project) {
  std::vector<std::pair<std::string, const vantrel::VtPostgresTable*>> out;
  for (const auto& table : flavorTables(project)) {
    const std::string& name = table.identifier().name();
    if (std::none_of(out.begin(), out.end(), [&](const auto& e) { return e.first == name; })) {
      out.emplace_back(name, &table);
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> postgresTableNamesMap(const VtProject& project) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [name, table] : postgresTables(project)) out.emplace_back(name, name);
  return out;
}

bool legacyPostgresKeepTimezone(const VtProject& project) {
  return postgresFlavor(project) == vantrel::FLAVOR_POSTGRES
             ? project.backend().postgres_config().database_config().legacy_keep_timezone()
             : project.backend().supabase_config().database_config().legacy_keep_timezone();
}

const google::protobuf::RepeatedPtrField<vantrel::VtInternationalizationSettings_TextTranslationsEntry>&
textTranslationsMap(const VtProject& project) {
  return project.app_settings().internationalization_settings().text_translations();
}

bool usesCanvasKit(const VtProject& project) {
  return project.app_settings().platform_settings().enable_web() &&
         project.app_settings().advanced_settings().canvas_kit_settings().use_canvas_kit();
}

bool showWebWatermark(const VtProject& project) {
  const vantrel::VtWebSettings settings = webSettings(project);
  return settings.has_show_watermark() ? settings.show_watermark() : true;
}

std::string routingHost(const VtProject& project) {
  const std::string host(trimWhitespace(project.routing_settings().app_host()));
  if (host.empty() && !project.routing_settings().enable_firebase_dynamic_links()) {
    return toLowerAscii(toCamelCase(trimWhitespace(project.name()))) + ".com";
  }
  return host;
}

std::string routingScheme(const VtProject& project) {
  const std::string& scheme = project.routing_settings().app_scheme();
  if (!trimWhitespace(scheme).empty()) return scheme;
  return toLowerAscii(toCamelCase(project.name()));
}

bool usesMaterial3(const VtProject& project) {
  const auto& settings = project.app_settings().material_theme_settings();
  return settings.is_eligible_for_material_2() ? !settings.use_material_2() : true;
}

bool usesCustomCode(const VtProject& project) {
  const auto& code = project.custom_code();
  return code.custom_functions_size() > 0 || code.custom_widgets_size() > 0 || code.custom_actions_size() > 0;
}

bool isPage(const VtWidgetClass& widgetClass) { return vt::isPage(widgetClass.node()); }
bool isComponent(const VtWidgetClass& widgetClass) { return !isPage(widgetClass); }
const std::string& nodeKey(const VtWidgetClass& widgetClass) { return widgetClass.node().key(); }

std::string routePath(const VtWidgetClass& widgetClass) {
  const std::string& path = widgetClass.page_route_settings().route_path();
  return path.empty() ? toCamelCase(widgetClass.name()) : path;
}

std::optional<std::string> paramName(const VtWidgetClass& widgetClass, std::string_view parameterKey) {
  const auto* entry = mapFind(widgetClass.params(), parameterKey);
  if (entry == nullptr) return std::nullopt;
  return entry->value().identifier().name();
}

bool hasParamName(const VtWidgetClass& widgetClass, std::string_view name) {
  for (const auto& entry : widgetClass.params()) {
    if (entry.value().identifier().name() == name) return true;
  }
  return false;
}

bool requiresAuthentication(const VtWidgetClass& widgetClass, const VtProject& project) {
  if (project.auth_page_info().sign_in_page_node_key_ref().key() == nodeKey(widgetClass)) return false;
  if (widgetClass.page_route_settings().has_only_authenticated()) {
    return widgetClass.page_route_settings().only_authenticated();
  }
  return project.routing_settings().default_page_requires_auth();
}

std::pair<double, double> canvasSize(const VtWidgetClass& widgetClass) {
  return {widgetClass.canvas_props().width(), widgetClass.canvas_props().height()};
}

bool ignoreInactiveRootPage(const VtWidgetClass& widgetClass, const VtProject& project) {
  if (!widgetClass.page_route_settings().ignore_inactive_root_page_on_load_actions()) return false;
  const std::string& key = nodeKey(widgetClass);
  return key == project.auth_page_info().sign_in_page_node_key_ref().key() ||
         key == project.auth_page_info().home_page_node_key_ref().key();
}

VtWidgetClass withoutNode(const VtWidgetClass& widgetClass) {
  VtWidgetClass copy = widgetClass;
  copy.clear_node();
  return copy;
}

std::vector<std::pair<std::string, const vantrel::VtTranslation*>> translationsMap(
    const vantrel::VtTextTranslation& translation) {
  std::vector<std::pair<std::string, const vantrel::VtTranslation*>> out;
  for (const auto& t : translation.translations()) {
    const std::string& language = t.language().language();
    if (std::none_of(out.begin(), out.end(), [&](const auto& e) { return e.first == language; })) {
      out.emplace_back(language, &t);
    }
  }
  return out;
}

namespace {
void visitFolder(const vantrel::VtCodeFolder& folder,
                 const std::function<void(const std::string&, const vantrel::VtCodeFolder&)>& visitor) {
  visitor(folder.key(), folder);
  for (const auto& child : folder.children()) visitFolder(child, visitor);
}
}  // namespace

void forEachFolder(const vantrel::VtCodeGenerationSettings& settings,
                   const std::function<void(const std::string&, const vantrel::VtCodeFolder&)>& visitor) {
  for (const auto& folder : settings.root_folders()) visitFolder(folder, visitor);
}

const vantrel::VtCustomCloudFunction* getCustomCloudFunction(const vantrel::VtCustomCloudFunctionsConfig& config,
                                                             const vantrel::VtIdentifier& identifier) {
  for (const auto& function : config.custom_cloud_functions()) {
    if (!function.identifier().key().empty() && function.identifier().key() == identifier.key()) return &function;
  }
  return nullptr;
}

std::string importPath(vantrel::VtPostgresFlavor flavor) {
  return flavor == vantrel::FLAVOR_POSTGRES ? "/backend/postgres/postgres.dart" : "/backend/supabase/supabase.dart";
}
std::string title(vantrel::VtPostgresFlavor flavor) {
  return flavor == vantrel::FLAVOR_POSTGRES ? "Postgres" : "Supabase";
}
std::string methodNamePrefix(vantrel::VtPostgresFlavor flavor) {
  return flavor == vantrel::FLAVOR_POSTGRES ? "postgres" : "supa";
}
std::string shortName(vantrel::VtPostgresFlavor flavor) {
  return flavor == vantrel::FLAVOR_POSTGRES ? "postgres" : "supabase";
}

}  // namespace vt
