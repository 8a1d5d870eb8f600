#include "code_generation/collaboration/project_update_pipeline.h"

#include <algorithm>
#include <set>

#include "code_generation/collaboration/project_index.h"
#include "code_generation/collaboration/project_update_class.h"
#include "code_generation/collaboration/record_updates.h"
#include "code_generation/collaboration/tree_project_index.h"
#include "gen/message/equality.h"

namespace vt {

namespace {

using project_update::ProjectUpdate;
using vantrel::ProjectUpdateRecord;

int64_t millisOf(const google::protobuf::Timestamp& t) {
  int64_t sub = t.nanos() / 1000000;
  if (t.nanos() < 0 && t.nanos() % 1000000 != 0) sub -= 1;
  return t.seconds() * 1000 + sub;
}

bool earlierOrEqual(const google::protobuf::Timestamp& a, const google::protobuf::Timestamp& b) {
  return a.seconds() < b.seconds() || (a.seconds() == b.seconds() && a.nanos() <= b.nanos());
}

// Decodes the record's texts and finds every update's kind.
ServiceResult<std::vector<ProjectUpdateType>> prepare(ProjectUpdateRecord& record) {
  if (ServiceStatus s = maybeDeserializeProjectUpdates(record); !s) return ServiceResult<std::vector<ProjectUpdateType>>::failure(s.error());
  std::vector<ProjectUpdateType> kinds;
  for (const auto& u : record.updates()) {
    auto kind = toFrontend(u.update_type());
    if (!kind) return ServiceResult<std::vector<ProjectUpdateType>>::failure(kind.error());
    kinds.push_back(kind.value());
  }
  return kinds;
}

void stampAndRefresh(ProjectUpdateClass& cls, ProjectIndex& index, const ProjectUpdateRecord& record,
                     const ProjectUpdate& update, const CollaborationEnv& env, ApplyJournal* journal, bool refresh) {
  const ProjectUpdateContext context = ProjectUpdateContext::fromCollaborationUpdate(record, update, index, env.uidHash);
  cls.updateEditMetadata(index, context, journal);
  if (refresh) cls.updateProjectInfo(index, context);
}

void log(const CollaborationEnv& env, const std::string& line) {
  if (env.debugLog) env.debugLog(line);
}

}  // namespace

ServiceResult<std::vector<ProjectUpdate>> createProjectUpdate(const std::function<void()>& edit,
                                                       const std::vector<ProjectUpdateType>& types, ProjectIndex& index,
                                                       const ProjectUpdateContext& context) {
  std::vector<std::unique_ptr<ProjectUpdateClass>> classes;
  for (ProjectUpdateType type : finalProjectUpdateTypes(types)) {
    classes.push_back(getProjectUpdateClass(type));
    if (ServiceStatus s = classes.back()->registerBeforeState(index, context); !s) {
      return ServiceResult<std::vector<ProjectUpdate>>::failure(s.error());
    }
  }
  edit();
  std::vector<ProjectUpdate> updates;
  for (auto& cls : classes) {
    cls->updateEditMetadata(index, context, nullptr);
    auto update = cls->generateProjectUpdate(index, context);
    cls->updateProjectInfo(index, context);
    if (!update) continue;
    update->set_update_type(static_cast<project_update::VtProjectUpdateType>(toProto(cls->updateType())));
    updates.push_back(std::move(*update));
  }
  return updates;
}

ServiceResult<ApplyProjectUpdateResult> applyCollaborationUpdate(ProjectIndex& index, ProjectUpdateRecord& record,
                                                          int highestSupportedVersion, const CollaborationEnv& env) {
  auto kinds = prepare(record);
  if (!kinds) return ServiceResult<ApplyProjectUpdateResult>::failure(kinds.error());
  if (record.is_consistency_update() && record.consistency_update_project_version() < highestSupportedVersion) {
    return ApplyProjectUpdateResult{{ApplySingleProjectUpdateResult::success()}};
  }
  ApplyProjectUpdateResult result;
  for (int i = 0; i < record.updates_size(); ++i) {
    auto cls = getProjectUpdateClass(kinds.value()[i]);
    auto single = cls->applyProjectUpdate(index, record.updates(i), nullptr);
    if (single.isSuccess()) stampAndRefresh(*cls, index, record, record.updates(i), env, nullptr, true);
    result.results.push_back(std::move(single));
  }
  return result;
}

ServiceResult<ApplySingleProjectUpdateResult> applyCollaborationUpdateAllOrNothing(ProjectIndex& index,
                                                                            ProjectUpdateRecord& record,
                                                                            const CollaborationEnv& env) {
  auto kinds = prepare(record);
  if (!kinds) return ServiceResult<ApplySingleProjectUpdateResult>::failure(kinds.error());
  ApplyJournal journal;
  for (int i = 0; i < record.updates_size(); ++i) {
    auto cls = getProjectUpdateClass(kinds.value()[i]);
    auto single = cls->applyProjectUpdate(index, record.updates(i), &journal);
    if (!single.isSuccess()) {
      // Everything this record changed goes back, stamps included.
      journal.rollback();
      index.markForFullRebuild();
      return single;
    }
    stampAndRefresh(*cls, index, record, record.updates(i), env, &journal, true);
  }
  return ApplySingleProjectUpdateResult::success();
}

ServiceResult<ApplyProjectUpdateResult> applyProjectUpdate(ProjectIndex& index, ProjectUpdateRecord& record,
                                                    const CollaborationEnv& env) {
  auto kinds = prepare(record);
  if (!kinds) return ServiceResult<ApplyProjectUpdateResult>::failure(kinds.error());
  ApplyProjectUpdateResult result;
  for (int i = 0; i < record.updates_size(); ++i) {
    auto cls = getProjectUpdateClass(kinds.value()[i]);
    auto single = cls->applyProjectUpdate(index, record.updates(i), nullptr);
    if (single.isSuccess()) stampAndRefresh(*cls, index, record, record.updates(i), env, nullptr, false);
    result.results.push_back(std::move(single));
  }
  return result;
}

void applyProjectUpdateRecordsToProject(vantrel::VtProject& project, std::vector<ReferenceKeyAndUpdate>& records,
                                        int highestSupportedVersion, const std::string& projectId,
                                        const CollaborationEnv& env) {
  TreeProjectIndex index(project);
  std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
    return millisOf(a.update.update_time()) < millisOf(b.update.update_time()) ||
           (millisOf(a.update.update_time()) == millisOf(b.update.update_time()) &&
            a.update.update_time().nanos() < b.update.update_time().nanos());
  });
  size_t start = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    (void)maybeDeserializeProjectUpdates(records[i].update);
    for (const auto& u : records[i].update.updates()) {
      if (u.update_type() == project_update::SET_ENTIRE_PROJECT) start = i + 1;
    }
  }
  const auto& applied = project.edit_metadata().applied_project_updates();
  std::set<std::string> already;
  for (const auto& e : applied) already.insert(e.key());
  int appliedCount = 0, skipped = 0;
  for (size_t i = start; i < records.size(); ++i) {
    auto& r = records[i];
    if (already.count(r.key)) {
      ++skipped;
      continue;
    }
    auto result = applyCollaborationUpdate(index, r.update, highestSupportedVersion, env);
    if (!result) {
      log(env, "Error applying update " + r.key + ": " + result.error() + "\nStack:");
      r.update.set_successfully_applied(false);
    } else if (result->success()) {
      r.update.set_successfully_applied(true);
      ++appliedCount;
    } else {
      log(env, "Failed to apply update " + r.key + ":\n" + result->failureSummary());
      r.update.set_successfully_applied(false);
    }
  }
  const int total = static_cast<int>(records.size() - start) - skipped;
  const std::string suffix = skipped > 0 ? " (" + std::to_string(skipped) + " skipped)" : "";
  log(env, "Successfully applied " + std::to_string(appliedCount) + " updates out of " + std::to_string(total) + suffix);
  log(env, "Failed to apply " + std::to_string(total - appliedCount) + " updates out of " + std::to_string(total) + suffix);
  if (total > 50) log(env, "Encountered large number of updates for " + projectId + ": " + std::to_string(total));
  auto* entries = project.mutable_edit_metadata()->mutable_applied_project_updates();
  for (size_t i = start; i < records.size(); ++i) {
    const int64_t ms = millisOf(records[i].update.update_time());
    bool found = false;
    for (auto& e : *entries) {
      if (e.key() == records[i].key) {
        e.set_value(ms);
        found = true;
        break;
      }
    }
    if (!found) {
      auto* e = entries->Add();
      e->set_key(records[i].key);
      e->set_value(ms);
    }
  }
}

