#include "backend/documents/deploy_requests.h"
#include "backend/documents/document_writes.h"

#include <algorithm>
#include <set>

#include "backend/documents/document_messages.h"

namespace vt::documents {

namespace {

using Request = vantrel::FirebaseDeployRequest;

int64_t micros(const google::protobuf::Timestamp& t) { return t.seconds() * 1'000'000 + t.nanos() / 1000; }

constexpr int64_t kInProgressWindowMicros = 10LL * 60'000'000;

}  // namespace

bool belongsToEnvironment(const std::string& requestEnvironmentKey, const std::string& currentEnvironmentKey) {
  return requestEnvironmentKey == currentEnvironmentKey ||
         (requestEnvironmentKey.empty() && currentEnvironmentKey == "PROD");
}

void addDeployRequest(DocumentStore& store, vantrel::FirebaseDeployRequest request, ResultCallback<std::string> done) {
  request.set_status(Request::requested);
  ValueMap fields = toMap(request);
  fields["request_time"] = Value::serverTimestamp();
  const std::string path = "firebase_deploy_requests/" + store.newDocumentId();
  store.set(path, fields, false, [path, done](const BackendStatus& s) {
    if (!s) return done(s.error());
    done(path);
  });
}

std::vector<Query> deployRequestQueries(const std::string& projectId, const std::string& deployType,
                                        const std::optional<std::string>& functionsType,
                                        const std::string& environmentKey, bool keepAll) {
  std::vector<Query> out;
  for (const Value& statuses : {Value(ValueArray{"requested"}), Value(ValueArray{"success", "failed"})}) {
    for (bool withEnvironment : {true, false}) {
      Query q = queryOf("firebase_deploy_requests");
      q.where("project_id", FilterOp::Equal, projectId).where("deploy_type", FilterOp::Equal, deployType);
      if (functionsType) q.where("functions_type", FilterOp::Equal, *functionsType);
      q.where("status", FilterOp::In, statuses);
      if (withEnvironment) q.where("environment_key", FilterOp::Equal, environmentKey);
      q.order("request_time", true);
      if (!keepAll) q.limitTo(1);
      out.push_back(std::move(q));
    }
  }
  return out;
}

std::vector<Stored<Request>> mergeDeployRequests(std::vector<Stored<Request>> found, const std::string& environmentKey) {
  std::set<std::string> seen;
  std::vector<Stored<Request>> out;
  for (auto& r : found) {
    if (!seen.insert(r.path).second) continue;
    if (!belongsToEnvironment(r.message.environment_key(), environmentKey)) continue;
    out.push_back(std::move(r));
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return micros(a.message.request_time()) > micros(b.message.request_time());
  });
  return out;
}

Deployment deploymentState(const std::vector<Stored<Request>>& requests, const std::string& currentDeploymentHash,
                           int64_t backendNowMicros) {
  Deployment out;
  if (requests.empty()) return out;
  const Stored<Request>* newestRequested = nullptr;
  const Stored<Request>* newestSuccess = nullptr;
  for (const auto& r : requests) {
    if (!newestRequested && r.message.status() == Request::requested) newestRequested = &r;
    if (!newestSuccess && r.message.status() == Request::success) newestSuccess = &r;
  }
  if (newestRequested && backendNowMicros - micros(newestRequested->message.request_time()) < kInProgressWindowMicros &&
      (!newestSuccess ||
       micros(newestRequested->message.request_time()) > micros(newestSuccess->message.request_time()))) {
    out.state = DeploymentState::InProgress;
    return out;
  }
  if (newestSuccess && newestSuccess->message.deployment_hash() == currentDeploymentHash) {
    out.state = DeploymentState::Deployed;
    return out;
  }
  out.state = newestSuccess ? DeploymentState::OutOfDate : DeploymentState::NotDeployed;
  if (requests.front().message.status() == Request::failed) out.error = requests.front().message.deploy_outputs();
  return out;
}

bool isCloudFunctionDeployed(const std::vector<Stored<Request>>& requests, const std::string& functionName,
                             const std::string& contentHash) {
  for (const auto& r : requests) {
    if (r.message.status() != Request::success) continue;
    const auto& names = r.message.function_names();
    if (std::find(names.begin(), names.end(), functionName) == names.end()) continue;
    const auto& hashes = r.message.functions_hashes();
    return std::find(hashes.begin(), hashes.end(), contentHash) != hashes.end() ||
           r.message.deployment_hash() == "functions:" + contentHash;
  }
  return false;
}

}  // namespace vt::documents
