#include "backend/documents/notification_documents.h"
#include "backend/documents/document_writes.h"

#include <algorithm>

#include "backend/documents/document_messages.h"
#include "backend/random_source.h"

namespace vt::documents {

namespace {
using N = vantrel::VantrelNotification;
}

Query notificationsQuery(const std::string& userUid) {
  return queryOf("vantrel_notifications")
      .where("user", FilterOp::Equal, Reference{"users/" + userUid})
      .where("is_dismissed", FilterOp::Equal, false)
      .order("_extras.created_at", true)
      .limitTo(100);
}

int unreadCount(const std::vector<Stored<N>>& listed) {
  return static_cast<int>(std::count_if(listed.begin(), listed.end(), [](const auto& n) { return !n.message.is_read(); }));
}

std::optional<std::string> notificationTitle(const N& n) {
  switch (n.notification_type()) {
    case N::COMMENT: return "New Comment";
    case N::TEAM_INVITE: return "Added to Team";
    case N::PROJECT_INVITE: return "Project Invite";
    case N::COMMENT_REPLY: return "New Reply";
    case N::COMMENT_TAG: return "Tagged Comment";
    default: return std::nullopt;
  }
}

std::optional<std::string> notificationText(const N& n, const std::string& authorName, const std::string& subjectName) {
  switch (n.notification_type()) {
    case N::COMMENT: return authorName + " left a comment on " + subjectName + ". Tap to view.";
    case N::TEAM_INVITE:
      return "You have been added to the team " + subjectName + ". Tap to view your new team. Happy collaborating!";
    case N::PROJECT_INVITE:
      return n.from_name() + " added you as a collaborator on " + subjectName + ". Tap to view the project.";
    case N::COMMENT_REPLY: return authorName + " replied to your comment on " + subjectName + ". Tap to view.";
    case N::COMMENT_TAG: return authorName + " tagged you in a comment on " + subjectName + ". Tap to view.";
    default: return std::nullopt;
  }
}

FieldUpdates markReadUpdate(bool read) { return {{"is_read", read}}; }
FieldUpdates dismissUpdate() { return {{"is_dismissed", true}}; }

Query tutorialsQuery(bool isAdmin) {
  Query q = queryOf("tutorials");
  if (!isAdmin) q.where("enabled", FilterOp::Equal, true);
  return q.order("created_at");
}

std::string tutorialCategory(const vantrel::VantrelTutorial& t) { return t.category().empty() ? "General" : t.category(); }

Query tutorialStepsQuery(const std::string& tutorialPath) {
  return queryOf("tutorial_steps").where("tutorial_ref", FilterOp::Equal, Reference{tutorialPath}).order("created_at");
}

std::string attachedFileLabel(const vantrel::VantrelTutorialStep& step) {
  return step.has_attached_file_name() ? step.attached_file_name() : "Download File";
}

std::vector<std::string> pickTipIds(std::vector<std::string> ids, RandomSource& random) {
  for (size_t i = ids.size(); i > 1; --i) std::swap(ids[i - 1], ids[random.nextBelow(static_cast<uint32_t>(i))]);
  if (ids.size() > 5) ids.resize(5);
  return ids;
}

Query tipsQuery(const std::vector<std::string>& tipIds) {
  ValueArray ids(tipIds.begin(), tipIds.end());
  return queryOf("vantrel_tips").where("__name__", FilterOp::In, ids);
}

}  // namespace vt::documents
