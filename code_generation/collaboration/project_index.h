#pragma once
// What the update pipeline needs of the project index: the project tree,
// lookups by key and the refresh hooks. The project index implements it;
// TreeProjectIndex serves over a bare tree.

#include <string>

namespace vantrel {
class VtNode;
class VtProject;
class VtWidgetClass;
}  // namespace vantrel

namespace vt {

class ProjectIndex {
 public:
  virtual ~ProjectIndex() = default;

  virtual vantrel::VtProject& project() = 0;
  // Looked up afresh on every call: no pointer survives a change of the tree.
  virtual vantrel::VtNode* findNode(const std::string& key) = 0;
  // The page or component whose tree holds the node, or null.
  virtual vantrel::VtWidgetClass* containingWidgetClass(const std::string& nodeKey) = 0;
  // The page or component stored under `rootNodeKey`, or null.
  virtual vantrel::VtWidgetClass* findWidgetClass(const std::string& rootNodeKey) = 0;

  virtual void onNodePropertiesUpdated(const std::string& /*nodeKey*/) {}
  virtual void onNodeActionsUpdated(const std::string& /*nodeKey*/) {}
  virtual void onNodeAddedOrDeleted(const std::string& /*nodeKey*/) {}
  virtual void onWidgetClassUpdated(const std::string& /*rootNodeKey*/) {}
  virtual void onAppStateUpdated() {}
  virtual void onBackendUpdated() {}
  virtual void onBaseProjectUpdate() {}
  virtual void onCustomCodeUpdated() {}
  virtual void markForFullRebuild() = 0;
};

}  // namespace vt
