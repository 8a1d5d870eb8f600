// Equality, hash, merge and the text forms of a large project (100 pages of
// 364 widgets, 7.6 MB), against the time to parse it. Build with
// `scripts/build --bench`, run build/bench/message_bench by hand.
// BM_Parse is vt::parseMessage (the generated parse plus the scan for map keys
// read twice); BM_GeneratedParseOnly is the generated parse alone.

#include <benchmark/benchmark.h>

#include <string>

#include "gen/message/equality.h"
#include "gen/message/json_named.h"
#include "gen/message/merge.h"
#include "gen/message_parse.h"
#include "gen/schema.h"

namespace {

void fillNode(vantrel::VtNode& node, const std::string& key, int depth, int fanout) {
  node.set_key(key);
  node.set_name("Widget " + key);
  node.mutable_edit_metadata()->set_update_time(1700000000000 + depth);
  auto* props = node.mutable_props();
  if (depth % 2 == 0) {
    node.set_type(vantrel::Container);
    auto* c = props->mutable_container();
    c->mutable_dimensions()->mutable_width()->mutable_pixels_value()->set_input_value(120.5 + depth);
    c->mutable_dimensions()->mutable_height()->mutable_percent_of_screen_size_value()->set_input_value(50);
    c->mutable_elevation_value()->set_input_value(2);
    c->set_clip_content(false);
  } else {
    node.set_type(vantrel::Text);
    auto* t = props->mutable_text();
    t->mutable_text_value()->set_input_value("Hello, this is some text at " + key);
    t->mutable_font_size_value()->set_input_value(14);
    t->set_font_family("Inter");
    t->set_theme_style(vantrel::VtText::BODY_MEDIUM);
  }
  for (int p = 0; p < 3; ++p) {
    auto* entry = node.mutable_parameter_values()->add_parameter_passes();
    entry->set_key("param" + std::to_string(p));
    entry->mutable_value()->mutable_param_identifier()->set_name("p" + std::to_string(p));
    entry->mutable_value()->mutable_input_value()->set_serialized_value(key);
  }
  if (depth == 0) return;
  for (int i = 0; i < fanout; ++i) fillNode(*node.add_children(), key + "." + std::to_string(i), depth - 1, fanout);
}

// About 100 pages of 364 widgets each.
const std::string& projectBytes() {
  static const std::string bytes = [] {
    vantrel::VtProject project;
    project.set_name("Large");
    for (int page = 0; page < 100; ++page) {
      auto* entry = project.add_widget_classes();
      entry->set_key("page" + std::to_string(page));
      entry->mutable_value()->set_name("Page " + std::to_string(page));
      fillNode(*entry->mutable_value()->mutable_node(), entry->key(), 5, 3);
    }
    return project.SerializeAsString();
  }();
  return bytes;
}

vantrel::VtProject parsed() {
  vantrel::VtProject p;
  vt::parseMessage(projectBytes(), p, vt::kProjectRecursionLimit);
  return p;
}

void BM_Parse(benchmark::State& state) {
  const std::string& bytes = projectBytes();
  for (auto _ : state) {
    vantrel::VtProject p;
    benchmark::DoNotOptimize(vt::parseMessage(bytes, p, vt::kProjectRecursionLimit));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_Equal(benchmark::State& state) {
  const vantrel::VtProject a = parsed();
  const vantrel::VtProject b = parsed();
  for (auto _ : state) benchmark::DoNotOptimize(vt::messagesEqual(a, b));
}
BENCHMARK(BM_Equal)->Unit(benchmark::kMillisecond);

void BM_Hash(benchmark::State& state) {
  const vantrel::VtProject a = parsed();
  for (auto _ : state) benchmark::DoNotOptimize(vt::messageHash(a));
}
BENCHMARK(BM_Hash)->Unit(benchmark::kMillisecond);

void BM_Merge(benchmark::State& state) {
  const vantrel::VtProject a = parsed();
  for (auto _ : state) {
    vantrel::VtProject into;
    vt::mergeMessage(into, a);
    benchmark::DoNotOptimize(into);
  }
}
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond);

void BM_NamedJsonWrite(benchmark::State& state) {
  const vantrel::VtProject a = parsed();
  for (auto _ : state) benchmark::DoNotOptimize(vt::toNamedJson(a));
}
BENCHMARK(BM_NamedJsonWrite)->Unit(benchmark::kMillisecond);

void BM_NamedJsonRead(benchmark::State& state) {
  const std::string json = vt::toNamedJson(parsed());
  for (auto _ : state) {
    vantrel::VtProject p;
    benchmark::DoNotOptimize(vt::fromNamedJson(json, p).ok());
  }
}
BENCHMARK(BM_NamedJsonRead)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
void BM_GeneratedParseOnly(benchmark::State& state) {
  const std::string& bytes = projectBytes();
  for (auto _ : state) {
    vantrel::VtProject p;
    benchmark::DoNotOptimize(p.ParseFromString(bytes));
  }
}
BENCHMARK(BM_GeneratedParseOnly)->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
void BM_Serialize(benchmark::State& state) {
  const vantrel::VtProject a = parsed();
  for (auto _ : state) benchmark::DoNotOptimize(a.SerializeAsString());
}
BENCHMARK(BM_Serialize)->Unit(benchmark::kMillisecond);
}  // namespace