void performProjectUpdateClient(ProjectUpdateRecord& record, ProjectIndex& index,
                                const std::function<void(const std::string&)>& report, const CollaborationEnv& env) {
  const bool sampled = env.random && env.random(1000) == 0;
  const size_t hashBefore = sampled ? messageHash(index.project()) : 0;
  auto result = applyCollaborationUpdateAllOrNothing(index, record, env);
  if (!result) {
    report("Exception: Failed to reapply update for session " + record.session_uid() + " in project " +
           record.project_id() + ":\n" + result.error() + "\nStack:");
    return;
  }
  if (result->isSuccess()) return;
  if (sampled && messageHash(index.project()) != hashBefore) {
    report("Dataloss: project " + record.project_id() + " mutated during failed reapply for update:\n" +
           record.DebugString());
  }
  report("Failed to reapply update for session " + record.session_uid() + " in project " + record.project_id() + ":\n" +
         result->failureSummary());
}

void reapplyProjectUpdatesClient(vantrel::VtProject& project, std::vector<ProjectUpdateRecord>& records,
                                 const std::function<void(const std::string&)>& report, const CollaborationEnv& env) {
  TreeProjectIndex index(project);
  for (auto& record : records) performProjectUpdateClient(record, index, report, env);
}

google::protobuf::Timestamp lastUpdateTimeHelper(const common::LastSessionUpdate& update) {
  const auto& ok = update.last_successful_update();
  const auto& failed = update.last_failed_update();
  return earlierOrEqual(failed, ok) ? ok : failed;
}

