// The shop project saved at version 159, migrated to the newest version: the
// relations the later steps must give it.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "code_generation/update_project/era_fixtures.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/helpers/random_key.h"

namespace vt::update_project {
namespace {

class Era159Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    project_ = new vantrel::VtProject(testing::migratedEraFixture("era_159.textproto"));
  }
  static void TearDownTestSuite() {
    delete project_;
    project_ = nullptr;
  }

  static vantrel::VtProject& project() { return *project_; }

  static const vantrel::VtNode& node(const std::string& key) {
    for (auto* node : allProtosOfType<vantrel::VtNode>(*project_)) {
      if (node->key() == key) return *node;
    }
    ADD_FAILURE() << "no node " << key;
    return vantrel::VtNode::default_instance();
  }

  static std::vector<std::string> texts(const vantrel::VtTextOptionsValue& options) {
    std::vector<std::string> out;
    for (const auto& text : options.texts()) out.push_back(text.text_value().input_value());
    return out;
  }

  static std::string stateName(const vantrel::VtVariable& variable) {
    return variable.base_variable().local_state().field_identifier().name();
  }

  static const vantrel::VtCollection* collection(const std::string& key) {
    for (const auto& entry : project_->backend().collections()) {
      if (entry.key() == key) return &entry.value();
    }
    return nullptr;
  }

  static vantrel::VtProject* project_;
};

vantrel::VtProject* Era159Test::project_ = nullptr;

const std::string kUsersKey = generateSeededKey("project-idusers", 8);

TEST_F(Era159Test, OptionListsAndBoundVariablesMoveIntoOptionValues) {
  const auto& textField = node("tf1").props();
  EXPECT_EQ(texts(textField.text_field().options()), (std::vector<std::string>{"Red", "Green"}));
  EXPECT_FALSE(textField.text_field().options().has_variable());

  const auto& radio = node("rb1").props();
  EXPECT_TRUE(radio.radio_button().options().texts().empty());
  EXPECT_EQ(stateName(radio.radio_button().options().variable()), "sizes");

  const auto& chips = node("cc1").props();
  EXPECT_EQ(stateName(chips.choice_chips().options_variable()), "tags");
  EXPECT_EQ(texts(chips.choice_chips().initially_selected()), (std::vector<std::string>{"New", "Sale"}));

  // The icon keeps its own values and carries the variable with a snapshot of them.
  const auto& icon = node("ic1").props().icon();
  EXPECT_EQ(stateName(icon.variable()), "cartIcon");
  EXPECT_EQ(icon.icon_data_value().input_value().name(), "shopping_cart");
  const auto& snapshot = icon.variable().ui_builder_value().icon();
  EXPECT_EQ(snapshot.icon_data_value().input_value().name(), "shopping_cart");
  EXPECT_EQ(snapshot.size_value().input_value(), 24);
  EXPECT_FALSE(snapshot.has_variable());

  for (const char* key : {"tf1", "rb1", "cc1", "ic1"}) EXPECT_EQ(node(key).props().legacy_overrides_size(), 0) << key;
}

TEST_F(Era159Test, ScrollPrimaryIsFilledInAndPlainValuesBecomeTyped) {
  EXPECT_TRUE(node("col1").props().column().primary());
  EXPECT_TRUE(node("col1").props().column().min_size_value().input_value());
  EXPECT_TRUE(node("lv1").props().list_view().has_primary());
  EXPECT_FALSE(node("lv1").props().list_view().primary()) << "an explicit false stays";
  EXPECT_TRUE(node("lv1").props().list_view().shrink_wrap_value().input_value());
  EXPECT_TRUE(node("lv2").props().list_view().primary());
}

TEST_F(Era159Test, LinkedDropDownKeepsItsVariableBoundOptionsOverTheTheme) {
  std::set<std::vector<int>> paths;
  for (const auto& override : node("dd1").props().theme_overrides()) {
    paths.insert({override.tag_path().begin(), override.tag_path().end()});
  }
  for (const std::vector<int>& path : {std::vector<int>{37, 40, 2}, {37, 41, 1}, {37, 39}, {37, 20}}) {
    EXPECT_TRUE(paths.count(path)) << ::testing::PrintToString(path);
  }
  EXPECT_EQ(static_cast<size_t>(node("dd1").props().theme_overrides_size()), paths.size()) << "no duplicate override";
}

