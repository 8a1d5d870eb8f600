// Writing and reading the stored text of a large project. Reading should cost
// little more than its parts measured alone (base64, gunzip, parse).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/synthetic_project.h"
#include "gen/helpers/serialization.h"
#include "gen/message_parse.h"
#include "gen/services/base64.h"
#include "gen/services/gzip.h"

namespace {

using vt_bench::largeProject;

const std::string& largeText() {
  static const std::string text = [] {
    vt::SerializationRecords records;
    return vt::projectSerializedBufferString(largeProject(), records);
  }();
  return text;
}

void BM_WriteProject(benchmark::State& state) {
  vt::SerializationRecords records;
  for (auto _ : state) benchmark::DoNotOptimize(vt::projectSerializedBufferString(largeProject(), records));
  state.counters["bytes"] = static_cast<double>(largeProject().ByteSizeLong());
  state.counters["text"] = static_cast<double>(largeText().size());
}
BENCHMARK(BM_WriteProject)->Unit(benchmark::kMillisecond);

void BM_ReadProject(benchmark::State& state) {
  for (auto _ : state) {
    vantrel::VtProject project;
    if (!vt::projectFromSerializedBufferString(largeText(), project).ok()) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(project);
  }
}
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond);

// The parts of a read, measured alone.
void BM_Base64Decode(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vt::base64Decode(largeText()));
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond);

void BM_Gunzip(benchmark::State& state) {
  const std::string gzipped = *vt::base64Decode(largeText());
  for (auto _ : state) benchmark::DoNotOptimize(vt::gzipDecompress(gzipped));
}
BENCHMARK(BM_Gunzip)->Unit(benchmark::kMillisecond);

void BM_Parse(benchmark::State& state) {
  const std::string bytes = largeProject().SerializeAsString();
  for (auto _ : state) {
    vantrel::VtProject project;
    benchmark::DoNotOptimize(vt::parseMessage(bytes, project, vt::kProjectRecursionLimit));
  }
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

}  // namespace
