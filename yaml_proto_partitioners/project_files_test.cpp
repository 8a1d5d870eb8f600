#include "yaml_proto_partitioners/project_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "gen/message/message.h"
#include "gen/schema.h"
#include "yaml_proto_partitioners/code_partitioners.h"
#include "yaml_proto_partitioners/partitioner_registry.h"
#include "yaml_proto_partitioners/widget_class_partitioners.h"

namespace vt {
namespace {

using vantrel::VtProject;

VtProject loadFixture(const std::string& name) {
  std::ifstream in("testdata/" + name);
  std::stringstream text;
  text << in.rdbuf();
  VtProject project;
  Status status = fromNamedJson(text.str(), project);
  EXPECT_TRUE(status.ok()) << (status.ok() ? "" : status.error().message);
  return project;
}

std::vector<std::string> keysOf(const std::vector<PartitionedFile>& files) {
  std::vector<std::string> keys;
  for (const auto& f : files) keys.push_back(f.key);
  return keys;
}

const PartitionedFile* fileOf(const std::vector<PartitionedFile>& files, const std::string& key) {
  for (const auto& f : files) {
    if (f.key == key) return &f;
  }
  return nullptr;
}

// What the round trip is allowed to change, as the file form defines it:
//  - deprecated fields are cleared;
//  - keyless actions get their stable key;
//  - a node's children come back plain children first, then slot children in
//    the outline's field order (the fixture is already in that order);
//  - only the first trigger of each kind with a root action is written;
//  - a section message that is present but empty writes no file and comes
//    back unset (the fixtures hold none);
//  - cloud functions without a package description come back with the
//    default one.
VtProject normalised(const VtProject& original) {
  VtProject copy(original);
  HiddenFieldMap none;
  (void)none;
  clearHiddenAndDeprecatedFields(copy);  // hidden fields come back from the map below
  VtProject hidden = *getProjectWithHiddenFields(original);
  (void)hidden;
  VtProject withKeys(original);
  // The deprecated-field clearing without touching hidden fields.
  std::function<void(google::protobuf::Message&)> clearDeprecated = [&](google::protobuf::Message& m) {
    const auto* r = m.GetReflection();
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    r->ListFields(m, &fields);
    for (const auto* f : fields) {
      if (f->options().deprecated()) {
        r->ClearField(&m, f);
        continue;
      }
      if (f->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
      if (f->is_repeated()) {
        for (int i = 0; i < r->FieldSize(m, f); ++i) clearDeprecated(*r->MutableRepeatedMessage(&m, f, i));
      } else {
        clearDeprecated(*r->MutableMessage(&m, f));
      }
    }
  };
  clearDeprecated(withKeys);
  for (auto& entry : *withKeys.mutable_widget_classes()) {
    if (entry.value().has_node()) assignMissingActionKeys(*entry.mutable_value()->mutable_node(), entry.key());
  }
  const auto& functions = original.backend().custom_cloud_functions_config();
  if (functions.custom_cloud_functions_size() > 0 && functions.package_json_config().full_content().empty()) {
    withKeys.mutable_backend()->mutable_custom_cloud_functions_config()->mutable_package_json_config()->set_full_content(
        defaultCloudFunctionPackageText());
  }
  return withKeys;
}

RebuildResult rebuildAll(const VtProject& original, const std::vector<PartitionedFile>& files) {
  FileTextMap texts = fileTextMapOf(files);
  std::set<std::string> changed;
  for (const auto& f : files) changed.insert(f.key);
  changed.insert("miscellaneous");
  return rebuildProjectFromPartitionedFiles(original, original, texts, changed, {});
}

TEST(PartitionerRegistry, SizesOrderAndKinds) {
  ASSERT_EQ(kFilePartitioners().size(), 79u);
  EXPECT_EQ(kFilePartitionersFromProject().size(), 65u);
  EXPECT_EQ(kDefinedPartitionersFromProject().size(), 64u);
  EXPECT_EQ(kFilePartitioners().front()->id(), "folders");
  EXPECT_EQ(kFilePartitioners()[13]->id(), "page");
  EXPECT_EQ(kFilePartitioners()[16]->id(), "node");
  EXPECT_EQ(kFilePartitioners()[77]->id(), "miscellaneous");
  EXPECT_EQ(kFilePartitioners().back()->id(), "agent");
  std::set<std::string> ids;
  for (const auto* p : kFilePartitioners()) EXPECT_TRUE(ids.insert(p->id()).second) << p->id();
  for (const auto* p : kDefinedPartitionersFromProject()) EXPECT_NE(p->id(), "miscellaneous");
  const std::vector<std::pair<std::string, std::string>> extensions = {
      {"custom-actions/id-k6/action-code", "dart"}, {"cloud-functions-fn/id-f/cloud-function-code", "js"},
      {"cloud-functions-package-json", "json"},   {"theme", "yaml"},
      {"no-such-section/id-x", "yaml"}};
  for (const auto& [key, extension] : extensions) EXPECT_EQ(getPartitionedFileExtensionFromKey(key), extension) << key;
  EXPECT_EQ(getPartitionedFileNameFromKey("page/id-S"), "page/id-S.yaml");
}

TEST(FileKeys, Grammar) {
  PartitionedFileIdentifiers ids = getFileIdentifiersFromKey("page/id-S/page-widget-tree-outline/node/id-N");
  PartitionedFileIdentifiers expected;
  expected.widgetClassKey = "S";
  expected.nodeKey = "N";
  EXPECT_EQ(ids, expected);

  ids = getFileIdentifiersFromKey("page/id-K/page-widget-tree-outline/node/id-B/trigger_actions/id-CALLBACK-abc/action/id-k3");
  ASSERT_TRUE(ids.actionTrigger);
  EXPECT_EQ(ids.actionTrigger->triggerType, vantrel::CALLBACK);
  EXPECT_EQ(ids.actionTrigger->parameterKey, "abc");
  EXPECT_EQ(ids.actionKey, "k3");

  // Identifiers spelled in any case find the custom file type.
  EXPECT_EQ(getFileIdentifiersFromKey("custom-file/id-main").customFileType, vantrel::VtCustomFile::MAIN);

  struct TriggerCase {
    std::string text;
    std::optional<ActionTriggerId> trigger;
    std::string written;
  };
  const std::vector<TriggerCase> triggers = {
      {"ON_TAP", ActionTriggerId{vantrel::ON_TAP, {}, {}}, "ON_TAP"},
      {"CALLBACK-k10", ActionTriggerId{vantrel::CALLBACK, "k10", {}}, "CALLBACK-k10"},
      {"ON_SHORTCUT_PRESS-4294968068_97", ActionTriggerId{vantrel::ON_SHORTCUT_PRESS, {}, std::vector<int64_t>{4294968068, 97}},
       "ON_SHORTCUT_PRESS-4294968068_97"},
      // No codes: a shortcut trigger without keys, not a failure.
      {"ON_SHORTCUT_PRESS-", ActionTriggerId{vantrel::ON_SHORTCUT_PRESS, {}, {}}, "ON_SHORTCUT_PRESS-"},
      {"ON_SHORTCUT_PRESS", ActionTriggerId{vantrel::ON_SHORTCUT_PRESS, {}, {}}, "ON_SHORTCUT_PRESS-"},
      {"CALLBACK-a-b", ActionTriggerId{vantrel::CALLBACK, "a", {}}, "CALLBACK-a"},
      {"ON_NOTHING", std::nullopt, ""},
  };
  for (const TriggerCase& c : triggers) {
    auto read = ActionTriggerPartitionedFileIdParser::triggerFromText(c.text);
    EXPECT_EQ(read, c.trigger) << c.text;
    if (read) EXPECT_EQ(ActionTriggerPartitionedFileIdParser::textOfTrigger(*read), c.written);
  }

  EXPECT_FALSE(getUniqueProtoIdFromFileKey("theme"));
  EXPECT_FALSE(getUniqueProtoIdFromFileKey("page/id-S/page-widget-tree-outline"));
  EXPECT_EQ(getUniqueProtoIdFromFileKey("api-endpoint/id-k9"), "k9");
  EXPECT_EQ(getDirectPartitionerIdFromPath("page/id-X/page-widget-tree-outline/node/id-Y"), "node");
  EXPECT_EQ(getPartitionerFromFileKey("page/id-X/page-widget-tree-outline/node/id-Y")->id(), "node");
  EXPECT_EQ(getPartitionerFromFileKey("api-group/id-G/api-group-endpoint/id-E", true), nullptr);
  EXPECT_EQ(getPartitionerFromFileKey("api-group/id-G/api-group-endpoint/id-E")->id(), "api-group-endpoint");
  EXPECT_EQ(getPartitionerFromFileKey("unknown/id-x"), nullptr);
  EXPECT_TRUE(isNodeYaml("page/id-X/page-widget-tree-outline/node/id-Y"));
  EXPECT_TRUE(isWidgetClassYaml("component/id-C"));
}

TEST(ProjectFiles, SplitWritesEachSectionInRegistryOrder) {
  VtProject project = loadFixture("small_project.json");
  SplitResult split = getPartitionedProjectFiles(project);
  ASSERT_TRUE(split.errors.empty()) << split.errors[0].message;
  const std::vector<std::string> keys = keysOf(split.files);
  const std::string page = "page/id-Scaffold_home";
  const std::string outline = page + "/page-widget-tree-outline";
  const std::string button = outline + "/node/id-Button_b1";
  for (const std::string& key :
       {std::string("data-structs/id-ds_z"), std::string("app-state"), page, outline, outline + "/node/id-Text_t1",
        button + "/trigger_actions/id-ON_TAP", button + "/trigger_actions/id-ON_TAP/action/id-act2",
        button + "/trigger_actions/id-ON_SHORTCUT_PRESS-4294968068_97", page + "/widget-class-action-components/id-blk2",
        std::string("component/id-Container_card"), std::string("stripe"), std::string("supabase"),
        std::string("agent/id-ag1"), std::string("app-action-components/id-ab1"), std::string("storyboard"),
        std::string("miscellaneous"), std::string("theme"), std::string("theme/color-scheme"),
        std::string("collections/id-users"), std::string("app-details"), std::string("app-assets"),
        std::string("app-query-cache"), std::string("api"), std::string("api-group/id-g1"),
        std::string("api-group/id-g1/api-group-endpoint/id-e2"), std::string("api-endpoint/id-e9"),
        std::string("custom-functions/id-cf1"), std::string("custom-functions/id-cf1/function-code"),
        std::string("custom-file/id-MAIN"), std::string("custom-file/id-MAIN/custom-file-code"),
        std::string("cloud-functions-fn/id-fn1"), std::string("cloud-functions-fn/id-fn1/cloud-function-code"),
        std::string("dependencies"), std::string("project-publishing")}) {
    EXPECT_NE(fileOf(split.files, key), nullptr) << key;
  }
  // Registry order between sections, parents before the files below them.
  auto at = [&](const std::string& key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
  EXPECT_LT(at("data-structs/id-ds_z"), at("data-structs/id-ds_a"));
  EXPECT_LT(at(page), at(outline));
  EXPECT_LT(at(outline), at(button));
  EXPECT_LT(at("agent/id-ag1"), static_cast<long>(keys.size()));
  EXPECT_EQ(keys.back(), "agent/id-ag1");

  // Hidden and deprecated fields appear in no file.
  for (const PartitionedFile& f : split.files) {
    EXPECT_EQ(f.content.find("editMetadata"), std::string::npos) << f.key;
    EXPECT_EQ(f.content.find("canvasProps"), std::string::npos) << f.key;
    EXPECT_EQ(f.content.find("legacy"), std::string::npos) << f.key;
    EXPECT_EQ(f.content.find("updateProjectVersion"), std::string::npos) << f.key;
    EXPECT_EQ(f.content.find("pageKeys"), std::string::npos) << f.key;
    EXPECT_EQ(f.content.find("useSupabaseV1"), std::string::npos) << f.key;
  }
  // Code files hold the source byte for byte; the YAML file leaves it out.
  EXPECT_EQ(fileOf(split.files, "custom-functions/id-cf1/function-code")->content, "\n\n// leading blank lines\nint total() => 1;  \n\t");
  EXPECT_EQ(fileOf(split.files, "custom-functions/id-cf1/function-code")->fileExtension, ".dart");
  EXPECT_EQ(fileOf(split.files, "custom-functions/id-cf1")->content.find("total()"), std::string::npos);
  // The outline shows the tree's shape and slots only.
  EXPECT_EQ(fileOf(split.files, outline)->content,
            "node:\n"
            "  key: Scaffold_home\n"
            "  appBar:\n"
            "    key: AppBar_x1\n"
            "  children:\n"
            "    - key: Column_a1\n"
            "      children:\n"
            "        - key: Text_t1\n"
            "        - key: Button_b1");
  // The node file holds the node without its tree; the trigger file the tree with keys only.
  EXPECT_EQ(fileOf(split.files, outline + "/node/id-Text_t1")->content, "key: Text_t1\ntype: Text\nname: \"123\"");
  EXPECT_EQ(fileOf(split.files, page)->content.find("actionComponents"), std::string::npos);
  EXPECT_NE(fileOf(split.files, button + "/trigger_actions/id-ON_TAP")->content.find("key: act2"), std::string::npos);
  EXPECT_EQ(fileOf(split.files, button + "/trigger_actions/id-ON_TAP")->content.find("actionName"), std::string::npos);
}

TEST(ProjectFiles, KeylessActionGetsOneStableKey) {
  VtProject project = loadFixture("small_project.json");
  SplitResult first = getPartitionedProjectFiles(project);
  SplitResult second = getPartitionedProjectFiles(project);
  const std::string trigger =
      "page/id-Scaffold_home/page-widget-tree-outline/node/id-Button_b1/trigger_actions/id-CALLBACK-cb1";
  const PartitionedFile* triggerFile = fileOf(first.files, trigger);
  ASSERT_NE(triggerFile, nullptr);
  std::string actionKey;
  for (const auto& f : first.files) {
    if (f.key.rfind(trigger + "/action/id-", 0) == 0) actionKey = f.key.substr(trigger.size() + 11);
  }
  ASSERT_FALSE(actionKey.empty());
  EXPECT_NE(triggerFile->content.find(actionKey), std::string::npos) << triggerFile->content;
  EXPECT_EQ(keysOf(first.files), keysOf(second.files));
  // And the action survives the rebuild.
  RebuildResult rebuilt = rebuildAll(project, first.files);
  bool found = false;
  for (auto& t : rebuilt.project->widget_classes(0).value().node().children(0).children(1).trigger_actions()) {
    if (t.trigger().trigger_type() == vantrel::CALLBACK) found = t.root_action().action().action_name() == "no key yet";
  }
  EXPECT_TRUE(found);
}

TEST(ProjectFiles, RoundTripIsLosslessAndStable) {
  VtProject project = loadFixture("small_project.json");
  SplitResult split = getPartitionedProjectFiles(project);
  RebuildResult rebuilt = rebuildAll(project, split.files);
  for (const auto& e : rebuilt.errors) ADD_FAILURE() << e.fileKey.value_or("") << e.toString();
  VtProject expected = normalised(project);
  EXPECT_TRUE(messagesEqual(*rebuilt.project, expected))
      << "rebuilt:\n" << toNamedJson(*rebuilt.project, {true}) << "\nexpected:\n" << toNamedJson(expected, {true});
  // Splitting the rebuilt project gives the same files.
  SplitResult again = getPartitionedProjectFiles(*rebuilt.project);
  ASSERT_EQ(keysOf(again.files), keysOf(split.files));
  for (size_t i = 0; i < split.files.size(); ++i) EXPECT_EQ(again.files[i].content, split.files[i].content) << split.files[i].key;
  // Hidden fields came back although no file holds them.
  EXPECT_EQ(rebuilt.project->update_project_version(), 42);
  EXPECT_TRUE(rebuilt.project->backend().supabase_config().use_supabase_v1());
  // The page order is the user's, not the map's.
  ASSERT_EQ(rebuilt.project->page_keys_size(), 2);
  EXPECT_EQ(rebuilt.project->page_keys(0), "Scaffold_about");
}

// A node may hold one trigger tree per kind; the files hold the first, and
// the split says which ones it left out.
TEST(ProjectFiles, SplitReportsTriggerTreesOfTheSameKind) {
  VtProject project = loadFixture("small_project.json");
  auto* home = mapFindMutable(project.mutable_widget_classes(), "Scaffold_home")->mutable_value();
  std::vector<vantrel::VtNode*> nodes = allNodes(*home->mutable_node());
  auto button = std::find_if(nodes.begin(), nodes.end(), [](auto* n) { return n->key() == "Button_b1"; });
  ASSERT_NE(button, nodes.end());
  const vantrel::VtTriggerActions first = (*button)->trigger_actions(0);
  ASSERT_EQ(first.trigger().trigger_type(), vantrel::ON_TAP);
  auto* second = (*button)->add_trigger_actions();
  *second = first;
  second->mutable_root_action()->set_key("other");
  *(*button)->add_trigger_actions() = *second;  // a third of the same kind
  auto* unwritten = (*button)->add_trigger_actions();  // no tree: nothing is lost
  unwritten->mutable_trigger()->set_trigger_type(vantrel::ON_TAP);

  const SplitResult cached = getPartitionedProjectFiles(project, nullptr, true);
  for (const std::vector<PartitionedFile>* cache : {static_cast<const std::vector<PartitionedFile>*>(nullptr), &cached.files}) {
    SplitResult split = getPartitionedProjectFiles(project, cache);
    const std::string key = "page/id-Scaffold_home/page-widget-tree-outline/node/id-Button_b1/trigger_actions/id-ON_TAP";
    const YamlValidationError expected{"Node Button_b1 has more than one ON_TAP trigger action; only the first is written", key,
                                       std::nullopt};
    EXPECT_EQ(split.errors, (std::vector<YamlValidationError>{expected, expected}));
    EXPECT_NE(fileOf(split.files, key), nullptr);
  }
}

// The functions' package description has a file of its own; a project split
// before kept it in the miscellaneous file, which still reads.
TEST(ProjectFiles, CloudFunctionPackageFile) {
  VtProject project = loadFixture("small_project.json");  // one function, no package text
  ASSERT_TRUE(project.backend().custom_cloud_functions_config().package_json_config().full_content().empty());
  SplitResult split = getPartitionedProjectFiles(project);
  const PartitionedFile* package = fileOf(split.files, "cloud-functions-package-json");
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->fileExtension, ".json");
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(package->content);
  EXPECT_EQ(json.dump(), R"({"name":"functions","description":"Firebase Custom Cloud Functions","engines":{"node":"20"},)"
                         R"("main":"index.js","dependencies":{"firebase-admin":"^11.8.0","firebase-functions":"^4.3.1"},)"
                         R"("private":true})");
  EXPECT_EQ(package->content, json.dump(2));
  EXPECT_EQ(fileOf(split.files, "miscellaneous")->content.find("packageJsonConfig"), std::string::npos);

  // The rebuild stores the text it read, and splits again alike.
  RebuildResult rebuilt = rebuildAll(project, split.files);
  EXPECT_EQ(rebuilt.project->backend().custom_cloud_functions_config().package_json_config().full_content(), package->content);
  SplitResult again = getPartitionedProjectFiles(*rebuilt.project);
  EXPECT_EQ(fileOf(again.files, "cloud-functions-package-json")->content, package->content);

  // Only the package file changed: the rest of the project stays.
  FileTextMap texts = fileTextMapOf(split.files);
  texts.put("cloud-functions-package-json", "{\"name\": \"mine\"}");
  RebuildResult edited = rebuildProjectFromPartitionedFiles(project, project, texts, {"cloud-functions-package-json"}, {});
  EXPECT_EQ(edited.project->backend().custom_cloud_functions_config().package_json_config().full_content(), "{\"name\": \"mine\"}");
  EXPECT_EQ(edited.project->backend().custom_cloud_functions_config().custom_cloud_functions_size(), 1);

  // No function and no text: no file.
  VtProject none(project);
  none.mutable_backend()->mutable_custom_cloud_functions_config()->clear_custom_cloud_functions();
  EXPECT_EQ(fileOf(getPartitionedProjectFiles(none).files, "cloud-functions-package-json"), nullptr);

  // The earlier form: the text inside the miscellaneous file, no file of its own.
  FileTextMap old;
  for (const auto& [key, text] : texts.entries()) {
    if (key == "cloud-functions-package-json") continue;
    old.put(key, key == "miscellaneous" ? text + "\nbackend:\n  customCloudFunctionsConfig:\n    packageJsonConfig:\n"
                                                 "      fullContent: \"{}\"\n"
                                        : text);
  }
  ASSERT_EQ(fileOf(split.files, "miscellaneous")->content.find("backend:"), std::string::npos);
  RebuildResult fromOld = rebuildProjectFromPartitionedFiles(project, project, old, {"miscellaneous"}, {});
  for (const auto& e : fromOld.errors) ADD_FAILURE() << e.toString();
  EXPECT_EQ(fromOld.project->backend().custom_cloud_functions_config().package_json_config().full_content(), "{}");
  EXPECT_EQ(fromOld.project->backend().custom_cloud_functions_config().custom_cloud_functions_size(), 1);
}

TEST(ProjectFiles, ShortcutTriggersAreNamedByTheirKeys) {
  const YamlProtoPartitioner* triggers = findPartitionerById("trigger_actions");
  const VtProject project;
  const std::string node = "page/id-S/page-widget-tree-outline/node/id-N/trigger_actions/id-";
  EXPECT_EQ(triggers->getDisplayName(project, getFileIdentifiersFromKey(node + "ON_SHORTCUT_PRESS-4294968068_97")),
            "Trigger: ON_SHORTCUT_PRESS - arrowUp + keyA");
  EXPECT_EQ(triggers->getDisplayName(project, getFileIdentifiersFromKey(node + "ON_SHORTCUT_PRESS-8589935088_65")),
            "Trigger: ON_SHORTCUT_PRESS - control + 65");  // no name: the code
}

TEST(ProjectFiles, CachedSplitEqualsUncached) {
  VtProject project = loadFixture("small_project.json");
  SplitResult first = getPartitionedProjectFiles(project, nullptr, true);
  VtProject changed(project);
  mapFindMutable(changed.mutable_widget_classes(), "Container_card")->mutable_value()->set_name("Card2");
  SplitResult cached = getPartitionedProjectFiles(changed, &first.files, true);
  SplitResult uncached = getPartitionedProjectFiles(changed);
  ASSERT_EQ(keysOf(cached.files), keysOf(uncached.files));
  for (size_t i = 0; i < cached.files.size(); ++i) EXPECT_EQ(cached.files[i].content, uncached.files[i].content);
  for (const auto& f : uncached.files) EXPECT_EQ(f.proto, nullptr);
}

TEST(ProjectFiles, PartialRebuildTouchesOnlyThatPageAndKeepsOrder) {
  VtProject project = loadFixture("small_project.json");
  SplitResult split = getPartitionedProjectFiles(project);
  FileTextMap texts = fileTextMapOf(split.files);
  const std::string node = "page/id-Scaffold_home/page-widget-tree-outline/node/id-Text_t1";
  FileTextMap edited;
  for (const auto& [key, text] : texts.entries()) edited.put(key, key == node ? "key: Text_t1\ntype: Text\nname: Renamed" : text);
  RebuildResult r = rebuildProjectFromPartitionedFiles(project, project, edited, {node}, {});
  for (const auto& e : r.errors) ADD_FAILURE() << e.toString();
  EXPECT_TRUE(r.recomputedKeys.count("page/id-Scaffold_home"));
  EXPECT_TRUE(r.recomputedKeys.count("page/id-Scaffold_home/widget-class-action-components/id-blk1"));
  for (const std::string& k : r.recomputedKeys) EXPECT_EQ(k.rfind("page/id-Scaffold_home", 0), 0u) << k;
  // The edited page keeps its place in the map and in the page order.
  EXPECT_EQ(r.project->widget_classes(0).key(), "Scaffold_home");
  EXPECT_EQ(r.project->page_keys(0), "Scaffold_about");
  EXPECT_EQ(r.project->page_keys(1), "Scaffold_home");
  EXPECT_EQ(r.project->widget_classes(0).value().node().children(0).children(0).name(), "Renamed");
  // Action blocks keep their order.
  const auto& blocks = r.project->widget_classes(0).value().class_model().action_components_config().action_components();
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(blocks[0].identifier().key(), "blk2");

  // Editing one data struct puts it back where it was.
  const std::string ds = "data-structs/id-ds_z";
  FileTextMap editedDs;
  for (const auto& [key, text] : texts.entries()) editedDs.put(key, key == ds ? text + "\n" : text);
  r = rebuildProjectFromPartitionedFiles(project, project, editedDs, {ds}, {});
  EXPECT_EQ(r.project->backend().data_schema_config().data_structs(0).identifier().key(), "ds_z");

  // No changed keys: the project as it was.
  r = rebuildProjectFromPartitionedFiles(project, project, edited, {}, {});
  EXPECT_TRUE(messagesEqual(*r.project, project));
  EXPECT_TRUE(r.recomputedKeys.empty());
}

TEST(ProjectFiles, ReadingErrorsNameTheFile) {
  VtProject project = loadFixture("small_project.json");
  SplitResult split = getPartitionedProjectFiles(project);
  FileTextMap texts = fileTextMapOf(split.files);
  struct Case {
    std::string key;
    std::string text;
    std::string message;
    std::optional<YamlLocation> location;
  };
  const std::vector<Case> cases = {
      {"data-structs/id-ds_z", "nme: x\n", "Unknown field name 'nme'", YamlLocation{1, 1, 4}},
      {"data-structs/id-ds_z", "identifier:\n  key: other\n", "Cannot change the key \"ds_z\" to \"other\"", YamlLocation{}},
      {"data-structs/id-ds_z", "identifier:\n\tkey: ds_z\n", "", std::nullopt},
      {"stripe", "- just\n- a list\n", "The file must hold a YAML mapping", std::nullopt},
      {"tests", "rootGroup:\n  tests:\n    - identifier:\n        name: Login\n", "Identifier in \"Login\" is missing a key.",
       std::nullopt},
      {"page/id-Scaffold_home/page-widget-tree-outline", "node:\n  key: Scaffold_home\n  children:\n    - key: Ghost\n",
       "File is referenced but is empty", std::nullopt},
  };
  for (const Case& c : cases) {
    FileTextMap edited;
    for (const auto& [key, text] : texts.entries()) edited.put(key, key == c.key ? c.text : text);
    edited.put(c.key, c.text);
    RebuildResult r = rebuildProjectFromPartitionedFiles(project, project, edited, {c.key}, {});
    ASSERT_FALSE(r.errors.empty()) << c.key;
    if (c.message.empty()) {
      EXPECT_TRUE(r.errors[0].location && r.errors[0].location->lineNumber == 2) << r.errors[0].toString();
      continue;
    }
    bool found = false;
    for (const auto& e : r.errors) {
      if (e.message != c.message) continue;
      found = true;
      EXPECT_EQ(e.location, c.location) << e.toString();
    }
    EXPECT_TRUE(found) << c.key << ": " << r.errors[0].toString();
  }
  // An emptied keyed file removes its item.
  FileTextMap emptied;
  for (const auto& [key, text] : texts.entries()) emptied.put(key, key == "data-structs/id-ds_a" ? "" : text);
  RebuildResult r = rebuildProjectFromPartitionedFiles(project, project, emptied, {"data-structs/id-ds_a"}, {});
  EXPECT_EQ(r.project->backend().data_schema_config().data_structs_size(), 1);
}

TEST(ProjectFiles, BadSlotIsAnErrorForThatFileAndTheRestIsSplit) {
  VtProject project = loadFixture("small_project.json");
  auto* home = mapFindMutable(project.mutable_widget_classes(), "Scaffold_home")->mutable_value();
  vantrel::VtChildrenKeys keys;
  keys.add_key_refs()->set_key("Column_a1");
  mapPut(home->mutable_node()->mutable_child_property_map(), "apBar", keys);
  SplitResult split = getPartitionedProjectFiles(project);
  ASSERT_EQ(split.errors.size(), 1u);
  EXPECT_EQ(split.errors[0].message, "Field apBar not found in VtNodeOutline when converting child property map.");
  EXPECT_EQ(split.errors[0].fileKey, "page/id-Scaffold_home/page-widget-tree-outline");
  EXPECT_NE(fileOf(split.files, "page/id-Scaffold_about"), nullptr);
  EXPECT_NE(fileOf(split.files, "stripe"), nullptr);
}

TEST(ProjectFiles, ThousandsOfKeysInOneFileFailQuickly) {
  VtProject project = loadFixture("small_project.json");
  SplitResult split = getPartitionedProjectFiles(project);
  FileTextMap texts = fileTextMapOf(split.files);
  std::string big;
  for (int i = 0; i < 40000; ++i) big += "k" + std::to_string(i) + ": " + std::string(220, 'v') + "\n";
  ASSERT_GT(big.size(), 9u * 1000 * 1000);
  FileTextMap edited;
  for (const auto& [key, text] : texts.entries()) edited.put(key, key == "stripe" ? big : text);
  RebuildResult r = rebuildProjectFromPartitionedFiles(project, project, edited, {"stripe"}, {});
  ASSERT_FALSE(r.errors.empty());
  EXPECT_EQ(r.errors[0].message, "Unknown field name 'k0'");
  EXPECT_FALSE(r.project->app_settings().payment_settings().has_stripe());
}

TEST(ConflictBlocks, LineScanner) {
  const std::string block = "a: 1\n<<<<<<< ours\nb: 2\n=======\nb: 3\n>>>>>>> theirs\nc: 4\n";
  EXPECT_EQ(countConflictsInFile(block), 1);
  EXPECT_EQ(countConflictsInFile(block + block), 2);
  EXPECT_EQ(countConflictsInFile("<<<<<<< ours\nb: 2\nb: 3\n>>>>>>> theirs\n"), 0);
  EXPECT_FALSE(hasConflictInFile("a: 1\n"));
  std::string huge = "<<<<<<< ours\n";
  for (int i = 0; i < 20000; ++i) huge += "line " + std::to_string(i) + "\n";
  huge += "=======\n>>>>>>> theirs";
  EXPECT_EQ(countConflictsInFile(huge), 1);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

std::string splitText(const vantrel::VtProject& project) {
  std::string all;
  for (const auto& f : getPartitionedProjectFiles(project).files) all += f.key + f.fileExtension + "\n" + f.content + "\n\f\n";
  return all;
}

// Writes the split of the fixture where the parent test asks for it.
TEST(ProjectFilesProcess, WriteSplit) {
  const char* out = std::getenv("VT_YAML_SPLIT_OUT");
  if (out == nullptr) GTEST_SKIP() << "run by TwoProcessesWriteTheSameBytes";
  std::ofstream(out, std::ios::binary) << splitText(loadFixture("small_project.json"));
}

TEST(ProjectFilesProcess, TwoProcessesWriteTheSameBytes) {
  const std::string dir = ::testing::TempDir();
  std::string texts[2];
  for (int i = 0; i < 2; ++i) {
    const std::string path = dir + "/vt_yaml_split_" + std::to_string(getpid()) + "_" + std::to_string(i);
    const std::string command = "VT_YAML_SPLIT_OUT='" + path + "' /proc/" + std::to_string(getpid()) +
                                "/exe --gtest_filter=ProjectFilesProcess.WriteSplit > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    texts[i] = text.str();
    std::remove(path.c_str());
  }
  EXPECT_FALSE(texts[0].empty());
  EXPECT_EQ(texts[0], texts[1]);
  EXPECT_EQ(texts[0], splitText(loadFixture("small_project.json")));
}

}  // namespace
}  // namespace vt

#include <zip.h>

#include "yaml_proto_partitioners/partitioned_archive.h"

namespace vt {
namespace {

TEST(PartitionedArchive, OneEntryPerFileNamedByKeyAndExtension) {
  std::vector<PartitionedFile> files = {{"a: 1", ".yaml", "theme", nullptr},
                                        {"void main() {}", ".dart", "custom-actions/id-k/action-code", nullptr}};
  ArchiveResult archive = buildArchiveFromPartitionedFiles(files);
  ASSERT_FALSE(archive.error) << *archive.error;
  zip_error_t error;
  zip_source_t* source = zip_source_buffer_create(archive.bytes.data(), archive.bytes.size(), 0, &error);
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
  ASSERT_NE(zip, nullptr);
  ASSERT_EQ(zip_get_num_entries(zip, 0), 2);
  EXPECT_STREQ(zip_get_name(zip, 0, 0), "theme.yaml");
  EXPECT_STREQ(zip_get_name(zip, 1, 0), "custom-actions/id-k/action-code.dart");
  zip_file_t* entry = zip_fopen_index(zip, 1, 0);
  char text[32] = {};
  zip_fread(entry, text, sizeof text - 1);
  zip_fclose(entry);
  EXPECT_STREQ(text, "void main() {}");
  zip_discard(zip);

  ArchiveResult empty = buildArchiveFromPartitionedFiles({});
  ASSERT_FALSE(empty.error);
  source = zip_source_buffer_create(empty.bytes.data(), empty.bytes.size(), 0, &error);
  zip = zip_open_from_source(source, ZIP_RDONLY, &error);
  ASSERT_NE(zip, nullptr);
  EXPECT_EQ(zip_get_num_entries(zip, 0), 0);
  zip_discard(zip);
}

}  // namespace
}  // namespace vt

#include "code_generation/testing/synthetic_project.h"

namespace vt {
namespace {

// The round trip over generated projects of several shapes and seeds.
TEST(ProjectFilesProperty, SyntheticProjectsRoundTrip) {
  std::vector<synthetic::SyntheticProjectParams> params = {synthetic::typicalProjectParams(), synthetic::largeProjectParams()};
  for (uint64_t seed : {2u, 3u, 4u}) {
    synthetic::SyntheticProjectParams p = synthetic::scaledProjectParams(600);
    p.seed = seed;
    params.push_back(p);
  }
  for (const auto& p : params) {
    SCOPED_TRACE("seed " + std::to_string(p.seed) + ", pages " + std::to_string(p.pages));
    VtProject project = synthetic::buildSyntheticProject(p);
    SplitResult split = getPartitionedProjectFiles(project, nullptr, true);
    ASSERT_TRUE(split.errors.empty()) << split.errors[0].toString();
    RebuildResult rebuilt = rebuildAll(project, split.files);
    for (size_t i = 0; i < rebuilt.errors.size() && i < 5; ++i) ADD_FAILURE() << rebuilt.errors[i].fileKey.value_or("") << rebuilt.errors[i].toString();
    VtProject expected = normalised(project);
    EXPECT_TRUE(messagesEqual(expected, project)) << "the builder makes trees the files cannot hold";
    if (!messagesEqual(*rebuilt.project, expected)) {
      // Name the first page that differs, to keep the failure readable.
      for (const auto& entry : expected.widget_classes()) {
        const auto* got = mapFind(rebuilt.project->widget_classes(), entry.key());
        if (got == nullptr || !messagesEqual(got->value(), entry.value())) {
          ADD_FAILURE() << "widget class " << entry.key() << "\nexpected:\n" << toNamedJson(entry.value(), {true}).substr(0, 3000)
                        << "\ngot:\n" << (got ? toNamedJson(got->value(), {true}).substr(0, 3000) : "none");
          break;
        }
      }
      VtProject a(*rebuilt.project), b(expected);
      a.clear_widget_classes();
      b.clear_widget_classes();
      EXPECT_TRUE(messagesEqual(a, b)) << "rest:\n" << toNamedJson(a, {true}).substr(0, 4000) << "\nexpected:\n"
                                       << toNamedJson(b, {true}).substr(0, 4000);
      continue;
    }
    // Splitting the rebuilt project gives the same files, and a split cached
    // on the first equals an uncached one.
    SplitResult again = getPartitionedProjectFiles(*rebuilt.project, &split.files);
    ASSERT_EQ(again.files.size(), split.files.size());
    for (size_t i = 0; i < split.files.size(); ++i) {
      ASSERT_EQ(again.files[i].key, split.files[i].key);
      EXPECT_EQ(again.files[i].content, split.files[i].content) << split.files[i].key;
    }
    // Hidden fields are in no file and come back.
    HiddenFieldMap hidden = getPartitionedHiddenProjectProtos(project);
    EXPECT_FALSE(hidden.empty());
    for (const auto& f : split.files) EXPECT_EQ(f.content.find("editMetadata"), std::string::npos) << f.key;
  }
}

}  // namespace
}  // namespace vt
