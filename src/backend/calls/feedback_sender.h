#pragma once
// Sending the feedback dialog's message with its attachments.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {
class VantrelFeedback;
}

namespace vt {

class CallLayer;

struct FeedbackAttachment {
  std::string fileName;
  std::string bytes;
};

// Uploads each attachment to storage under "bug_reports/", registers it through
// "uploadBugReportAsset" and adds the reference given back to the message's assets (an attachment
// whose upload or registration fails is left out), logs "user-submitted-feedback" (and
// "missing-widget-report" for a missing widget), then adds the message to "vantrel_feedback".
// Nothing is sent for an empty text. Answers the new document's path, or none.
void sendFeedbackWithAttachments(CallLayer& calls, const vantrel::VantrelFeedback& feedback,
                                 std::vector<FeedbackAttachment> attachments,
                                 std::function<void(const std::string& name, const nlohmann::json& params)> logEvent,
                                 std::function<void(std::optional<std::string> path)> done);

}  // namespace vt
