// Diff and apply of project deltas on a large synthetic project, to compare
// with parsing the same project: run by hand, read the times as ratios to
// BM_ParseProject of the same size.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "code_generation/collaboration/proto_apply.h"
#include "code_generation/collaboration/proto_diff.h"
#include "code_generation/collaboration/random_tree.h"
#include "gen/message/equality.h"
#include "gen/message_parse.h"
#include "gen/services/project_update_text.h"
#include "gen/services/service_messages.h"

namespace {

using vantrel::VtNode;
using vantrel::VtProject;

// A project of `pages` pages, each a tree of about 150 nodes with properties.
void grow(VtNode& node, vt::RandomTree& random, int depth, int& counter) {
  node.set_key("n" + std::to_string(counter++));
  node.set_name("Widget " + std::to_string(counter));
  node.set_type(static_cast<vantrel::VtWidgetType>(1 + random.below(40)));
  random.fill(*node.mutable_props(), 3, 5);
  if (depth == 0) return;
  const int children = 2 + random.below(3);
  for (int i = 0; i < children; ++i) grow(*node.add_children(), random, depth - 1, counter);
}

VtProject buildProject(int pages) {
  vt::RandomTree random(42);
  VtProject p;
  p.set_name("synthetic");
  random.fill(*p.mutable_theme(), 3, 6);
  random.fill(*p.mutable_app_settings(), 3, 6);
  int counter = 0;
  for (int i = 0; i < pages; ++i) {
    auto* e = p.add_widget_classes();
    auto* cls = e->mutable_value();
    cls->set_name("Page" + std::to_string(i));
    grow(*cls->mutable_node(), random, 4, counter);
    e->set_key(cls->node().key());
  }
  return p;
}

const VtProject& project(int pages) {
  static std::map<int, VtProject> cache;
  auto it = cache.find(pages);
  if (it == cache.end()) it = cache.emplace(pages, buildProject(pages)).first;
  return it->second;
}

// The n-th node in walk order of page `page`.
VtNode* nodeAt(VtProject& p, int page, int n) {
  std::vector<VtNode*> stack{p.mutable_widget_classes(page % p.widget_classes_size())->mutable_value()->mutable_node()};
  while (!stack.empty()) {
    VtNode* node = stack.back();
    stack.pop_back();
    if (n-- == 0) return node;
    for (auto& c : *node->mutable_children()) stack.push_back(&c);
  }
  return nullptr;
}

void editScattered(VtProject& p, int edits) {
  for (int i = 0; i < edits; ++i) {
    VtNode* n = nodeAt(p, i * 7 + 3, 5 + i * 11);
    if (n != nullptr) n->set_name("edited " + std::to_string(i));
  }
}

void BM_ParseProject(benchmark::State& state) {
  const std::string bytes = project(state.range(0)).SerializeAsString();
  for (auto _ : state) {
    VtProject p;
    benchmark::DoNotOptimize(vt::parseMessage(bytes, p, vt::kProjectRecursionLimit));
  }
  state.counters["MB"] = bytes.size() / 1e6;
}

void BM_DiffIdenticalProjects(benchmark::State& state) {
  const VtProject& a = project(state.range(0));
  const VtProject b = a;
  for (auto _ : state) benchmark::DoNotOptimize(vt::computeProtoUpdate(a, b));
}

void BM_DiffProjectWithTenEdits(benchmark::State& state) {
  const VtProject& a = project(state.range(0));
  VtProject b = a;
  editScattered(b, 10);
  for (auto _ : state) {
    auto u = vt::computeProtoUpdate(a, b);
    if (vt::isEmpty(u)) state.SkipWithError("no change found");
    benchmark::DoNotOptimize(u);
  }
}

// One node's properties, without its children, as the node kinds compare them.
VtNode propertiesSlice(const VtNode& n) {
  VtNode out = n;
  out.clear_children();
  out.clear_child_property_map();
  out.clear_trigger_actions();
  return out;
}

void BM_NodeLevelDiff(benchmark::State& state) {
  VtProject p = project(state.range(0));
  VtNode* n = nodeAt(p, 1, 3);
  const VtNode before = propertiesSlice(*n);
  n->set_name("renamed");
  n->mutable_props()->Clear();
  vt::RandomTree(7).fill(*n->mutable_props(), 3, 5);
  const VtNode after = propertiesSlice(*n);
  for (auto _ : state) benchmark::DoNotOptimize(vt::computeProtoUpdate(before, after));
}

void BM_ApplyNodeDelta(benchmark::State& state) {
  VtProject p = project(state.range(0));
  VtNode* n = nodeAt(p, 1, 3);
  const VtNode before = propertiesSlice(*n);
  VtNode edited = *n;
  edited.set_name("renamed");
  edited.mutable_props()->Clear();
  vt::RandomTree(7).fill(*edited.mutable_props(), 3, 5);
  const auto forward = vt::computeProtoUpdate(before, propertiesSlice(edited));
  const auto back = vt::computeProtoUpdate(propertiesSlice(edited), before);
  for (auto _ : state) {
    // There and back, so every iteration applies to the same tree.
    if (!vt::applyProtoUpdate(*n, forward).ok() || !vt::applyProtoUpdate(*n, back).ok()) state.SkipWithError("refused");
  }
  state.counters["applies"] = benchmark::Counter(2 * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_ParseProject)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffIdenticalProjects)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffProjectWithTenEdits)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeLevelDiff)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyNodeDelta)->Arg(100)->Unit(benchmark::kMicrosecond);

namespace {
void BM_EqualIdenticalProjects(benchmark::State& state) {
  const VtProject& a = project(state.range(0));
  const VtProject b = a;
  for (auto _ : state) benchmark::DoNotOptimize(vt::messagesEqual(a, b));
}
}  // namespace
BENCHMARK(BM_EqualIdenticalProjects)->Arg(100)->Unit(benchmark::kMillisecond);
