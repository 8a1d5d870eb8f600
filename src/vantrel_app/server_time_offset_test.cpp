#include "vantrel_app/server_time_offset.h"

#include <gtest/gtest.h>

#include "backend/calls/local_api_transport.h"
#include "backend/local/test_support.h"
#include "vantrel_app/test_support.h"

namespace vt {
namespace {

// The backend runs on the fixture's clock; the editor's local clock is off by `skewMs`.
struct OffsetRun {
  testing::BackendFixture fixture;
  std::unique_ptr<LocalClient> client = fixture.signedInClient("clock@example.com");
  ManualClock local;
  ManualScheduler scheduler;
  LocalApiTransport http{*fixture.backend};
  CallLayer calls{{client->functions(), client->auth(), client->documents(), http, scheduler, local}, {"x", ""}};
  ServerTimeOffset offset{calls};

  explicit OffsetRun(int64_t skewMs) { local.set(fixture.clock.nowMicros() - skewMs * 1000); }
  bool run() {
    bool done = false;
    offset.updateLocalAndServerTimeDiff([&] { done = true; });
    for (int i = 0; i < 6 && !done; ++i) scheduler.advance(1000);
    return done;
  }
  ValueMap sessionEntry() {
    auto doc = fixture.backend->documents().getNow("users/" + *calls.currentUid());
    return doc->fields.at("session_local_time_info").asMap().at(CallLayer::sessionUid()).asMap();
  }
};

TEST(ServerTimeOffsetTest, SmallGapIsRecordedButNotApplied) {
  OffsetRun r(2000);
  ASSERT_TRUE(r.run());
  EXPECT_TRUE(r.offset.timeDiffUpdated());
  EXPECT_EQ(r.calls.serverClockOffsetMs(), 0);
  EXPECT_EQ(r.sessionEntry().at("clock_diff_ms").asInteger(), 2000);
  EXPECT_EQ(r.sessionEntry().at("network_latency_ms").asInteger(), 0);
}

TEST(ServerTimeOffsetTest, LargeGapBecomesTheOffsetOnce) {
  testing::RecordedEvents events;
  OffsetRun r(10000);
  ASSERT_TRUE(r.run());
  EXPECT_EQ(r.calls.serverClockOffsetMs(), 10000);
  EXPECT_TRUE(events.has("clock_sync_applied"));
  EXPECT_EQ(r.calls.serverNowMs(), r.fixture.clock.nowMillis());
  // A second call in the same process measures nothing.
  r.local.advanceMillis(50'000);
  bool again = false;
  r.offset.updateLocalAndServerTimeDiff([&] { again = true; });
  EXPECT_TRUE(again);
  EXPECT_EQ(r.calls.serverClockOffsetMs(), 10000);
}

}  // namespace
}  // namespace vt
