#pragma once
// Pages and components, merged class by class by their edit-metadata keys.

#include "code_generation/collaboration/merge/merge_class.h"

namespace vt::version_merge {

class WidgetClassesMergeClass : public MergeClass {
 public:
  using MergeClass::MergeClass;
  void mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other) override;
  void updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) override;

  // True when `first` wins: the newer edit inside the node tree when one
  // happened in the last 15 seconds, else the newer class metadata.
  bool acceptFirstMetadata(const vantrel::VtWidgetClass& first, const vantrel::VtWidgetClass& second) const;
};

}  // namespace vt::version_merge
