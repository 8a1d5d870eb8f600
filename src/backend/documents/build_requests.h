#pragma once
// Build requests of the build service, web publishing and run-mode data.

#include <optional>
#include <string>
#include <vector>

#include "backend/document_store.h"
#include "backend/documents/document_writes.h"

namespace vantrel {
class BuildRequest;
}

namespace vt::documents {

// Adds the request with the server's "request_time" and no status.
void addBuildRequest(DocumentStore& store, vantrel::BuildRequest request, ResultCallback<std::string> done);

// The web-publish queries of a project: by project, by main project, and each
// again by environment key; newest first, one each.
std::vector<Query> webPublishQueries(const std::string& projectId, const std::optional<std::string>& mainProjectId,
                                     const std::optional<std::string>& environmentKey, bool successOnly);
// Merged results, newest first, of the current environment only.
std::vector<Stored<vantrel::BuildRequest>> mergeWebPublishRequests(std::vector<Stored<vantrel::BuildRequest>> found,
                                                                   const std::string& environmentKey);

// The newest successful run-mode build of a project; its link is "/run/<id>".
Query latestRunModeQuery(const std::string& projectId);
std::string runModeLink(const std::string& buildRequestId);

// Absent and BUILD_STATUS_UNDEFINED count as in progress.
bool isBuildInProgress(const vantrel::BuildRequest& request);
// Run-mode data: ask again after 10 seconds while in progress; the 61st answer
// still in progress ends the wait with a time-out.
enum class RunModePoll { Ready, AskAgain, TimedOut };
RunModePoll runModePoll(const vantrel::BuildRequest& request, int answersSoFar);

}  // namespace vt::documents
