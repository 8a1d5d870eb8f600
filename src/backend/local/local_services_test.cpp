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
  const std::string uid = ada->auth().currentUser()->uid;
  const std::string path = "users/" + uid + "/profile_pictures/abc/me.png";
  auto put = [](LocalClient& c, const std::string& p, const std::string& bytes) {
    return testing::awaitStatus([&](auto cb) { c.storage().put(p, bytes, "image/png", cb); });
  };
  ASSERT_TRUE(put(*ada, path, "PNGDATA").ok());
  auto got = testing::await<std::string>([&](auto cb) { ada->storage().get(path, BlobStorage::kDefaultMaxDownloadBytes, cb); });
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(*got, "PNGDATA");
  auto capped = testing::await<std::string>([&](auto cb) { ada->storage().get(path, 6, cb); });
  ASSERT_FALSE(capped.ok());
  EXPECT_EQ(capped.error().code, ErrorCode::ResourceExhausted);
  EXPECT_EQ(testing::await<std::string>([&](auto cb) { ada->storage().get(path, 7, cb); }).ok(), true);
  for (const std::string bad : {"../escape", "a/../../b", "/abs", "a//b", "a\\b", ""}) {
    EXPECT_EQ(put(*ada, bad, "x").error().code, ErrorCode::InvalidArgument) << bad;
  }
  EXPECT_EQ(put(*ada, path, std::string(LocalBlobEngine::kMaxObjectBytes + 1, 'x')).error().code,
            ErrorCode::ResourceExhausted);
  EXPECT_EQ(ada->storage().address(path).rfind("file://", 0), 0u);
}

TEST(BlobStorageLocal, EachOwnersFolderHasALimit) {
  QTemporaryDir dir;
  LocalBlobEngine engine(dir.path().toStdString(), 10);
  EXPECT_TRUE(engine.put("users/u1/a", "123456", "").ok());
  EXPECT_TRUE(engine.put("users/u1/a", "1234567890", "").ok());  // a replaced file frees its space
  EXPECT_EQ(engine.put("users/u1/b", "1", "").error().code, ErrorCode::ResourceExhausted);
  EXPECT_TRUE(engine.put("users/u2/b", "1", "").ok());
}

// Objects follow the document that owns them.
TEST(BlobStorageLocal, AccessFollowsTheOwningDocument) {
  BackendFixture f;
  auto ada = f.signedInClient("ada@example.com");
  auto bob = f.signedInClient("bob@example.com");
  auto eve = f.signedInClient("eve@example.com");
  const std::string adaUid = ada->auth().currentUser()->uid, bobUid = bob->auth().currentUser()->uid;
  ASSERT_TRUE(f.backend->documents()
                  .setNow("projects/p1", {{"user", Reference{"users/" + adaUid}},
                                          {"other_members", ValueMap{{bobUid, ValueMap{{"access_level", "READ_ONLY"}}}}}},
                          false)
                  .ok());
  ASSERT_TRUE(f.backend->documents().setNow("library_versions/v1", {{"project_id", "p1"}}, false).ok());
  struct Case {
    LocalClient* who;
    std::string path;
    ErrorCode write, read;
  };
  const ErrorCode ok = ErrorCode::Ok, denied = ErrorCode::PermissionDenied;
  const std::vector<Case> cases = {
      {ada.get(), "users/" + adaUid + "/a.png", ok, ok},
      {bob.get(), "users/" + adaUid + "/a.png", denied, denied},  // another user's private uploads
      {ada.get(), "bug_reports/" + adaUid + "/r.txt", ok, ok},
      {eve.get(), "bug_reports/" + adaUid + "/r.txt", denied, denied},
      {ada.get(), "projects/p1/assets/x.png", ok, ok},
      {bob.get(), "projects/p1/assets/x.png", denied, ok},  // a reviewer reads only
      {eve.get(), "projects/p1/assets/x.png", denied, denied},
      {ada.get(), "library_versions/v1/tree.pb", ok, ok},
      {eve.get(), "library_versions/v1/tree.pb", denied, denied},
      {ada.get(), "projects/missing/assets/x.png", denied, denied},  // no owning document
      {ada.get(), "anywhere.txt", denied, denied},
  };
  for (const auto& c : cases) {
    auto wrote = testing::awaitStatus([&](auto cb) { c.who->storage().put(c.path, "data", "text/plain", cb); });
    EXPECT_EQ(wrote.ok() ? ok : wrote.error().code, c.write) << c.path;
    auto read = testing::await<std::string>([&](auto cb) { c.who->storage().get(c.path, 100, cb); });
    const ErrorCode readCode = read.ok() || read.error().code == ErrorCode::NotFound ? ok : read.error().code;
    EXPECT_EQ(readCode, c.read) << c.path;
  }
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
