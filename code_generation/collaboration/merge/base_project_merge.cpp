#include "code_generation/collaboration/merge/base_project_merge.h"

#include "code_generation/update_project/load_fixups.h"
#include "gen/message/equality.h"

namespace vt::version_merge {

namespace {

vantrel::VtProject comparedFields(const vantrel::VtProject& project) {
  vantrel::VtProject fields;
  fields.set_name(project.name());
  if (project.has_all_app_names()) *fields.mutable_all_app_names() = project.all_app_names();
  *fields.mutable_page_keys() = project.page_keys();
  if (project.has_initial_page_key_ref()) *fields.mutable_initial_page_key_ref() = project.initial_page_key_ref();
  fields.set_update_project_version(project.update_project_version());
  return fields;
}

}  // namespace

void BaseProjectMergeClass::mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other) {
  const bool otherWins = &getMoreRecentValue(project, other) == &other;
  for (int tag : {1, 9, 14, 18, 41}) setMoreRecentValueField(tag, project, other);
  update_project::syncWidgetClassNames(project);
  if (otherWins) {
    if (other.has_edit_metadata()) {
      *project.mutable_edit_metadata() = other.edit_metadata();
    } else {
      project.clear_edit_metadata();
    }
  }
}

void BaseProjectMergeClass::updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) {
  if (messagesEqual(comparedFields(project), comparedFields(other))) return;
  setEditMetadata(*project.mutable_edit_metadata());
}

}  // namespace vt::version_merge
