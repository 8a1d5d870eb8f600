#include <gtest/gtest.h>

#include <sstream>

#include "code_generation/testing/synthetic_project.h"
#include "code_generation/utils/project_info.h"

namespace vt {
namespace {

using vantrel::VtNode;

// Everything a refresh can change, written out in index order.
std::string describe(const ProjectInfo& index) {
  std::ostringstream out;
  out << "nodes:";
  for (const VtNode* node : index.allNodes(true))
    out << ' ' << node->key() << '<' << *index.parentKey(node->key()) << '@' << index.nodeLibraryId(node->key());
  out << "\nown:";
  for (const VtNode* node : index.allNodes()) out << ' ' << node->key();
  out << "\nclasses:";
  for (const auto& [key, info] : index.widgetClassInfoMap())
    out << ' ' << key << '@' << info.keyRef.dependency_project_id() << '=' << info.widgetClass->name();
  out << "\npages:";
  for (const auto& key : index.allPageKeys()) out << ' ' << key << '=' << index.getPagePath(key);
  out << "\nblocks:";
  for (const auto* block : index.allActionComponents()) {
    const auto* owner = index.actionComponentWidgetClass(block);
    out << ' ' << block->identifier().key() << '@' << (owner ? owner->name() : "");
  }
  out << "\nactionParams:";
  for (const auto& [key, context] : index.allActionsWithActionParam())
    out << ' ' << key << '@' << (context.node ? context.node->key() : "") << '/'
        << (context.actionComponent ? context.actionComponent->identifier().key() : "");
  const auto& infos = index.nodeRequestAndActionInfos();
  out << "\nactions:";
  for (const auto& [key, action] : infos.actionsMap) out << ' ' << key;
  out << "\nactionNodes:";
  for (const auto& [key, node] : infos.actionNodesMap) out << ' ' << key;
  out << "\nbyKind:";
  for (const auto& [kind, nodes] : infos.actionTypeToNodes) {
    out << ' ' << kind << ':';
    for (const VtNode* node : nodes) out << node->key() << ',';
  }
  out << "\ntypes:";
  for (auto type : index.allWidgetTypes()) out << ' ' << type;
  out << "\nstateHashes:";
  for (const auto& entry : index.project().widget_classes())
    out << ' ' << index.stateVariableHashCode(*index.node(entry.key()));
  return out.str();
}

class IncrementalRefresh : public ::testing::Test {
 protected:
  void SetUp() override {
    project_ = std::make_shared<vantrel::VtProject>(synthetic::buildSyntheticProject(synthetic::typicalProjectParams()));
    synthetic::SyntheticProjectParams libraryParams;
    libraryParams.seed = 99;
    libraryParams.pages = 4;
    libraryParams.components = 2;
    libraryParams.nodesPerPage = 20;
    libraryParams.nodesPerComponent = 10;
    libraryParams.actions = 20;
    auto library = std::make_shared<vantrel::VtProject>(synthetic::buildSyntheticProject(libraryParams));
    auto dependencies = std::make_shared<ProjectDependencies>();
    dependencies->push_back({vantrel::VtDependency(), library});
    dependencies->back().dependency.set_project_id("lib");
    options_.projectDependencies = dependencies;
    options_.projectId = "app";
    index_ = std::make_unique<ProjectInfo>(project_, options_);
    describe(*index_);  // fill the lazy caches, as an editor would
  }

  void expectSameAsFullRebuild() {
    EXPECT_FALSE(index_->needsFullRebuild());
    ProjectInfo fresh(project_, options_);
    EXPECT_EQ(describe(*index_), describe(fresh));
  }

  VtNode& pageRoot(int page) {
    const std::string& key = project_->page_keys(page);
    for (auto& entry : *project_->mutable_widget_classes())
      if (entry.key() == key) return *entry.mutable_value()->mutable_node();
    throw std::logic_error("no page");
  }

