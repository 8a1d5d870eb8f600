#pragma once
// Test-mode sessions: one "debug_requests" document per session.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/document_store.h"
#include "backend/documents/document_writes.h"

namespace vantrel {
class DebugRequest;
}

namespace vt::documents {

// A session lasts 29 minutes; one still active 3 minutes after that is stuck.
inline constexpr int64_t kSessionLengthMicros = 29LL * 60'000'000;
inline constexpr int64_t kStuckAfterMicros = 32LL * 60'000'000;

// The user's active sessions of a project (status live, starting, restarting,
// queued or DEBUG_SERVER_STATUS_UNDEFINED).
Query activeDebugSessionsQuery(const std::string& userUid, const std::string& projectId);

bool isTerminal(const vantrel::DebugRequest& session);
// The editor's clock minus the backend's, as the session recorded them.
int64_t clockDifferenceMicros(const vantrel::DebugRequest& session);
// Not terminal, and requested more than 32 minutes before the corrected now.
bool isStuck(const vantrel::DebugRequest& session, int64_t editorNowMicros);
// Time left of the 29 minutes, never below zero.
int64_t sessionTimeLeftMicros(const vantrel::DebugRequest& session, int64_t editorNowMicros);

// The project as a session carries it: inline or by storage path.
struct SessionProject {
  std::string serializedProjectProto;
  std::string projectProtoStoragePath;
};

struct DebugSessionRequest {
  std::string userUid;
  std::string projectId;
  std::string projectName;
  std::string buildEnv;  // BuildEnv value name
  bool hadUnanalyzedCustomCode = false;
  bool projectHasFirebase = false;
  SessionProject project;
};

// The new session document. Its status is written explicitly as
// "DEBUG_SERVER_STATUS_UNDEFINED" so that the active-session query finds it.
ValueMap newDebugRequestDocument(const DebugSessionRequest& request, int64_t editorNowMicros);

struct DebugSessionOutcome {
  bool added = false;
  std::string documentId;            // the new session, or the open one offered instead
  std::vector<std::string> expired;  // stuck sessions ended on the way
};

// Requests a session: stuck sessions are expired, an open one (other than
// `fromSessionId`) is offered instead of adding a second one.
void requestDebugSession(DocumentStore& store, const DebugSessionRequest& request, int64_t editorNowMicros,
                         const std::string& fromSessionId, ResultCallback<DebugSessionOutcome> done);

// Ending: status "expired" and the end time.
FieldUpdates endDebugSessionUpdate();
// An instant reload: the refresh time, the previous reload status removed, and the changed project.
FieldUpdates instantReloadUpdate(const std::optional<SessionProject>& changedProject);

}  // namespace vt::documents
