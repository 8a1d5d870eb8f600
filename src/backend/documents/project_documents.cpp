#include "backend/documents/project_documents.h"
#include "backend/documents/document_writes.h"

#include <charconv>

#include "backend/documents/document_messages.h"

namespace vt::documents {

std::string projectPath(const std::string& projectId) { return "projects/" + projectId; }

void createProjectDocument(DocumentStore& store, const std::string& projectId, const vantrel::VantrelProject& project,
                           StatusCallback done) {
  ValueMap fields = withNewExtras(project);
  // New projects write their access-label ids, possibly none.
  if (!fields.count("access_label_ids")) fields["access_label_ids"] = ValueArray{};
  store.set(projectPath(projectId), fields, false, std::move(done));
}

void readProjectDocument(DocumentStore& store, const std::string& projectId,
                         ResultCallback<Stored<vantrel::VantrelProject>> done) {
  const std::string path = projectPath(projectId);
  store.get(path, [path, done](const BackendResult<DocumentSnapshot>& snap) {
    if (!snap) return done(snap.error());
    if (!snap->exists || snap->fields.empty())
      return done(makeError(ErrorCode::NotFound, "The project " + path + " does not exist"));
    Stored<vantrel::VantrelProject> out{path, {}};
    const BackendStatus read = readDocumentInto(path, snap->fields, out.message);
    if (!read) return done(read.error());
    done(out);
  });
}

std::string mainProjectPath(const vantrel::VantrelProject& project, const std::string& ownPath) {
  return project.has_main_branch_ref() && !project.main_branch_ref().path().empty() ? project.main_branch_ref().path()
                                                                                     : ownPath;
}

Query teamResourceProjectsQuery(const std::string& teamPath) {
  return queryOf("projects")
      .where("team_ref", FilterOp::Equal, refValue(teamPath))
      .order("_extras.updated_at", true)
      .order("team_resource_type");
}

std::vector<Query> branchProjectQueries(const std::string& mainProjectPath, const std::string& userUid,
                                        const std::string& teamPath) {
  const auto base = [&] { return queryOf("projects").where("main_branch_ref", FilterOp::Equal, refValue(mainProjectPath)); };
  std::vector<Query> out{base().where("other_members." + userUid + ".user", FilterOp::Equal, refValue("users/" + userUid)),
                         base().where("user", FilterOp::Equal, refValue("users/" + userUid))};
  if (!teamPath.empty()) out.push_back(base().where("team_ref", FilterOp::Equal, refValue(teamPath)));
  return out;
}

FailureInfo parseFailureInfo(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  FailureInfo info;
  if (parts.size() >= 2) info.failureKey = parts[1];
  if (parts.size() >= 3) {
    info.hasThreeParts = true;
    info.name = parts[0];
    int64_t hash = 0;
    const auto& h = parts[2];
    const auto [p, ec] = std::from_chars(h.data(), h.data() + h.size(), hash);
    if (ec == std::errc() && p == h.data() + h.size() && !h.empty()) info.hash = hash;
  }
  return info;
}

bool shouldClearFailureInfo(const std::string& text, const std::string& currentName, int64_t currentHash) {
  const FailureInfo info = parseFailureInfo(text);
  if (!info.hasThreeParts || info.name != currentName) return false;
  return !info.hash || *info.hash != currentHash;
}

void clearFailureInfo(DocumentStore& store, const std::string& projectId, StatusCallback done) {
  store.update(projectPath(projectId), {{"failure_info", Value::deleteField()}}, std::move(done));
}

bool isPinnedToRelease(const std::string& vtTargetVersion) {
  return !vtTargetVersion.empty() && vtTargetVersion != "NEXT";
}

void pinProject(DocumentStore& store, const std::string& projectId, const std::string& choice, StatusCallback done) {
  Value pin;
  if (choice.empty()) {
    pin = Value::deleteField();
  } else if (choice == "NEXT") {
    pin = "NEXT";
  } else {
    std::string server = choice;
    if (server.empty() || server[0] != 'v') server = "v" + server;
    for (char& c : server)
      if (c == '.') c = '-';
    pin = server;
  }
  const std::string path = projectPath(projectId);
  store.update(path, {{"force_snapshot", Value::increment(int64_t{1})}},
               [&store, path, pin, done](const BackendStatus& raised) {
                 if (!raised) return done(raised);
                 store.update(path, {{"vt_target_version", pin}}, done);
               });
}

FieldUpdates moveTreeToStorageUpdate(const std::string& storagePath) {
  return {{"serialized_project_proto", Value::deleteField()}, {"project_proto_storage_path", storagePath}};
}

void makeProjectPublic(DocumentStore& store, const std::string& projectId, StatusCallback done) {
  store.set("public_project_urls/" + projectId, {{"project_id", projectId}}, false,
            [&store, projectId, done](const BackendStatus& written) {
              if (!written) return done(written);
              store.update(projectPath(projectId), {{"is_showcase_app", true}}, done);
            });
}

bool isReadOnlyMember(const vantrel::VantrelProject& project, const std::string& userUid) {
  for (const auto& entry : project.other_members()) {
    if (entry.key() != userUid) continue;
    return entry.value().access_level() == common::READ_ONLY ||
           entry.value().branch_permissions().access_level() == common::BRANCH_READ_ONLY;
  }
  return false;
}

bool isOwnProject(const vantrel::VantrelProject& project, const std::string& userEmail) {
  return project.owner_email().empty() || project.owner_email() == userEmail;
}

bool isTutorialProject(const vantrel::VantrelProject& project) {
  return project.legacy_tutorial_project() || project.has_tutorial_ref();
}

ProjectLocks projectLocks(const vantrel::VantrelProject& project) {
  return {project.branch_merge_id(), project.commit_revert_session_id(), project.refactor_session_id()};
}

AssetSizeWarnings assetSizeWarnings(const vantrel::VantrelProject& project) {
  const auto& info = project.asset_size_info();
  AssetSizeWarnings out;
  out.oversizedFiles.assign(info.oversized_asset_filenames().begin(), info.oversized_asset_filenames().end());
  out.tooManyAssets = info.num_total_assets() > 200;
  out.totalTooLarge = info.total_assets_size() > 52'428'800;
  return out;
}

}  // namespace vt::documents
