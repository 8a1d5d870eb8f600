#pragma once
// App settings blocks, and the languages, preset texts and translations of the
// internationalization settings.

#include "code_generation/collaboration/merge/merge_class.h"

namespace vt::version_merge {

class AppSettingsMergeClass : public MergeClass {
 public:
  using MergeClass::MergeClass;
  void mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other) override;
  void updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) override;
};

class InternationalizationSettingsMergeClass : public MergeClass {
 public:
  using MergeClass::MergeClass;
  void mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other) override;
  void updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) override;
};

// The key under which a deleted translation is recorded.
std::int32_t translationDeletionKey(const std::string& translationKey);

}  // namespace vt::version_merge
