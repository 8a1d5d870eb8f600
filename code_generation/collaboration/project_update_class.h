#pragma once
// One update class per update kind: it knows the slice of the project its
// kind covers, captures it before an edit, turns the edit into a
// ProjectUpdate, applies received updates and names what the index refreshes.

#include <memory>
#include <optional>

#include "code_generation/collaboration/apply_journal.h"
#include "code_generation/collaboration/project_update_type.h"
#include "code_generation/collaboration/update_context.h"
#include "gen/services/service_result.h"

namespace vt {

class ProjectIndex;

class ProjectUpdateClass {
 public:
  virtual ~ProjectUpdateClass() = default;

  virtual ProjectUpdateType updateType() const = 0;
  // Captures the before state. A failure is a programming error of the caller
  // (a node kind without a node, say).
  virtual ServiceStatus registerBeforeState(ProjectIndex&, const ProjectUpdateContext&) { return {}; }
  virtual std::optional<project_update::ProjectUpdate> generateProjectUpdate(ProjectIndex&,
                                                                            const ProjectUpdateContext&) {
    return std::nullopt;
  }
  // Applies a received update; with a journal, every change (a refused one
  // included) can be taken back.
  virtual ApplySingleProjectUpdateResult applyProjectUpdate(ProjectIndex& index,
                                                            const project_update::ProjectUpdate& update,
                                                            ApplyJournal* journal) = 0;
  virtual void updateProjectInfo(ProjectIndex&, const ProjectUpdateContext&) {}
  virtual void updateEditMetadata(ProjectIndex&, const ProjectUpdateContext&, ApplyJournal* /*journal*/) {}
};

// A new instance of the kind's class.
std::unique_ptr<ProjectUpdateClass> getProjectUpdateClass(ProjectUpdateType type);

}  // namespace vt
