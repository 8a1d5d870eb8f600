// Parsing and formatting speed of the Dart source layer on generated-style code.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "dart_formatter.h"
#include "dart_parser.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A file of about `bytes` bytes made of copies of a generated-style page with renamed classes.
std::string generatedStyleSource(size_t bytes) {
  std::string page = readFile(std::string(VT_DART_TESTDATA) + "/corpus/widget_page.dart");
  size_t classStart = page.find("class HomePageWidget");
  std::string out = page.substr(0, classStart);
  std::string body = page.substr(classStart);
  for (int i = 0; out.size() < bytes; ++i) {
    std::string copy = body;
    std::string name = "HomePage" + std::to_string(i);
    for (size_t at = copy.find("HomePage"); at != std::string::npos; at = copy.find("HomePage", at + name.size())) {
      copy.replace(at, 8, name);
    }
    out += copy;
  }
  return out;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Formatting (which parses first) against parsing alone; format_to_parse is the ratio of
// their times on the same source.
void BM_FormatGeneratedCode(benchmark::State& state) {
  std::string source = generatedStyleSource(static_cast<size_t>(state.range(0)));
  double formatSeconds = 0;
  double parseSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    vt::DartFormatResult result = vt::formatDartSource(source);
    formatSeconds += secondsSince(start);
    if (!result.ok()) state.SkipWithError("formatting failed");
    benchmark::DoNotOptimize(result);
    state.PauseTiming();
    start = std::chrono::steady_clock::now();
    vt::DartSyntaxTree tree = vt::DartSyntaxTree::parse(source);
    parseSeconds += secondsSince(start);
    benchmark::DoNotOptimize(tree.root());
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
  state.counters["format_to_parse"] = parseSeconds > 0 ? formatSeconds / parseSeconds : 0;
}
BENCHMARK(BM_FormatGeneratedCode)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_ParseGeneratedCode(benchmark::State& state) {
  std::string source = generatedStyleSource(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    vt::DartSyntaxTree tree = vt::DartSyntaxTree::parse(source);
    benchmark::DoNotOptimize(tree.root());
  }
  state.SetComplexityN(static_cast<int64_t>(source.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_ParseGeneratedCode)->RangeMultiplier(4)->Range(16 << 10, 1 << 20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
