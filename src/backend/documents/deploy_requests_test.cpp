// Deployment states from deploy requests.

#include <gtest/gtest.h>

#include "backend/documents/deploy_requests.h"
#include "backend/documents/document_messages.h"
#include "backend/local/test_support.h"

namespace {

using namespace vt;
using namespace vt::documents;
using Request = vantrel::FirebaseDeployRequest;

constexpr int64_t kMinute = 60'000'000;
constexpr int64_t kNow = 100 * kMinute;

Stored<Request> request(const std::string& id, Request::DeployStatus status, int64_t at, const std::string& hash = "",
                        const std::string& outputs = "") {
  Stored<Request> r{"firebase_deploy_requests/" + id, {}};
  r.message.set_status(status);
  r.message.mutable_request_time()->set_seconds(at / 1'000'000);
  r.message.set_deployment_hash(hash);
  r.message.set_deploy_outputs(outputs);
  return r;
}

TEST(DeployRequests, DeploymentStateTable) {
  struct Case {
    const char* name;
    std::vector<Stored<Request>> requests;
    DeploymentState state;
    std::string error;
  } cases[] = {
      {"nothing", {}, DeploymentState::NotDeployed, ""},
      {"fresh request", {request("a", Request::requested, kNow - 2 * kMinute)}, DeploymentState::InProgress, ""},
      {"stale request", {request("a", Request::requested, kNow - 10 * kMinute)}, DeploymentState::NotDeployed, ""},
      {"request newer than success",
       {request("b", Request::requested, kNow - kMinute), request("a", Request::success, kNow - 5 * kMinute, "h1")},
       DeploymentState::InProgress, ""},
      {"success is current", {request("a", Request::success, kNow - 5 * kMinute, "h1")}, DeploymentState::Deployed, ""},
      {"success is older content", {request("a", Request::success, kNow - 5 * kMinute, "h0")},
       DeploymentState::OutOfDate, ""},
      {"failed after success",
       {request("b", Request::failed, kNow - kMinute, "h1", "quota"), request("a", Request::success, kNow - 5 * kMinute, "h0")},
       DeploymentState::OutOfDate, "quota"},
      {"failed only", {request("b", Request::failed, kNow - kMinute, "h1", "denied")}, DeploymentState::NotDeployed,
       "denied"},
  };
  for (const auto& c : cases) {
    const Deployment d = deploymentState(c.requests, "h1", kNow);
    EXPECT_EQ(d.state, c.state) << c.name;
    EXPECT_EQ(d.error, c.error) << c.name;
  }
}

TEST(DeployRequests, EnvironmentsAndMerging) {
  EXPECT_TRUE(belongsToEnvironment("", "PROD"));
  EXPECT_FALSE(belongsToEnvironment("", "STAGING"));
  EXPECT_TRUE(belongsToEnvironment("STAGING", "STAGING"));

  auto older = request("a", Request::success, kNow - 5 * kMinute);
  auto newer = request("b", Request::failed, kNow - kMinute);
  auto otherEnv = request("c", Request::success, kNow);
  otherEnv.message.set_environment_key("STAGING");
  const auto merged = mergeDeployRequests({older, newer, otherEnv, newer}, "PROD");
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].id(), "b");
  EXPECT_EQ(merged[1].id(), "a");
}

TEST(DeployRequests, KindsThatKeepOnlyTheNewestIgnoreAnOlderSuccess) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  const auto put = [&](const std::string& id, const char* status, int64_t seconds) {
    store.setNow("firebase_deploy_requests/" + id,
                 {{"project_id", "p1"}, {"deploy_type", "rules"}, {"status", status}, {"deployment_hash", "rules:h1"},
                  {"request_time", Timestamp{seconds * 1'000'000}}},
                 false);
  };
  put("ok", "success", 10);
  put("bad", "failed", 20);
  std::vector<Stored<Request>> found;
  for (const Query& q : deployRequestQueries("p1", "rules", std::nullopt, "PROD", false)) {
    const auto result = store.queryNow(q);
    ASSERT_TRUE(result.ok()) << result.error().message;
    for (const auto& doc : result->documents) {
      Stored<Request> r{doc.path, {}};
      ASSERT_TRUE(readDocumentInto(doc.path, doc.fields, r.message).ok());
      found.push_back(r);
    }
  }
  const auto merged = mergeDeployRequests(found, "PROD");
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(deploymentState(merged, "rules:h1", 30'000'000).state, DeploymentState::NotDeployed);
}

TEST(DeployRequests, CloudFunctionByNameAndHash) {
  auto ok = request("a", Request::success, kNow);
  ok.message.add_function_names("sendMail");
  ok.message.add_functions_hashes("x1");
  auto legacy = request("b", Request::success, kNow - kMinute, "functions:y1");
  legacy.message.add_function_names("resize");
  EXPECT_TRUE(isCloudFunctionDeployed({ok, legacy}, "sendMail", "x1"));
  EXPECT_FALSE(isCloudFunctionDeployed({ok, legacy}, "sendMail", "x2"));
  EXPECT_TRUE(isCloudFunctionDeployed({ok, legacy}, "resize", "y1"));
  EXPECT_FALSE(isCloudFunctionDeployed({ok, legacy}, "other", "x1"));
}

}  // namespace
