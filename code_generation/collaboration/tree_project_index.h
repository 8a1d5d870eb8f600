#pragma once
// A ProjectIndex that walks the tree on every lookup and keeps no index.

#include "code_generation/collaboration/project_index.h"

namespace vt {

class TreeProjectIndex : public ProjectIndex {
 public:
  explicit TreeProjectIndex(vantrel::VtProject& project) : project_(project) {}

  vantrel::VtProject& project() override { return project_; }
  vantrel::VtNode* findNode(const std::string& key) override;
  vantrel::VtWidgetClass* containingWidgetClass(const std::string& nodeKey) override;
  vantrel::VtWidgetClass* findWidgetClass(const std::string& rootNodeKey) override;
  void markForFullRebuild() override { fullRebuild_ = true; }
  bool fullRebuildMarked() const { return fullRebuild_; }

 private:
  vantrel::VtProject& project_;
  bool fullRebuild_ = false;
};

}  // namespace vt
