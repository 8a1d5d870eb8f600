#include "code_generation/update_project/versions_134_to_140.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/test_support.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

TEST(Versions134To140, SnakeCaseOfLibraryNames) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"My Library", "my_library"}, {"myLibrary", "my_library"}, {"ABC", "abc"}, {"a-b.c/d", "a_b_c_d"}, {"", ""}};
  for (const auto& [in, out] : cases) EXPECT_EQ(librarySnakeCase(in), out) << in;
}

TEST(Versions134To140, EachImportIsRewrittenAndCodeBetweenKept) {
  const std::string code =
      "import 'package:my_lib/a.dart' as my_lib_a;\n"
      "int keepMe() => 1;\n"
      "import 'package:other/x.dart';\n"
      "import 'package:my_lib/b.dart'\n    as my_lib_b;\n"
      "void f() { my_lib_a.run(); my_lib_b.go(); my_lib_ab.no(); }\n";
  const std::string expected =
      "import 'package:lib_id/a.dart' as lib_id_a;\n"
      "int keepMe() => 1;\n"
      "import 'package:other/x.dart';\n"
      "import 'package:lib_id/b.dart' as lib_id_b;\n"
      "void f() { lib_id_a.run(); lib_id_b.go(); my_lib_ab.no(); }\n";
  EXPECT_EQ(renameLibraryImports(code, "my_lib", "lib_id"), expected);
}

TEST(Versions134To140, LargeFileIsHandled) {
  std::string code = "import 'package:my_lib/a.dart' as my_lib_a;\n";
  while (code.size() < (1u << 20)) code += "void g() { my_lib_a.call(); }  // filler text\n";
  const std::string result = renameLibraryImports(code, "my_lib", "lib_id");
  EXPECT_EQ(result.find("my_lib_a"), std::string::npos);
  EXPECT_EQ(result.rfind("import 'package:lib_id/a.dart' as lib_id_a;", 0), 0u);
}

TEST(Versions134To140, CustomCodeUsesProjectIdFolders) {
  vantrel::VtProject project;
  auto* dependency = project.add_dependencies();
  dependency->set_name("My Lib (v2)");
  dependency->set_project_id("9abc-def");
  auto* widget = project.mutable_custom_code()->add_custom_widgets();
  widget->set_code("import 'package:my_lib/w.dart' as my_lib_w;\nclass W {}\n");
  project.mutable_custom_code()->add_custom_functions()->set_code("import 'package:my_lib/w.dart' as my_lib_w;");
  MigrationInfo info(project);
  updateCustomCodeToNewDependencyFolderNames(info);
  EXPECT_EQ(project.custom_code().custom_widgets(0).code(),
            "import 'package:library_9abc_def/w.dart' as library_9abc_def_w;\nclass W {}\n");
  EXPECT_EQ(project.custom_code().custom_functions(0).code(), "import 'package:my_lib/w.dart' as my_lib_w;");
}

using testing::migrateText;

// The generator pins a few packages; one pinned from git is left out.
struct PinnedServices : MigrationServices {
  std::map<std::string, std::string> allPubDependenciesVersions() const override {
    return {{"cloud_firestore", "5.5.0"}, {"file_picker", "8.1.2"}, {"intl", "0.19.0"}, {"webview_flutter", "4.9.0"}};
  }
};

TEST(Versions135To140, PubspecConstraintsFollowThePinnedVersions) {
  const auto dependency = [](const std::string& name, const std::string& version) {
    return "pubspec_dependencies { name: \"" + name + "\" version: \"" + version + "\" } ";
  };
  const std::string before = dependency("cloud_firestore", "^4.0.0") + dependency("file_picker", ">=1.0.0 <2.0.0") +
                             dependency("webview_flutter", "^4.1.0") + dependency("intl", "^0.17.0") +
                             dependency("firebase_auth", "^1.0.0") + dependency("cloud_firestore", "not a version") +
                             dependency("cloud_firestore", "");
  const std::string after = dependency("cloud_firestore", "^5.5.0") + dependency("file_picker", "^8.1.2") +
                            dependency("webview_flutter", "^4.1.0") + dependency("intl", "^0.17.0") +
                            dependency("firebase_auth", "^1.0.0") + dependency("cloud_firestore", "not a version") +
                            dependency("cloud_firestore", "");
  PinnedServices services;
  UpdateRandom random{7};
  MigrationEnvironment environment{services, random};
  const auto actual = migrateText("custom_code { pubspec_package_info { " + before + "} }", 134, 135, &environment);
  const auto expected = migrateText("custom_code { pubspec_package_info { " + after + "} }", 135, 135);
  EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();

  // Nothing to align: no custom code is created.
  EXPECT_FALSE(migrateText("", 134, 135, &environment).has_custom_code());
}

