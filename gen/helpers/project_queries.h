#pragma once
// Questions asked of a whole project and of one page or component.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gen/schema.h"

namespace vt {

// Pages in `pageKeys` order; keys without a class are skipped.
std::vector<const vantrel::VtWidgetClass*> getPages(const vantrel::VtProject& project);
// Classes neither listed as pages nor rooted at a scaffold, in map order.
std::vector<std::pair<std::string, const vantrel::VtWidgetClass*>> getComponentsMap(const vantrel::VtProject& project);
// `componentKeys` first, then the other components in map order.
std::vector<const vantrel::VtWidgetClass*> getComponents(const vantrel::VtProject& project);
std::vector<const vantrel::VtWidgetClass*> getComponentsFromDependencies(
    const std::vector<const vantrel::VtProject*>* libraries);
std::vector<const vantrel::VtWidgetClass*> getAllComponents(const vantrel::VtProject& project,
                                                            const std::vector<const vantrel::VtProject*>* libraries);
const vantrel::VtWidgetClass* getComponent(const vantrel::VtProject& project, std::string_view classKey);
const vantrel::VtWidgetClass* getWidgetClassByName(const vantrel::VtProject& project,
                                                   const std::optional<std::string>& name);
std::optional<std::string> widgetClassName(const vantrel::VtProject& project, std::string_view classKey);
std::vector<std::string> widgetClassNames(const vantrel::VtProject& project);
bool isScreenshotPageSelected(const vantrel::VtProject& project, std::string_view pageKey);

// Backend and app settings.
vantrel::VtPostgresFlavor postgresFlavor(const vantrel::VtProject& project);
std::vector<std::pair<std::string, const vantrel::VtPostgresTable*>> postgresTables(const vantrel::VtProject& project);
std::vector<std::pair<std::string, std::string>> postgresTableNamesMap(const vantrel::VtProject& project);
bool legacyPostgresKeepTimezone(const vantrel::VtProject& project);
const google::protobuf::RepeatedPtrField<vantrel::VtInternationalizationSettings_TextTranslationsEntry>&
textTranslationsMap(const vantrel::VtProject& project);
bool usesCanvasKit(const vantrel::VtProject& project);
bool showWebWatermark(const vantrel::VtProject& project);
std::string routingHost(const vantrel::VtProject& project);
std::string routingScheme(const vantrel::VtProject& project);
bool usesMaterial3(const vantrel::VtProject& project);
bool usesCustomCode(const vantrel::VtProject& project);

// One page or component.
bool isPage(const vantrel::VtWidgetClass& widgetClass);
bool isComponent(const vantrel::VtWidgetClass& widgetClass);
const std::string& nodeKey(const vantrel::VtWidgetClass& widgetClass);
std::string routePath(const vantrel::VtWidgetClass& widgetClass);
std::optional<std::string> paramName(const vantrel::VtWidgetClass& widgetClass, std::string_view parameterKey);
bool hasParamName(const vantrel::VtWidgetClass& widgetClass, std::string_view name);
bool requiresAuthentication(const vantrel::VtWidgetClass& widgetClass, const vantrel::VtProject& project);
std::pair<double, double> canvasSize(const vantrel::VtWidgetClass& widgetClass);  // width, height
bool ignoreInactiveRootPage(const vantrel::VtWidgetClass& widgetClass, const vantrel::VtProject& project);
vantrel::VtWidgetClass withoutNode(const vantrel::VtWidgetClass& widgetClass);

// Translations by language code; the first of a language wins.
std::vector<std::pair<std::string, const vantrel::VtTranslation*>> translationsMap(
    const vantrel::VtTextTranslation& translation);
// Every folder, depth first, parent before children.
void forEachFolder(const vantrel::VtCodeGenerationSettings& settings,
                   const std::function<void(const std::string& key, const vantrel::VtCodeFolder& folder)>& visitor);
const vantrel::VtCustomCloudFunction* getCustomCloudFunction(const vantrel::VtCustomCloudFunctionsConfig& config,
                                                             const vantrel::VtIdentifier& identifier);

// Texts of a Postgres flavour; every flavour but Postgres takes Supabase's.
std::string importPath(vantrel::VtPostgresFlavor flavor);
std::string title(vantrel::VtPostgresFlavor flavor);
std::string methodNamePrefix(vantrel::VtPostgresFlavor flavor);
std::string shortName(vantrel::VtPostgresFlavor flavor);

}  // namespace vt
