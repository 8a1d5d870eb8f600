#pragma once
// Firebase deploy requests: adding one, the queries that follow each kind of
// deployment, and the deployment state derived from them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/document_store.h"
#include "backend/documents/document_writes.h"

namespace vantrel {
class FirebaseDeployRequest;
}

namespace vt::documents {

// A request counts for an environment when its key is that environment's, or it
// has none and the environment is "PROD".
bool belongsToEnvironment(const std::string& requestEnvironmentKey, const std::string& currentEnvironmentKey);

// Adds a request with status "requested" and the server's request time.
void addDeployRequest(DocumentStore& store, vantrel::FirebaseDeployRequest request, ResultCallback<std::string> done);

// The four queries of one kind of deployment: still "requested", and finished
// ("success" or "failed"), each with and without the environment key. Kinds that
// keep only the newest document are limited to one.
std::vector<Query> deployRequestQueries(const std::string& projectId, const std::string& deployType,
                                        const std::optional<std::string>& functionsType,
                                        const std::string& environmentKey, bool keepAll);

// Merges query results: one entry per document, newest request first, only those
// of the current environment.
std::vector<Stored<vantrel::FirebaseDeployRequest>> mergeDeployRequests(
    std::vector<Stored<vantrel::FirebaseDeployRequest>> found, const std::string& environmentKey);

enum class DeploymentState { NotDeployed, InProgress, Deployed, OutOfDate };

struct Deployment {
  DeploymentState state = DeploymentState::NotDeployed;
  std::string error;  // the newest request's output when it failed
};

// The state of one kind from its merged requests (newest first), the hash of the
// current content and the backend's now.
Deployment deploymentState(const std::vector<Stored<vantrel::FirebaseDeployRequest>>& requests,
                           const std::string& currentDeploymentHash, int64_t backendNowMicros);

// A custom cloud function is deployed when the newest successful request naming
// it lists its hash, or carries "functions:" and that hash.
bool isCloudFunctionDeployed(const std::vector<Stored<vantrel::FirebaseDeployRequest>>& requests,
                             const std::string& functionName, const std::string& contentHash);

}  // namespace vt::documents
