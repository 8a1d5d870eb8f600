// Presence paths and the database instance of a project.

#include <gtest/gtest.h>

#include <regex>

#include "backend/documents/presence_paths.h"
#include "gen/services/base64.h"

namespace {

using namespace vt::documents;

TEST(PresencePaths, LayoutBelowTheProject) {
  EXPECT_EQ(usersInfoPath("p1"), "project_collaboration_data/p1/users_info");
  EXPECT_EQ(userCollabInfoPath("p1", "u1"), "project_collaboration_data/p1/users_info/collab_infos/u1");
  EXPECT_EQ(projectUpdatesPath("p1"), "project_collaboration_data/p1/project_updates");
}

TEST(DatabaseShard, StableAndOfTheShardForm) {
  const DatabaseShardConfig config{"vt-prod", {vt::base64Encode("inst-a"), vt::base64Encode("inst-b")}};
  const std::regex form("vt-dev-database-shard-0[0-8][0-9][0-9]");
  for (const char* project : {"p1", "shop", "a-much-longer-project-id-0001", ""}) {
    const std::string id = getDatabaseId("vt-dev", project, config);
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    EXPECT_EQ(id, getDatabaseId("vt-dev", project, config));
  }
  // Different projects spread over shards.
  std::set<std::string> shards;
  for (int i = 0; i < 50; ++i) shards.insert(getDatabaseId("vt-dev", "project" + std::to_string(i), config));
  EXPECT_GT(shards.size(), 40u);
}

TEST(DatabaseShard, ProductionInstances) {
  const DatabaseShardConfig config{"vt-prod", {vt::base64Encode("inst-b"), vt::base64Encode("big-customer"),
                                               vt::base64Encode("inst-a")}};
  EXPECT_EQ(getDatabaseId("vt-prod", "big-customer", config), "vt-prod-big-customer");
  const std::string picked = getDatabaseId("vt-prod", "p1", config);
  EXPECT_TRUE(picked == "vt-prod-inst-a" || picked == "vt-prod-inst-b" || picked == "vt-prod-big-customer") << picked;
  EXPECT_EQ(picked, getDatabaseId("vt-prod", "p1", config));
}

}  // namespace
