#include "gen/helpers/project_queries.h"

#include <gtest/gtest.h>

#include "gen/helpers/environments.h"

namespace vt {
namespace {

using vantrel::VtProject;

void addClass(VtProject& project, const std::string& key, vantrel::VtWidgetType type, const std::string& name = "") {
  auto* entry = project.add_widget_classes();
  entry->set_key(key);
  entry->mutable_value()->set_name(name.empty() ? key : name);
  entry->mutable_value()->mutable_node()->set_key(key);
  entry->mutable_value()->mutable_node()->set_type(type);
}

std::vector<std::string> names(const std::vector<const vantrel::VtWidgetClass*>& classes) {
  std::vector<std::string> out;
  for (const auto* c : classes) out.push_back(c->name());
  return out;
}

TEST(ProjectQueries, PagesAndComponents) {
  VtProject project;
  addClass(project, "page", vantrel::Scaffold);
  addClass(project, "loose", vantrel::Column);
  addClass(project, "listed", vantrel::Column);
  addClass(project, "orphanPage", vantrel::Scaffold);
  project.add_page_keys("deleted");
  project.add_page_keys("page");
  project.add_component_keys("gone");
  project.add_component_keys("listed");
  EXPECT_EQ(names(getPages(project)), std::vector<std::string>{"page"});
  EXPECT_EQ(names(getComponents(project)), (std::vector<std::string>{"listed", "loose"}));
  EXPECT_EQ(names(getAllComponents(project, nullptr)), names(getComponents(project)));
  EXPECT_EQ(getWidgetClassByName(project, std::nullopt), nullptr);
  EXPECT_EQ(widgetClassName(project, "nope"), std::nullopt);
}

TEST(ProjectQueries, BackendAndRouting) {
  VtProject project;
  project.set_name("My Cool App");
  EXPECT_EQ(postgresFlavor(project), vantrel::FLAVOR_UNDEFINED);
  EXPECT_EQ(title(postgresFlavor(project)), "Supabase");
  project.mutable_backend()->mutable_supabase_config()->mutable_database_config()->add_tables()
      ->mutable_identifier()->set_name("s");
  project.mutable_backend()->mutable_postgres_config()->mutable_database_config()->add_tables()
      ->mutable_identifier()->set_name("p");
  EXPECT_EQ(postgresTables(project)[0].first, "s");
  project.mutable_backend()->mutable_postgres_config()->mutable_project_config()->set_enabled(true);
  EXPECT_EQ(postgresTables(project)[0].first, "p");
  project.mutable_backend()->mutable_supabase_config()->mutable_project_config()->set_enabled(true);
  EXPECT_EQ(postgresFlavor(project), vantrel::FLAVOR_SUPABASE);

  EXPECT_EQ(routingHost(project), "mycoolapp.com");
  EXPECT_EQ(routingScheme(project), "mycoolapp");
  project.mutable_routing_settings()->set_app_host("  host.io ");
  project.mutable_routing_settings()->set_app_scheme(" scheme");
  EXPECT_EQ(routingHost(project), "host.io");
  EXPECT_EQ(routingScheme(project), " scheme");
  project.mutable_routing_settings()->set_app_host("");
  project.mutable_routing_settings()->set_enable_firebase_dynamic_links(true);
  EXPECT_EQ(routingHost(project), "");

  EXPECT_TRUE(showWebWatermark(project));
  project.mutable_app_settings()->mutable_material_theme_settings()->set_use_material_2(true);
  EXPECT_TRUE(usesMaterial3(project));
  project.mutable_app_settings()->mutable_material_theme_settings()->set_is_eligible_for_material_2(true);
  EXPECT_FALSE(usesMaterial3(project));
}

TEST(ProjectQueries, PageAuthentication) {
  VtProject project;
  addClass(project, "signIn", vantrel::Scaffold, "Home Page");
  addClass(project, "other", vantrel::Scaffold);
  project.mutable_auth_page_info()->mutable_sign_in_page_node_key_ref()->set_key("signIn");
  project.mutable_routing_settings()->set_default_page_requires_auth(true);
  auto* signIn = project.mutable_widget_classes(0)->mutable_value();
  auto* other = project.mutable_widget_classes(1)->mutable_value();
  signIn->mutable_page_route_settings()->set_only_authenticated(true);
  EXPECT_FALSE(requiresAuthentication(*signIn, project));
  EXPECT_TRUE(requiresAuthentication(*other, project));
  other->mutable_page_route_settings()->set_only_authenticated(false);
  EXPECT_FALSE(requiresAuthentication(*other, project));
  other->mutable_page_route_settings()->set_ignore_inactive_root_page_on_load_actions(true);
  EXPECT_FALSE(ignoreInactiveRootPage(*other, project));
  EXPECT_EQ(routePath(*signIn), "homePage");

  vantrel::VtCustomCloudFunctionsConfig config;
  config.add_custom_cloud_functions();
  EXPECT_EQ(getCustomCloudFunction(config, vantrel::VtIdentifier()), nullptr);
}

TEST(Environments, ReadsDoNotWrite) {
  VtProject project;
  project.mutable_app_settings()->mutable_environment_settings()->mutable_current_environment()->set_key("DEV");
  const std::string before = project.SerializeAsString();
  EXPECT_EQ(packageName(project), "");
  EXPECT_EQ(webSettings(project).ByteSizeLong(), 0u);
  clearPackageName(project);
  EXPECT_EQ(project.SerializeAsString(), before);

  setPackageName(project, "com.x");
  EXPECT_EQ(packageName(project), "com.x");
  ensureWebSettings(project).set_seo_title("t");
  EXPECT_EQ(&ensureWebSettings(project), &ensureWebSettings(project));
  EXPECT_EQ(webSettings(project).seo_title(), "t");
  ensureFirebaseConfigFileInfo(project);
  ensureFirebaseConfigFileInfo(project);
  EXPECT_EQ(project.authentication().firebase_config_file_infos_size(), 1);

  VtProject fresh;
  EXPECT_EQ(currentEnvironmentKey(fresh), "");
  EXPECT_FALSE(isCurrentEnvironmentDefault(fresh));
  ASSERT_EQ(allEnvironments(fresh).size(), 1u);
  EXPECT_EQ(getEnvironment(fresh, "PROD")->name(), "Production");
}

TEST(Environments, FilesReasonsAndPubspec) {
  vantrel::VtCustomFiles files;
  files.add_files()->set_type(vantrel::VtCustomFile::ANDROID_MANIFEST);
  files.add_files()->set_type(vantrel::VtCustomFile::INFO_PLIST);
  vantrel::VtCustomFile plist;
  plist.set_type(vantrel::VtCustomFile::INFO_PLIST);
  plist.set_full_content("new");
  setFile(files, vantrel::VtCustomFile::INFO_PLIST, plist);
  ASSERT_EQ(files.files_size(), 2);
  EXPECT_EQ(files.files(1).full_content(), "new");
  EXPECT_EQ(infoPlist(files), &files.files(1));

  EXPECT_EQ(reasonValue(vantrel::VtAppStorePrivacyManifestSettings_DiskSpaceApi(0)), "85F4.1");
  EXPECT_EQ(reasonValue(vantrel::VtAppStorePrivacyManifestSettings::REASON_0A2A), "0A2A.1");

  const auto dependency = getDependencyFromPubspecStr("  http :   ^1.2.0 ");
  EXPECT_EQ(dependency.name(), "http");
  EXPECT_EQ(dependency.version(), "^1.2.0");
  EXPECT_FALSE(getDependencyFromPubspecStr("http:").has_version());
  EXPECT_EQ(getDependencyFromPubspecStr(" plain ").name(), "plain");
}

}  // namespace
}  // namespace vt
