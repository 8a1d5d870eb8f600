#include "code_generation/update_project/era_fixtures.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"

namespace vt::update_project::testing {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

vantrel::VtProject readEraFixture(const std::string& name) {
  const std::string path = std::string(VT_UPDATE_PROJECT_TESTDATA) + "/" + name;
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::stringstream text;
  text << in.rdbuf();
  return parseProjectText(text.str(), name);
}

vantrel::VtProject migratedEraFixture(const std::string& name, std::optional<int> target, MigrationServices* services,
                                      std::uint64_t seed) {
  auto project = readEraFixture(name);
  MigrationServices defaults;
  UpdateRandom random{seed};
  MigrationEnvironment environment{services ? *services : defaults, random};
  migrateProject(project, target, &environment);
  return project;
}

namespace {

void collectLegacyFields(const Message& message, std::set<std::string>& out) {
  const auto* reflection = message.GetReflection();
  std::vector<const FieldDescriptor*> fields;
  reflection->ListFields(message, &fields);
  for (const auto* field : fields) {
    if (field->name().rfind("legacy_", 0) == 0) out.insert(message.GetDescriptor()->name() + "." + field->name());
    if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (!field->is_repeated()) {
      collectLegacyFields(reflection->GetMessage(message, field), out);
      continue;
    }
    for (int i = 0; i < reflection->FieldSize(message, field); ++i) {
      collectLegacyFields(reflection->GetRepeatedMessage(message, field, i), out);
    }
  }
}

}  // namespace

std::set<std::string> setLegacyFields(const Message& message) {
  std::set<std::string> out;
  collectLegacyFields(message, out);
  return out;
}

}  // namespace vt::update_project::testing
