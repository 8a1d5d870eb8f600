#include "backend/local/local_document_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "backend/local/test_support.h"

namespace vt {
namespace {

using testing::BackendFixture;

TEST(LocalDocumentStore, ListenersSeeEachCommittedWriteInOrder) {
  BackendFixture f;
  auto& store = f.backend->documents();
  std::vector<std::string> seen;
  store.listenDocument("projects/p1", [&](const BackendResult<DocumentSnapshot>& s) {
    ASSERT_TRUE(s.ok());
    seen.push_back(s->exists ? "doc:" + std::to_string(s->fields.at("n").asInteger()) : "doc:none");
  });
  store.listenQuery(Query{"projects", {}, {}, {}, {}}.where("n", FilterOp::GreaterOrEqual, 2),
                    [&](const BackendResult<QuerySnapshot>& s) {
                      ASSERT_TRUE(s.ok());
                      seen.push_back("query:" + std::to_string(s->documents.size()));
                    });
  // A listener that writes from its callback must not reorder what the others see.
  store.listenDocument("projects/p1", [&](const BackendResult<DocumentSnapshot>& s) {
    if (s->exists && s->fields.at("n").asInteger() == 1) store.updateNow("projects/p1", {{"n", 2}});
  });
  ASSERT_TRUE(store.setNow("projects/p1", {{"n", 1}}, false).ok());
  ASSERT_TRUE(store.removeNow("projects/p1").ok());
  EXPECT_EQ(seen, (std::vector<std::string>{"doc:none", "query:0", "doc:1", "doc:2", "query:1", "doc:none", "query:0"}));
}

TEST(LocalDocumentStore, WritesResolveTransformsAndKeepTimes) {
  BackendFixture f;
  auto& store = f.backend->documents();
  ASSERT_TRUE(store.setNow("users/u1", {{"_extras", ValueMap{{"created_at", Value::serverTimestamp()}}}, {"n", 1}}, false));
  f.clock.advanceMillis(5);
  auto updated = store.updateNow("users/u1", {{"n", Value::increment(int64_t{4})}, {"_extras.updated_at", Value::serverTimestamp()}});
  ASSERT_TRUE(updated.ok());
  EXPECT_EQ(updated->fields.at("n"), Value(5));
  const auto& extras = updated->fields.at("_extras").asMap();
  EXPECT_EQ(extras.at("updated_at").asTimestamp().micros - extras.at("created_at").asTimestamp().micros, 5000);
  EXPECT_LT(updated->createTimeMicros, updated->updateTimeMicros);
  auto missing = store.updateNow("users/nobody", {{"n", 1}});
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().code, ErrorCode::NotFound);
}

TEST(LocalDocumentStore, BlindWritesKeepCreationTimesAndTriggersStillSeeTheOldDocument) {
  BackendFixture f;
  auto& store = f.backend->documents();
  // Without a trigger a plain set or a delete does not read the stored document first.
  auto first = store.setNow("notes/n1", {{"n", 1}}, false);
  ASSERT_TRUE(first.ok());
  f.clock.advanceMillis(3);
  auto second = store.setNow("notes/n1", {{"n", 2}}, false);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second->createTimeMicros, first->createTimeMicros);
  EXPECT_EQ(second->updateTimeMicros - first->updateTimeMicros, 3000);
  EXPECT_EQ(store.getNow("notes/n1")->createTimeMicros, first->createTimeMicros);

  int snapshots = 0;
  store.listenDocument("notes/gone", [&](const BackendResult<DocumentSnapshot>&) { ++snapshots; });
  ASSERT_TRUE(store.removeNow("notes/gone").ok());  // nothing was there: no one hears of it
  ASSERT_TRUE(store.removeNow("notes/n1").ok());
  EXPECT_EQ(snapshots, 1);  // the first snapshot only
  EXPECT_FALSE(store.getNow("notes/n1")->exists);

  std::vector<std::string> changes;
  store.addTrigger("notes", [&](const DocumentChange& c) {
    auto text = [](const std::optional<ValueMap>& m) { return m ? std::to_string(m->at("n").asInteger()) : "-"; };
    changes.push_back(text(c.before) + ">" + text(c.after));
  });
  ASSERT_TRUE(store.setNow("notes/n2", {{"n", 1}}, false).ok());
  ASSERT_TRUE(store.setNow("notes/n2", {{"n", 2}}, false).ok());
  ASSERT_TRUE(store.removeNow("notes/n2").ok());
  EXPECT_EQ(changes, (std::vector<std::string>{"->1", "1>2", "2>-"}));
}

