// Local backend: a stream of 1,000 small writes with a listener, and queries over 10,000 documents.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>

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
