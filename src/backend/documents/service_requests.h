#pragma once
// Feedback, translation, code completion and managed Firebase requests.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/document_store.h"
#include "backend/documents/document_writes.h"

namespace vantrel {
class CodexCompletionRequest;
class ManagedFirebaseRequest;
class TranslateTextRequest;
class VantrelFeedback;
}  // namespace vantrel

namespace vt {
}

namespace vt::documents {

// A feedback message as the dialog starts it.
vantrel::VantrelFeedback newFeedback(const std::optional<std::string>& userUid, const std::string& projectPath);
// Sends it with "_extras" when its text is not empty; answers the new path, or nothing.
void sendFeedback(DocumentStore& store, const vantrel::VantrelFeedback& feedback,
                  ResultCallback<std::optional<std::string>> done);

// Translation requests: every text whose trimmed text and key are not empty.
struct ProjectText {
  std::string translationKey;
  std::string text;
};
vantrel::TranslateTextRequest newTranslateRequest(const std::string& projectPath, const std::string& primaryLanguage,
                                                  const std::vector<std::string>& languages,
                                                  const std::vector<ProjectText>& texts);
// Adds a request (or any message of such a request) with the server's "request_time".
void addRequestDocument(DocumentStore& store, const std::string& collection, ValueMap fields,
                        ResultCallback<std::string> done);
// Fetching a request once a second: keep waiting, done, failed, or timed out.
enum class RequestWait { Waiting, Done, Failed, TimedOut };
RequestWait translationWait(const std::optional<vantrel::TranslateTextRequest>& fetched, int secondsWaited);
RequestWait completionWait(const std::optional<vantrel::CodexCompletionRequest>& fetched, int secondsWaited);
// When preparing a completion request throws: a document of its failure instead.
ValueMap failedCompletionDocument(const std::string& projectId, const std::string& error);

// The JSON form passed to "managedFirebaseRequest", with the server-time marker.
ValueMap managedFirebaseRequestArgument(vantrel::ManagedFirebaseRequest request);
Query newestManagedFirebaseQuery(const std::string& projectId);
// An IN_PROGRESS request older than an hour counts as none.
bool managedRequestCounts(const vantrel::ManagedFirebaseRequest& request, int64_t nowMicros);

}  // namespace vt::documents
