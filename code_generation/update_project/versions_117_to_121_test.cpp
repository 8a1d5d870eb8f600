#include "code_generation/update_project/versions_117_to_121.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/test_support.h"
#include "gen/message/ordered_map.h"

namespace vt::update_project {
namespace {

using testing::addClass;
using testing::makeNode;

TEST(Versions117To121, FoldersFromPageGroups) {
  vantrel::VtProject project;
  addClass(project, "home", makeNode(vantrel::Scaffold, "home"));
  addClass(project, "about", makeNode(vantrel::Scaffold, "about"));
  addClass(project, "card", makeNode(vantrel::Container, "card"));
  project.add_page_keys("home");
  project.add_page_keys("about");
  auto* shortGroup = project.add_legacy_page_groups();
  shortGroup->set_name("a-b");
  shortGroup->add_page_keys("home");
  project.add_legacy_page_groups()->set_name("Main_1");
  UpdateRandom random(3);
  enableCodeGenerationFolders(project, random);

  const auto& settings = project.code_generation_settings();
  EXPECT_FALSE(settings.legacy_use_legacy_folders());
  ASSERT_EQ(settings.root_folders_size(), 2);
  const auto& pages = settings.root_folders(0);
  EXPECT_EQ(pages.name(), "pages");
  ASSERT_EQ(pages.children_size(), 2);
  EXPECT_EQ(pages.children(0).name().size(), 6u);
  EXPECT_EQ(pages.children(0).name().substr(0, 2), "ab");
  EXPECT_EQ(pages.children(1).name(), "Main_1");
  EXPECT_EQ(mapFind(settings.widget_class_key_to_folder_key(), "home")->value(), pages.children(0).key());
  EXPECT_EQ(mapFind(settings.widget_class_key_to_folder_key(), "about")->value(), pages.key());
  EXPECT_EQ(settings.root_folders(1).name(), "components");
  EXPECT_EQ(mapFind(settings.widget_class_key_to_folder_key(), "card")->value(), settings.root_folders(1).key());

  // Already laid out: nothing changes.
  vantrel::VtProject laidOut;
  laidOut.mutable_code_generation_settings()->set_legacy_use_legacy_folders(false);
  laidOut.mutable_code_generation_settings()->add_root_folders()->set_name("mine");
  const vantrel::VtProject before = laidOut;
  enableCodeGenerationFolders(laidOut, random);
  EXPECT_EQ(laidOut.SerializeAsString(), before.SerializeAsString());
}

TEST(Versions117To121, PubspecLinesMergeIntoOneDependencyPerPackage) {
  vantrel::VtProject project;
  auto* code = project.mutable_custom_code();
  code->add_custom_widgets()->add_legacy_pubspec_dependencies("http");
  code->add_custom_widgets()->add_legacy_pubspec_dependencies("http: ^0.13.0");
  code->add_custom_widgets()->add_legacy_pubspec_dependencies("http: ^1.0.0");
  code->add_custom_actions()->add_legacy_pubspec_dependencies("intl");
  MigrationInfo info(project);
  migrateCustomCodePubspecDependencies(info);
  const auto& dependencies = project.custom_code().pubspec_package_info().pubspec_dependencies();
  ASSERT_EQ(dependencies.size(), 2);
  EXPECT_EQ(dependencies.Get(0).name(), "intl");
  EXPECT_FALSE(dependencies.Get(0).has_version());
  EXPECT_EQ(dependencies.Get(1).name(), "http");
  EXPECT_EQ(dependencies.Get(1).version(), "^1.0.0");
  EXPECT_TRUE(project.custom_code().custom_widgets(2).legacy_pubspec_dependencies().empty());

  vantrel::VtProject done;
  done.mutable_custom_code()->mutable_pubspec_package_info();
  done.mutable_custom_code()->add_custom_widgets()->add_legacy_pubspec_dependencies("http");
  MigrationInfo doneInfo(done);
  migrateCustomCodePubspecDependencies(doneInfo);
  EXPECT_EQ(done.custom_code().custom_widgets(0).legacy_pubspec_dependencies_size(), 1);
}

TEST(Versions117To121, SettingsMoves) {
  vantrel::VtProject project;
  auto* auth = project.mutable_authentication();
  auth->mutable_firebase()->mutable_legacy_cloud_function_settings();
  auth->mutable_legacy_firebase_config_file_info();
  auto page = makeNode(vantrel::Scaffold, "page");
  auto* pin = page.add_children();
  *pin = makeNode(vantrel::PinCode, "pin");
  auto* pinProps = pin->mutable_props()->mutable_pin_code();
  pinProps->set_legacy_enable_active_fill(true);
  pinProps->mutable_active_fill_color_value()->mutable_input_value()->set_value(1);
  pinProps->mutable_active_color_value()->mutable_input_value()->set_value(2);
  addClass(project, "Home", page);
  MigrationInfo info(project);
  migrateVtCloudFunctionSettings(info);
  migratePinCodeFillColors(info);
  migrateProjectFlavor(info);
  EXPECT_TRUE(project.authentication().has_cloud_function_settings());
  EXPECT_FALSE(project.authentication().firebase().has_legacy_cloud_function_settings());
  EXPECT_EQ(project.app_settings().environment_settings().current_environment().key(), "PROD");
  ASSERT_EQ(project.authentication().firebase_config_file_infos_size(), 1);
  EXPECT_EQ(project.authentication().firebase_config_file_infos(0).environment().key(), "PROD");
  EXPECT_FALSE(project.authentication().has_legacy_firebase_config_file_info());
  const auto& migrated = project.widget_classes(0).value().node().children(0).props().pin_code();
  EXPECT_EQ(migrated.active_fill_color_value().input_value().value(), 1);
  EXPECT_TRUE(migrated.has_selected_fill_color_value());
  EXPECT_TRUE(migrated.has_inactive_fill_color_value());
}

}  // namespace
}  // namespace vt::update_project
