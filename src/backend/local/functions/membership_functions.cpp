#include "backend/local/functions/membership_functions.h"

#include <QDir>
#include <QSaveFile>
#include <nlohmann/json.hpp>

#include "backend/local/access_rules.h"
#include "backend/local/local_backend.h"
#include "backend/query.h"

namespace vt {
namespace {

using json = nlohmann::json;

bool plausibleEmail(const std::string& email) {
  const auto at = email.find('@');
  return at != std::string::npos && at > 0 && at + 1 < email.size() && email.find_first_of(" \t\r\n") == std::string::npos;
}

// The path of a reference given as {"path": "..."}.
std::string referencePath(const json& data, const char* key) {
  if (!data.is_object() || !data.contains(key) || !data[key].is_object()) return {};
  const json& path = data[key].value("path", json());
  return path.is_string() ? path.get<std::string>() : std::string();
}

// Whether `other` is the caller or a member (or owner) of a project or team the caller is in.
bool sharesProjectOrTeam(const FunctionContext& c, const std::string& other) {
  if (other == c.uid) return true;
  const AccessRules& rules = c.backend.rules();
  if (auto projects = c.backend.documents().queryNow(Query{"projects", {}, {}, {}, {}})) {
    for (const auto& p : projects->documents) {
      if (rules.hasProjectReadAccess(p.fields, c.uid) && rules.hasProjectReadAccess(p.fields, other)) return true;
    }
  }
  if (auto teams = c.backend.documents().queryNow(Query{"teams", {}, {}, {}, {}})) {
    auto inTeam = [](const ValueMap& team, const std::string& uid) {
      auto members = team.find("members");
      return referencedId(team, "user") == uid || (members != team.end() && members->second.isMap() &&
                                                   members->second.asMap().count(uid));
    };
    for (const auto& t : teams->documents) {
      if (inTeam(t.fields, c.uid) && inTeam(t.fields, other)) return true;
    }
  }
  return false;
}

// "getUids": the uids of the given addresses, only for accounts the caller already works with
// (so that addresses cannot be probed); others are left out, as unknown ones, and get an
// invitation instead.
json getUids(const FunctionContext& c, const json& data) {
  if (c.uid.empty()) return functionFailure("Sign in first.");
  std::vector<std::string> emails;
  const json& given = data.is_object() ? data.value("emails", json()) : json();
  if (given.is_string()) emails.push_back(given.get<std::string>());
  else if (given.is_array())
    for (const auto& e : given)
      if (e.is_string()) emails.push_back(e.get<std::string>());
  json found = json::object();
  for (const auto& email : emails) {
    auto uid = c.backend.auth().uidForEmail(email);
    if (!uid) return functionFailure(uid.error().message);
    if (*uid && sharesProjectOrTeam(c, **uid)) found[email] = **uid;
  }
  return functionSuccess(json{{"uidsByEmail", found}});
}

// Writes the invitation into the outbox; the token appears only in the message itself.
BackendStatus mailInvitation(const FunctionContext& c, const std::string& email, const std::string& token) {
  const std::string outbox = c.backend.dataDir() + "/outbox";
  if (!QDir().mkpath(QString::fromStdString(outbox))) return makeError(ErrorCode::Unavailable, "Cannot create the outbox");
  QSaveFile file(QString::fromStdString(outbox + "/" + std::to_string(c.backend.clock().nowMicros()) + "-invitation.txt"));
  if (!file.open(QIODevice::WriteOnly)) return makeError(ErrorCode::Unavailable, "Cannot write to the outbox");
  const std::string body = "To: " + email +
                           "\nSubject: You are invited to a Vantrel project\n\nOpen Vantrel at /invited?token=" + token +
                           " to create your account.\n";
  file.write(body.data(), qint64(body.size()));
  if (!file.commit()) return makeError(ErrorCode::Unavailable, "Cannot write to the outbox");
  return BackendStatus::success();
}

json addMember(const FunctionContext& c, const std::string& projectPath, const json& change) {
  const std::string memberPath = referencePath(change, "member");
  const std::string prefix = "users/";
  if (memberPath.rfind(prefix, 0) != 0 || memberPath.size() == prefix.size() ||
      memberPath.find('/', prefix.size()) != std::string::npos) {
    return functionFailure("The member is not a user.");
  }
  const std::string uid = memberPath.substr(prefix.size());
  auto user = c.backend.auth().user(uid);
  if (!user) return functionFailure("The user does not exist.");
  auto r = c.backend.documents().updateNow(
      projectPath, {{"other_members.`" + uid + "`",
                     ValueMap{{"user", Reference{memberPath}}, {"email", user->email}, {"access_level", "EDITOR"}}}});
  return r ? functionSuccess(true) : functionFailure(r.error().message);
}

json addPendingMember(const FunctionContext& c, const std::string& projectPath, const ValueMap& project,
                      const json& change) {
  const std::string email = normalizeEmail(change.value("email", ""));
  if (!plausibleEmail(email)) return functionFailure("Invalid email address");
  if (auto invited = project.find("invited_users"); invited != project.end() && invited->second.isArray()) {
    for (const auto& v : invited->second.asArray())
      if (v.isString() && v.asString() == email) return functionSuccess(true);
  }
  const std::string token = randomToken();
  auto stored = c.backend.documents().setNow(
      "invitations/" + tokenDigest(token),
      {{"email", email},
       {"project", Reference{projectPath}},
       {"invited_by", Reference{"users/" + c.uid}},
       {"_extras", ValueMap{{"created_at", Value::serverTimestamp()}}}},
      false);
  if (!stored) return functionFailure(stored.error().message);
  auto r = c.backend.documents().updateNow(projectPath, {{"invited_users", Value::arrayUnion({Value(email)})}});
  if (!r) return functionFailure(r.error().message);
  if (BackendStatus mailed = mailInvitation(c, email, token); !mailed) return functionFailure(mailed.error().message);
  return functionSuccess(true);
}

// "updateProjectMembership": one change per request, by a user who may edit the project.
json updateProjectMembership(const FunctionContext& c, const json& data) {
  if (c.uid.empty()) return functionFailure("Sign in first.");
  if (!data.is_object() || data.size() != 1 || !data.begin()->is_object()) {
    return functionFailure("Expected exactly one membership change.");
  }
  const std::string kind = data.begin().key();
  const json& change = data.begin().value();
  const std::string projectPath = referencePath(change, "project");
  if (projectPath.rfind("projects/", 0) != 0) return functionFailure("The project is missing.");
  auto project = c.backend.documents().getNow(projectPath);
  if (!project) return functionFailure(project.error().message);
  if (!project->exists) return functionFailure("The project does not exist.");
  if (!c.backend.rules().hasProjectWriteAccess(project->fields, c.uid)) {
    return functionFailure("You do not have permission to change the members of this project.");
  }
  if (kind == "addMember") return addMember(c, projectPath, change);
  if (kind == "addPendingMember") return addPendingMember(c, projectPath, project->fields, change);
  return functionFailure("This membership change is not available in the local backend.");
}

}  // namespace

void registerMembershipFunctions(LocalBackend& backend) {
  backend.functions().add("getUids", getUids);
  backend.functions().add("updateProjectMembership", updateProjectMembership);
}

}  // namespace vt