  std::shared_ptr<vantrel::VtProject> project_;
  ProjectInfoOptions options_;
  std::unique_ptr<ProjectInfo> index_;
};

TEST_F(IncrementalRefresh, PropertyChange) {
  VtNode& node = *pageRoot(3).mutable_children(0);
  node.mutable_props()->mutable_column()->set_scrollable(true);
  node.set_type(vantrel::Stack);  // a kind the project did not use
  index_->onNodePropertiesUpdated(node.key());
  expectSameAsFullRebuild();
}

TEST_F(IncrementalRefresh, NodeAddedWithActions) {
  VtNode& parent = *pageRoot(5).mutable_children(0);
  VtNode* added = parent.add_children();
  added->set_key("addedNode");
  added->set_type(vantrel::Button);
  auto* root = added->add_trigger_actions()->mutable_root_action();
  root->set_key("addedActionNode");
  root->mutable_action()->set_key("addedAction");
  auto* argument = root->mutable_action()->mutable_custom_action()->mutable_argument_values()->add_arguments();
  auto* inner = argument->mutable_value()->mutable_action()->mutable_root_action();
  inner->set_key("addedInnerNode");
  inner->mutable_action()->set_key("addedInner");
  index_->onNodeAddedOrDeleted(parent.key());
  expectSameAsFullRebuild();
  EXPECT_NE(index_->getActionNode("addedInnerNode"), nullptr);
}

TEST_F(IncrementalRefresh, SubtreeDeleted) {
  // The hook names the deleted node, whose memory is gone by then.
  VtNode& root = pageRoot(9);
  ASSERT_GT(root.children_size(), 0);
  const std::string deletedKey = root.children(0).key();
  const std::string grandchild = root.children(0).children_size() ? root.children(0).children(0).key() : deletedKey;
  root.mutable_children()->DeleteSubrange(0, 1);
  index_->onNodeAddedOrDeleted(deletedKey);
  expectSameAsFullRebuild();
  EXPECT_EQ(index_->node(grandchild), nullptr);
}

TEST_F(IncrementalRefresh, NodeActionsChanged) {
  VtNode& node = *pageRoot(7).mutable_children(0);
  auto* root = node.add_trigger_actions()->mutable_root_action();
  root->set_key("sheetNode");
  root->mutable_action()->set_key("sheet");
  root->mutable_action()->mutable_bottom_sheet();
  index_->onNodeActionsUpdated(node.key());
  expectSameAsFullRebuild();
}

TEST_F(IncrementalRefresh, ClassAdded) {
  auto* entry = project_->add_widget_classes();
  entry->set_key("newPage");
  entry->mutable_value()->set_name("new page");
  VtNode* root = entry->mutable_value()->mutable_node();
  root->set_key("newPage");
  root->set_type(vantrel::Scaffold);
  VtNode* child = root->add_children();
  child->set_key("newChild");
  child->mutable_component_class_key_ref()->set_key(project_->component_keys(0));
  project_->add_page_keys("newPage");
  index_->onWidgetClassUpdated(&entry->value());
  expectSameAsFullRebuild();
  EXPECT_EQ(index_->containingPage("newChild")->key(), "newPage");
}

TEST_F(IncrementalRefresh, ClassDeleted) {
  const std::string key = project_->page_keys(2);
  vantrel::VtWidgetClass deleted;
  auto* classes = project_->mutable_widget_classes();
  for (int i = 0; i < classes->size(); ++i) {
    if (classes->Get(i).key() != key) continue;
    deleted = classes->Get(i).value();
    classes->DeleteSubrange(i, 1);
    break;
  }
  auto* pageKeys = project_->mutable_page_keys();
  pageKeys->erase(std::find(pageKeys->begin(), pageKeys->end(), key));
  const std::string childKey = deleted.node().children(0).key();
  index_->onWidgetClassUpdated(&deleted);
  expectSameAsFullRebuild();
  EXPECT_EQ(index_->node(childKey), nullptr);
  EXPECT_EQ(index_->getWidgetClassInfo(key), nullptr);
}

TEST_F(IncrementalRefresh, UnknownClassOrNodeAsksForAFullRebuild) {
  index_->onWidgetClassUpdated(nullptr);
  EXPECT_TRUE(index_->needsFullRebuild());
  ProjectInfo other(project_, options_);
  other.onNodeAddedOrDeleted("justAdded");
  EXPECT_TRUE(other.needsFullRebuild());
}

TEST_F(IncrementalRefresh, CustomCodeResetsInterceptorsButKeepsEndpoints) {
  index_->apis().interceptorOptions();
  index_->apis().libraryInterceptorOptions();
  const int endpoints = index_->apis().endpointComputations();
  const int interceptors = index_->apis().interceptorComputations();
  index_->onCustomCodeUpdated();
  index_->apis().interceptorOptions();
  EXPECT_EQ(index_->apis().interceptorComputations(), interceptors + 1);
  EXPECT_EQ(index_->apis().endpointComputations(), endpoints);
  index_->onBackendUpdated();
  index_->apis().endpoints();
  EXPECT_EQ(index_->apis().endpointComputations(), endpoints + 1);
}

}  // namespace
}  // namespace vt
