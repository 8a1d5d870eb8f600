// Project index: full build, per-class refresh and the property hook, against
// parsing the same project's binary form.
#include <benchmark/benchmark.h>

#include <memory>

#include "code_generation/testing/synthetic_project.h"
#include "code_generation/utils/project_info.h"
#include "gen/message_parse.h"

namespace {

const std::string& largeProjectBytes() {
  static const std::string bytes =
      vt::synthetic::buildSyntheticProject(vt::synthetic::largeProjectParams()).SerializeAsString();
  return bytes;
}

std::shared_ptr<vantrel::VtProject> largeProject() {
  static const auto project = [] {
    auto parsed = std::make_shared<vantrel::VtProject>();
    vt::parseMessage(largeProjectBytes(), *parsed, vt::kProjectRecursionLimit);
    return parsed;
  }();
  return project;
}

void BM_ParseLargeProject(benchmark::State& state) {
  for (auto _ : state) {
    vantrel::VtProject project;
    benchmark::DoNotOptimize(vt::parseMessage(largeProjectBytes(), project, vt::kProjectRecursionLimit));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * largeProjectBytes().size()));
}
BENCHMARK(BM_ParseLargeProject)->Unit(benchmark::kMillisecond);

void BM_BuildIndexLargeProject(benchmark::State& state) {
  auto project = largeProject();
  for (auto _ : state) {
    vt::ProjectInfo index(project);
    benchmark::DoNotOptimize(index.hasNode(project->page_keys(0)));
  }
}
BENCHMARK(BM_BuildIndexLargeProject)->Unit(benchmark::kMillisecond);

// The editor's refresh after a page was edited.
void BM_PerClassRefresh(benchmark::State& state) {
  auto project = largeProject();
  vt::ProjectInfo index(project);
  const vantrel::VtWidgetClass& page = project->widget_classes(project->widget_classes_size() / 2).value();
  for (auto _ : state) index.onWidgetClassUpdated(&page);
}
BENCHMARK(BM_PerClassRefresh)->Unit(benchmark::kMillisecond);

void BM_PropertyChangeHook(benchmark::State& state) {
  auto project = largeProject();
  vt::ProjectInfo index(project);
  const std::string key = project->widget_classes(10).value().node().children(0).key();
  for (auto _ : state) index.onNodePropertiesUpdated(key);
}
BENCHMARK(BM_PropertyChangeHook)->Unit(benchmark::kMicrosecond);

// Build time over project size, 5,000 to 50,000 nodes.
void BM_BuildIndexBySize(benchmark::State& state) {
  auto project = std::make_shared<vantrel::VtProject>(
      vt::synthetic::buildSyntheticProject(vt::synthetic::scaledProjectParams(static_cast<int>(state.range(0)))));
  const auto counts = vt::synthetic::countProject(*project);
  for (auto _ : state) {
    vt::ProjectInfo index(project);
    benchmark::DoNotOptimize(index.hasNode(project->page_keys(0)));
  }
  state.SetComplexityN(counts.nodes);
}
BENCHMARK(BM_BuildIndexBySize)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(35000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
