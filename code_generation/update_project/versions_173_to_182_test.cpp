#include "code_generation/update_project/versions_173_to_182.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"
#include "gen/helpers/random_key.h"

namespace vt::update_project {
namespace {

using testing::expectSteps;
using testing::migrateText;
using testing::replaceAll;

const std::string kUsersKey = generateSeededKey("project-idusers", 8);

constexpr const char* kUsersReferences = R"(
  widget_classes { key: "a" value { node { key: "a" type: Scaffold
    database_request { firestore { collection_identifier { name: "users" } } } } } }
  widget_classes { key: "b" value { node { key: "b" type: Scaffold
    database_request { document { collection_identifier { name: "users" } } } } } }
  widget_classes { key: "c" value { node { key: "c" type: Scaffold
    database_request { algolia { collection_identifier { name: "users" } } } } } }
  widget_classes { key: "d" value { node { key: "d" type: Scaffold
    database_request { firestore { collection_identifier { name: "posts" key: "p1" } } }
    trigger_actions { root_action { key: "s" action { simple_search_action {
        collection { collection_identifier { name: "users" } } } }
      follow_up_action { key: "w" action { database { create_document {
        collection_identifier { name: "posts" key: "p1" }
        write { updates { key: "f" value { field_identifier { name: "users" key: "f1" } } } } } } } } } } } } }
)";

TEST(Versions173To182, UsersCollectionGetsItsKey) {
  const std::string keyedUsers = R"(backend {
    collections { key: "users" value { identifier { name: "users" key: "u1" } } }
    collections { key: "p1" value { identifier { name: "posts" key: "p1" } parent_collection_identifier { name: "users" } } }
    collections { key: "c1" value { identifier { name: "comments" key: "c1" } parent_collection_identifier { name: "users" key: "x" } } }
    firestore { rules { collection_rules { key: "users" value { is_public: true } } }
                validation { last_validated_collection_hash { key: "users" value: "h" } } }
    algolia_config { indexed_collections { name: "users" } indexed_collections { name: "posts" key: "p1" } } })" +
                                 std::string(kUsersReferences);
  const std::string keyedUsersAfter = R"(backend {
    collections { key: "p1" value { identifier { name: "posts" key: "p1" } parent_collection_identifier { name: "users" key: "u1" } } }
    collections { key: "c1" value { identifier { name: "comments" key: "c1" } parent_collection_identifier { name: "users" key: "x" } } }
    collections { key: "u1" value { identifier { name: "users" key: "u1" } } }
    firestore { rules { collection_rules { key: "u1" value { is_public: true } } }
                validation { last_validated_collection_hash { key: "users" value: "h" }
                             last_validated_collection_hash { key: "u1" value: "h" } } }
    algolia_config { indexed_collections { name: "users" key: "u1" } indexed_collections { name: "posts" key: "p1" } } })" +
                                      replaceAll(kUsersReferences, R"(name: "users" })", R"(name: "users" key: "u1" })");
  const std::string unkeyed = R"(backend { collections { key: "users" value { identifier { name: "users" key: " " } } } })";
  const std::string unkeyedAfter =
      replaceAll(R"(backend { collections { key: "$K" value { identifier { name: "users" key: "$K" } } } })", "$K",
                 kUsersKey);
  const std::string noUsers = R"(backend { collections { key: "p1" value { identifier { name: "posts" key: "p1" } } } })";
  const std::string usersKeyed =
      R"(backend { collections { key: "users" value { identifier { name: "users" key: "users" } } } })";
  expectSteps({
      {"keyed users collection", 172, keyedUsers, keyedUsersAfter},
      {"blank key gets the seeded key", 172, unkeyed, unkeyedAfter},
      {"no users collection", 172, noUsers, noUsers},
      {"already keyed users", 172, usersKeyed, usersKeyed},
  });
  EXPECT_EQ(kUsersKey.size(), 8u);
  // A field that happens to be called "users" is no reference to the collection.
  auto project = migrateText(keyedUsers, 172, 173);
  EXPECT_EQ(project.widget_classes(3).value().node().trigger_actions(0).root_action().follow_up_action().action()
                .database().create_document().write().updates(0).value().field_identifier().key(),
            "f1");
}

