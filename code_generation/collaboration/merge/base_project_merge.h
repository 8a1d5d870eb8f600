#pragma once
// The base fields of the project root, by the root's own metadata.

#include "code_generation/collaboration/merge/merge_class.h"

namespace vt::version_merge {

class BaseProjectMergeClass : public MergeClass {
 public:
  using MergeClass::MergeClass;
  void mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other) override;
  void updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) override;
};

}  // namespace vt::version_merge
