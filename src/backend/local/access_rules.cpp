#include "backend/local/access_rules.h"

#include <set>

#include "backend/document_path.h"
#include "backend/local/local_document_store.h"

namespace vt {

namespace {

BackendError denied(const std::string& path) {
  return makeError(ErrorCode::PermissionDenied, "Missing or insufficient permissions for '" + path + "'");
}

const ValueMap* mapField(const ValueMap& fields, const std::string& key) {
  auto it = fields.find(key);
  return it != fields.end() && it->second.isMap() ? &it->second.asMap() : nullptr;
}

std::string stringField(const ValueMap& fields, const std::string& key) {
  auto it = fields.find(key);
  return it != fields.end() && it->second.isString() ? it->second.asString() : std::string();
}

std::string lastSegment(const std::string& path) {
  const auto pos = path.rfind('/');
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

// Project id named by a document, if any.
std::string projectIdOf(const ValueMap& fields) {
  if (auto id = stringField(fields, "project_id"); !id.empty()) return id;
  for (const char* key : {"project", "project_ref"}) {
    auto it = fields.find(key);
    if (it != fields.end() && it->second.type() == ValueType::Reference) {
      const auto& path = it->second.asReference().path;
      if (path.rfind("projects/", 0) == 0) return lastSegment(path);
    }
  }
  return {};
}

bool sameValue(const std::optional<ValueMap>& a, const std::optional<ValueMap>& b, const std::string& key) {
  const Value* va = a ? (a->count(key) ? &a->at(key) : nullptr) : nullptr;
  const Value* vb = b ? (b->count(key) ? &b->at(key) : nullptr) : nullptr;
  if (!va || !vb) return va == vb;
  return *va == *vb;
}

// Fields of "users/{uid}" that the user's own client may write: profile, preferences and the
// editor's own bookkeeping. Everything else (e-mail, invitations, admin and team rights, feature
// access, client info) is written by the backend only.
bool isUserEditableField(const std::string& key) {
  static const std::set<std::string> kEditable = {
      "display_name", "username", "photo_url", "_extras", "user_preferences", "vantrel_light_mode",
      "local_time_info", "session_local_time_info", "favorited_projects", "last_open_info",
      "label_search_usage", "last_pmf_survey", "hto_info"};
  return kEditable.count(key) > 0;
}

bool onlyUserEditableFieldsChange(const std::optional<ValueMap>& before, const std::optional<ValueMap>& after) {
  for (const auto* fields : {before ? &*before : nullptr, after ? &*after : nullptr}) {
    if (!fields) continue;
    for (const auto& [key, value] : *fields) {
      if (!isUserEditableField(key) && !sameValue(before, after, key)) return false;
    }
  }
  return true;
}

}  // namespace

std::string referencedId(const ValueMap& fields, const std::string& field) {
  auto it = fields.find(field);
  if (it == fields.end()) return {};
  if (it->second.type() == ValueType::Reference) return lastSegment(it->second.asReference().path);
  if (it->second.isMap()) {  // {"path": "..."} form
    auto p = it->second.asMap().find("path");
    if (p != it->second.asMap().end() && p->second.isString()) return lastSegment(p->second.asString());
  }
  return {};
}

std::optional<ValueMap> AccessRules::teamOf(const ValueMap& project) const {
  const std::string teamId = referencedId(project, "team_ref");
  if (teamId.empty() || validatePathSegment(teamId).ok() == false) return std::nullopt;
  auto team = store_.getNow("teams/" + teamId);
  if (!team || !team->exists) return std::nullopt;
  return team->fields;
}

bool AccessRules::isTeamMember(const ValueMap& fields, const std::string& uid) const {
  auto team = teamOf(fields);
  if (!team) return false;
  if (referencedId(*team, "user") == uid) return true;
  const ValueMap* members = mapField(*team, "members");
  return members && members->count(uid);
}

bool AccessRules::hasProjectReadAccess(const ValueMap& project, const std::string& uid) const {
  if (uid.empty()) return false;
  if (referencedId(project, "user") == uid) return true;
  if (const ValueMap* members = mapField(project, "other_members"); members && members->count(uid)) return true;
  auto team = teamOf(project);
  if (!team) return false;
  if (referencedId(*team, "user") == uid) return true;
  const ValueMap* members = mapField(*team, "members");
  return members && members->count(uid);
}

bool AccessRules::hasProjectWriteAccess(const ValueMap& project, const std::string& uid) const {
  if (uid.empty()) return false;
  if (referencedId(project, "user") == uid) return true;
  if (const ValueMap* members = mapField(project, "other_members"); members && members->count(uid)) {
    const auto& entry = members->at(uid);
    if (!entry.isMap()) return true;
    if (stringField(entry.asMap(), "access_level") == "READ_ONLY") return false;
    if (const ValueMap* branch = mapField(entry.asMap(), "branch_permissions")) {
      const std::string level = stringField(*branch, "access_level");
      if (level == "BRANCH_READ_ONLY" || level == "MERGER") return false;
    }
    return true;
  }
  auto team = teamOf(project);
  if (!team) return false;
  if (referencedId(*team, "user") == uid) return true;
  const ValueMap* members = mapField(*team, "members");
  if (!members || !members->count(uid)) return false;
  const auto& entry = members->at(uid);
  return !entry.isMap() || stringField(entry.asMap(), "access_level") != "READ_ONLY";
}

bool AccessRules::projectAccess(const std::string& projectId, const std::string& uid, bool write) const {
  if (!validatePathSegment(projectId).ok()) return false;
  auto project = store_.getNow("projects/" + projectId);
  if (!project || !project->exists) return false;
  return write ? hasProjectWriteAccess(project->fields, uid) : hasProjectReadAccess(project->fields, uid);
}

BackendStatus AccessRules::documentAccess(const std::string& uid, const std::string& path, bool write) const {
  auto p = DocumentPath::parseDocument(path);
  if (!p) return p.error();
  auto snap = store_.getNow(path);
  if (!snap) return snap.error();
  if (!snap->exists && p->segments()[0] != "users") return denied(path);
  const std::optional<ValueMap> fields = snap->exists ? std::optional<ValueMap>(snap->fields) : std::nullopt;
  return write ? canWrite(uid, path, fields, fields ? fields : ValueMap{}) : canRead(uid, path, fields);
}

BackendStatus AccessRules::canRead(const std::string& uid, const std::string& path,
                            const std::optional<ValueMap>& fields) const {
  if (uid.empty()) return makeError(ErrorCode::Unauthenticated, "Sign in to read '" + path + "'");
  auto p = DocumentPath::parseDocument(path);
  if (!p) return p.error();
  const auto& segs = p->segments();
  if (segs[0] == "users") return segs[1] == uid ? BackendStatus::success() : BackendStatus(denied(path));
  if (segs[0] == "projects") {
    if (segs.size() == 2) {
      if (!fields) return BackendStatus::success();  // reading a missing project tells nothing
      return hasProjectReadAccess(*fields, uid) ? BackendStatus::success() : BackendStatus(denied(path));
    }
    return projectAccess(segs[1], uid, false) ? BackendStatus::success() : BackendStatus(denied(path));
  }
  if (segs[0] == "teams" && segs.size() == 2 && fields) {
    if (referencedId(*fields, "user") == uid) return BackendStatus::success();
    const ValueMap* members = mapField(*fields, "members");
    return members && members->count(uid) ? BackendStatus::success() : BackendStatus(denied(path));
  }
  if (!fields) return BackendStatus::success();
  if (auto projectId = projectIdOf(*fields); !projectId.empty()) {
    return projectAccess(projectId, uid, false) ? BackendStatus::success() : BackendStatus(denied(path));
  }
  if (isTeamMember(*fields, uid)) return BackendStatus::success();
  if (auto owner = referencedId(*fields, "user"); !owner.empty() && owner != uid) return denied(path);
  return BackendStatus::success();
}

BackendStatus AccessRules::canWrite(const std::string& uid, const std::string& path, const std::optional<ValueMap>& before,
                             const std::optional<ValueMap>& after) const {
  if (uid.empty()) return makeError(ErrorCode::Unauthenticated, "Sign in to write '" + path + "'");
  auto p = DocumentPath::parseDocument(path);
  if (!p) return p.error();
  const auto& segs = p->segments();
  if (segs[0] == "users") {
    if (segs[1] != uid) return denied(path);
    if (segs.size() == 2 && !onlyUserEditableFieldsChange(before, after)) return denied(path);
    return BackendStatus::success();
  }
  if (segs[0] == "projects") {
    if (segs.size() > 2) return projectAccess(segs[1], uid, true) ? BackendStatus::success() : BackendStatus(denied(path));
    if (!before) {  // creating: the writer must be the owner
      return after && referencedId(*after, "user") == uid ? BackendStatus::success() : BackendStatus(denied(path));
    }
    const bool owner = referencedId(*before, "user") == uid;
    if (!after) return owner ? BackendStatus::success() : BackendStatus(denied(path));
    if (!hasProjectWriteAccess(*before, uid)) return denied(path);
    for (const char* key : {"user", "other_members", "team_ref"}) {
      if (!owner && !sameValue(before, after, key)) return denied(path);
    }
    return BackendStatus::success();
  }
  if (segs[0] == "teams" && segs.size() == 2) {
    if (before) return referencedId(*before, "user") == uid ? BackendStatus::success() : BackendStatus(denied(path));
    return after && referencedId(*after, "user") == uid ? BackendStatus::success() : BackendStatus(denied(path));
  }
  // A write may name only the writer as owner and only a team of the writer, so that nobody
  // plants documents in another user's queries.
  if (after && !sameValue(before, after, "user")) {
    if (auto owner = referencedId(*after, "user"); !owner.empty() && owner != uid) return denied(path);
  }
  if (after && !sameValue(before, after, "team_ref") && !referencedId(*after, "team_ref").empty() &&
      !isTeamMember(*after, uid)) {
    return denied(path);
  }
  // Reviewers (read-only members) may still comment.
  const bool commentCollection = segs.size() == 2 && (segs[0] == "project_comments" || segs[0] == "project_comment_replys");
  for (const auto* fields : {before ? &*before : nullptr, after ? &*after : nullptr}) {
    if (!fields) continue;
    if (auto projectId = projectIdOf(*fields); !projectId.empty()) {
      if (!projectAccess(projectId, uid, !commentCollection)) return denied(path);
    } else if (isTeamMember(*fields, uid)) {
      continue;
    } else if (auto owner = referencedId(*fields, "user"); !owner.empty() && owner != uid) {
      return denied(path);
    }
  }
  return BackendStatus::success();
}

}  // namespace vt
