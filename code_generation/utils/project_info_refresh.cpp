// Refresh hooks: after an edit, rebuild or clear only what it can have changed.
#include "code_generation/utils/project_info.h"

namespace vt {

void ProjectInfo::perClassRefresh(std::optional<std::string> rootKey) {
  if (!rootKey) {
    needsFullRebuild_ = true;
    return;
  }
  // The class's own nodes are walked again; the other classes keep their entries.
  if (!refreshOwnClass(*rootKey)) populateNodeMaps();
  buildComprehensiveMaps();
  buildActionComponentMaps();
  buildActionsWithActionParamMap();
  widgetClassHashCodes_.erase(*rootKey);
  descendentsOfTypeCache_.erase(*rootKey);
  if (classActionNodesCache_) classActionNodesCache_->erase(*rootKey);
  containedComponentKeysCache_.erase(*rootKey);
  allWidgetTypes_.reset();
  infos_.reset();
  stateVariablesCache_.clear();
  overriddenLibraryPages_.clear();
}

void ProjectInfo::onAppStateUpdated() {
  buildActionComponentMaps();
  buildActionsWithActionParamMap();
  if (infos_) infos_->indexActionNodes(*this);
}

void ProjectInfo::onBackendUpdated() { apis_->resetEndpointsCache(); }

void ProjectInfo::onBaseProjectUpdate() {
  folderInfo_.reset();
  overriddenLibraryPages_.clear();
}

void ProjectInfo::onCustomCodeUpdated() { apis_->resetInterceptorCaches(); }

void ProjectInfo::onWidgetClassUpdated(const vantrel::VtWidgetClass* widgetClass) {
  if (!widgetClass) return perClassRefresh(std::nullopt);
  perClassRefresh(widgetClass->node().key());
}

void ProjectInfo::onNodeAddedOrDeleted(std::optional<std::string_view> nodeKey) {
  perClassRefresh(indexedRootKey(nodeKey));
}

void ProjectInfo::onNodeActionsUpdated(std::optional<std::string_view> nodeKey) {
  if (const auto rootKey = indexedRootKey(nodeKey)) {
    // The node's actions changed in place: gather the class's action parameters again.
    if (!refreshOwnClass(*rootKey)) populateNodeMaps();
    widgetClassHashCodes_.erase(*rootKey);
    if (classActionNodesCache_) classActionNodesCache_->erase(*rootKey);
  }
  buildActionComponentMaps();
  buildActionsWithActionParamMap();
  infos_.reset();
}

void ProjectInfo::onNodePropertiesUpdated(std::optional<std::string_view> nodeKey) {
  if (const auto rootKey = indexedRootKey(nodeKey)) widgetClassHashCodes_.erase(*rootKey);
  // A property edit can change a node's kind.
  allWidgetTypes_.reset();
  infos_.reset();
}

}  // namespace vt
