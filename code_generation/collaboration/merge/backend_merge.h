#pragma once
// Backend: collections and API calls entry by entry, configuration blocks whole.

#include "code_generation/collaboration/merge/merge_class.h"

namespace vt::version_merge {

class BackendMergeClass : public MergeClass {
 public:
  using MergeClass::MergeClass;
  void mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other) override;
  void updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) override;

  void mergeCollections(vantrel::VtProject& project, const vantrel::VtProject& other);
  void mergeApiConfig(vantrel::VtProject& project, const vantrel::VtProject& other);
  void updateCollectionsMetadata(vantrel::VtProject& project, const vantrel::VtProject& other);
  void updateApiCallsMetadata(vantrel::VtProject& project, const vantrel::VtProject& other);
};

}  // namespace vt::version_merge
