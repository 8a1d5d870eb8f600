#include "backend/documents/edit_log.h"
#include "backend/documents/document_writes.h"

#include "backend/documents/document_messages.h"
#include "gen/helpers/hashes.h"

namespace vt::documents {

namespace {

void setMicros(google::protobuf::Timestamp* t, int64_t us) {
  t->set_seconds(us / 1'000'000);
  t->set_nanos(static_cast<int32_t>(us % 1'000'000) * 1000);
}

constexpr int64_t kRecentMillis = 10 * 60'000;

}  // namespace

void addEditLogEntry(DocumentStore& store, const vantrel::VantrelProjectEdit& entry, bool serverTime,
                     ResultCallback<std::string> done) {
  ValueMap fields = toMap(entry);
  if (serverTime) fields["time"] = Value::serverTimestamp();
  const std::string path = "project_edits/" + store.newDocumentId();
  store.set(path, fields, false, [path, done](const BackendStatus& s) {
    if (!s) return done(s.error());
    done(path);
  });
}

Query editLogQuery(const std::string& projectId, bool newestFirst, std::optional<int64_t> startAfterMicros,
                   std::optional<int64_t> limit) {
  Query q = queryOf("project_edits").where("project_id", FilterOp::Equal, projectId).order("time", newestFirst);
  if (startAfterMicros) q.after({Timestamp{*startAfterMicros}});
  if (limit) q.limitTo(*limit);
  return q;
}

void backfillCreateProjectEntry(DocumentStore& store, const std::string& projectId,
                                const vantrel::VantrelProject& project, ResultCallback<bool> done) {
  queryDocuments<vantrel::VantrelProjectEdit>(
      store, editLogQuery(projectId, false, std::nullopt, 1),
      [&store, projectId, project, done](const BackendResult<std::vector<Stored<vantrel::VantrelProjectEdit>>>& oldest) {
        if (!oldest) return done(oldest.error());
        if (!oldest->empty() && oldest->front().message.edit_type() == vantrel::VantrelProjectEdit::CREATE_PROJECT)
          return done(false);
        vantrel::VantrelProjectEdit entry;
        entry.set_project_id(projectId);
        *entry.mutable_user() = project.user();
        *entry.mutable_time() = project._extras().created_at();
        entry.set_status(vantrel::VantrelProjectEdit::MADE_EDIT);
        entry.set_edit_type(vantrel::VantrelProjectEdit::CREATE_PROJECT);
        addEditLogEntry(store, entry, false, [done](const BackendResult<std::string>& added) {
          if (!added) return done(added.error());
          done(true);
        });
      });
}

std::vector<vantrel::VantrelProjectEdit> undoRedoCopies(const std::vector<vantrel::VantrelProjectEdit>& entries,
                                                        bool undo, int64_t nowMicros) {
  std::vector<vantrel::VantrelProjectEdit> out;
  for (const auto& e : entries) {
    if (e.status() != vantrel::VantrelProjectEdit::MADE_EDIT) continue;
    vantrel::VantrelProjectEdit copy = e;
    copy.set_status(undo ? vantrel::VantrelProjectEdit::UNDONE : vantrel::VantrelProjectEdit::REDONE);
    setMicros(copy.mutable_time(), nowMicros);
    out.push_back(std::move(copy));
  }
  return out;
}

std::string uidHashKey(const std::string& userUid) { return std::to_string(sha1Hash(userUid)); }

void ensureCollaborationDocument(DocumentStore& store, const std::string& projectId, StatusCallback done) {
  const std::string path = "project_collaborations/" + projectId;
  store.get(path, [&store, path, projectId, done](const BackendResult<DocumentSnapshot>& snap) {
    if (!snap) return done(snap.error());
    if (snap->exists) return done(BackendStatus::success());
    store.set(path, {{"project", Reference{"projects/" + projectId}}, {"_extras", newExtras()}}, false, done);
  });
}

FieldUpdates editTimeUpdate(const std::string& userUid, int64_t nowMicros) {
  return {{"users_edit_info." + uidHashKey(userUid) + ".time", Timestamp{nowMicros}}};
}

FieldUpdates lastSeenUpdate(const std::string& userUid, int64_t nowMicros) {
  return {{"users_edit_info." + uidHashKey(userUid) + ".last_seen", Timestamp{nowMicros}}};
}

std::map<std::string, vantrel::EditInfo> editInfoFromPresence(const ProjectUsersCollaborationInfo& presence,
                                                              int64_t nowMillis) {
  std::map<std::string, vantrel::EditInfo> out;
  for (const auto& entry : presence.collab_infos()) {
    const UserCollabInfo& user = entry.value();
    vantrel::EditInfo info;
    info.mutable_user()->set_path("users/" + entry.key());
    const int64_t last = user.last_activity_time();
    setMicros(info.mutable_time(), last * 1000);
    info.set_initials(user.initials());
    const bool recent = user.present() && nowMillis - last < kRecentMillis;
    setMicros(info.mutable_last_seen(), (recent ? nowMillis : last) * 1000);
    info.set_editing_node_key(user.location().widget_class_key());
    if (user.location().settings_tab() != common::SETTINGS_TAB_UNDEFINED)
      info.set_editing_tab_name(common::VtSettingsTab_Name(user.location().settings_tab()));
    else
      info.set_editing_tab_name(common::VtWorkspaceTab_Name(user.location().workspace_tab()));
    out[uidHashKey(entry.key())] = info;
  }
  return out;
}

TreeSource treeSource(const ValueMap& document) {
  const auto text = [&](const char* key) -> std::optional<std::string> {
    const auto it = document.find(key);
    if (it == document.end() || !it->second.isString()) return std::nullopt;
    return it->second.asString();
  };
  if (auto path = text("project_proto_storage_path"); path && !path->empty()) return {true, *path};
  return {false, text("serialized_project_proto").value_or("")};
}

}  // namespace vt::documents