TEST(Versions173To182, CommonsImportsBecomePackageImports) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"import '/van_trel/lat_lng.dart';", R"(import "package:vt_commons/van_trel/lat_lng.dart";)"},
      {R"(import "van_trel/place.dart";)", R"(import "package:vt_commons/van_trel/place.dart";)"},
      {R"(import 'van_trel/uploaded_file.dart";)", R"(import "package:vt_commons/van_trel/uploaded_file.dart";)"},
      {"import 'van_trel/other.dart';", "import 'van_trel/other.dart';"},
      {"import 'van_trel/place.dart' ;", "import 'van_trel/place.dart' ;"},
      {"import '//van_trel/place.dart';", "import '//van_trel/place.dart';"},
      {"import 'package:x/van_trel/place.dart';", "import 'package:x/van_trel/place.dart';"},
      // Several imports of one file: each is rewritten and the code between them stays.
      {"import 'van_trel/place.dart';\nclass Mine {}\nimport '/van_trel/place.dart';\nvoid f() {}\n",
       "import \"package:vt_commons/van_trel/place.dart\";\nclass Mine {}\n"
       "import \"package:vt_commons/van_trel/place.dart\";\nvoid f() {}\n"},
  };
  for (const auto& [code, expected] : cases) EXPECT_EQ(updateImports(code), expected) << code;
}

TEST(Versions173To182, CustomCodeImportsOnlyWithDependencies) {
  const std::string code = R"(custom_code {
    custom_functions { code: "import 'van_trel/place.dart';" }
    custom_widgets { code: "import 'van_trel/place.dart';" }
    custom_actions { code: "import '/van_trel/lat_lng.dart';" } })";
  const std::string codeAfter = R"(custom_code {
    custom_functions { code: "import 'van_trel/place.dart';" }
    custom_widgets { code: "import \"package:vt_commons/van_trel/place.dart\";" }
    custom_actions { code: "import \"package:vt_commons/van_trel/lat_lng.dart\";" } })";
  const std::string dependency = R"(dependencies { project_id: "lib" name: "Lib" } )";
  expectSteps({
      {"with a library", 173, dependency + code, dependency + codeAfter},
      {"without libraries", 173, code, code},
  });
}

TEST(Versions173To182, MainFileAndPackageJsonBecomeCustomFiles) {
  const std::string main = R"(custom_code { custom_files { main {
    initial_custom_actions { name: "init" key: "i" } final_custom_actions { name: "done" key: "d" }
    edit_metadata { key: 4 } } } })";
  const std::string mainAfter = R"(custom_code { custom_files {
    main { initial_custom_actions { name: "init" key: "i" } final_custom_actions { name: "done" key: "d" }
           edit_metadata { key: 4 } }
    files { type: MAIN full_content: "" is_unlocked: false edit_metadata { key: 4 }
            actions { type: INITIAL_ACTION identifier { name: "init" key: "i" } }
            actions { type: FINAL_ACTION identifier { name: "done" key: "d" } } } } })";
  const std::string emptyMain =
      R"(files { type: MAIN full_content: "" is_unlocked: false edit_metadata { } })";
  const std::string package = R"(backend { custom_cloud_functions_config {
    package_json { code: "{}" edit_metadata { key: 2 } } package_json_config { full_content: "old" } } })";
  const std::string packageAfter = R"(backend { custom_cloud_functions_config {
    package_json { code: "{}" edit_metadata { key: 2 } }
    package_json_config { type: PACKAGE_JSON full_content: "{}" is_unlocked: false edit_metadata { key: 2 } } } })";
  const std::string noPackage = R"(backend { custom_cloud_functions_config { custom_cloud_functions { } } })";
  const std::string manifest = R"(custom_code { custom_files { files { type: ANDROID_MANIFEST } } })";
  const std::string withMain = R"(custom_code { custom_files { files { type: MAIN full_content: "x" } } })";
  expectSteps({
      {"main file", 175, main, mainAfter},
      {"package file", 175, package, packageAfter + " custom_code { custom_files { " + emptyMain + " } }"},
      {"no package file", 175, noPackage, noPackage + " custom_code { custom_files { " + emptyMain + " } }"},
      {"other custom file first", 175, manifest, manifest},
      {"other custom file, second pass", 179, manifest,
       R"(custom_code { custom_files { files { type: ANDROID_MANIFEST } )" + emptyMain + " } }"},
      {"main file, second pass", 179, withMain, withMain},
  });
}

