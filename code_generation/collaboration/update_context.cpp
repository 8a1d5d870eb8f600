#include "code_generation/collaboration/update_context.h"

#include "code_generation/collaboration/project_index.h"

namespace vt {

ProjectUpdateContext ProjectUpdateContext::fromCollaborationUpdate(
    const vantrel::ProjectUpdateRecord& record, const project_update::ProjectUpdate& update, ProjectIndex& index,
    const std::function<int64_t(std::string_view)>& uidHash) {
  ProjectUpdateContext c;
  if (update.has_node_update() && index.findNode(update.node_update().node_key()) != nullptr) {
    c.updatedNodeKey = update.node_update().node_key();
  }
  if (update.has_widget_class_update() && index.findWidgetClass(update.widget_class_update().root_node_key())) {
    c.widgetClassKey = update.widget_class_update().root_node_key();
  }
  c.additionalUpdateInfo = AdditionalUpdateInfo{};
  c.userUidHash = uidHash ? uidHash(record.user_uid()) : 0;
  // Milliseconds, rounding towards negative infinity.
  const auto& t = record.update_time();
  int64_t ms = t.seconds() * 1000;
  int64_t sub = t.nanos() / 1000000;
  if (t.nanos() < 0 && t.nanos() % 1000000 != 0) sub -= 1;
  c.updateTime = ms + sub;
  return c;
}

std::string ApplySingleProjectUpdateResult::failureSummary() const {
  if (isSuccess()) return {};
  return "Update " + (updateType ? projectUpdateTypeText(*updateType) : std::string("ProjectUpdateType.unknown")) +
         ": " + *failureReason + ".";
}

bool ApplyProjectUpdateResult::success() const {
  for (const auto& r : results) {
    if (!r.isSuccess()) return false;
  }
  return true;
}

std::string ApplyProjectUpdateResult::failureSummary() const {
  std::string out;
  for (const auto& r : results) {
    if (r.isSuccess()) continue;
    if (!out.empty()) out += "\n";
    out += r.failureSummary();
  }
  return out;
}

}  // namespace vt
