// End to end: one project per era of the schema, holding the legacy forms of
// its era, migrated to the newest version.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "code_generation/update_project/era_fixtures.h"
#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

using testing::readEraFixture;
using testing::setLegacyFields;

struct Era {
  const char* fixture;
  int version;
  // Legacy fields the newest schema still holds on purpose.
  std::set<std::string> kept;
};

UpdateProjectResult migrateToNewest(vantrel::VtProject& project) {
  testing::SeededEnvironment env;
  UpdateProjectOptions options;
  options.environment = &env.environment;
  return updateProjectProto(project, options);
}

TEST(MigrationErasTest, EachEraReachesTheNewestVersionAndStaysThere) {
  const std::vector<Era> eras = {
      {"era_116.textproto", 116, {}},
  };
  for (const auto& era : eras) {
    SCOPED_TRACE(era.fixture);
    auto project = readEraFixture(era.fixture);
    ASSERT_EQ(project.update_project_version(), era.version);
    ASSERT_FALSE(setLegacyFields(project).empty()) << "the fixture holds no legacy form";
    auto result = migrateToNewest(project);
    ASSERT_TRUE(result.ok) << result.failedVersion << ": " << result.error;
    EXPECT_EQ(project.update_project_version(), versionContext().maxProtoVersion);
    EXPECT_EQ(setLegacyFields(project), era.kept);

    auto again = project;
    ASSERT_TRUE(migrateToNewest(again).ok);
    EXPECT_TRUE(messagesEqual(again, project)) << "a second load changed the project";
  }
}

}  // namespace
}  // namespace vt::update_project
