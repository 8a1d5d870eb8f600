#pragma once
// Small builders shared by the migration tests.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "code_generation/update_project/migration_services.h"
#include "code_generation/update_project/update_project.h"
#include "gen/message/message.h"
#include "gen/schema.h"

namespace vt::update_project::testing {

inline vantrel::VtNode makeNode(vantrel::VtWidgetType type, const std::string& key) {
  vantrel::VtNode node;
  node.set_type(type);
  node.set_key(key);
  return node;
}

inline vantrel::VtWidgetClass& addClass(vantrel::VtProject& project, const std::string& key, vantrel::VtNode root,
                                        const std::string& name = "") {
  auto* entry = project.add_widget_classes();
  entry->set_key(key);
  entry->mutable_value()->set_name(name.empty() ? key : name);
  *entry->mutable_value()->mutable_node() = std::move(root);
  return *entry->mutable_value();
}

inline std::vector<std::string> strings(const google::protobuf::RepeatedPtrField<std::string>& list) {
  return {list.begin(), list.end()};
}

inline std::vector<int> ints(const google::protobuf::RepeatedField<int>& list) { return {list.begin(), list.end()}; }

// The default services without the load-time edit-metadata keys, so that
// comparing two migrated fixtures shows only what the steps did.
struct StepServices : MigrationServices {
  void addEditMetadataKeys(vantrel::VtProject&, UpdateRandom&) override {}
};

// A seeded environment with the step services.
struct SeededEnvironment {
  StepServices services;
  UpdateRandom random{7};
  MigrationEnvironment environment{services, random};
};

// A project in text form; a parse error fails the test with its line and column.
inline vantrel::VtProject parseProjectText(const std::string& text, const std::string& what) {
  google::protobuf::LogSilencer quiet;  // fixtures use deprecated fields on purpose
  struct Collector : google::protobuf::io::ErrorCollector {
    std::string errors;
    void AddError(int line, int column, const std::string& message) override {
      errors += std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message + "\n";
    }
  } collector;
  google::protobuf::TextFormat::Parser parser;
  parser.RecordErrorsTo(&collector);
  vantrel::VtProject project;
  EXPECT_TRUE(parser.ParseFromString(text, &project)) << what << ":" << collector.errors;
  return project;
}

// Runs the chain on `project` up to `target` (the newest version when none),
// load-time fix-ups included, in a seeded environment unless given; a failed
// step fails the test.
inline UpdateProjectResult migrateProject(vantrel::VtProject& project, std::optional<int> target,
                                          MigrationEnvironment* environment = nullptr) {
  SeededEnvironment seeded;
  UpdateProjectOptions options;
  options.environment = environment ? environment : &seeded.environment;
  options.maxProjectUpdateVersion = target;
  const auto result = updateProjectProto(project, options);
  EXPECT_TRUE(result.ok) << result.failedVersion << ": " << result.error;
  return result;
}

// Parses a fixture stored at `version` and runs the chain up to `target`.
inline vantrel::VtProject migrateText(const std::string& text, int version, int target,
                                      MigrationEnvironment* environment = nullptr) {
  auto project = parseProjectText(text, text);
  project.set_update_project_version(version);
  migrateProject(project, target, environment);
  return project;
}

// The same with the given services (the step services when null) and key seed.
inline vantrel::VtProject migrateText(const std::string& text, int version, int target, MigrationServices* services,
                                      std::uint64_t seed = 7) {
  StepServices defaults;
  UpdateRandom random{seed};
  MigrationEnvironment environment{services ? *services : defaults, random};
  return migrateText(text, version, target, &environment);
}

inline std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
  return text;
}

// Step `version` turns `input` into `expected` (both fixtures, the expected
// one read at `version` so that it gets the same load-time fix-ups).
inline void expectStepResult(int version, const std::string& input, const std::string& expected,
                             MigrationServices* services = nullptr) {
  auto actual = migrateText(input, version - 1, version, services);
  auto wanted = migrateText(expected, version, version, services);
  EXPECT_EQ(actual.update_project_version(), version);
  EXPECT_TRUE(messagesEqual(actual, wanted)) << "got:\n" << actual.DebugString() << "want:\n" << wanted.DebugString();
}

// One step per case: `input` at `from` migrated one version gives `expected`.
struct StepCase {
  const char* name;
  int from;
  std::string input;
  std::string expected;
};

inline void expectSteps(const std::vector<StepCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectStepResult(c.from + 1, c.input, c.expected);
  }
}

// A project with one page whose scaffold holds `inner` (text form). The
// scaffold has its name and properties, which steps would otherwise fill in.
inline std::string pageFixture(const std::string& inner) {
  return R"(widget_classes { key: "p" value { name: "p" node { key: "p" type: Scaffold name: "p" props { } )" + inner +
         " } } }";
}

}  // namespace vt::update_project::testing
