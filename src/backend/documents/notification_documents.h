#pragma once
// Notifications, tutorials and tips.

#include <optional>
#include <string>
#include <vector>

#include "backend/document_store.h"
#include "backend/documents/document_writes.h"

namespace vantrel {
class VantrelNotification;
class VantrelTutorial;
class VantrelTutorialStep;
}  // namespace vantrel

namespace vt {
class RandomSource;
}

namespace vt::documents {

// The user's undismissed notifications, newest first, at most 100.
Query notificationsQuery(const std::string& userUid);
int unreadCount(const std::vector<Stored<vantrel::VantrelNotification>>& listed);
// Panel texts; nothing for a kind the panel does not show. `subjectName` is the
// comment's or reply's author, `projectName` the project's (or its id).
std::optional<std::string> notificationTitle(const vantrel::VantrelNotification& n);
std::optional<std::string> notificationText(const vantrel::VantrelNotification& n, const std::string& authorName,
                                            const std::string& subjectName);
FieldUpdates markReadUpdate(bool read);
FieldUpdates dismissUpdate();

// Tutorials: all for administrators, enabled ones otherwise, oldest first.
Query tutorialsQuery(bool isAdmin);
std::string tutorialCategory(const vantrel::VantrelTutorial& tutorial);  // "General" when empty
Query tutorialStepsQuery(const std::string& tutorialPath);
std::string attachedFileLabel(const vantrel::VantrelTutorialStep& step);  // "Download File" when unnamed

// Tips: up to 5 ids of the index, shuffled by `random`.
std::vector<std::string> pickTipIds(std::vector<std::string> tipIds, RandomSource& random);
Query tipsQuery(const std::vector<std::string>& tipIds);

}  // namespace vt::documents
