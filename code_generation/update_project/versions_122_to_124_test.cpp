#include "code_generation/update_project/versions_122_to_124.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/test_support.h"

namespace vt::update_project {
namespace {

void setIdentifier(vantrel::VtIdentifier* identifier, const std::string& name, const std::string& key = "") {
  identifier->set_name(name);
  if (!key.empty()) identifier->set_key(key);
}

TEST(Versions122To124, ApiItemsGetKeysAndReferencesBindByName) {
  vantrel::VtProject project;
  auto* config = project.mutable_backend()->mutable_api_config();
  auto* endpoint = config->add_endpoints();
  setIdentifier(endpoint->mutable_identifier(), "getUser", "ep1");
  setIdentifier(endpoint->add_json_path_definitions()->mutable_identifier(), "id", "kept");
  setIdentifier(endpoint->add_json_path_definitions()->mutable_identifier(), "name");
  setIdentifier(endpoint->add_variables()->mutable_identifier(), "token", "tokenKey");
  setIdentifier(endpoint->add_variables()->mutable_identifier(), "other", "otherKey");
  auto* byName = endpoint->add_parameters();
  setIdentifier(byName->mutable_identifier(), "p1");
  setIdentifier(byName->mutable_variable_identifier(), "token");
  auto* unknown = endpoint->add_parameters();
  setIdentifier(unknown->mutable_variable_identifier(), "nothing");
  auto* byKey = endpoint->add_parameters();
  setIdentifier(byKey->mutable_variable_identifier(), "token", "otherKey");

  auto* group = config->add_api_groups();
  setIdentifier(group->add_shared_variables()->mutable_identifier(), "shared", "sharedKey");
  auto* grouped = group->add_endpoints();
  setIdentifier(grouped->mutable_identifier(), "inGroup", "ep2");
  setIdentifier(grouped->add_parameters()->mutable_variable_identifier(), "shared", "stale");

  auto page = testing::makeNode(vantrel::Scaffold, "page");
  auto* callNode = page.add_children();
  *callNode = testing::makeNode(vantrel::ListView, "list");
  auto* call = callNode->mutable_database_request()->mutable_api_call();
  call->mutable_endpoint_identifier()->set_key("ep1");
  setIdentifier(call->add_variables()->mutable_variable_identifier(), "token", "stale");
  auto* lostNode = page.add_children();
  *lostNode = testing::makeNode(vantrel::ListView, "lost");
  auto* lost = lostNode->mutable_database_request()->mutable_api_call();
  lost->mutable_endpoint_identifier()->set_key("missing");
  setIdentifier(lost->add_variables()->mutable_variable_identifier(), "token");
  testing::addClass(project, "page", page);

  MigrationInfo info(project);
  migrateApiJsonPathsToUseKeys(info);
  migrateApiParametersToUseKeys(info);
  migrateApiVariablesToUseKeys(info);
  migrateMisMatchedApiVariablesInParams(info);

  const auto& migrated = project.backend().api_config().endpoints(0);
  EXPECT_EQ(migrated.json_path_definitions(0).identifier().key(), "kept");
  EXPECT_EQ(migrated.json_path_definitions(1).identifier().key(), "name");
  EXPECT_EQ(migrated.parameters(0).identifier().key(), "p1");
  EXPECT_EQ(migrated.parameters(0).variable_identifier().key(), "tokenKey");
  EXPECT_EQ(migrated.parameters(1).variable_identifier().key(), "nothing");
  EXPECT_EQ(migrated.parameters(2).variable_identifier().key(), "otherKey");
  EXPECT_EQ(project.backend().api_config().api_groups(0).endpoints(0).parameters(0).variable_identifier().key(),
            "sharedKey");
  const auto& root = project.widget_classes(0).value().node();
  EXPECT_EQ(root.children(0).database_request().api_call().variables(0).variable_identifier().key(), "tokenKey");
  EXPECT_FALSE(root.children(1).database_request().api_call().variables(0).variable_identifier().has_key());
}

TEST(Versions122To124, ProjectWithoutApiConfigIsUnchanged) {
  vantrel::VtProject project;
  MigrationInfo info(project);
  migrateApiJsonPathsToUseKeys(info);
  migrateApiVariablesToUseKeys(info);
  migrateMisMatchedApiVariablesInParams(info);
  EXPECT_FALSE(project.has_backend());
}

}  // namespace
}  // namespace vt::update_project