TEST(LocalDocumentStore, AddMakesTwentyCharacterIdsAndDataSurvivesReopening) {
  BackendFixture f;
  std::string path;
  path = f.backend->documents().add("project_update_records", {{"project_id", "p"}}, [](const BackendStatus& s) { ASSERT_TRUE(s.ok()); });
  const std::string id = path.substr(path.find('/') + 1);
  EXPECT_EQ(id.size(), 20u);
  EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
  f.reopen();
  auto snap = f.backend->documents().getNow(path);
  ASSERT_TRUE(snap.ok());
  EXPECT_TRUE(snap->exists);
  EXPECT_EQ(snap->fields.at("project_id"), Value("p"));
}

TEST(LocalDocumentStore, LimitedQueryListenerFollowsDocumentsEnteringAndLeaving) {
  BackendFixture f;
  auto& store = f.backend->documents();
  for (int i = 0; i < 5; ++i) store.setNow("items/d" + std::to_string(i), {{"rank", i}}, false);
  std::vector<std::vector<std::string>> seen;
  store.listenQuery(Query{"items", {}, {}, {}, {}}.order("rank").limitTo(2), [&](const BackendResult<QuerySnapshot>& s) {
    std::vector<std::string> ids;
    for (const auto& d : s->documents) ids.push_back(d.id());
    seen.push_back(ids);
  });
  store.setNow("items/d4", {{"rank", -1}}, false);  // enters at the top
  store.setNow("items/d3", {{"rank", 10}}, false);  // outside the window: no snapshot
  store.removeNow("items/d0");                      // leaves: d1 moves up
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"d0", "d1"}, {"d4", "d0"}, {"d4", "d1"}}));
  EXPECT_EQ(*store.countNow(Query{"items", {}, {}, {}, {}}.where("rank", FilterOp::LessOrEqual, 2)), 3);
  EXPECT_EQ(*store.countNow(Query{"items", {}, {}, {}, {}}.limitTo(2)), 2);
}

TEST(LocalDocumentStore, BadInputIsRefusedAndNothingIsWritten) {
  BackendFixture f;
  auto& store = f.backend->documents();
  struct Case {
    const char* name;
    std::string path;
    ValueMap fields;
  };
  for (const Case& c : std::vector<Case>{{"collection path", "users", {{"a", 1}}},
                                         {"empty segment", "users//x", {{"a", 1}}},
                                         {"reserved id", "users/__x__", {{"a", 1}}},
                                         {"empty key", "users/x", {{"", 1}}},
                                         {"over one MiB", "users/x", {{"big", std::string(1100000, 'a')}}}}) {
    auto r = store.setNow(c.path, c.fields, false);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error().code, ErrorCode::InvalidArgument) << c.name;
  }
  auto q = store.queryNow(Query{"users", {}, {}, {}, {}});
  ASSERT_TRUE(q.ok());
  EXPECT_TRUE(q->documents.empty());
}

TEST(LocalBackendOpen, DamagedOrUnreadableDatabaseGivesAClearError) {
  QTemporaryDir dir;
  {
    QFile file(dir.filePath("backend.sqlite3"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
  }
  LocalBackendOptions options;
  options.dataDir = dir.path().toStdString();
  options.passwordStrength = PasswordHashStrength::Minimal;
  auto damaged = LocalBackend::open(options);
  ASSERT_FALSE(damaged.ok());
  EXPECT_EQ(damaged.error().code, ErrorCode::DataLoss);
  EXPECT_NE(damaged.error().message.find("backend.sqlite3"), std::string::npos) << damaged.error().message;

  QTemporaryDir other;
  ASSERT_TRUE(QDir(other.path()).mkdir("backend.sqlite3"));  // not a file at all
  options.dataDir = other.path().toStdString();
  auto unreadable = LocalBackend::open(options);
  ASSERT_FALSE(unreadable.ok());
  EXPECT_NE(unreadable.error().message.find("Cannot open the backend database"), std::string::npos);
}

TEST(LocalBackendOpen, OneProcessAtATimePerDataFolder) {
  BackendFixture f;
  LocalBackendOptions options;
  options.dataDir = f.dir.path().toStdString();
  auto second = LocalBackend::open(options);
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(second.error().code, ErrorCode::FailedPrecondition);
}

TEST(LocalBackendOpen, ALockFileNamingNoProcessIsStale) {
  QTemporaryDir dir;
  QByteArray garbage;
  for (int i = 0; i < 300; ++i) garbage.append(static_cast<char>((i * 151 + 7) % 256));
  {
    QFile lock(dir.filePath("backend.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(garbage);
  }
  LocalBackendOptions options;
  options.dataDir = dir.path().toStdString();
  options.passwordStrength = PasswordHashStrength::Minimal;
  auto opened = LocalBackend::open(options);
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  // The taken-over lock still keeps a second opener out.
  EXPECT_EQ(LocalBackend::open(options).error().code, ErrorCode::FailedPrecondition);
}

}  // namespace
}  // namespace vt
