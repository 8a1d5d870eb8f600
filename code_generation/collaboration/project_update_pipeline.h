#pragma once
// Every change of an open project goes through here: an edit becomes typed
// updates on the way out; records from other sessions, undo and redo, and
// stored records are applied through the same update kinds on the way in.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "code_generation/collaboration/project_update_type.h"
#include "code_generation/collaboration/update_context.h"
#include "gen/services/service_result.h"

namespace vt {

class ProjectIndex;

// What the pipeline takes from its surroundings.
struct CollaborationEnv {
  // The uid hash of a record's user (the hash of the user's uid text).
  std::function<int64_t(std::string_view)> uidHash;
  // One line of the debug log.
  std::function<void(const std::string&)> debugLog;
  // Draws the sampling of the content-hash check: a number below `bound`.
  std::function<uint32_t(uint32_t bound)> random;
};

// Runs `edit` on the index's project and returns one update per computed kind
// whose slice changed, in kind order. A failure names a programming error of
// the caller (a node kind without its node).
ServiceResult<std::vector<project_update::ProjectUpdate>> createProjectUpdate(const std::function<void()>& edit,
                                                                       const std::vector<ProjectUpdateType>& types,
                                                                       ProjectIndex& index,
                                                                       const ProjectUpdateContext& context);

// Applies every update of the record, failures included. An update text that
// does not read or an update number without a kind is an error.
ServiceResult<ApplyProjectUpdateResult> applyCollaborationUpdate(ProjectIndex& index, vantrel::ProjectUpdateRecord& record,
                                                          int highestSupportedVersion, const CollaborationEnv& env);

// Applies the record whole or not at all: on the first failure every change
// of the record (edit-metadata stamps included) is taken back and the index is
// marked for a full rebuild.
ServiceResult<ApplySingleProjectUpdateResult> applyCollaborationUpdateAllOrNothing(ProjectIndex& index,
                                                                            vantrel::ProjectUpdateRecord& record,
                                                                            const CollaborationEnv& env);

// Undo and redo: applies each update and stamps on success; no index refresh.
ServiceResult<ApplyProjectUpdateResult> applyProjectUpdate(ProjectIndex& index, vantrel::ProjectUpdateRecord& record,
                                                    const CollaborationEnv& env);

// Applies stored records at load, oldest first, after the last whole-project
// replacement; marks each record's successfullyApplied.
void applyProjectUpdateRecordsToProject(vantrel::VtProject& project, std::vector<ReferenceKeyAndUpdate>& records,
                                        int highestSupportedVersion, const std::string& projectId,
                                        const CollaborationEnv& env);

// Applies one received record all or nothing; trouble goes to `report` as one text.
void performProjectUpdateClient(vantrel::ProjectUpdateRecord& record, ProjectIndex& index,
                                const std::function<void(const std::string&)>& report, const CollaborationEnv& env);

void reapplyProjectUpdatesClient(vantrel::VtProject& project, std::vector<vantrel::ProjectUpdateRecord>& records,
                                 const std::function<void(const std::string&)>& report, const CollaborationEnv& env);

// The records to re-apply over a freshly downloaded project. Prunes `sent`
// and `received` in place.
std::vector<vantrel::ProjectUpdateRecord> calculateProjectUpdatesClient(
    const std::vector<vantrel::ProjectUpdateRecord>& pending, const std::vector<vantrel::ProjectUpdateRecord>& merged,
    std::vector<vantrel::ProjectUpdateRecord>& received, std::vector<vantrel::ProjectUpdateRecord>& sent,
    const std::string& ownSessionId, const std::map<std::string, common::LastSessionUpdate>& activeSessions);

// The later of the two times (the successful one on a tie; unset is the epoch).
google::protobuf::Timestamp lastUpdateTimeHelper(const common::LastSessionUpdate& update);

// Copies widget-class edit metadata from `other` where both projects hold the class.
void updateWidgetClassEditMetadataHelper(vantrel::VtProject& project, const vantrel::VtProject& other);

}  // namespace vt
