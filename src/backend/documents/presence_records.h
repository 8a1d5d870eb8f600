#pragma once
// Presence records and recent edits in the realtime database: what a client
// writes, and what a reader makes of the stored JSON.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class ProjectUsersCollaborationInfo;
class UserCollabInfo;
namespace vantrel {
class ProjectUpdateRecord;
}

namespace vt::documents {

// The record a client creates when "/users_info" does not exist: only itself,
// present, in the page builder.
ProjectUsersCollaborationInfo initialPresence(const std::string& userUid);
nlohmann::json presenceRecordJson(const ProjectUsersCollaborationInfo& info);

// A presence write: the changed fields of the user's entry (never its uid) and
// "last_activity_time" as the server time.
nlohmann::json presenceUpdate(const UserCollabInfo& changed);
// On connecting: present, and both times as the server time.
nlohmann::json connectedUpdate();
// What the server writes when the connection drops: not present, no session start.
nlohmann::json disconnectUpdate();
// When the project page closes: not present, neither time.
nlohmann::json closedUpdate();

// Reads "/users_info"; each entry's uid comes from its key. Answers the reason
// when the JSON does not fit the record.
std::optional<std::string> readPresence(const nlohmann::json& stored, ProjectUsersCollaborationInfo& out);

// Node key to user id, for every other present user with a selected node.
std::map<std::string, std::string> nodesSelectedByOthers(const ProjectUsersCollaborationInfo& info,
                                                         const std::string& myUid);
// Shown as present when present and active within the last 10 minutes.
bool isActiveNow(const UserCollabInfo& user, int64_t nowMillis);

// The stored edits of "/project_updates": each node with a key decoded from its
// compressed record. Answers the reason of the first that does not decode.
std::optional<std::string> readStoredEdits(const nlohmann::json& stored,
                                           std::vector<std::pair<std::string, vantrel::ProjectUpdateRecord>>& out);

}  // namespace vt::documents
