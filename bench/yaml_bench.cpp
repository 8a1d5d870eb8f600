// Project files on a large generated project: the full split, the full
// rebuild, and the rebuild after one node file changed, against the time of
// parsing the project's binary form.
#include <benchmark/benchmark.h>

#include "code_generation/testing/synthetic_project.h"
#include "gen/message/message.h"
#include "gen/schema.h"
#include "yaml_proto_partitioners/project_files.h"

namespace {

using vantrel::VtProject;

// Kept for comparison runs: 60 pages of 200 nodes (a column of rows of texts and buttons), each button
// with a tap trigger of three actions; 100 data structs of 10 fields.
[[maybe_unused]] VtProject largeProject() {
  VtProject project;
  project.set_name("Large");
  for (int p = 0; p < 60; ++p) {
    const std::string key = "Scaffold_p" + std::to_string(p);
    vantrel::VtWidgetClass page;
    page.set_name("Page" + std::to_string(p));
    page.set_description("A page with many widgets: number " + std::to_string(p));
    auto* root = page.mutable_node();
    root->set_key(key);
    root->set_type(vantrel::Scaffold);
    auto* column = root->add_children();
    column->set_key("Column_" + std::to_string(p));
    column->set_type(vantrel::Column);
    for (int r = 0; r < 66; ++r) {
      auto* row = column->add_children();
      row->set_key("Row_" + std::to_string(p) + "_" + std::to_string(r));
      row->set_type(vantrel::Row);
      auto* text = row->add_children();
      text->set_key("Text_" + std::to_string(p) + "_" + std::to_string(r));
      text->set_type(vantrel::Text);
      text->set_name("Label " + std::to_string(r));
      text->mutable_edit_metadata()->set_update_time(1700000000000 + r);
      auto* button = row->add_children();
      button->set_key("Button_" + std::to_string(p) + "_" + std::to_string(r));
      button->set_type(vantrel::Button);
      auto* trigger = button->add_trigger_actions();
      trigger->mutable_trigger()->set_trigger_type(vantrel::ON_TAP);
      auto* action = trigger->mutable_root_action();
      for (int a = 0; a < 3; ++a) {
        action->mutable_action()->set_key("a" + std::to_string(p) + "_" + std::to_string(r) + "_" + std::to_string(a));
        action->mutable_action()->set_action_name("step " + std::to_string(a));
        if (a < 2) action = action->mutable_follow_up_action();
      }
    }
    vt::mapPut(project.mutable_widget_classes(), key, std::move(page));
    project.add_page_keys(key);
  }
  auto* schema = project.mutable_backend()->mutable_data_schema_config();
  for (int d = 0; d < 100; ++d) {
    auto* ds = schema->add_data_structs();
    ds->mutable_identifier()->set_name("Struct" + std::to_string(d));
    ds->mutable_identifier()->set_key("ds" + std::to_string(d));
    for (int f = 0; f < 10; ++f) {
      auto* field = ds->add_fields();
      field->mutable_identifier()->set_name("field" + std::to_string(f));
      field->mutable_identifier()->set_key("f" + std::to_string(d) + "_" + std::to_string(f));
    }
  }
  return project;
}

// The large synthetic project (about 300 pages, 50,000 nodes, 13,000 actions).
const VtProject& project() {
  static const VtProject p = vt::synthetic::buildSyntheticProject(vt::synthetic::largeProjectParams());
  return p;
}

// A page of the project and one node file below it, for the one-file rebuild.
std::string someNodeFile(const std::vector<vt::PartitionedFile>& files) {
  for (const auto& f : files) {
    if (f.key.rfind("page/", 0) == 0 && vt::isNodeYaml(f.key)) return f.key;
  }
  return {};
}

void BM_ParseBinary(benchmark::State& state) {
  const std::string bytes = project().SerializeAsString();
  for (auto _ : state) {
    VtProject parsed;
    benchmark::DoNotOptimize(vt::parseMessage(bytes, parsed));
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ParseBinary)->Unit(benchmark::kMillisecond);

void BM_FullSplit(benchmark::State& state) {
  size_t files = 0;
  for (auto _ : state) files = vt::getPartitionedProjectFiles(project()).files.size();
  state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_FullSplit)->Unit(benchmark::kMillisecond);

void BM_FullRebuild(benchmark::State& state) {
  const auto split = vt::getPartitionedProjectFiles(project());
  const vt::FileTextMap texts = vt::fileTextMapOf(split.files);
  std::set<std::string> all{"miscellaneous"};
  for (const auto& f : split.files) all.insert(f.key);
  for (auto _ : state) {
    auto rebuilt = vt::rebuildProjectFromPartitionedFiles(project(), project(), texts, all, {});
    benchmark::DoNotOptimize(rebuilt.project);
  }
}
BENCHMARK(BM_FullRebuild)->Unit(benchmark::kMillisecond);

void BM_RebuildOneNode(benchmark::State& state) {
  const auto split = vt::getPartitionedProjectFiles(project());
  const std::string node = someNodeFile(split.files);
  vt::FileTextMap texts;
  for (const auto& f : split.files) texts.put(f.key, f.key == node ? f.content + "\n# edited" : f.content);
  size_t recomputed = 0;
  for (auto _ : state) {
    auto rebuilt = vt::rebuildProjectFromPartitionedFiles(project(), project(), texts, {node}, {});
    recomputed = rebuilt.recomputedKeys.size();
    benchmark::DoNotOptimize(rebuilt.project);
  }
  state.counters["recomputed_files"] = static_cast<double>(recomputed);
  state.counters["all_files"] = static_cast<double>(split.files.size());
}
BENCHMARK(BM_RebuildOneNode)->Unit(benchmark::kMillisecond);

}  // namespace
