#pragma once
// Custom functions, widgets and actions entry by entry; custom files as one block.

#include "code_generation/collaboration/merge/merge_class.h"

namespace vt::version_merge {

class CustomCodeMergeClass : public MergeClass {
 public:
  using MergeClass::MergeClass;
  void mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other) override;
  void updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) override;
};

}  // namespace vt::version_merge
