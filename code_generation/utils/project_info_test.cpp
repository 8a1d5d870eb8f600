#include "code_generation/utils/project_info.h"

#include <gtest/gtest.h>

#include "code_generation/utils/state_variable_caches.h"
#include "gen/helpers/project_queries.h"

namespace vt {
namespace {

using vantrel::VtNode;
using vantrel::VtProject;

// Small trees written as code: each helper returns the node it added.
VtNode* addChild(VtNode& parent, const std::string& key, vantrel::VtWidgetType type = vantrel::Container) {
  VtNode* child = parent.add_children();
  child->set_key(key);
  child->set_type(type);
  return child;
}

vantrel::VtWidgetClass* addPage(VtProject& project, const std::string& key, const std::string& name,
                                const std::string& route = "") {
  auto* entry = project.add_widget_classes();
  entry->set_key(key);
  auto* widgetClass = entry->mutable_value();
  widgetClass->set_name(name);
  if (!route.empty()) widgetClass->mutable_page_route_settings()->set_route_path(route);
  widgetClass->mutable_node()->set_key(key);
  widgetClass->mutable_node()->set_type(vantrel::Scaffold);
  project.add_page_keys(key);
  return widgetClass;
}

vantrel::VtWidgetClass* addComponent(VtProject& project, const std::string& key, const std::string& name) {
  auto* entry = project.add_widget_classes();
  entry->set_key(key);
  auto* widgetClass = entry->mutable_value();
  widgetClass->set_name(name);
  widgetClass->mutable_node()->set_key(key);
  widgetClass->mutable_node()->set_is_dummy_root(true);
  project.add_component_keys(key);
  return widgetClass;
}

VtNode* addInstance(VtNode& parent, const std::string& key, const std::string& classKey,
                    const std::string& libraryId = "") {
  VtNode* instance = addChild(parent, key);
  instance->mutable_component_class_key_ref()->set_key(classKey);
  if (!libraryId.empty()) instance->mutable_component_class_key_ref()->set_dependency_project_id(libraryId);
  return instance;
}

vantrel::VtAction* addAction(VtNode& node, const std::string& nodeKey, const std::string& actionKey) {
  auto* root = node.add_trigger_actions()->mutable_root_action();
  root->set_key(nodeKey);
  auto* action = root->mutable_action();
  action->set_key(actionKey);
  return action;
}

std::vector<std::string> keysOf(const NodeList& nodes) {
  std::vector<std::string> keys;
  for (const VtNode* node : nodes) keys.push_back(node ? node->key() : "<null>");
  return keys;
}

using Keys = std::vector<std::string>;

// page1: Scaffold > column > [text, list(generates) > [item > itemText], card instance of comp]
// comp: root > compText, nested instance of comp (a component inside itself)
std::shared_ptr<VtProject> treeFixture() {
  auto project = std::make_shared<VtProject>();
  project->set_name("Fixture");
  VtNode& page = *addPage(*project, "page1", "home page", "home")->mutable_node();
  VtNode* column = addChild(page, "column", vantrel::Column);
  addChild(*column, "text", vantrel::Text);
  VtNode* list = addChild(*column, "list", vantrel::ListView);
  list->mutable_generator_variable()->mutable_identifier()->set_name("item");
  VtNode* item = addChild(*list, "item");
  addChild(*item, "itemText", vantrel::Text);
  addInstance(*column, "card", "comp");
  VtNode& comp = *addComponent(*project, "comp", "card component")->mutable_node();
  addChild(comp, "compText", vantrel::Text);
  addInstance(comp, "selfInstance", "comp");
  return project;
}

TEST(ProjectIndexTree, ParentsAncestorsAndContainingClasses) {
  ProjectInfo index(treeFixture());
  EXPECT_EQ(index.parentKey("page1"), std::optional<std::string>(""));
  EXPECT_EQ(index.parent("page1"), nullptr);
  EXPECT_TRUE(index.ancestors("page1").empty());
  EXPECT_EQ(index.parentKey("missing"), std::nullopt);
  EXPECT_EQ(index.parentKey(std::nullopt), std::nullopt);
  EXPECT_EQ(index.ancestorKeys("itemText"), (Keys{"item", "list", "column", "page1"}));
  EXPECT_EQ(index.containingClass("itemText")->key(), "page1");
  EXPECT_EQ(index.containingPage("itemText")->key(), "page1");
  EXPECT_EQ(index.containingComponent("itemText"), nullptr);
  EXPECT_EQ(index.containingComponent("compText")->key(), "comp");
  EXPECT_EQ(index.containingWidgetClass("compText")->name(), "card component");
  EXPECT_EQ(index.containingClass(std::nullopt), nullptr);
  EXPECT_TRUE(index.isDynamicNode("itemText"));
  EXPECT_FALSE(index.isDynamicNode("list"));
}

TEST(ProjectIndexTree, DescendentsCrossComponentsAndEndOnSelfContainingOnes) {
  ProjectInfo index(treeFixture());
  const VtNode* card = index.node("card");
  EXPECT_EQ(keysOf(index.descendents(card)), (Keys{"card"}));
  // The instance, its class from the root, the nested instance of itself; the class
  // root met again is neither listed nor crossed, so the walk ends.
  EXPECT_EQ(keysOf(index.descendents(card, true)), (Keys{"card", "comp", "compText", "selfInstance", "compText"}));
  EXPECT_EQ(keysOf(index.descendents(index.node("page1"), false, false)),
            (Keys{"page1", "column", "text", "list", "card"}));
  EXPECT_TRUE(index.descendents(nullptr).empty());

  EXPECT_EQ(index.descendentsWithType(index.node("text"), vantrel::Text), (Keys{"text"}));
  EXPECT_EQ(index.descendentsWithType(index.node("page1"), vantrel::Text, true),
            (Keys{"text", "itemText", "compText"}));
  EXPECT_EQ(keysOf(index.widgetClassDescendentsOfType("page1", vantrel::Text)), (Keys{"text", "itemText"}));

  auto isText = [](const VtNode& node) { return node.type() == vantrel::Text && node.key() != "text"; };
  EXPECT_EQ(index.firstDescendentWhereOrNull(index.node("list"), isText, false, false), nullptr);
  EXPECT_EQ(index.firstDescendentWhereOrNull(index.node("list"), isText)->key(), "itemText");
  auto isNothing = [](const VtNode&) { return false; };
  EXPECT_EQ(index.firstDescendentWhereOrNull(index.node("card"), isNothing, true), nullptr);

  const auto paths = index.descendentsNodeKeyPathWithType(*index.node("column"), vantrel::Text, {});
  EXPECT_EQ(paths, (std::vector<Keys>{{"text"}, {"card", "compText"}, {"card", "selfInstance", "compText"}}));
}

TEST(ProjectIndexTree, AllNodesAndWidgetTypes) {
  auto project = treeFixture();
  ProjectInfo index(project);
  EXPECT_EQ(index.allNodes().size(), 10u);
  EXPECT_EQ(index.allNodes(false, true).size(), 10u);
  project->mutable_theme()->add_theme_widgets()->mutable_widget()->set_key("themeWidget");
  EXPECT_EQ(keysOf(index.allNodes(false, true)).back(), "themeWidget");
  EXPECT_TRUE(index.allWidgetTypes().count(vantrel::ListView));
  EXPECT_TRUE(index.hasWidgetType(vantrel::ListView));
  EXPECT_FALSE(index.hasWidgetType(vantrel::Image));
  ProjectInfo empty(std::make_shared<VtProject>());
  EXPECT_FALSE(empty.hasWidgetType(vantrel::Text));
}

// A project with a library "shop-kit" that has a page, a component and a node
// whose key the project uses as well.
struct LibraryFixture {
  std::shared_ptr<VtProject> project = std::make_shared<VtProject>();
  std::shared_ptr<VtProject> library = std::make_shared<VtProject>();
  std::string libraryBytes;

