// Test-mode sessions in the local store.

#include <gtest/gtest.h>

#include "backend/documents/debug_requests.h"
#include "backend/documents/document_messages.h"
#include "backend/local/test_support.h"

namespace {

using namespace vt;
using namespace vt::documents;
using vt::testing::await;

constexpr int64_t kMinute = 60'000'000;

DebugSessionRequest sampleRequest() {
  DebugSessionRequest r;
  r.userUid = "u1";
  r.projectId = "p1";
  r.projectName = "Shop";
  r.buildEnv = "PROD";
  r.project.serializedProjectProto = "abc";
  return r;
}

TEST(DebugRequests, ANewSessionIsFoundByTheActiveSessionQuery) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  const int64_t now = f.clock.nowMicros();
  const auto first = await<DebugSessionOutcome>(
      [&](auto cb) { requestDebugSession(store, sampleRequest(), now, "", cb); });
  ASSERT_TRUE(first.ok()) << first.error().message;
  EXPECT_TRUE(first->added);
  const auto doc = store.getNow("debug_requests/" + first->documentId)->fields;
  EXPECT_EQ(doc.at("status"), Value("DEBUG_SERVER_STATUS_UNDEFINED"));
  EXPECT_EQ(doc.at("build_env"), Value("PROD"));
  EXPECT_EQ(doc.at("initial_request_time"), Value(Timestamp{now}));

  // A second request offers the open session instead of adding one.
  const auto second = await<DebugSessionOutcome>(
      [&](auto cb) { requestDebugSession(store, sampleRequest(), now, "", cb); });
  ASSERT_TRUE(second.ok());
  EXPECT_FALSE(second->added);
  EXPECT_EQ(second->documentId, first->documentId);

  // Requested from that very session, a new one is added.
  const auto fromIt = await<DebugSessionOutcome>(
      [&](auto cb) { requestDebugSession(store, sampleRequest(), now, first->documentId, cb); });
  EXPECT_TRUE(fromIt->added);
}

TEST(DebugRequests, QueuedSessionsBlockAndStuckOnesAreExpired) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  const int64_t now = f.clock.nowMicros();
  const auto session = [&](const std::string& id, const char* status, int64_t requestedAgo) {
    store.setNow("debug_requests/" + id,
                 {{"user", Reference{"users/u1"}},
                  {"project_id", "p1"},
                  {"status", status},
                  {"initial_request_time", Timestamp{now - requestedAgo}},
                  {"initial_request_client_time", Timestamp{now - requestedAgo}}},
                 false);
  };
  session("stuck", "live", 33 * kMinute);
  session("queued", "queued", 1 * kMinute);
  auto outcome = await<DebugSessionOutcome>([&](auto cb) { requestDebugSession(store, sampleRequest(), now, "", cb); });
  ASSERT_TRUE(outcome.ok());
  EXPECT_FALSE(outcome->added);
  EXPECT_EQ(outcome->documentId, "queued");
  EXPECT_EQ(outcome->expired, std::vector<std::string>{"debug_requests/stuck"});
  EXPECT_EQ(store.getNow("debug_requests/stuck")->fields.at("status"), Value("expired"));
  EXPECT_EQ(store.getNow("debug_requests/stuck")->fields.at("end_time"), Value(Timestamp{now}));
}

TEST(DebugRequests, StuckCutOffUsesTheCorrectedClock) {
  vantrel::DebugRequest s;
  s.set_status(vantrel::DebugRequest::live);
  s.mutable_initial_request_time()->set_seconds(1000);
  // The editor's clock runs 10 minutes ahead of the backend's.
  s.mutable_initial_request_client_time()->set_seconds(1000 + 600);
  const int64_t requestedOnEditorClock = 1600 * 1'000'000LL;
  EXPECT_FALSE(isStuck(s, requestedOnEditorClock + 32 * kMinute));
  EXPECT_TRUE(isStuck(s, requestedOnEditorClock + 32 * kMinute + 1));
  EXPECT_EQ(sessionTimeLeftMicros(s, requestedOnEditorClock + 9 * kMinute), 20 * kMinute);
  s.set_status(vantrel::DebugRequest::expired);
  EXPECT_FALSE(isStuck(s, requestedOnEditorClock + 60 * kMinute));
}

TEST(DebugRequests, InstantReloadRemovesTheLastReloadStatus) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  store.setNow("debug_requests/d", {{"last_hot_reload_status", "FAILURE"}, {"serialized_project_proto", "old"}}, false);
  store.updateNow("debug_requests/d", instantReloadUpdate(SessionProject{"", "projects/p1/debug_requests/1.pb"}));
  const auto doc = store.getNow("debug_requests/d")->fields;
  EXPECT_FALSE(doc.count("last_hot_reload_status"));
  EXPECT_FALSE(doc.count("serialized_project_proto"));
  EXPECT_EQ(doc.at("project_proto_storage_path"), Value("projects/p1/debug_requests/1.pb"));
}

}  // namespace
