#include "backend/documents/build_requests.h"
#include "backend/documents/document_writes.h"

#include <algorithm>
#include <set>

#include "backend/documents/deploy_requests.h"
#include "backend/documents/document_messages.h"

namespace vt::documents {

namespace {

int64_t micros(const google::protobuf::Timestamp& t) { return t.seconds() * 1'000'000 + t.nanos() / 1000; }

}  // namespace

void addBuildRequest(DocumentStore& store, vantrel::BuildRequest request, ResultCallback<std::string> done) {
  request.clear_status();
  ValueMap fields = toMap(request);
  fields["request_time"] = Value::serverTimestamp();
  // Web publishing always names the custom domains, an empty list when none are included.
  if (request.type() == vantrel::BuildRequest::web_publish && !fields.count("web_domains"))
    fields["web_domains"] = ValueArray{};
  const std::string id = store.newDocumentId();
  store.set("build_requests/" + id, fields, false, [id, done](const BackendStatus& s) {
    if (!s) return done(s.error());
    done(id);
  });
}

std::vector<Query> webPublishQueries(const std::string& projectId, const std::optional<std::string>& mainProjectId,
                                     const std::optional<std::string>& environmentKey, bool successOnly) {
  std::vector<std::pair<std::string, std::string>> selectors{{"project_id", projectId}};
  if (mainProjectId) selectors.push_back({"main_project_id", *mainProjectId});
  std::vector<Query> out;
  for (const auto& [key, value] : selectors) {
    for (bool byEnvironment : {false, true}) {
      if (byEnvironment && !environmentKey) continue;
      Query q = queryOf("build_requests");
      q.where("type", FilterOp::Equal, "web_publish").where(key, FilterOp::Equal, value);
      if (byEnvironment) q.where("environment_key", FilterOp::Equal, *environmentKey);
      if (successOnly) q.where("status", FilterOp::Equal, "success");
      out.push_back(q.order("request_time", true).limitTo(1));
    }
  }
  return out;
}

std::vector<Stored<vantrel::BuildRequest>> mergeWebPublishRequests(std::vector<Stored<vantrel::BuildRequest>> found,
                                                                   const std::string& environmentKey) {
  std::set<std::string> seen;
  std::vector<Stored<vantrel::BuildRequest>> out;
  for (auto& r : found)
    if (seen.insert(r.path).second && belongsToEnvironment(r.message.environment_key(), environmentKey))
      out.push_back(std::move(r));
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return micros(a.message.request_time()) > micros(b.message.request_time());
  });
  return out;
}

Query latestRunModeQuery(const std::string& projectId) {
  return queryOf("build_requests")
      .where("project_id", FilterOp::Equal, projectId)
      .where("type", FilterOp::Equal, "web")
      .where("status", FilterOp::Equal, "success")
      .order("request_time", true)
      .limitTo(1);
}

std::string runModeLink(const std::string& buildRequestId) { return "/run/" + buildRequestId; }

bool isBuildInProgress(const vantrel::BuildRequest& request) {
  return request.status() == vantrel::BuildRequest::BUILD_STATUS_UNDEFINED ||
         request.status() == vantrel::BuildRequest::in_progress;
}

RunModePoll runModePoll(const vantrel::BuildRequest& request, int answersSoFar) {
  if (!isBuildInProgress(request)) return RunModePoll::Ready;
  return answersSoFar > 60 ? RunModePoll::TimedOut : RunModePoll::AskAgain;
}

}  // namespace vt::documents
