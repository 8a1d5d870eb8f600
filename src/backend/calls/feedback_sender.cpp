#include "backend/calls/feedback_sender.h"

#include <memory>

#include "backend/calls/call_layer.h"
#include "backend/calls/debug_print.h"
#include "backend/documents/service_requests.h"
#include "gen/services/requests/code_export_requests.h"

namespace vt {
namespace {

struct FeedbackRun {
  CallLayer& calls;
  vantrel::VantrelFeedback feedback;
  std::vector<FeedbackAttachment> attachments;
  std::function<void(const std::string&, const nlohmann::json&)> logEvent;
  std::function<void(std::optional<std::string>)> done;
};

void finish(const std::shared_ptr<FeedbackRun>& run) {
  const auto& f = run->feedback;
  if (run->logEvent) {
    run->logEvent("user-submitted-feedback", {{"type", vantrel::VantrelFeedback::FeedbackType_Name(f.feedback_type())}});
  }
  documents::sendFeedback(run->calls.services().documents, f,
                          [run](const BackendResult<std::optional<std::string>>& sent) {
                            if (run->feedback.is_missing_widget() && run->logEvent) {
                              run->logEvent("missing-widget-report", {{"widget", run->feedback.feedback()}});
                            }
                            run->done(sent ? *sent : std::nullopt);
                          });
}

// Registers one uploaded attachment; a text answer is the path of its asset document.
void registerAttachment(const std::shared_ptr<FeedbackRun>& run, const std::string& fileName,
                        const std::string& path, std::function<void()> next) {
  std::vector<cloud_functions::UploadAssetsRequest::AssetRequest> assets{assetRequest(fileName, path)};
  const UploadAssetRequestBuilder request(run->feedback.project(), std::move(assets));
  run->calls.cloudCall("uploadBugReportAsset", request.input(), [run, next](const nlohmann::json& answer) {
    if (answer.contains("value") && answer["value"].is_string()) {
      run->feedback.add_assets()->set_path(answer["value"].get<std::string>());
    } else {
      printD("Did not receive valid response");
    }
    next();
  });
}

void uploadFrom(const std::shared_ptr<FeedbackRun>& run, size_t i) {
  if (i == run->attachments.size()) return finish(run);
  const auto uid = run->calls.currentUid();
  auto next = [run, i] { uploadFrom(run, i + 1); };
  if (!uid) {
    printD("Failed to upload data");
    return next();
  }
  const auto& attachment = run->attachments[i];
  const std::string path = bugReportImagePath(*uid, run->calls.randomAlphaNumeric(12),
                                              run->calls.services().clock.nowMillis(), attachment.fileName);
  run->calls.uploadData(path, attachment.bytes, [run, path, fileName = attachment.fileName, next](bool ok) {
    if (!ok) {
      printD("Failed to upload data");
      return next();
    }
    registerAttachment(run, fileName, path, next);
  });
}

}  // namespace

void sendFeedbackWithAttachments(CallLayer& calls, const vantrel::VantrelFeedback& feedback,
                                 std::vector<FeedbackAttachment> attachments,
                                 std::function<void(const std::string& name, const nlohmann::json& params)> logEvent,
                                 std::function<void(std::optional<std::string> path)> done) {
  if (feedback.feedback().empty()) return done(std::nullopt);
  auto run = std::make_shared<FeedbackRun>(
      FeedbackRun{calls, feedback, std::move(attachments), std::move(logEvent), std::move(done)});
  uploadFrom(run, 0);
}

}  // namespace vt
