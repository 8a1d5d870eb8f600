// Local backend: a stream of 1,000 small writes with a listener, durable
// single-document writes against raw SQLite, and queries over 10,000 documents.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <chrono>
#include <string>

#include "backend/local/local_backend.h"

namespace {

std::unique_ptr<vt::LocalBackend> openBackend(const QTemporaryDir& dir) {
  vt::LocalBackendOptions options;
  options.dataDir = dir.path().toStdString();
  options.passwordStrength = vt::PasswordHashStrength::Minimal;
  return std::move(vt::LocalBackend::open(options)).value();
}

// 1,000 writes of small documents while a query listener and a document listener follow them;
// reports the time from the start of a write to the listener's snapshot.
void BM_ThousandWritesWithListeners(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    auto backend = openBackend(dir);
    auto& store = backend->documents();
    using Clock = std::chrono::steady_clock;
    Clock::time_point writeStarted;
    double latencyTotalUs = 0;
    int snapshots = 0;
    store.listenQuery(vt::Query{"project_update_records", {}, {}, {}, {}}
                          .where("project_id", vt::FilterOp::Equal, "p1")
                          .order("n", true)
                          .limitTo(20),
                      [&](const vt::BackendResult<vt::QuerySnapshot>&) {
                        latencyTotalUs += std::chrono::duration<double, std::micro>(Clock::now() - writeStarted).count();
                        ++snapshots;
                      });
    snapshots = 0;
    latencyTotalUs = 0;
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) {
      writeStarted = Clock::now();
      store.setNow("project_update_records/r" + std::to_string(i),
                   {{"project_id", "p1"}, {"n", i}, {"server_time_from_client", vt::Value::serverTimestamp()}}, false);
    }
    state.PauseTiming();
    state.counters["listener_latency_us"] = snapshots ? latencyTotalUs / snapshots : 0;
    state.counters["snapshots"] = snapshots;
    backend.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandWritesWithListeners)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same 500 single-document writes through raw SQLite: the documents
// table, WAL and synchronous=FULL, one prepared statement; seconds.
double rawSqliteWrites(const QTemporaryDir& dir, const std::string& blob, int count) {
  sqlite3* db = nullptr;
  sqlite3_open((dir.path().toStdString() + "/raw.db").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  sqlite3_exec(db,
               "CREATE TABLE documents (collection TEXT NOT NULL, id TEXT NOT NULL, fields BLOB NOT NULL,"
               " create_time INTEGER NOT NULL, update_time INTEGER NOT NULL, PRIMARY KEY (collection, id)) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO documents (collection, id, fields, create_time, update_time) VALUES (?, ?, ?, ?, ?)"
                     " ON CONFLICT (collection, id) DO UPDATE SET fields = excluded.fields, update_time = excluded.update_time",
                     -1, &stmt, nullptr);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    const std::string id = "d" + std::to_string(i);
    sqlite3_bind_text(stmt, 1, "records", -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(stmt, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 4, i);
    sqlite3_bind_int64(stmt, 5, i);
    sqlite3_step(stmt);
    sqlite3_reset(stmt);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return seconds;
}

// 500 durable single-document sets without listeners; "xRaw" is raw SQLite's
// time over the store's in the same run (1 is as fast as raw).
void BM_DurableSingleDocumentWrites(benchmark::State& state) {
  constexpr int kWrites = 500;
  double storeSeconds = 0, rawSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    auto backend = openBackend(dir);
    auto& store = backend->documents();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kWrites; ++i) {
      store.setNow("records/d" + std::to_string(i), {{"project_id", "p1"}, {"n", i}, {"title", "a short title"}}, false);
    }
    storeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    backend.reset();
    rawSeconds += rawSqliteWrites(dir, std::string(60, 'x'), kWrites);
    state.ResumeTiming();
  }
  state.counters["xRaw"] = rawSeconds / storeSeconds;
  state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_DurableSingleDocumentWrites)->Unit(benchmark::kMillisecond)->Iterations(3);

// A filtered, ordered, limited query over 10,000 documents, and a count of the same.
void BM_QueryOverTenThousandDocuments(benchmark::State& state) {
  QTemporaryDir dir;
  auto backend = openBackend(dir);
  auto& store = backend->documents();
  for (int i = 0; i < 10000; ++i) {
    store.setNow("projects/p" + std::to_string(i),
                 {{"user", vt::Reference{"users/u" + std::to_string(i % 100)}},
                  {"name", "Project " + std::to_string(i)},
                  {"last_updated", vt::Timestamp{int64_t(i) * 1000}},
                  {"tags", vt::ValueArray{"t" + std::to_string(i % 7)}}},
                 false);
  }
  const auto query = vt::Query{"projects", {}, {}, {}, {}}
                         .where("user", vt::FilterOp::Equal, vt::Reference{"users/u7"})
                         .where("tags", vt::FilterOp::ArrayContains, "t3")
                         .order("last_updated", true)
                         .limitTo(20);
  for (auto _ : state) {
    auto result = store.queryNow(query);
    benchmark::DoNotOptimize(result);
    auto count = store.countNow(vt::Query{"projects", {}, {}, {}, {}}.where("name", vt::FilterOp::GreaterOrEqual, "Project 5"));
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_QueryOverTenThousandDocuments)->Unit(benchmark::kMillisecond);

}  // namespace
