#pragma once
// Small builders shared by the migration tests.

#include <cstdint>
#include <string>
#include <vector>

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

// A seeded environment with the default services.
struct SeededEnvironment {
  MigrationServices services;
  UpdateRandom random{7};
  MigrationEnvironment environment{services, random};
};

// Parses a fixture stored at `version` and runs the chain up to `target`,
// load-time fix-ups included, with seeded keys and the given services.
inline vantrel::VtProject migrateFixture(const std::string& text, int version, int target,
                                         MigrationServices* services = nullptr, std::uint64_t seed = 7) {
  google::protobuf::LogSilencer quiet;  // fixtures use deprecated fields on purpose
  vantrel::VtProject project;
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &project)) << text;
  project.set_update_project_version(version);
  MigrationServices defaults;
  UpdateRandom random{seed};
  MigrationEnvironment environment{services ? *services : defaults, random};
  UpdateProjectOptions options;
  options.environment = &environment;
  options.maxProjectUpdateVersion = target;
  auto result = updateProjectProto(project, options);
  EXPECT_TRUE(result.ok) << result.error;
  return project;
}

// Step `version` turns `input` into `expected` (both fixtures, the expected
// one read at `version` so that it gets the same load-time fix-ups).
inline void expectStepResult(int version, const std::string& input, const std::string& expected,
                             MigrationServices* services = nullptr) {
  auto actual = migrateFixture(input, version - 1, version, services);
  auto wanted = migrateFixture(expected, version, version, services);
  EXPECT_TRUE(messagesEqual(actual, wanted)) << "got:\n" << actual.DebugString() << "want:\n" << wanted.DebugString();
}

}  // namespace vt::update_project::testing
