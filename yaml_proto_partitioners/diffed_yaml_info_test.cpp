#include "yaml_proto_partitioners/diffed_yaml_info.h"

#include <gtest/gtest.h>

#include "gen/schema.h"
#include "gen/services/service_messages.h"

namespace vt {
namespace {

TEST(DiffedYamlInfo, EntriesFromKeys) {
  DiffedYamlInfo unknown = buildDiffedYamlInfo("no-such/id-x", MergeFileStatus::modified);
  EXPECT_EQ(unknown.editType, DiffedEditType::DIFFED_MISCELLANEOUS);
  EXPECT_EQ(unknown.displayName({}), "Unknown");

  DiffedYamlInfo node = buildDiffedYamlInfo("page/id-S/page-widget-tree-outline/node/id-N", MergeFileStatus::hasConflict, 2);
  EXPECT_EQ(node.editType, DiffedEditType::DIFFED_NODE);
  EXPECT_EQ(node.displayPath(), "page/id-S/page-widget-tree-outline/id-N");
  EXPECT_EQ(node.displayKey, "N");
  EXPECT_EQ(static_cast<int>(node.editType), 50);

  vantrel::VtProject project;
  vantrel::VtWidgetClass page;
  page.set_name("Home");
  page.mutable_node()->set_key("S");
  page.mutable_node()->set_type(vantrel::Scaffold);
  *project.add_widget_classes()->mutable_value() = page;
  project.mutable_widget_classes(0)->set_key("S");
  DiffedYamlInfo pageInfo = buildDiffedYamlInfo("page/id-S", MergeFileStatus::modified);
  EXPECT_EQ(pageInfo.displayName({nullptr, &project}), "Home");
  EXPECT_EQ(buildDiffedYamlInfo("stripe", MergeFileStatus::modified).displayName({&project}), "Stripe");
  // Entries that differ only in display data are equal.
  DiffedYamlInfo again = buildDiffedYamlInfo("page/id-S", MergeFileStatus::modified);
  again.displayKey = "other";
  EXPECT_EQ(again, pageInfo);
}

TEST(BranchAccess, LevelsAndMergeRights) {
  common::UserBranchPermissions readOnlyButMerge;
  readOnlyButMerge.set_access_level(common::BRANCH_READ_ONLY);
  readOnlyButMerge.set_can_merge(true);
  EXPECT_EQ(getBranchAccessLevel(false, common::ADMIN, &readOnlyButMerge), common::BRANCH_READ_ONLY);
  EXPECT_EQ(getBranchAccessLevel(true, std::nullopt, &readOnlyButMerge), common::BRANCH_EDITOR);
  common::UserBranchPermissions merger;
  merger.set_can_merge(true);
  EXPECT_EQ(getBranchAccessLevel(false, std::nullopt, &merger), common::MERGER);
  EXPECT_EQ(getBranchAccessLevel(false, std::nullopt, nullptr), common::BRANCH_READ_ONLY);
  EXPECT_EQ(getBranchAccessLevel(false, std::nullopt, nullptr, common::DESIGNER), common::BRANCH_EDITOR);
  EXPECT_EQ(getBranchAccessLevel(false, common::ACCESS_LEVEL_UNDEFINED, nullptr), common::BRANCH_READ_ONLY);

  EXPECT_TRUE(canMergeIntoBranch(common::BRANCH_READ_ONLY, true, std::nullopt));
  EXPECT_TRUE(canMergeIntoBranch(std::nullopt, false, common::DESIGNER));
  EXPECT_FALSE(canMergeIntoBranch(std::nullopt, false, common::READ_ONLY));
  EXPECT_FALSE(canMergeIntoBranch(std::nullopt, false, std::nullopt));
  EXPECT_TRUE(canMergeIntoBranch(common::MERGER, false, common::READ_ONLY));
  EXPECT_FALSE(canMergeIntoBranch(common::BRANCH_READ_ONLY, false, common::ADMIN));
}

}  // namespace
}  // namespace vt