  LibraryFixture() {
    project->set_name("App");
    VtNode& home = *addPage(*project, "home", "home page", "home")->mutable_node();
    addChild(home, "shared", vantrel::Text);
    addInstance(home, "libInstance", "libComp", "shop-kit");
    library->set_name("Shop Kit");
    VtNode& libPage = *addPage(*library, "libHome", "home page", "home")->mutable_node();
    addChild(libPage, "shared", vantrel::Image);
    addChild(libPage, "libText", vantrel::Text);
    libPage.mutable_props()->mutable_scaffold()->mutable_nav_bar_item()->set_show(true);
    addChild(*addComponent(*library, "libComp", "badge")->mutable_node(), "badgeText", vantrel::Text);
    library->mutable_theme()->mutable_color_scheme()->set_dark_mode_enabled(true);
    libraryBytes = library->SerializeAsString();
  }

  ProjectInfoOptions options() const {
    auto dependencies = std::make_shared<ProjectDependencies>();
    ProjectDependency dependency;
    dependency.dependency.set_project_id("shop-kit");
    dependency.project = library;
    dependencies->push_back(dependency);
    ProjectInfoOptions options;
    options.projectDependencies = dependencies;
    options.projectId = "app-id";
    return options;
  }
};

TEST(ProjectIndexLibraries, LibraryNodesWinLookupsWithoutTouchingTheLibraryTree) {
  LibraryFixture fixture;
  ProjectInfo index(fixture.project, fixture.options());
  EXPECT_EQ(index.node("shared")->type(), vantrel::Image);
  const NodeList own = index.allNodes();
  ASSERT_EQ(own.size(), 3u);
  EXPECT_EQ(own[1]->type(), vantrel::Text);
  EXPECT_EQ(index.nodeLibraryId("libText"), "shop-kit");
  EXPECT_EQ(index.nodeLibraryId("home"), "");
  EXPECT_FALSE(isComponentInstance(*index.node("libText")));
  EXPECT_EQ(index.containingWidgetClass("libText"), index.getWidgetClassFromDependencyProject("shop-kit", "libHome"));
  EXPECT_EQ(index.getWidgetClassInfo("libHome")->keyRef.dependency_project_id(), "shop-kit");
  EXPECT_EQ(index.getAllPages().size(), 2u);
  EXPECT_TRUE(index.widgetClassDescendentsOfType("libComp", vantrel::Text).empty());
  vantrel::VtNodeKeyReference libRef;
  libRef.set_key("libComp");
  libRef.set_dependency_project_id("shop-kit");
  EXPECT_EQ(index.widgetClassDescendentsNodeKeyPathOfType(libRef, vantrel::Text), (std::vector<Keys>{{"badgeText"}}));
  EXPECT_EQ(keysOf(index.descendents(index.node("libInstance"), true)), (Keys{"libInstance", "libComp", "badgeText"}));
  EXPECT_EQ(fixture.library->SerializeAsString(), fixture.libraryBytes);
}

TEST(ProjectIndexLibraries, PageNamesAndRouteOverrides) {
  LibraryFixture fixture;
  {
    ProjectInfo index(fixture.project, fixture.options());
    // The library page's route equals a project page's route.
    EXPECT_EQ(index.getPagePath("libHome"), "home_shop-kit");
    EXPECT_EQ(index.getPagePath("home"), "home");
    EXPECT_EQ(index.getPagePath("missing"), "");
    EXPECT_EQ(index.getRouteName("libHome"), "shop_kit.home page");
    EXPECT_EQ(index.getPageSymbol("home"), "HomePageWidget");
    EXPECT_EQ(index.getPageSymbol("libHome"), "$shop_kit.HomePageWidget");
    EXPECT_EQ(index.getIndexImport("app-id"), "import '/index.dart';");
    EXPECT_EQ(index.getIndexImport(""), "import '/index.dart';");
    EXPECT_EQ(index.getIndexImport("shop-kit"), "import 'package:shop_kit/index.dart' as $shop_kit;");
    EXPECT_EQ(index.getComponentNameSuffix("shop-kit"), " (Shop Kit)");
    EXPECT_EQ(index.getComponentNameSuffix("other"), "");
    EXPECT_EQ(index.getPackageName("1lib"), "library_1lib");
    vantrel::VtNodeKeyReference ownRef;
    ownRef.set_key("home");
    ownRef.set_dependency_project_id("app-id");
    EXPECT_EQ(index.getWidgetClass(&ownRef)->name(), "home page");
  }
  auto* route = fixture.project->add_library_configurations();
  route->set_project_id("shop-kit");
  auto* override = route->add_route_overrides();
  override->set_page_key("libHome");
  override->mutable_route_path()->mutable_input_value()->set_serialized_value("shop");
  override->mutable_nav_bar_settings()->set_show(false);
  ProjectInfo index(fixture.project, fixture.options());
  EXPECT_EQ(index.getPagePath("libHome"), "shop");
  vantrel::VtNodeKeyReference pageRef;
  pageRef.set_key("libHome");
  pageRef.set_dependency_project_id("shop-kit");
  EXPECT_FALSE(index.getNavBarItem(pageRef)->show());
  const vantrel::VtWidgetClass* page = index.getPage(pageRef);
  EXPECT_FALSE(page->node().props().scaffold().nav_bar_item().show());
  EXPECT_EQ(fixture.library->SerializeAsString(), fixture.libraryBytes);
  override->mutable_route_path()->mutable_input_value()->set_serialized_value("");
  EXPECT_EQ(index.getPagePath("libHome"), "");
}

TEST(ProjectIndexLibraries, DesignSystemThemeFollowsTheProjectDarkModeFlag) {
  LibraryFixture fixture;
  fixture.project->set_design_system_library_project_id("shop-kit");
  ProjectInfo unloaded(fixture.project);
  EXPECT_FALSE(unloaded.theme().color_scheme().dark_mode_enabled());
  ProjectInfo index(fixture.project, fixture.options());
  EXPECT_TRUE(index.theme().color_scheme().dark_mode_enabled());
  index.setDisplayDarkMode(true);
  EXPECT_TRUE(index.theme().color_scheme().display_dark_mode());
  EXPECT_EQ(fixture.library->SerializeAsString(), fixture.libraryBytes);
}

TEST(ProjectIndexLibraries, LightIndexAndCopies) {
  LibraryFixture fixture;
  auto* dataStruct = fixture.project->mutable_backend()->mutable_data_schema_config()->add_data_structs();
  dataStruct->mutable_identifier()->set_key("ds1");
  ProjectInfoOptions light = fixture.options();
  light.populateMaps = false;
  ProjectInfo lightIndex(fixture.project, light);
  EXPECT_EQ(lightIndex.node("home"), nullptr);
  EXPECT_EQ(lightIndex.getWidgetClassInfo("home"), nullptr);
  EXPECT_TRUE(lightIndex.getAllPages().empty());
  EXPECT_EQ(lightIndex.dataStructs().getDataStruct("ds1"), dataStruct);

  ProjectInfo index(fixture.project, fixture.options());
  vantrel::VtTheme theme;
  theme.mutable_color_scheme()->set_display_dark_mode(true);
  auto themed = index.copyWithTheme(theme);
  EXPECT_TRUE(themed->project().theme().color_scheme().display_dark_mode());
  EXPECT_FALSE(index.project().theme().color_scheme().display_dark_mode());
  auto lsp = index.copyWithBuildMode(BuildMode::lsp);
  EXPECT_EQ(lsp->buildMode(), BuildMode::lsp);
  EXPECT_EQ(&lsp->project(), &index.project());
  EXPECT_EQ(&lsp->projectDependencies(), &index.projectDependencies());
  EXPECT_NE(lsp->node("home"), nullptr);
  EXPECT_EQ(index.projectName(), "app");
  ProjectInfoOptions libraryOptions;
  libraryOptions.projectId = "9lives";
  libraryOptions.libraryInfo.isLibrary = true;
  EXPECT_EQ(ProjectInfo(fixture.library, libraryOptions).projectName(), "library_9lives");
}

TEST(ProjectIndexClasses, PagePathsSplitWordsLikeTheRoutePath) {
  struct Case {
    std::string name;
    std::string path;
  };
  const std::vector<Case> cases{
      {"HTTP Page", "hTTPPage"},
      {"myURLParser", "myURLParser"},
      {"Page 2 Details", "page2Details"},
      {"\u00e9mile zola", "\u00e9mileZola"},
  };
  auto project = std::make_shared<VtProject>();
  for (std::size_t i = 0; i < cases.size(); ++i) addPage(*project, "page" + std::to_string(i), cases[i].name);
  ProjectInfo index(project);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(routePath(project->widget_classes(static_cast<int>(i)).value()), cases[i].path);
    EXPECT_EQ(index.getPagePath("page" + std::to_string(i)), cases[i].path);
  }
}

TEST(ProjectIndexClasses, FolderPathsFollowBaseProjectUpdates) {
  auto project = treeFixture();
  auto* settings = project->mutable_code_generation_settings();
  auto* shop = settings->add_root_folders();
  shop->set_key("f1");
  shop->set_name("Shop Pages");
  auto* cart = shop->add_children();
  cart->set_key("f2");
  cart->set_name("cart");
  cart->add_children()->set_key("f1");  // a repeated key: not walked again
  auto* entry = settings->add_widget_class_key_to_folder_key();
  entry->set_key("page1");
  entry->set_value("f2");
  ProjectInfo index(project);
  EXPECT_EQ(index.getFolderPath("f2"), std::optional<std::string>("shop_pages/cart"));
  EXPECT_EQ(index.getFolderPath("missing"), std::nullopt);
  EXPECT_TRUE(index.folderInfo().widgetClassKeysByFolder.at("f1").count("page1"));
  EXPECT_EQ(index.folderInfo().parentFolder(*cart)->key(), "f1");
  shop->set_name("Store");
  EXPECT_EQ(index.getFolderPath("f2"), std::optional<std::string>("shop_pages/cart"));
  index.onBaseProjectUpdate();
  EXPECT_EQ(index.getFolderPath("f2"), std::optional<std::string>("store/cart"));
}

// Actions: a node with a custom action whose parameter holds another custom
// action, an alert dialog without a custom dialog, a database action without an
// API call, and action blocks at app and page level.
std::shared_ptr<VtProject> actionFixture() {
  auto project = treeFixture();
  VtNode* text = project->mutable_widget_classes(0)->mutable_value()->mutable_node()->mutable_children(0)->mutable_children(0);
  vantrel::VtAction* outer = addAction(*text, "outerNode", "outer");
  auto* argument = outer->mutable_custom_action()->mutable_argument_values()->add_arguments();
  argument->set_key("callback");
  auto* inner = argument->mutable_value()->mutable_action()->mutable_root_action();
  inner->set_key("innerNode");
  inner->mutable_action()->set_key("inner");
  inner->mutable_action()->mutable_custom_action();
  addAction(*text, "secondNode", "second")->mutable_custom_action();
  addAction(*text, "dialogNode", "dialog")->mutable_alert_dialog()->mutable_informational_dialog();
  addAction(*text, "dbNode", "db")->mutable_database()->mutable_firestore_query();

  auto* appBlock = project->mutable_app_state()->mutable_action_components_config()->add_action_components();
  appBlock->mutable_identifier()->set_key("appBlock");
  auto* sameKeyApp = project->mutable_app_state()->mutable_action_components_config()->add_action_components();
  sameKeyApp->mutable_identifier()->set_key("shared");
  auto* pageModel = project->mutable_widget_classes(0)->mutable_value()->mutable_class_model();
  auto* pageBlock = pageModel->mutable_action_components_config()->add_action_components();
  pageBlock->mutable_identifier()->set_key("shared");
  pageBlock->set_description("page level");
  auto* blockAction = pageBlock->mutable_actions()->mutable_root_action();
  blockAction->set_key("blockNode");
  blockAction->mutable_action()->set_key("blockSheet");
  blockAction->mutable_action()->mutable_bottom_sheet();
  return project;
}

TEST(ProjectIndexActions, ActionsWithActionParametersAndTheirNodes) {
  ProjectInfo index(actionFixture());
  Keys withParams;
  for (const auto& [key, context] : index.allActionsWithActionParam()) withParams.push_back(key);
  EXPECT_EQ(withParams, (Keys{"blockSheet", "outer", "inner", "second"}));
  EXPECT_EQ(index.allActionsWithActionParam().find("inner")->node->key(), "text");
  EXPECT_EQ(index.allActionsWithActionParam().find("blockSheet")->node->key(), "page1");
  EXPECT_EQ(index.actionWithActionParam("dialog"), nullptr);
  EXPECT_EQ(index.actionWithActionParam("db"), nullptr);
  // Built by the full population, yet the action node inside the parameter is there.
  EXPECT_NE(index.getActionNode("innerNode"), nullptr);
  EXPECT_NE(index.getActionNode("blockNode"), nullptr);
  EXPECT_EQ(index.getAction("inner")->key(), "inner");
  // Listed once per action in the infos, once per kind in the class query.
  EXPECT_EQ(keysOf(index.actionTypeToNodes().at(vantrel::VtAction::kCustomAction)), (Keys{"text", "text", "text"}));
  EXPECT_EQ(keysOf(index.getContainingClassNodesWithAction(index.node("column"), vantrel::VtAction::kCustomAction)),
            (Keys{"text"}));
  EXPECT_TRUE(index.getContainingClassNodesWithAction(index.node("column"), vantrel::VtAction::kNavigate).empty());
  EXPECT_TRUE(index.projectHasAction(vantrel::VtAction::kBottomSheet));
  EXPECT_FALSE(index.projectHasAction(vantrel::VtAction::kNavigate));
}

TEST(ProjectIndexActions, ActionBlocksAndTheirClasses) {
  ProjectInfo index(actionFixture());
  EXPECT_EQ(index.actionComponentWidgetClass(index.actionComponent("appBlock")), nullptr);
  EXPECT_EQ(index.actionComponent("shared")->description(), "page level");
  EXPECT_EQ(index.actionComponentWidgetClass(index.actionComponent("shared"))->name(), "home page");
  EXPECT_EQ(index.actionComponent(std::nullopt), nullptr);
}

TEST(ProjectIndexActions, FindByKeyTestsIncludeNestedFinders) {
  auto project = actionFixture();
  auto* test = project->mutable_tests()->mutable_root_group()->add_tests();
  auto* target = test->add_steps()->mutable_when()->mutable_interaction()->mutable_target();
  target->mutable_by_descendent()->mutable_descendent_of()->mutable_by_node_key()->set_key("column");
  target->mutable_by_descendent()->mutable_matching()->mutable_by_text()->set_text("text");
  test->add_steps()->mutable_when()->mutable_interaction()->mutable_target()->mutable_by_node_key()->set_key("list");
  ProjectInfo index(project);
  EXPECT_TRUE(index.nodeHasFindByKeyTest("column"));
  EXPECT_TRUE(index.nodeHasFindByKeyTest("list"));
  EXPECT_FALSE(index.nodeHasFindByKeyTest("text"));
}

TEST(ProjectIndexState, HashCodesFollowContainedComponents) {
  auto project = treeFixture();
  ProjectInfo before(project);
  const std::uint64_t pageBefore = before.stateVariableHashCode(*before.node("page1"));
  const std::uint64_t compBefore = before.stateVariableHashCode(*before.node("comp"));
  project->mutable_widget_classes(1)->mutable_value()->mutable_node()->mutable_children(0)->set_name("renamed");
  ProjectInfo after(project);
  EXPECT_NE(after.stateVariableHashCode(*after.node("page1")), pageBefore);
  EXPECT_NE(after.stateVariableHashCode(*after.node("comp")), compBefore);
  EXPECT_EQ(nestedStateKey("inst", "k"), "inst__||__k");
  VtNode stray;
  stray.set_key("stray");
  EXPECT_TRUE(after.getClassStateVariables(stray).empty());
}

TEST(ProjectIndexState, StateVariablesCachedByContentAndBounded) {
  auto project = treeFixture();
  auto* field = project->mutable_widget_classes(0)->mutable_value()->mutable_class_model()->add_state_fields();
  field->mutable_parameter()->mutable_identifier()->set_key("counter");
  int computed = 0;
  ProjectInfoOptions options;
  options.stateVariablesGenerator = [&](const ProjectInfo& index, const VtNode& root, const std::set<std::string>&) {
    ++computed;
    StateVariables variables;
    for (const auto& f : index.containingWidgetClass(root.key())->class_model().state_fields())
      variables.put(f.parameter().identifier().key(), vantrel::VtVariable());
    return variables;
  };
  ProjectInfo first(project, options);
  EXPECT_TRUE(first.getClassStateVariables(*first.node("text")).contains("counter"));
  ProjectInfo second(project, options);
  EXPECT_TRUE(second.getClassStateVariables(*second.node("column")).contains("counter"));
  EXPECT_EQ(computed, 1);
  // A state field added to the class, its tree unchanged: the variables follow.
  auto* added = project->mutable_widget_classes(0)->mutable_value()->mutable_class_model()->add_state_fields();
  added->mutable_parameter()->mutable_identifier()->set_key("flag");
  second.onWidgetClassUpdated(&project->widget_classes(0).value());
  EXPECT_TRUE(second.getClassStateVariables(*second.node("column")).contains("flag"));
  EXPECT_EQ(computed, 2);

  // Search variables are keyed by the class's own content.
  int searches = 0;
  options.simpleSearchVariablesGenerator = [&](const ProjectInfo&, const VtNode&) {
    ++searches;
    return StateVariables();
  };
  ProjectInfo third(project, options);
  third.getSimpleSearchActionVariables(*third.node("text"));
  third.getSimpleSearchActionVariables(*third.node("column"));
  EXPECT_EQ(searches, 1);
  project->mutable_widget_classes(0)->mutable_value()->mutable_node()->set_name("edited");
  third.onNodePropertiesUpdated("page1");
  third.getSimpleSearchActionVariables(*third.node("text"));
  EXPECT_EQ(searches, 2);

  ContentKeyedCache<int> cache;
  for (std::uint64_t key = 1; key <= 1002; ++key) cache.put(key, 0);
  EXPECT_FALSE(cache.contains(1));
  EXPECT_TRUE(cache.contains(2));
  EXPECT_EQ(cache.size(), 1001u);
}

}  // namespace
}  // namespace vt
