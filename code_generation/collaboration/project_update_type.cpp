#include "code_generation/collaboration/project_update_type.h"

#include <algorithm>
#include <array>

#include "gen/services/service_messages.h"

namespace vt {

namespace {

struct KindRow {
  ProjectUpdateType type;
  const char* name;
  project_update::VtProjectUpdateType wire;
};

using T = ProjectUpdateType;
constexpr std::array<KindRow, kProjectUpdateTypeCount> kKinds = {{
    {T::nodeProperties, "nodeProperties", project_update::NODE_PROPERTIES},
    {T::nodeActions, "nodeActions", project_update::NODE_ACTIONS},
    {T::entireNode, "entireNode", project_update::ENTIRE_NODE},
    {T::createWidgetClass, "createWidgetClass", project_update::CREATE_WIDGET_CLASS},
    {T::deleteWidgetClass, "deleteWidgetClass", project_update::DELETE_WIDGET_CLASS},
    {T::widgetClassProperties, "widgetClassProperties", project_update::WIDGET_CLASS_PROPERTIES},
    {T::entireWidgetClass, "entireWidgetClass", project_update::ENTIRE_WIDGET_CLASS},
    {T::authentication, "authentication", project_update::AUTHENTICATION},
    {T::theme, "theme", project_update::THEME},
    {T::translations, "translations", project_update::TRANSLATIONS},
    {T::appSettings, "appSettings", project_update::APP_SETTINGS},
    {T::navBar, "navBar", project_update::NAV_BAR},
    {T::apiConfig, "apiConfig", project_update::API_CONFIG},
    {T::backend, "backend", project_update::BACKEND},
    {T::customCode, "customCode", project_update::CUSTOM_CODE},
    {T::appState, "appState", project_update::APP_STATE},
    {T::appConstants, "appConstants", project_update::APP_CONSTANTS},
    {T::storyboard, "storyboard", project_update::STORYBOARD},
    {T::baseProject, "baseProject", project_update::BASE_PROJECT},
    {T::entireProject, "entireProject", project_update::ENTIRE_PROJECT},
    {T::setEntireProject, "setEntireProject", project_update::SET_ENTIRE_PROJECT},
    {T::setState, "setState", project_update::SET_STATE},
    {T::actions, "actions", project_update::ACTIONS},
    {T::tests, "tests", project_update::TESTS},
    {T::walkthroughs, "walkthroughs", project_update::WALKTHROUGHS},
    {T::dependencies, "dependencies", project_update::DEPENDENCIES},
}};

const KindRow& row(ProjectUpdateType type) { return kKinds[static_cast<size_t>(type)]; }

}  // namespace

const std::vector<ProjectUpdateType>& allProjectUpdateTypes() {
  static const std::vector<ProjectUpdateType> all = [] {
    std::vector<ProjectUpdateType> v;
    for (const auto& k : kKinds) v.push_back(k.type);
    return v;
  }();
  return all;
}

int toProto(ProjectUpdateType type) { return row(type).wire; }

ServiceResult<ProjectUpdateType> toFrontend(int wireNumber) {
  for (const auto& k : kKinds) {
    if (k.wire == wireNumber) return k.type;
  }
  return ServiceResult<ProjectUpdateType>::failure("No project update type for number " + std::to_string(wireNumber));
}

std::string projectUpdateTypeName(ProjectUpdateType type) { return row(type).name; }

std::string projectUpdateTypeText(ProjectUpdateType type) { return "ProjectUpdateType." + projectUpdateTypeName(type); }

bool isNodeUpdate(std::optional<ProjectUpdateType> type) {
  return type == T::nodeProperties || type == T::nodeActions || type == T::entireNode;
}

bool requiresWidgetClass(std::optional<ProjectUpdateType> type) {
  return type == T::deleteWidgetClass || type == T::widgetClassProperties || type == T::entireWidgetClass;
}

std::vector<ProjectUpdateType> finalProjectUpdateTypes(const std::vector<ProjectUpdateType>& declared) {
  auto has = [&](T t) { return std::find(declared.begin(), declared.end(), t) != declared.end(); };
  if (has(T::setEntireProject)) return {T::setEntireProject};
  if (has(T::entireProject)) return {T::entireProject};
  std::vector<ProjectUpdateType> out;
  for (T t : declared) {
    if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
  }
  return out;
}

}  // namespace vt
