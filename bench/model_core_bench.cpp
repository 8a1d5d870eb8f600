// Equality, hash and the diff of identical trees on synthetic projects of
// 12,500 to 100,000 nodes, each as a ratio to P: parsing the same project's
// binary form into a fresh message, timed in the same run (counter "xP").
// The reflection-driven equality and hash the generated walks replaced run
// beside them for the before figures; parse into an arena and a copy show
// what allocation costs (run also with LD_PRELOAD of another allocator to
// compare). Run build/bench/model_core_bench by hand.

#include <benchmark/benchmark.h>
#include <google/protobuf/arena.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "code_generation/collaboration/proto_diff.h"
#include "code_generation/testing/synthetic_project.h"
#include "gen/message/equality.h"
#include "gen/message/equality_reference.h"
#include "gen/message_parse.h"
#include "gen/services/service_messages.h"
#include "gen/schema.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
  std::string bytes;
  vantrel::VtProject a, b;  // two equal copies, parsed apart
};

const Sample& sample(int nodes) {
  static std::map<int, Sample> cache;
  auto it = cache.find(nodes);
  if (it != cache.end()) return it->second;
  Sample& s = cache[nodes];
  s.bytes = vt::synthetic::buildSyntheticProject(vt::synthetic::scaledProjectParams(nodes)).SerializeAsString();
  vt::parseMessage(s.bytes, s.a, vt::kProjectRecursionLimit);
  vt::parseMessage(s.bytes, s.b, vt::kProjectRecursionLimit);
  return s;
}

// P: the median of several parses of the project's bytes into a fresh message.
double parseSeconds(const std::string& bytes) {
  std::vector<double> times;
  for (int i = 0; i < 7; ++i) {
    const auto start = Clock::now();
    {
      vantrel::VtProject p;
      vt::parseMessage(bytes, p, vt::kProjectRecursionLimit);
      benchmark::DoNotOptimize(p);
    }
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + 3, times.end());
  return times[3];
}

// Runs `op` in the benchmark loop and reports its time over P.
template <typename Op>
void timeAgainstParse(benchmark::State& state, Op op) {
  const Sample& s = sample(static_cast<int>(state.range(0)));
  const double p = parseSeconds(s.bytes);
  const auto start = Clock::now();
  for (auto _ : state) op(s);
  const double each = std::chrono::duration<double>(Clock::now() - start).count() / state.iterations();
  state.counters["xP"] = each / p;
  state.counters["P_ms"] = p * 1e3;
}

void BM_Parse(benchmark::State& state) {
  timeAgainstParse(state, [](const Sample& s) {
    vantrel::VtProject p;
    benchmark::DoNotOptimize(vt::parseMessage(s.bytes, p, vt::kProjectRecursionLimit));
  });
}

// Allocation: the parse into an arena (freed at once), and a copy.
void BM_ParseIntoArena(benchmark::State& state) {
  timeAgainstParse(state, [](const Sample& s) {
    google::protobuf::Arena arena;
    auto* p = google::protobuf::Arena::CreateMessage<vantrel::VtProject>(&arena);
    benchmark::DoNotOptimize(vt::parseMessage(s.bytes, *p, vt::kProjectRecursionLimit));
  });
}

void BM_Copy(benchmark::State& state) {
  timeAgainstParse(state, [](const Sample& s) {
    vantrel::VtProject copy(s.a);
    benchmark::DoNotOptimize(copy);
  });
}

void BM_Equal(benchmark::State& state) {
  timeAgainstParse(state, [](const Sample& s) { benchmark::DoNotOptimize(vt::messagesEqual(s.a, s.b)); });
}

void BM_EqualReflection(benchmark::State& state) {
  timeAgainstParse(state, [](const Sample& s) { benchmark::DoNotOptimize(vt::reference::messagesEqual(s.a, s.b)); });
}

void BM_SerializeAndCompare(benchmark::State& state) {
  timeAgainstParse(state, [](const Sample& s) {
    const std::string ea = s.a.SerializeAsString();
    const std::string eb = s.b.SerializeAsString();
    benchmark::DoNotOptimize(ea.size() == eb.size() && std::memcmp(ea.data(), eb.data(), ea.size()) == 0);
  });
}

void BM_Hash(benchmark::State& state) {
  timeAgainstParse(state, [](const Sample& s) { benchmark::DoNotOptimize(vt::messageHash(s.a)); });
}

void BM_HashReflection(benchmark::State& state) {
  timeAgainstParse(state, [](const Sample& s) { benchmark::DoNotOptimize(vt::reference::messageHash(s.a)); });
}

void BM_DiffIdentical(benchmark::State& state) {
  timeAgainstParse(state, [](const Sample& s) { benchmark::DoNotOptimize(vt::computeProtoUpdate(s.a, s.b)); });
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int nodes : {12500, 25000, 50000, 100000}) b->Arg(nodes);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Parse)->Apply(sizes);
BENCHMARK(BM_ParseIntoArena)->Apply(sizes);
BENCHMARK(BM_Copy)->Apply(sizes);
BENCHMARK(BM_Equal)->Apply(sizes);
BENCHMARK(BM_EqualReflection)->Apply(sizes);
BENCHMARK(BM_SerializeAndCompare)->Apply(sizes);
BENCHMARK(BM_Hash)->Apply(sizes);
BENCHMARK(BM_HashReflection)->Apply(sizes);
BENCHMARK(BM_DiffIdentical)->Apply(sizes);

}  // namespace
