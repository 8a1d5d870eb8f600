// Finding messages of one type in a large project: a walk for a type that
// few subtrees can hold should skip the rest.
#include <benchmark/benchmark.h>

#include "bench/synthetic_project.h"
#include "gen/helpers/action_trees.h"
#include "gen/helpers/traversal.h"

namespace {

using vt_bench::largeProject;

void BM_AllActions(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vt::allProtosOfType<vantrel::VtAction>(largeProject()));
}
BENCHMARK(BM_AllActions)->Unit(benchmark::kMillisecond);

void BM_AllNodes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vt::allProtosOfType<vantrel::VtNode>(largeProject()));
}
BENCHMARK(BM_AllNodes)->Unit(benchmark::kMillisecond);

void BM_AllThemes(benchmark::State& state) {
  // No subtree of a page can hold a theme.
  for (auto _ : state) benchmark::DoNotOptimize(vt::allProtosOfType<vantrel::VtTheme>(largeProject()));
}
BENCHMARK(BM_AllThemes)->Unit(benchmark::kMicrosecond);

void BM_AllMessages(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vt::allProtosOfType(nullptr, largeProject()));
}
BENCHMARK(BM_AllMessages)->Unit(benchmark::kMillisecond);

}  // namespace
