#include "backend/local/local_realtime_database.h"

#include <gtest/gtest.h>

#include "backend/local/sqlite_database.h"
#include "backend/local/test_support.h"

namespace vt {
namespace {

using nlohmann::json;
using testing::BackendFixture;

json valueAt(LocalRealtimeEngine& e, const std::string& path) { return *e.getNow(path); }

TEST(RealtimeDatabase, NullDeletesAndEmptyMapsVanish) {
  BackendFixture f;
  auto& rt = f.backend->realtime();
  ASSERT_TRUE(rt.setNow("a/b/c", json{{"x", 1}, {"y", nullptr}, {"empty", json::object()}}));
  EXPECT_EQ(valueAt(rt, "a"), (json{{"b", {{"c", {{"x", 1}}}}}}));
  ASSERT_TRUE(rt.updateNow("a/b", json{{"c/x", nullptr}, {"d", json::array({1, nullptr, 3})}}));
  EXPECT_EQ(valueAt(rt, "a/b"), (json{{"d", {{"0", 1}, {"2", 3}}}}));
  ASSERT_TRUE(rt.removeNow("a/b/d"));
  EXPECT_TRUE(valueAt(rt, "/").is_null());
}

TEST(RealtimeDatabase, ServerTimeResolvesAndDataSurvivesReopening) {
  BackendFixture f;
  auto& rt = f.backend->realtime();
  ASSERT_TRUE(rt.updateNow("project_collaboration_data/p1/users_info/collab_infos/u1",
                           json{{"present", true}, {"last_activity_time", RealtimeDatabase::serverTimestamp()}}));
  f.reopen();
  EXPECT_EQ(valueAt(f.backend->realtime(), "project_collaboration_data/p1/users_info/collab_infos/u1"),
            (json{{"present", true}, {"last_activity_time", f.clock.nowMillis()}}));
}

TEST(RealtimeDatabase, AnUndecodableStoredNodeIsDroppedAndTheRestLoads) {
  BackendFixture f;
  ASSERT_TRUE(f.backend->realtime().setNow("status/p1", json{{"online", true}}));
  ASSERT_TRUE(f.backend->realtime().setNow("status/p2", json{{"online", false}}));
  f.backend.reset();
  {
    auto db = SqliteDatabase::open(f.dir.filePath("backend.sqlite3").toStdString());
    ASSERT_TRUE(db.ok());
    auto damage = (*db)->prepare("UPDATE realtime_nodes SET value = x'ff00ff' WHERE second = 'p1'");
    ASSERT_TRUE(damage.ok());
    ASSERT_TRUE(damage->run());
  }
  f.reopen();
  EXPECT_EQ(valueAt(f.backend->realtime(), "status"), (json{{"p2", {{"online", false}}}}));
  f.reopen();  // the dropped row is gone from the file too
  EXPECT_EQ(valueAt(f.backend->realtime(), "status"), (json{{"p2", {{"online", false}}}}));
}

TEST(RealtimeDatabase, ListenersGetChangesOfTheirSubtreeOnly) {
  BackendFixture f;
  auto& rt = f.backend->realtime();
  std::vector<json> seen;
  rt.listen("p/users", [&](const BackendResult<json>& v) { seen.push_back(*v); });
  rt.setNow("p/users/u1", json{{"present", true}});
  rt.setNow("p/other", 5);  // not below the listener: no call
  rt.updateNow("p", json{{"users/u1/present", false}});
  EXPECT_EQ(seen, (std::vector<json>{nullptr, json{{"u1", {{"present", true}}}}, json{{"u1", {{"present", false}}}}}));
}

TEST(RealtimeDatabase, OnDisconnectRunsWhenTheClientGoesAway) {
  BackendFixture f;
  auto& rt = f.backend->realtime();
  const std::string node = "p/users_info/collab_infos/u1";
  {
    LocalRealtimeDatabase client(rt);
    bool flag = false;
    client.listenConnected([&](bool c) { flag = c; });
    EXPECT_TRUE(flag);
    client.update(node, json{{"present", true}, {"session_start_time", RealtimeDatabase::serverTimestamp()}}, {});
    client.onDisconnectUpdate(node, json{{"present", false}, {"session_start_time", nullptr}}, {});
    client.onDisconnectSet("p/typing/u1", nullptr, {});
    client.set("p/typing/u1", true, {});
    client.onDisconnectSet("p/cancelled", 1, {});
    client.cancelOnDisconnect("p/cancelled", {});
    EXPECT_EQ(valueAt(rt, node)["present"], true);
  }
  EXPECT_EQ(valueAt(rt, node), (json{{"present", false}}));
  EXPECT_TRUE(valueAt(rt, "p/typing").is_null());
  EXPECT_TRUE(valueAt(rt, "p/cancelled").is_null());
}

TEST(RealtimeDatabase, BadPathsAndValuesAreRefused) {
  BackendFixture f;
  auto& rt = f.backend->realtime();
  for (const std::string path : std::vector<std::string>{"a.b", "a/$x", "a/#", "a/[0]", "a/\x01"}) {
    auto s = rt.setNow(path, 1);
    ASSERT_FALSE(s.ok()) << path;
    EXPECT_EQ(s.error().code, ErrorCode::InvalidArgument);
  }
  EXPECT_FALSE(rt.setNow("a", json{{"bad.key", 1}}).ok());
  EXPECT_FALSE(rt.setNow("a", json{{".sv", "unknown"}}).ok());
  EXPECT_FALSE(rt.updateNow("a", json{{"b", 1}, {"b/c", 2}}).ok());
  EXPECT_FALSE(rt.updateNow("a", 5).ok());
  EXPECT_TRUE(valueAt(rt, "/").is_null());
}

TEST(RealtimeDatabase, PresenceRulesFollowProjectMembership) {
  BackendFixture f;
  auto member = f.signedInClient("member@example.com");
  auto stranger = f.signedInClient("stranger@example.com");
  const std::string uid = member->auth().currentUser()->uid;
  f.backend->documents().setNow("projects/p1", {{"user", Reference{"users/" + uid}}}, false);
  const std::string base = "project_collaboration_data/p1/users_info";
  auto status = [](auto call) {
    std::optional<BackendStatus> out;
    call([&](const BackendStatus& s) { out = s; });
    return *out;
  };
  EXPECT_TRUE(status([&](auto cb) { member->realtime().set(base, json{{"collab_infos", {{uid, {{"present", true}}}}}}, cb); }).ok());
  // Creating users_info again would wipe others' entries.
  EXPECT_FALSE(status([&](auto cb) { member->realtime().set(base, json{{"collab_infos", {{uid, {{"present", true}}}}}}, cb); }).ok());
  EXPECT_TRUE(status([&](auto cb) { member->realtime().update(base + "/collab_infos/" + uid, json{{"selected_node_key", "k"}}, cb); }).ok());
  EXPECT_FALSE(status([&](auto cb) { member->realtime().update(base + "/collab_infos/someone", json{{"present", true}}, cb); }).ok());
  EXPECT_FALSE(status([&](auto cb) { stranger->realtime().update(base + "/collab_infos/" + stranger->auth().currentUser()->uid, json{{"present", true}}, cb); }).ok());
  std::optional<BackendResult<json>> read;
  stranger->realtime().get(base, [&](const BackendResult<json>& r) { read = r; });
  ASSERT_FALSE(read->ok());
  EXPECT_EQ(read->error().code, ErrorCode::PermissionDenied);

  // A member who loses access stops receiving presence.
  auto guest = f.signedInClient("guest@example.com");
  f.backend->documents().updateNow("projects/p1", {{"other_members." + guest->auth().currentUser()->uid, ValueMap{}}});
  std::vector<bool> seen;
  guest->realtime().listen(base, [&](const BackendResult<json>& r) { seen.push_back(r.ok()); });
  f.backend->documents().updateNow("projects/p1", {{"other_members", Value::deleteField()}});
  member->realtime().update(base + "/collab_infos/" + uid, json{{"present", false}}, {});
  member->realtime().update(base + "/collab_infos/" + uid, json{{"present", true}}, {});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vt
