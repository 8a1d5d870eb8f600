#include <gtest/gtest.h>

#include "backend/local/local_backend.h"
#include "backend/local/test_support.h"

namespace vt {
namespace {

using nlohmann::json;
using testing::BackendFixture;

TEST(BackendFunctionRegistry, CallsByNameWithTheCallerAndAnswersUnknownNamesClearly) {
  BackendFixture f;
  f.backend->functions().add("whoAmI", [](const FunctionContext& c, const json& data) {
    return functionSuccess(c.uid + ":" + data.value("x", ""));
  });
  f.backend->functions().add("broken", [](const FunctionContext&, const json&) -> json { throw std::runtime_error("boom"); });
  auto client = f.signedInClient("ada@example.com");
  json answer;
  client->functions().call("whoAmI", json{{"x", "y"}}, BackendFunctions::kDefaultTimeoutMs, [&](const json& a) { answer = a; });
  EXPECT_EQ(answer, functionSuccess(client->auth().currentUser()->uid + ":y"));
  client->functions().call("noSuchFunction", json::object(), 1000, [&](const json& a) { answer = a; });
  EXPECT_EQ(answer, (json{{"success", false}, {"reason", "Unknown backend function: noSuchFunction"}}));
  client->functions().call("broken", json::object(), 1000, [&](const json& a) { answer = a; });
  EXPECT_EQ(answer["success"], false);
  EXPECT_NE(answer["reason"].get<std::string>().find("boom"), std::string::npos);
}

TEST(BlobStorageLocal, StoresReadsCapsAndGuardsPaths) {
  BackendFixture f;
  auto ada = f.signedInClient("ada@example.com");
  auto bob = f.signedInClient("bob@example.com");
  const std::string uid = ada->auth().currentUser()->uid;
  const std::string path = "users/" + uid + "/profile_pictures/abc/me.png";
  auto put = [](LocalClient& c, const std::string& p, const std::string& bytes) {
    return testing::awaitStatus([&](auto cb) { c.storage().put(p, bytes, "image/png", cb); });
  };
  ASSERT_TRUE(put(*ada, path, "PNGDATA").ok());
  auto got = testing::await<std::string>([&](auto cb) { bob->storage().get(path, BlobStorage::kDefaultMaxDownloadBytes, cb); });
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(*got, "PNGDATA");
  auto capped = testing::await<std::string>([&](auto cb) { bob->storage().get(path, 6, cb); });
  ASSERT_FALSE(capped.ok());
  EXPECT_EQ(capped.error().code, ErrorCode::ResourceExhausted);
  EXPECT_EQ(testing::await<std::string>([&](auto cb) { bob->storage().get(path, 7, cb); }).ok(), true);
  EXPECT_EQ(put(*bob, path, "other").error().code, ErrorCode::PermissionDenied);
  for (const std::string bad : {"../escape", "a/../../b", "/abs", "a//b", "a\\b", ""}) {
    EXPECT_EQ(put(*ada, bad, "x").error().code, ErrorCode::InvalidArgument) << bad;
  }
  EXPECT_EQ(ada->storage().address(path).rfind("file://", 0), 0u);
}

TEST(ProjectUpdateRecordHook, RunsAfterEachCommittedRecord) {
  BackendFixture f;
  std::vector<std::string> seen;
  f.backend->setProjectUpdateRecordHook([&](LocalBackend&, const DocumentChange& c) { seen.push_back(c.path); });
  f.backend->documents().setNow("project_update_records/r1", {{"project_id", "p"}}, false);
  f.backend->documents().setNow("projects/p", {{"name", "x"}}, false);
  EXPECT_EQ(seen, std::vector<std::string>{"project_update_records/r1"});
}

}  // namespace
}  // namespace vt
