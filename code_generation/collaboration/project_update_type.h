#pragma once
// The kinds of project update, their wire numbers and the kind sets callers test.

#include <optional>
#include <string>
#include <vector>

#include "gen/services/service_result.h"

namespace vt {

// Declaration order matters: it is the order of the update classes.
enum class ProjectUpdateType {
  nodeProperties,
  nodeActions,
  entireNode,
  createWidgetClass,
  deleteWidgetClass,
  widgetClassProperties,
  entireWidgetClass,
  authentication,
  theme,
  translations,
  appSettings,
  navBar,
  apiConfig,
  backend,
  customCode,
  appState,
  appConstants,
  storyboard,
  baseProject,
  entireProject,
  setEntireProject,
  setState,
  actions,
  tests,
  walkthroughs,
  dependencies,
};

inline constexpr int kProjectUpdateTypeCount = 26;

// Every kind, in declaration order.
const std::vector<ProjectUpdateType>& allProjectUpdateTypes();

// The wire number (a VtProjectUpdateType value).
int toProto(ProjectUpdateType type);
// The kind of a wire number; none for PROJECT_UPDATE_TYPE_UNDEFINED or a number no kind has.
ServiceResult<ProjectUpdateType> toFrontend(int wireNumber);

// "nodeProperties".
std::string projectUpdateTypeName(ProjectUpdateType type);
// "ProjectUpdateType.nodeProperties".
std::string projectUpdateTypeText(ProjectUpdateType type);

bool isNodeUpdate(std::optional<ProjectUpdateType> type);
bool requiresWidgetClass(std::optional<ProjectUpdateType> type);

// The kinds an edit computes from the kinds it declares: a whole-project
// replacement alone, else the whole project alone, else the declared kinds
// without repeats, in the order declared.
std::vector<ProjectUpdateType> finalProjectUpdateTypes(const std::vector<ProjectUpdateType>& declared);

}  // namespace vt