TEST(Versions173To182, RandomDataLengthsBecomeValues) {
  constexpr const char* kPage = R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold
    trigger_actions { root_action { key: "n" loop_action { loop_over_list { list {
      base_variable { random_data { %s } } } } } } } } } })";
  auto page = [&](const std::string& data) { return replaceAll(kPage, "%s", data); };
  expectSteps({
      {"max only", 176, page("legacy_max_length: 10"),
       page(R"(max_length { input_value { serialized_value: "10" } })")},
      {"zero and negative", 176, page("legacy_min_length: 0 legacy_max_length: -3"),
       page(R"(min_length { input_value { serialized_value: "0" } } max_length { input_value { serialized_value: "-3" } })")},
      {"replaces a value", 176, page(R"(legacy_min_length: 5 min_length { input_value { serialized_value: "9" } })"),
       page(R"(min_length { input_value { serialized_value: "5" } })")},
      {"no legacy lengths", 176, page("is_list: true"), page("is_list: true")},
  });
}

TEST(Versions173To182, RandomDataMovedByAnEarlierStepIsConverted) {
  // Version 160 moves the bound variable of the radio button out of its
  // override and drops the override.
  auto project = migrateText(R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold name: "p" props { }
    children { key: "r" type: RadioButton props { radio_button { } legacy_overrides { tag_path: [43, 17]
      variable { base_variable { random_data { string { } is_list: true legacy_min_length: 2 legacy_max_length: 4 } } } } } } } } })",
                             159, 177);
  const auto& data =
      project.widget_classes(0).value().node().children(0).props().radio_button().options().variable().base_variable().random_data();
  EXPECT_EQ(data.min_length().input_value().serialized_value(), "2");
  EXPECT_EQ(data.max_length().input_value().serialized_value(), "4");
  EXPECT_FALSE(data.has_legacy_min_length());
  EXPECT_FALSE(data.has_legacy_max_length());
}

TEST(Versions173To182, DropDownThemeOverrides) {
  constexpr const char* kPage = R"(widget_classes { key: "p" value { node { key: "p" type: DropDown %s } } })";
  auto page = [&](const std::string& node) { return replaceAll(kPage, "%s", node); };
  const std::string linked = R"(theme_widget_info { identifier { name: "t" } } )";
  const std::string withVariable =
      R"(props { drop_down { initial_option_key_value { variable { legacy_node_key: "n" } } } )";
  expectSteps({
      {"linked, retired path overridden", 177, page(linked + "props { theme_overrides { tag_path: [37, 20] } }"),
       page(linked + "props { theme_overrides { tag_path: [37, 20] } theme_overrides { tag_path: [37, 39] } }")},
      {"linked, variable", 177, page(linked + withVariable + "}"),
       page(linked + withVariable + "theme_overrides { tag_path: [37, 39] } }")},
      {"linked, already overridden", 177, page(linked + withVariable + "theme_overrides { tag_path: [37, 39] } }"),
       page(linked + withVariable + "theme_overrides { tag_path: [37, 39] } }")},
      {"unlinked", 177, page(withVariable + "theme_overrides { tag_path: [37, 20] } }"),
       page(withVariable + "theme_overrides { tag_path: [37, 20] } }")},
  });
}

TEST(Versions173To182, AdMobEnabledFollowsKeys) {
  expectSteps({
      {"android key", 181, R"(app_settings { admob_settings { android_app_key: "a" } })",
       R"(app_settings { admob_settings { android_app_key: "a" enabled: true } })"},
      {"ios key", 181, R"(app_settings { admob_settings { ios_app_key: "i" enabled: false } })",
       R"(app_settings { admob_settings { ios_app_key: "i" enabled: true } })"},
      {"no keys", 181, R"(app_settings { admob_settings { enabled: true } })",
       R"(app_settings { admob_settings { enabled: false } })"},
      {"no settings", 181, "", R"(app_settings { admob_settings { enabled: false } })"},
  });
}

}  // namespace
}  // namespace vt::update_project
