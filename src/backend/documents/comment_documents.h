#pragma once
// Comments and replies of a project, kept on the main project so that every
// branch shares them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "backend/document_store.h"
#include "backend/documents/document_writes.h"

namespace vantrel {
class ProjectComment;
class ProjectComment_UserInfo;
class ProjectCommentReply;
}  // namespace vantrel
namespace common {
class ProjectLocation;
}

namespace vt::documents {

// The signed-in author and where the editor is.
struct CommentContext {
  std::string userUid;
  std::string displayName;
  std::string email;     // the user record's, else the signed-in e-mail
  std::string initials;
  std::string mainProjectPath;  // "projects/<main id>"
};

// Stores a comment: author, location, no replies, seen by its author, not
// resolved, the tagged users, "_extras" and server times for "timestamp" and
// "last_updated". Answers the stored comment as read back.
void createComment(DocumentStore& store, const CommentContext& context, const common::ProjectLocation& location,
                   const std::string& text, const std::map<std::string, vantrel::ProjectComment_UserInfo>& taggedUsers,
                   ResultCallback<Stored<vantrel::ProjectComment>> done);

void createReply(DocumentStore& store, const CommentContext& context, const std::string& commentPath,
                 const std::string& text, ResultCallback<Stored<vantrel::ProjectCommentReply>> done);

// Later changes, as partial updates.
FieldUpdates resolveCommentUpdate();
// Reopening makes the comment new again for everybody, its author included.
FieldUpdates reopenCommentUpdate();
FieldUpdates markCommentSeenUpdate(const std::string& userUid);

// Comments of a project, newest first; open ones only unless resolved are wanted.
Query projectCommentsQuery(const std::string& mainProjectPath, bool includeResolved);
Query commentRepliesQuery(const std::string& commentPath);

// The author's display name, else the e-mail before its first "@".
std::string authorName(const vantrel::ProjectComment_UserInfo& info);
bool isSeenBy(const vantrel::ProjectComment& comment, const std::string& userUid);

// Replies by "timestamp" ascending; one whose server time has not arrived yet
// sorts as a day after now.
void sortReplies(std::vector<Stored<vantrel::ProjectCommentReply>>& replies, int64_t nowMicros);

}  // namespace vt::documents
