// The field-notes project of version 116 migrated to the newest version:
// folders, references re-pointed to keys, plain texts turned into typed
// values, package lines merged and library imports renamed without losing code.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "code_generation/update_project/era_fixtures.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

// The generator pins cloud_firestore at a version the project's line excludes,
// and csv, which is not among the packages kept in line with it.
struct PinnedServices : MigrationServices {
  std::map<std::string, std::string> allPubDependenciesVersions() const override {
    return {{"cloud_firestore", "5.5.0"}, {"csv", "6.0.0"}};
  }
};

class Era116Test : public ::testing::Test {
 protected:
  void SetUp() override {
    project = testing::migratedEraFixture("era_116.textproto", std::nullopt, &services, 11);
  }

  const vantrel::VtNode& node(const std::string& key) {
    for (auto* n : allProtosOfType<vantrel::VtNode>(project)) {
      if (n->key() == key) return *n;
    }
    ADD_FAILURE() << "no node " << key;
    static const vantrel::VtNode none;
    return none;
  }

  std::set<std::string> actionKeys() {
    std::set<std::string> keys;
    for (auto* action : allProtosOfType<vantrel::VtAction>(project)) keys.insert(action->key());
    return keys;
  }

  static std::set<std::string> nodeKeys(vantrel::VtProject& of) {
    std::set<std::string> keys;
    for (auto* n : allProtosOfType<vantrel::VtNode>(of)) keys.insert(n->key());
    return keys;
  }

  PinnedServices services;
  vantrel::VtProject project;
};

TEST_F(Era116Test, PagesAndComponentsGetFoldersAndTheInitialPageItsKey) {
  EXPECT_EQ(project.initial_page_key_ref().key(), "Details_d3k4");
  const auto& settings = project.code_generation_settings();
  ASSERT_EQ(settings.root_folders_size(), 2);
  const auto& pages = settings.root_folders(0);
  EXPECT_EQ(pages.name(), "pages");
  EXPECT_EQ(settings.root_folders(1).name(), "components");
  ASSERT_EQ(pages.children_size(), 2);
  EXPECT_EQ(pages.children(0).name(), "MainFlow");
  EXPECT_EQ(pages.children(1).name().size(), 6u);
  EXPECT_EQ(pages.children(1).name().substr(0, 2), "xy");

  std::map<std::string, std::string> folderOf;
  for (const auto& entry : settings.widget_class_key_to_folder_key()) folderOf[entry.key()] = entry.value();
  const std::map<std::string, std::string> expected = {
      {"Home_h1k2", pages.children(0).key()},      {"Details_d3k4", pages.children(0).key()},
      {"Settings_s5k6", pages.children(1).key()},  {"Login_l7k8", pages.key()},
      {"NoteCard_c1k1", settings.root_folders(1).key()}, {"NoteList_c2k2", settings.root_folders(1).key()}};
  EXPECT_EQ(folderOf, expected);
  EXPECT_FALSE(project.default_app_bar().has_legacy_has_migrated());
  EXPECT_EQ(project.default_app_bar().template_type(), vantrel::VtAppBar::LARGE_HEADER);
}

TEST_F(Era116Test, FirebaseSettingsMoveToTheCurrentEnvironment) {
  const auto& authentication = project.authentication();
  EXPECT_EQ(authentication.cloud_function_settings().region(), "europe-west1");
  ASSERT_EQ(authentication.firebase_config_file_infos_size(), 1);
  const auto& info = authentication.firebase_config_file_infos(0);
  EXPECT_EQ(info.android_path(), "config/google-services.json");
  EXPECT_EQ(info.ios_bundle_id(), "com.example.fieldnotes");
  EXPECT_EQ(info.environment().key(), project.app_settings().environment_settings().current_environment().key());
  EXPECT_EQ(info.environment().key(), "PROD");
}