TEST_F(Era159Test, EveryLoopIsKeyedAndItsItemsPointAtIt) {
  std::vector<vantrel::VtActionNode*> loops;
  std::vector<vantrel::VtActionNode*> actions;
  for (auto* action : allProtosOfType<vantrel::VtActionNode>(project())) {
    actions.push_back(action);
    if (action->has_loop_action()) loops.push_back(action);
  }
  EXPECT_EQ(actions.size(), 11u) << "no action node lost";
  ASSERT_EQ(loops.size(), 3u);
  std::set<std::string> keys;
  for (auto* loop : loops) {
    const std::string& key = loop->loop_action().loop_over_list().key();
    EXPECT_EQ(key.size(), 6u) << loop->key();
    keys.insert(key);
    // Each item read in the body names this loop and the body's root node.
    const auto items = allProtosOfType<vantrel::VtLoopOverListVariable>(*loop->mutable_loop_action()->mutable_action());
    ASSERT_EQ(items.size(), 1u) << loop->key();
    EXPECT_EQ(items[0]->loop_over_list_key_ref().key(), key) << loop->key();
    EXPECT_EQ(items[0]->action_node_key_ref().key(), loop->loop_action().action().key()) << loop->key();
  }
  EXPECT_EQ(keys.size(), 3u) << "the two identical loops get keys of their own";
}

TEST_F(Era159Test, UsersCollectionIsKeyedAndEveryReferenceFollows) {
  EXPECT_EQ(collection("users"), nullptr);
  const auto* users = collection(kUsersKey);
  ASSERT_NE(users, nullptr);
  EXPECT_EQ(users->identifier().name(), "users");
  EXPECT_EQ(users->identifier().key(), kUsersKey);
  EXPECT_EQ(users->fields_size(), 1);
  EXPECT_EQ(collection("orders")->parent_collection_identifier().key(), kUsersKey);

  const auto& firestore = project().backend().firestore();
  ASSERT_EQ(firestore.rules().collection_rules_size(), 1);
  EXPECT_EQ(firestore.rules().collection_rules(0).key(), kUsersKey);
  std::set<std::string> hashKeys;
  for (const auto& entry : firestore.validation().last_validated_collection_hash()) {
    EXPECT_EQ(entry.value(), "9f2c");
    hashKeys.insert(entry.key());
  }
  EXPECT_EQ(hashKeys, (std::set<std::string>{"users", kUsersKey}));

  // Every identifier named "users" that names the collection now has its key;
  // the document fields called "users" keep theirs.
  int collectionReferences = 0;
  for (auto* identifier : allProtosOfType<vantrel::VtIdentifier>(project())) {
    if (identifier->name() != "users") continue;
    if (identifier->key() == kUsersKey) {
      ++collectionReferences;
    } else {
      EXPECT_TRUE(identifier->key() == "fUsers" || identifier->key() == "users") << identifier->key();
    }
  }
  // The collection itself, the parent of orders, Algolia, the create, the
  // simple search and the members query.
  EXPECT_EQ(collectionReferences, 6);
  EXPECT_EQ(node("lv1").database_request().firestore().collection_identifier().key(), "orders");
  EXPECT_EQ(collection("teams")->fields(0).value().identifier().key(), "users");
}

TEST_F(Era159Test, CommonsImportsBecomePackageImportsInWidgetsAndActions) {
  const auto& code = project().custom_code();
  EXPECT_EQ(code.custom_widgets(0).code(),
            "import \"package:vt_commons/van_trel/lat_lng.dart\";\nimport 'package:flutter/material.dart';\n\n"
            "class StoreMap extends StatelessWidget {}\n");
  EXPECT_EQ(code.custom_actions(0).code(),
            "import \"package:vt_commons/van_trel/uploaded_file.dart\";\nimport '/van_trel/place.dart' ;\n\n"
            "Future uploadReceipt() async {}\n");
  EXPECT_EQ(code.custom_functions(0).code(), "import '/van_trel/place.dart';\nString shortPlace(p) => p.name;\n");
}

