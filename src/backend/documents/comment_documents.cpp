#include "backend/documents/comment_documents.h"
#include "backend/documents/document_writes.h"

#include <algorithm>

#include "backend/documents/document_messages.h"

namespace vt::documents {

namespace {

vantrel::ProjectComment::UserInfo userInfoOf(const CommentContext& context) {
  vantrel::ProjectComment::UserInfo info;
  info.set_display_name(context.displayName);
  info.set_email(context.email);
  info.set_initials(context.initials);
  return info;
}

template <typename T>
void addAndReadBack(DocumentStore& store, const std::string& collection, const ValueMap& fields,
                    ResultCallback<Stored<T>> done) {
  // A new id first: the store may answer before `add` returns its path.
  const std::string path = collection + "/" + store.newDocumentId();
  store.set(path, fields, false, [&store, path, done](const BackendStatus& added) {
    if (!added) return done(added.error());
    readDocument<T>(store, path, done);
  });
}

int64_t micros(const google::protobuf::Timestamp& t) { return t.seconds() * 1'000'000 + t.nanos() / 1000; }

}  // namespace

void createComment(DocumentStore& store, const CommentContext& context, const common::ProjectLocation& location,
                   const std::string& text, const std::map<std::string, vantrel::ProjectComment::UserInfo>& taggedUsers,
                   ResultCallback<Stored<vantrel::ProjectComment>> done) {
  vantrel::ProjectComment comment;
  comment.mutable_user()->set_path("users/" + context.userUid);
  comment.mutable_project()->set_path(context.mainProjectPath);
  *comment.mutable_location() = location;
  *comment.mutable_user_info() = userInfoOf(context);
  comment.set_comment(text);
  comment.set_num_replies(0);
  auto* seen = comment.add_seen_by();
  seen->set_key(context.userUid);
  seen->set_value(true);
  comment.set_resolved(false);
  for (const auto& [uid, info] : taggedUsers) {
    auto* entry = comment.add_tagged_users();
    entry->set_key(uid);
    *entry->mutable_value() = info;
  }
  ValueMap fields = withNewExtras(comment);
  fields["timestamp"] = Value::serverTimestamp();
  fields["last_updated"] = Value::serverTimestamp();
  addAndReadBack<vantrel::ProjectComment>(store, "project_comments", fields, std::move(done));
}

void createReply(DocumentStore& store, const CommentContext& context, const std::string& commentPath,
                 const std::string& text, ResultCallback<Stored<vantrel::ProjectCommentReply>> done) {
  vantrel::ProjectCommentReply reply;
  reply.mutable_user()->set_path("users/" + context.userUid);
  reply.mutable_comment_ref()->set_path(commentPath);
  reply.mutable_project()->set_path(context.mainProjectPath);
  reply.set_reply(text);
  *reply.mutable_user_info() = userInfoOf(context);
  ValueMap fields = withNewExtras(reply);
  fields["timestamp"] = Value::serverTimestamp();
  addAndReadBack<vantrel::ProjectCommentReply>(store, "project_comment_replys", fields, std::move(done));
}

FieldUpdates resolveCommentUpdate() { return {{"resolved", true}}; }

FieldUpdates reopenCommentUpdate() {
  return {{"resolved", false}, {"seen_by", ValueMap{}}, {"last_updated", Value::serverTimestamp()}};
}

FieldUpdates markCommentSeenUpdate(const std::string& userUid) { return {{"seen_by." + userUid, true}}; }

Query projectCommentsQuery(const std::string& mainProjectPath, bool includeResolved) {
  Query q = queryOf("project_comments");
  q.where("project", FilterOp::Equal, Reference{mainProjectPath});
  if (includeResolved)
    q.order("resolved", true);
  else
    q.where("resolved", FilterOp::Equal, false);
  return q.order("timestamp", true);
}

Query commentRepliesQuery(const std::string& commentPath) {
  return queryOf("project_comment_replys").where("comment_ref", FilterOp::Equal, Reference{commentPath});
}

std::string authorName(const vantrel::ProjectComment::UserInfo& info) {
  if (!info.display_name().empty()) return info.display_name();
  return info.email().substr(0, info.email().find('@'));
}

bool isSeenBy(const vantrel::ProjectComment& comment, const std::string& userUid) {
  if (userUid.empty()) return false;
  for (const auto& entry : comment.seen_by())
    if (entry.key() == userUid) return entry.value();
  return false;
}

void sortReplies(std::vector<Stored<vantrel::ProjectCommentReply>>& replies, int64_t nowMicros) {
  constexpr int64_t kDay = 86'400'000'000;
  const auto key = [&](const Stored<vantrel::ProjectCommentReply>& r) {
    return r.message.has_timestamp() ? micros(r.message.timestamp()) : nowMicros + kDay;
  };
  std::stable_sort(replies.begin(), replies.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

}  // namespace vt::documents