TEST_F(Era116Test, PackageLinesMergeIntoOneListWithThePinnedVersions) {
  std::map<std::string, std::string> versions;
  for (const auto& dependency : project.custom_code().pubspec_package_info().pubspec_dependencies()) {
    EXPECT_TRUE(versions.emplace(dependency.name(), dependency.version()).second) << dependency.name();
  }
  const std::map<std::string, std::string> expected = {
      {"signature", "^5.4.0"}, {"csv", "^5.0.0"}, {"cloud_firestore", "^5.5.0"}};
  EXPECT_EQ(versions, expected);
}

TEST_F(Era116Test, LibraryImportsTakeTheNewFolderNamesAndKeepTheCodeBetween) {
  const auto& code = project.custom_code();
  EXPECT_EQ(code.custom_widgets(0).code(),
            "import 'package:brand_kit_9f2/theme.dart' as brand_kit_9f2_theme;\n"
            "// Pads follow the brand stroke.\n"
            "import 'package:signature/signature.dart';\n"
            "import 'package:brand_kit_9f2/widgets/buttons.dart' as brand_kit_9f2_buttons;\n"
            "\n"
            "class SignaturePad extends StatelessWidget {\n"
            "  const SignaturePad({super.key});\n"
            "  @override\n"
            "  Widget build(BuildContext context) => brand_kit_9f2_buttons.BrandButton(\n"
            "        color: brand_kit_9f2_theme.BrandTheme.of(context).primary,\n"
            "        child: Signature(controller: SignatureController()),\n"
            "      );\n"
            "}\n");
  const std::string& action = code.custom_actions(0).code();
  EXPECT_NE(action.find("import 'package:library_7tools_lib/format.dart' as library_7tools_lib_format;"),
            std::string::npos);
  EXPECT_NE(action.find("notes.map(library_7tools_lib_format.clean)"), std::string::npos);
  EXPECT_NE(action.find("import 'package:csv/csv.dart';"), std::string::npos);
  EXPECT_EQ(code.custom_functions(0).code(),
            "String shortTitle(String t) => t.length > 12 ? t.substring(0, 12) : t;");
}

TEST_F(Era116Test, ApiItemsAndReferencesCarryKeys) {
  const auto& config = project.backend().api_config();
  const auto& get = config.endpoints(0);
  EXPECT_EQ(get.variables(0).identifier().key(), "userId");
  EXPECT_EQ(get.variables(0).value().input_value().serialized_value(), "42");
  EXPECT_EQ(get.variables(1).value().input_value().serialized_value(), "20");
  EXPECT_EQ(get.parameters(0).identifier().key(), "uid");
  EXPECT_EQ(get.parameters(0).variable_identifier().key(), "userId");
  EXPECT_EQ(get.parameters(1).identifier().key(), "par_max");
  EXPECT_EQ(get.parameters(1).variable_identifier().key(), "var_limit");
  EXPECT_EQ(get.parameters(2).specified_value(), "date");
  EXPECT_EQ(get.json_path_definitions(0).identifier().key(), "titles");
  EXPECT_EQ(get.json_path_definitions(1).identifier().key(), "jp_ids");

  const auto& group = config.api_groups(0);
  EXPECT_EQ(group.shared_variables(0).identifier().key(), "token");
  EXPECT_EQ(group.shared_variables(0).value().input_value().serialized_value(), "dev-token");
  EXPECT_EQ(group.endpoints(0).parameters(0).variable_identifier().key(), "token");
  EXPECT_EQ(group.endpoints(0).variables(0).identifier().key(), "body");

  const auto& titles = node("Text_titles");
  const auto& call = titles.database_request().api_call();
  ASSERT_EQ(call.variables_size(), 2);
  EXPECT_EQ(call.variables(0).variable_identifier().key(), "userId");
  EXPECT_EQ(call.variables(0).input_value().serialized_value(), "7");
  EXPECT_EQ(call.variables(1).variable_identifier().key(), "var_limit");
  const auto paths = allProtosOfType<vantrel::VtPredefinedJsonPathOperation>(project);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0]->defined_path_identifier().key(), "titles");
}