TEST(Versions135To140, EachStepGivesItsEndState) {
  struct Case {
    const char* name;
    int from;
    std::string input;
    std::string expected;
  };
  const std::string supabase = "backend { supabase_config { project_config { enabled: true } } } ";
  const std::string mentions = R"(custom_code { custom_widgets { code: "final client = SupaTrel.instance;" } } )";
  const Case cases[] = {
      {"only custom functions: the package list goes", 135,
       R"(custom_code { custom_functions { code: "f" } pubspec_package_info { pubspec_dependencies { name: "a" } dev_dependencies { name: "b" } } })",
       R"(custom_code { custom_functions { code: "f" } pubspec_package_info { dev_dependencies { name: "b" } } })"},
      {"a custom widget keeps the package list", 135,
       R"(custom_code { custom_widgets { code: "w" } pubspec_package_info { pubspec_dependencies { name: "a" } } })",
       R"(custom_code { custom_widgets { code: "w" } pubspec_package_info { pubspec_dependencies { name: "a" } } })"},
      {"no custom code: an empty package list is made", 135, "", "custom_code { pubspec_package_info { } }"},
      {"Supabase project mentioning it in custom code", 137, supabase + mentions,
       "backend { supabase_config { project_config { enabled: true } use_supabase_v1: true } } " + mentions},
      {"Supabase project whose code never mentions it", 137, supabase + R"(custom_code { custom_widgets { code: "x" } })",
       supabase + R"(custom_code { custom_widgets { code: "x" } })"},
      {"an explicit false stays", 137,
       "backend { supabase_config { project_config { enabled: true } use_supabase_v1: false } } " + mentions,
       "backend { supabase_config { project_config { enabled: true } use_supabase_v1: false } } " + mentions},
      {"Supabase switched off", 137, "backend { supabase_config { project_config { enabled: false } } } " + mentions,
       "backend { supabase_config { project_config { enabled: false } } } " + mentions},
      {"notification prompt filled in", 139, "",
       "app_settings { push_notification_settings { auto_prompt_users_for_notifications_permission: true } }"},
      {"notification prompt false stays false", 139,
       "app_settings { push_notification_settings { auto_prompt_users_for_notifications_permission: false } }",
       "app_settings { push_notification_settings { auto_prompt_users_for_notifications_permission: false } }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto actual = migrateText(c.input, c.from, c.from + 1);
    const auto expected = migrateText(c.expected, c.from + 1, c.from + 1);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

TEST(Versions135To140, TextValuesAtVersion137AndIconValuesAt139) {
  const std::string page = R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold
      children { key: "t" type: Text props { text { legacy_text: "Hello" } } }
      children { key: "i" type: Icon props { icon { legacy_size: 24 } } } } } })";
  const auto at137 = migrateText(page, 136, 137);
  const auto& texts = at137.widget_classes(0).value().node();
  EXPECT_EQ(texts.children(0).props().text().text_value().input_value(), "Hello");
  EXPECT_FALSE(texts.children(0).props().text().has_legacy_text());
  EXPECT_TRUE(texts.children(1).props().icon().has_legacy_size());

  const auto at139 = migrateText(page, 138, 139);
  const auto& icons = at139.widget_classes(0).value().node();
  EXPECT_TRUE(icons.children(0).props().text().has_legacy_text());
  EXPECT_EQ(icons.children(1).props().icon().size_value().input_value(), 24);
  EXPECT_FALSE(icons.children(1).props().icon().has_legacy_size());
}

}  // namespace
}  // namespace vt::update_project