TEST_F(Era159Test, MainFileAndPackageJsonBecomeCustomFiles) {
  const auto& files = project().custom_code().custom_files().files();
  ASSERT_EQ(files.size(), 1);
  EXPECT_EQ(files[0].type(), vantrel::VtCustomFile::MAIN);
  ASSERT_EQ(files[0].actions_size(), 2);
  EXPECT_EQ(files[0].actions(0).type(), vantrel::VtCustomFile::Action::INITIAL_ACTION);
  EXPECT_EQ(files[0].actions(0).identifier().name(), "initAnalytics");
  EXPECT_EQ(files[0].actions(1).type(), vantrel::VtCustomFile::Action::FINAL_ACTION);
  EXPECT_EQ(files[0].actions(1).identifier().name(), "flushLogs");

  const auto& functions = project().backend().custom_cloud_functions_config();
  EXPECT_EQ(functions.package_json_config().type(), vantrel::VtCustomFile::PACKAGE_JSON);
  EXPECT_EQ(functions.package_json_config().full_content(), functions.package_json().code());
}

TEST_F(Era159Test, RandomDataLengthsBecomeValues) {
  const auto& title = node("t1").props().text().text_value().variable().base_variable().random_data();
  EXPECT_EQ(title.min_length().input_value().serialized_value(), "3");
  EXPECT_EQ(title.max_length().input_value().serialized_value(), "12");
  const auto& tags = node("t2").props().text().text_value().variable().base_variable().random_data();
  EXPECT_FALSE(tags.has_min_length());
  EXPECT_EQ(tags.max_length().input_value().serialized_value(), "0");
}

TEST_F(Era159Test, AppSettingsAndPageReferences) {
  EXPECT_TRUE(project().app_settings().admob_settings().enabled());

  EXPECT_EQ(project().initial_page_key_ref().key(), "Home");
  EXPECT_EQ(project().auth_page_info().home_page_node_key_ref().key(), "Home");
  EXPECT_EQ(project().auth_page_info().sign_in_page_node_key_ref().key(), "SignIn");
  std::vector<std::string> order;
  for (const auto& ref : project().nav_bar().page_key_ref_order()) order.push_back(ref.key());
  EXPECT_EQ(order, (std::vector<std::string>{"Home", "SignIn"}));
  std::multiset<std::string> entries;
  for (auto* entry : allProtosOfType<vantrel::VtGivenTestStep_EntryPage>(project())) {
    entries.insert(entry->page_key_ref().key());
  }
  EXPECT_EQ(entries, (std::multiset<std::string>{"Home", "SignIn"}));

  const auto& routes = project().library_configurations(0).route_overrides();
  EXPECT_EQ(routes[0].route_path().input_value().serialized_value(), "home_uikit");
  EXPECT_EQ(routes[1].route_path().input_value().serialized_value(), "about");
}

TEST_F(Era159Test, CustomCodeFilesAreKeyedAndCallsUseTheKeys) {
  const auto& files = project().custom_code().custom_code_files().custom_code_files();
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(files[0].identifier().name(), "utils/format.dart");
  EXPECT_EQ(files[1].identifier().name(), "models/cart.dart");
  EXPECT_EQ(files[0].identifier().key().size(), 6u);
  EXPECT_EQ(files[1].identifier().key().size(), 6u);
  EXPECT_NE(files[0].identifier().key(), files[1].identifier().key());
  EXPECT_EQ(files[0].code(), "String format(num n) => '$n';\n");
  for (const auto& file : files) EXPECT_FALSE(file.has_deprecated_file_path());

  EXPECT_EQ(node("btn1").trigger_actions(0).root_action().follow_up_action().follow_up_action().action()
                .custom_code_call().identifier().uri(),
            files[1].identifier().key());
  const auto& block = project().app_state().action_components_config().action_components(0);
  EXPECT_EQ(block.actions().root_action().loop_action().action().action().custom_code_call().identifier().uri(),
            files[0].identifier().key());
}

}  // namespace
}  // namespace vt::update_project