TEST_F(Era116Test, BackendTextsBecomeTypedValues) {
  const auto& supabase = project.backend().supabase_config();
  EXPECT_EQ(supabase.project_config().supabase_url().input_value().serialized_value(), "https://abc.supabase.co");
  EXPECT_EQ(supabase.project_config().anon_key().input_value().serialized_value(), "sb-anon");
  EXPECT_EQ(supabase.google_auth_config().ios_client_id().input_value().serialized_value(), "ios-client");
  EXPECT_EQ(supabase.google_auth_config().web_client_id().input_value().serialized_value(), "web-client");
  const auto& postgres = project.backend().postgres_config().project_config();
  EXPECT_EQ(postgres.postgres_url().input_value().serialized_value(), "https://pg.example.com");
  EXPECT_EQ(postgres.anon_key().input_value().serialized_value(), "pg-anon");
}

TEST_F(Era116Test, NodesAndActionsTakeTheirCurrentReferenceForms) {
  auto original = testing::readEraFixture("era_116.textproto");
  EXPECT_EQ(nodeKeys(project), nodeKeys(original));
  // Only the two actions of untyped triggers are gone.
  EXPECT_EQ(actionKeys(), (std::set<std::string>{"dp_new", "sb_shown", "vf_save"}));
  EXPECT_EQ(node("Home_h1k2").trigger_actions_size(), 0);
  EXPECT_EQ(node("Button_pick").trigger_actions_size(), 1);

  const auto& snack = node("Button_pick").trigger_actions(0).root_action().follow_up_action().action().snack_bar();
  EXPECT_EQ(snack.text_message().variable().base_variable().widget_state().action_key_ref().key(), "dp_new");

  const auto& validate = allProtosOfType<vantrel::VtValidateFormAction>(project);
  ASSERT_EQ(validate.size(), 1u);
  ASSERT_EQ(validate[0]->form_node_key_path().key_path_size(), 1);
  EXPECT_EQ(validate[0]->form_node_key_path().key_path(0).key(), "Form_note");
  EXPECT_TRUE(validate[0]->terminate_if_validation_fails());

  const auto& pass = node("List_instance").parameter_values().parameter_passes(0).value();
  EXPECT_EQ(pass.variable().base_variable().widget_builder().widget_builder_source().widget_class_node_key_ref().key(),
            "NoteCard_c1k1");
  EXPECT_EQ(node("Slot_item").widget_builder_identifier().key(), "prm_builder");
  EXPECT_TRUE(node("Slot_item").widget_builder_identifier().name().empty());
}

TEST_F(Era116Test, WidgetPropertiesKeepTheirMeaning) {
  EXPECT_TRUE(node("Grid_across").props().grid_view().is_horizontal_value().input_value());
  EXPECT_EQ(node("Grid_across").props().grid_view().cross_axis_count_value().input_value(), 2);
  const auto& down = node("Grid_down").props().grid_view();
  EXPECT_TRUE(down.has_is_horizontal_value());
  EXPECT_FALSE(down.is_horizontal_value().input_value());

  const auto& pin = node("Pin_fill").props().pin_code();
  EXPECT_TRUE(pin.enable_active_fill_value().input_value());
  EXPECT_EQ(pin.active_fill_color_value().input_value().value(), 4294967295);
  EXPECT_EQ(pin.selected_fill_color_value().input_value().theme_color(), vantrel::VtColor::PRIMARY);
  EXPECT_TRUE(pin.has_inactive_fill_color_value());
  const auto& plain = node("Pin_plain").props().pin_code();
  EXPECT_FALSE(plain.has_active_fill_color_value());
  EXPECT_FALSE(plain.has_selected_fill_color_value());
}

}  // namespace
}  // namespace vt::update_project
