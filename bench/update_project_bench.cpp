// Schema migrations on the large synthetic project, against parsing it:
// loading a project already at the newest version (fix-ups only), and
// migrating from version 144 with legacy property overrides. Each benchmark
// runs at three sizes to show how time grows with the project.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "code_generation/testing/synthetic_project.h"
#include "code_generation/update_project/load_fixups.h"
#include "code_generation/update_project/migration_services.h"
#include "code_generation/update_project/update_project.h"
#include "gen/helpers/traversal.h"
#include "gen/message_parse.h"
#include "gen/schema.h"

namespace {

using vt::update_project::updateProjectProto;

int newestVersion() { return vt::update_project::allProjectUpdateFunctions().back().version; }

// Binds the text of up to `overrides` text nodes through a legacy override.
void addLegacyTextOverrides(vantrel::VtProject& project, int overrides) {
  int added = 0;
  for (auto* node : vt::allProtosOfType<vantrel::VtNode>(project)) {
    if (added == overrides) break;
    if (node->type() != vantrel::Text) continue;
    auto* props = node->mutable_props();
    props->mutable_text();
    auto* legacy = props->add_legacy_overrides();
    legacy->add_tag_path(2);
    legacy->add_tag_path(1);
    legacy->mutable_variable()->set_source(vantrel::WIDGET_STATE);
    legacy->mutable_variable()->set_legacy_display_name("label");
    ++added;
  }
}

// The binary form of a project of about `nodes` nodes at `version`.
const std::string& projectBytes(int nodes, int version, int overrides) {
  static std::map<std::tuple<int, int, int>, std::string> cache;
  auto key = std::make_tuple(nodes, version, overrides);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto project = vt::synthetic::buildSyntheticProject(vt::synthetic::scaledProjectParams(nodes));
  addLegacyTextOverrides(project, overrides);
  project.set_update_project_version(version);
  return cache.emplace(key, project.SerializeAsString()).first->second;
}

void parseInto(const std::string& bytes, vantrel::VtProject& project) {
  if (!vt::parseMessage(bytes, project, vt::kProjectRecursionLimit)) std::abort();
}

// Each benchmark times only its own work: the previous project is freed and
// the next one parsed with the clock stopped.
void BM_Parse(benchmark::State& state) {
  const auto& bytes = projectBytes(static_cast<int>(state.range(0)), newestVersion(), 0);
  auto project = std::make_unique<vantrel::VtProject>();
  for (auto _ : state) {
    state.PauseTiming();
    project = std::make_unique<vantrel::VtProject>();
    state.ResumeTiming();
    parseInto(bytes, *project);
  }
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

// Times `work` on a freshly parsed project per iteration.
template <typename Work>
void timeOnFreshProject(benchmark::State& state, const std::string& bytes, Work work) {
  std::unique_ptr<vantrel::VtProject> project;
  for (auto _ : state) {
    state.PauseTiming();
    project = std::make_unique<vantrel::VtProject>();
    parseInto(bytes, *project);
    state.ResumeTiming();
    work(*project);
  }
}

void timeMigration(benchmark::State& state, const std::string& bytes) {
  timeOnFreshProject(state, bytes, [&state](vantrel::VtProject& project) {
    auto result = updateProjectProto(project);
    if (!result.ok) state.SkipWithError(result.error.c_str());
  });
}

// Loading a project at the newest version: only the load-time fix-ups run.
void BM_LoadAtNewestVersion(benchmark::State& state) {
  timeMigration(state, projectBytes(static_cast<int>(state.range(0)), newestVersion(), 0));
}

// One load-time fix-up alone on a freshly parsed project at the newest
// version: how the load time splits among them.
template <typename FixUp>
void timeFixUp(benchmark::State& state, FixUp fixUp) {
  timeOnFreshProject(state, projectBytes(static_cast<int>(state.range(0)), newestVersion(), 0), fixUp);
}

namespace fixups = vt::update_project;
using Project = vantrel::VtProject;

void BM_FixUpDuplicateKeys(benchmark::State& state) {
  timeFixUp(state, [](Project& p) { fixups::removeDuplicateKeys(p); });
}
void BM_FixUpEditMetadataKeys(benchmark::State& state) {
  timeFixUp(state, [](Project& p) {
    auto& env = fixups::defaultMigrationEnvironment();
    env.services.addEditMetadataKeys(p, env.random);
  });
}
void BM_FixUpNamesAndPageGroups(benchmark::State& state) {
  timeFixUp(state, [](Project& p) {
    fixups::syncWidgetClassNames(p);
    fixups::syncPageGroupsAndPages(p);
  });
}
void BM_FixUpTranslations(benchmark::State& state) {
  timeFixUp(state, [](Project& p) { fixups::defaultMigrationEnvironment().services.updateAndReturnTranslations(p); });
}
void BM_FixUpBreakpoints(benchmark::State& state) {
  timeFixUp(state, [](Project& p) { fixups::updateEmptyBreakpoints(p); });
}
void BM_FixUpParameterKeys(benchmark::State& state) {
  timeFixUp(state,
            [](Project& p) { fixups::defaultMigrationEnvironment().services.ensureCustomWidgetParametersHaveKeys(p); });
}
void BM_FixUpUniqueFieldNames(benchmark::State& state) {
  timeFixUp(state, [](Project& p) {
    fixups::ensureUniqueAppStateFields(p);
    fixups::ensureUniqueAppConstantFields(p);
  });
}

// Migrating from version 144 with 10,000 legacy overrides (the large size)
// or the same share of text nodes (the smaller sizes).
void BM_MigrateFrom144WithOverrides(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  const int overrides = static_cast<int>(10000LL * nodes / 50000);
  timeMigration(state, projectBytes(nodes, 144, overrides));
  state.counters["overrides"] = overrides;
}

#define VT_SIZES ->Arg(12500)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Parse) VT_SIZES;
BENCHMARK(BM_LoadAtNewestVersion) VT_SIZES;
BENCHMARK(BM_MigrateFrom144WithOverrides) VT_SIZES;
BENCHMARK(BM_FixUpDuplicateKeys) VT_SIZES;
BENCHMARK(BM_FixUpEditMetadataKeys) VT_SIZES;
BENCHMARK(BM_FixUpNamesAndPageGroups) VT_SIZES;
BENCHMARK(BM_FixUpTranslations) VT_SIZES;
BENCHMARK(BM_FixUpBreakpoints) VT_SIZES;
BENCHMARK(BM_FixUpParameterKeys) VT_SIZES;
BENCHMARK(BM_FixUpUniqueFieldNames) VT_SIZES;

}  // namespace
