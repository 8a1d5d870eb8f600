// Writing and reading the stored text of a large project. Reading should cost
// little more than its parts measured alone (base64, gunzip, parse).
#include <benchmark/benchmark.h>

#include <string>

#include "gen/helpers/random_key.h"
#include "gen/helpers/serialization.h"
#include "gen/message_parse.h"
#include "gen/schema.h"

namespace {

void addTree(vantrel::VtNode* node, vt::RandomSource& random, int depth) {
  node->set_key("Node_" + vt::generateRandomAlphaNumericString(random));
  node->set_name("Widget " + std::to_string(random.nextBelow(1000)));
  node->set_type(static_cast<vantrel::VtWidgetType>(1 + random.nextBelow(20)));
  auto* text = node->mutable_props()->mutable_text();
  text->mutable_text_value()->set_input_value("Label " + vt::generateRandomAlphaNumericString(random, 12));
  auto* trigger = node->add_trigger_actions();
  trigger->mutable_trigger()->set_trigger_type(vantrel::ON_TAP);
  auto* actionNode = trigger->mutable_root_action();
  actionNode->set_key(vt::generateRandomAlphaNumericString(random));
  actionNode->mutable_action()->set_key(vt::generateRandomAlphaNumericString(random));
  actionNode->mutable_action()->mutable_navigate();
  if (depth == 0) return;
  const int children = 2 + static_cast<int>(random.nextBelow(3));
  for (int i = 0; i < children; ++i) addTree(node->add_children(), random, depth - 1);
}

// About 100 pages of 5-level widget trees: a few MB in binary form.
const vantrel::VtProject& largeProject() {
  static const vantrel::VtProject project = [] {
    vantrel::VtProject p;
    vt::RandomSource random(42);
    p.set_name("Benchmark");
    for (int page = 0; page < 100; ++page) {
      const std::string key = "Scaffold_" + vt::generateRandomAlphaNumericString(random);
      auto* entry = p.add_widget_classes();
      entry->set_key(key);
      entry->mutable_value()->set_name("Page" + std::to_string(page));
      addTree(entry->mutable_value()->mutable_node(), random, 5);
      entry->mutable_value()->mutable_node()->set_key(key);
      p.add_page_keys(key);
    }
    return p;
  }();
  return project;
}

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
    if (vt::projectFromSerializedBufferString(largeText(), project)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(project);
  }
}
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond);

// The parts of a read, measured alone.
void BM_Base64Decode(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vt::decodeBase64(largeText()));
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond);

void BM_Gunzip(benchmark::State& state) {
  const std::string gzipped = *vt::decodeBase64(largeText());
  for (auto _ : state) benchmark::DoNotOptimize(vt::gunzipBytes(gzipped));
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
