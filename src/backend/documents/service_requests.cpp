#include "backend/documents/service_requests.h"
#include "backend/documents/document_writes.h"

#include "backend/documents/document_messages.h"
#include "backend/user_agent.h"

namespace vt::documents {

namespace {

int64_t micros(const google::protobuf::Timestamp& t) { return t.seconds() * 1'000'000 + t.nanos() / 1000; }

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\n\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\n\r") - b + 1);
}

}  // namespace

vantrel::VantrelFeedback newFeedback(const std::optional<std::string>& userUid, const std::string& projectPath) {
  vantrel::VantrelFeedback f;
  f.set_feedback_type(vantrel::VantrelFeedback::FEATURE_REQUEST);
  f.set_version(vantrel::VantrelFeedback::v1);
  if (userUid) f.mutable_user()->set_path("users/" + *userUid);
  f.mutable_project()->set_path(projectPath);
  f.set_user_agent(userAgent());
  f.set_browser(userAgent());
  return f;
}

void sendFeedback(DocumentStore& store, const vantrel::VantrelFeedback& feedback,
                  ResultCallback<std::optional<std::string>> done) {
  if (feedback.feedback().empty()) return done(std::optional<std::string>());
  const std::string path = "vantrel_feedback/" + store.newDocumentId();
  store.set(path, withNewExtras(feedback), false, [path, done](const BackendStatus& s) {
    if (!s) return done(s.error());
    done(std::optional<std::string>(path));
  });
}

vantrel::TranslateTextRequest newTranslateRequest(const std::string& projectPath, const std::string& primaryLanguage,
                                                  const std::vector<std::string>& languages,
                                                  const std::vector<ProjectText>& texts) {
  vantrel::TranslateTextRequest r;
  r.mutable_project()->set_path(projectPath);
  r.set_primary_language(primaryLanguage);
  for (const auto& l : languages)
    if (l != primaryLanguage) r.add_languages(l);
  for (const auto& t : texts) {
    const std::string text = trim(t.text);
    if (text.empty() || t.translationKey.empty()) continue;
    auto* entry = r.add_translation_requests();
    entry->set_translation_key(t.translationKey);
    entry->set_text(text);
  }
  r.set_status(vantrel::TranslateTextRequest::REQUESTED);
  return r;
}

void addRequestDocument(DocumentStore& store, const std::string& collection, ValueMap fields,
                        ResultCallback<std::string> done) {
  fields["request_time"] = Value::serverTimestamp();
  const std::string path = collection + "/" + store.newDocumentId();
  store.set(path, fields, false, [path, done](const BackendStatus& s) {
    if (!s) return done(s.error());
    done(path);
  });
}

RequestWait translationWait(const std::optional<vantrel::TranslateTextRequest>& fetched, int secondsWaited) {
  if (!fetched) return RequestWait::Failed;
  if (fetched->status() == vantrel::TranslateTextRequest::SUCCEEDED) return RequestWait::Done;
  if (fetched->status() != vantrel::TranslateTextRequest::REQUESTED) return RequestWait::Failed;
  return secondsWaited >= 360 ? RequestWait::TimedOut : RequestWait::Waiting;
}

RequestWait completionWait(const std::optional<vantrel::CodexCompletionRequest>& fetched, int secondsWaited) {
  if (!fetched) return RequestWait::TimedOut;  // a vanished document ends the wait like a time-out
  if (fetched->status() == vantrel::CodexCompletionRequest::failed) return RequestWait::Failed;
  if (fetched->status() != vantrel::CodexCompletionRequest::requested) return RequestWait::Done;
  return secondsWaited >= 300 ? RequestWait::TimedOut : RequestWait::Waiting;
}

ValueMap failedCompletionDocument(const std::string& projectId, const std::string& error) {
  return {{"project_id", projectId}, {"status", "failed"}, {"error", error}};
}

ValueMap managedFirebaseRequestArgument(vantrel::ManagedFirebaseRequest request) {
  request.set_status(vantrel::ManagedFirebaseRequest::IN_PROGRESS);
  ValueMap fields = toMap(request);
  fields["request_time"] = Value::serverTimestamp();
  return fields;
}

Query newestManagedFirebaseQuery(const std::string& projectId) {
  return queryOf("managed_firebase_requests")
      .where("project_id", FilterOp::Equal, projectId)
      .order("request_time", true)
      .limitTo(1);
}

bool managedRequestCounts(const vantrel::ManagedFirebaseRequest& request, int64_t nowMicros) {
  return !(request.status() == vantrel::ManagedFirebaseRequest::IN_PROGRESS &&
           nowMicros - micros(request.request_time()) > 3'600'000'000LL);
}

}  // namespace vt::documents
