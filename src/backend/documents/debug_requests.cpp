#include "backend/documents/debug_requests.h"
#include "backend/documents/document_writes.h"

#include <memory>

#include "backend/documents/document_messages.h"

namespace vt::documents {

namespace {

int64_t micros(const google::protobuf::Timestamp& t) { return t.seconds() * 1'000'000 + t.nanos() / 1000; }

}  // namespace

Query activeDebugSessionsQuery(const std::string& userUid, const std::string& projectId) {
  return queryOf("debug_requests")
      .where("user", FilterOp::Equal, Reference{"users/" + userUid})
      .where("status", FilterOp::In,
             ValueArray{"live", "starting", "restarting", "queued", "DEBUG_SERVER_STATUS_UNDEFINED"})
      .where("project_id", FilterOp::Equal, projectId);
}

bool isTerminal(const vantrel::DebugRequest& session) {
  return session.status() == vantrel::DebugRequest::expired || session.status() == vantrel::DebugRequest::failed;
}

int64_t clockDifferenceMicros(const vantrel::DebugRequest& session) {
  return micros(session.initial_request_client_time()) - micros(session.initial_request_time());
}

bool isStuck(const vantrel::DebugRequest& session, int64_t editorNowMicros) {
  if (isTerminal(session)) return false;
  const int64_t correctedNow = editorNowMicros - clockDifferenceMicros(session);
  return micros(session.initial_request_time()) < correctedNow - kStuckAfterMicros;
}

int64_t sessionTimeLeftMicros(const vantrel::DebugRequest& session, int64_t editorNowMicros) {
  const int64_t correctedNow = editorNowMicros - clockDifferenceMicros(session);
  return std::max<int64_t>(0, micros(session.initial_request_time()) + kSessionLengthMicros - correctedNow);
}

ValueMap newDebugRequestDocument(const DebugSessionRequest& request, int64_t editorNowMicros) {
  vantrel::DebugRequest message;
  message.mutable_user()->set_path("users/" + request.userUid);
  message.set_project_id(request.projectId);
  message.set_project_name(request.projectName);
  vantrel::BuildEnv env = vantrel::BUILD_ENV_UNDEFINED;
  if (vantrel::BuildEnv_Parse(request.buildEnv, &env)) message.set_build_env(env);
  message.set_had_unanalyzed_custom_code(request.hadUnanalyzedCustomCode);
  message.set_project_has_firebase(request.projectHasFirebase);
  if (!request.project.projectProtoStoragePath.empty())
    message.set_project_proto_storage_path(request.project.projectProtoStoragePath);
  else
    message.set_serialized_project_proto(request.project.serializedProjectProto);
  ValueMap doc = toMap(message);
  // Value 0 is left out of converted documents; the active-session query asks for it by name.
  doc["status"] = "DEBUG_SERVER_STATUS_UNDEFINED";
  doc["initial_request_time"] = Value::serverTimestamp();
  doc["last_refresh_time"] = Value::serverTimestamp();
  doc["initial_request_client_time"] = Timestamp{editorNowMicros};
  return doc;
}

namespace {

// Ends the stuck sessions one after another, then adds a session or offers the open one.
struct SessionRequestRun {
  DocumentStore& store;
  DebugSessionRequest request;
  int64_t editorNowMicros;
  ResultCallback<DebugSessionOutcome> done;
  std::vector<std::string> stuck;
  DebugSessionOutcome outcome;
};

void continueRun(const std::shared_ptr<SessionRequestRun>& run, size_t i) {
  if (i < run->stuck.size()) {
    run->store.update(run->stuck[i], endDebugSessionUpdate(), [run, i](const BackendStatus& s) {
      if (!s) return run->done(s.error());
      run->outcome.expired.push_back(run->stuck[i]);
      continueRun(run, i + 1);
    });
    return;
  }
  if (!run->outcome.documentId.empty()) return run->done(run->outcome);
  const std::string id = run->store.newDocumentId();
  run->store.set("debug_requests/" + id, newDebugRequestDocument(run->request, run->editorNowMicros), false,
                 [run, id](const BackendStatus& s) {
                   if (!s) return run->done(s.error());
                   run->outcome.added = true;
                   run->outcome.documentId = id;
                   run->done(run->outcome);
                 });
}

}  // namespace

void requestDebugSession(DocumentStore& store, const DebugSessionRequest& request, int64_t editorNowMicros,
                         const std::string& fromSessionId, ResultCallback<DebugSessionOutcome> done) {
  queryDocuments<vantrel::DebugRequest>(
      store, activeDebugSessionsQuery(request.userUid, request.projectId),
      [&store, request, editorNowMicros, fromSessionId,
       done](const BackendResult<std::vector<Stored<vantrel::DebugRequest>>>& found) {
        if (!found) return done(found.error());
        auto run = std::make_shared<SessionRequestRun>(
            SessionRequestRun{store, request, editorNowMicros, done, {}, {}});
        for (const auto& session : *found) {
          if (isStuck(session.message, editorNowMicros))
            run->stuck.push_back(session.path);
          else if (session.id() != fromSessionId && run->outcome.documentId.empty())
            run->outcome.documentId = session.id();
        }
        continueRun(run, 0);
      });
}

FieldUpdates endDebugSessionUpdate() { return {{"status", "expired"}, {"end_time", Value::serverTimestamp()}}; }

FieldUpdates instantReloadUpdate(const std::optional<SessionProject>& changedProject) {
  FieldUpdates updates{{"last_refresh_time", Value::serverTimestamp()},
                       {"last_hot_reload_status", Value::deleteField()}};
  if (changedProject) {
    if (!changedProject->projectProtoStoragePath.empty()) {
      updates.push_back({"project_proto_storage_path", changedProject->projectProtoStoragePath});
      updates.push_back({"serialized_project_proto", Value::deleteField()});
    } else {
      updates.push_back({"serialized_project_proto", changedProject->serializedProjectProto});
      updates.push_back({"project_proto_storage_path", Value::deleteField()});
    }
  }
  return updates;
}

}  // namespace vt::documents