std::vector<ProjectUpdateRecord> calculateProjectUpdatesClient(
    const std::vector<ProjectUpdateRecord>& pending, const std::vector<ProjectUpdateRecord>& merged,
    std::vector<ProjectUpdateRecord>& received, std::vector<ProjectUpdateRecord>& sent, const std::string& ownSessionId,
    const std::map<std::string, common::LastSessionUpdate>& activeSessions) {
  auto own = activeSessions.find(ownSessionId);
  const auto ownMark = lastUpdateTimeHelper(own == activeSessions.end() ? common::LastSessionUpdate() : own->second);
  std::erase_if(sent, [&](const auto& r) { return earlierOrEqual(r.server_time_from_client(), ownMark); });
  std::vector<std::string> sessions;
  for (const auto& r : received) {
    if (std::find(sessions.begin(), sessions.end(), r.session_uid()) == sessions.end()) sessions.push_back(r.session_uid());
  }
  for (const auto& session : sessions) {
    auto it = activeSessions.find(session);
    if (it == activeSessions.end()) continue;
    const auto mark = lastUpdateTimeHelper(it->second);
    std::erase_if(received, [&](const auto& r) { return earlierOrEqual(r.server_time_from_client(), mark); });
  }
  std::vector<ProjectUpdateRecord> out(sent.begin(), sent.end());
  out.insert(out.end(), received.begin(), received.end());
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return !earlierOrEqual(b.server_time_from_client(), a.server_time_from_client());
  });
  out.insert(out.end(), merged.begin(), merged.end());
  out.insert(out.end(), pending.begin(), pending.end());
  return out;
}

void updateWidgetClassEditMetadataHelper(vantrel::VtProject& project, const vantrel::VtProject& other) {
  for (auto& entry : *project.mutable_widget_classes()) {
    for (const auto& theirs : other.widget_classes()) {
      if (theirs.key() != entry.key() || !theirs.value().has_edit_metadata()) continue;
      if (!entry.value().has_edit_metadata() || !messagesEqual(entry.value().edit_metadata(), theirs.value().edit_metadata())) {
        *entry.mutable_value()->mutable_edit_metadata() = theirs.value().edit_metadata();
      }
    }
  }
}

}  // namespace vt
