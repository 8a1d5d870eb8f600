#pragma once

#include <optional>
#include <string>

#include "backend/backend_error.h"
#include "backend/value.h"

namespace vt {

class LocalDocumentStore;

// Who may read and write which documents, from ownership and project membership:
// - "users/{uid}" and everything below it: that user only; the user's own writes to the
//   document itself change only the fields a user may edit (profile and preferences);
// - "projects/{id}" and its subcollections: readers are the owner (the last segment of "user"),
//   the keys of "other_members" and the members of the team named by "team_ref"; writers are
//   those of them who are not read-only; only the owner may delete the project or change its
//   owner, members or team;
// - a document that names a project ("project_id", "project", "project_ref"): as that project;
// - a document that names a team ("team_ref") and no project: the team's members, and the owner;
// - a document that names its owner ("user") and no project: the owner only;
// - "teams/{id}": members read, the owner writes;
// - anything else: any signed-in user.
// A write that sets the owner must name the writer, and one that sets the team a team of the
// writer; a named project must be one the writer may write (read, for comments).
class AccessRules {
 public:
  explicit AccessRules(LocalDocumentStore& store) : store_(store) {}

  BackendStatus canRead(const std::string& uid, const std::string& path, const std::optional<ValueMap>& fields) const;
  BackendStatus canWrite(const std::string& uid, const std::string& path, const std::optional<ValueMap>& before,
                  const std::optional<ValueMap>& after) const;

  bool hasProjectReadAccess(const ValueMap& project, const std::string& uid) const;
  bool hasProjectWriteAccess(const ValueMap& project, const std::string& uid) const;
  // Whether `uid` may read (or update) the existing document at `path`; a missing document
  // grants nothing, except the user's own "users/{uid}".
  BackendStatus documentAccess(const std::string& uid, const std::string& path, bool write) const;
  // Read or write access to the project with this id; a missing project grants nothing.
  bool projectAccess(const std::string& projectId, const std::string& uid, bool write) const;

 private:
  std::optional<ValueMap> teamOf(const ValueMap& project) const;
  bool isTeamMember(const ValueMap& fields, const std::string& uid) const;

  LocalDocumentStore& store_;
};

// Last segment of a reference (or a "users/uid" path text) held in a field; empty when absent.
std::string referencedId(const ValueMap& fields, const std::string& field);

}  // namespace vt
