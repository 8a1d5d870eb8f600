#pragma once
// The read-only index of one project tree and the library projects it depends
// on: nodes by key, parents, pages and components, actions, per-class caches.
// Built once and refreshed per widget class after each edit.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "code_generation/utils/action_walks.h"
#include "code_generation/utils/folder_info.h"
#include "code_generation/utils/insertion_ordered_map.h"
#include "code_generation/utils/project_sub_indexes.h"
#include "gen/schema.h"

namespace vt {

enum class BuildMode { exportCode, exportAsModule, apk, localRun, runMode, testMode, webPublish, lsp };

struct LibraryInfo {
  bool isLibrary = false;
  bool consumerUsesFirestore = false;
};

struct ProjectDependency {
  vantrel::VtDependency dependency;
  std::shared_ptr<const vantrel::VtProject> project;
};
using ProjectDependencies = std::vector<ProjectDependency>;

struct CustomCodeAnalysisError {
  std::string fileKey;
  std::string message;
};

// The node, action block and action that code is generated for.
struct ActionContext {
  const vantrel::VtNode* node = nullptr;
  const vantrel::VtActionComponent* actionComponent = nullptr;
  const vantrel::VtAction* action = nullptr;
  std::optional<vantrel::VtIdentifier> paramIdentifier;
  std::optional<vantrel::VtActionTrigger> trigger;

  static ActionContext fromAction(const vantrel::VtAction& action, const vantrel::VtActionComponent* block,
                                  const vantrel::VtNode* node) {
    return ActionContext{node, block, &action, std::nullopt, std::nullopt};
  }
};

struct WidgetClassInfo {
  vantrel::VtNodeKeyReference keyRef;
  const vantrel::VtWidgetClass* widgetClass = nullptr;
  bool isLibraryPage() const { return !keyRef.dependency_project_id().empty(); }
};

struct NodeMaps {
  OrderedStringMap<const vantrel::VtNode*> nodeMap;
  OrderedStringMap<std::string> parentKeyMap;
};
NodeMaps nodeMaps(const vantrel::VtNode& node);
NodeMaps createNodeMaps(const vantrel::VtProject& project);
// The library's id for each node lives in the index, not in the library tree.
NodeMaps createNodeMapsFromDependencies(const vantrel::VtProject& library, const std::string& libraryId);

using StateVariables = OrderedStringMap<vantrel::VtVariable>;
using NodeList = std::vector<const vantrel::VtNode*>;

class ProjectInfo;

// Computes what the generators fill into a class's state; injected so that the
// index does not depend on them. The default lists the class's declared state fields.
using StateVariablesGenerator =
    std::function<StateVariables(const ProjectInfo&, const vantrel::VtNode& root, const std::set<std::string>& visited)>;

struct NodeRequestAndActionInfos {
  std::map<ActionKind, NodeList> actionTypeToNodes;
  std::map<ActionKind, std::vector<const vantrel::VtActionComponent*>> actionTypeToActionComponent;
  std::map<ActionKind, std::vector<const vantrel::VtAction*>> actionTypeToActions;
  OrderedStringMap<const vantrel::VtAction*> actionsMap;
  OrderedStringMap<const vantrel::VtActionNode*> actionNodesMap;
  std::vector<const vantrel::VtAction*> authActions;
  NodeList firestoreQueryNodes;
  OrderedStringMap<NodeList> requestManagerNodes;
  std::map<int, bool> widgetTypesPresent;

  explicit NodeRequestAndActionInfos(const ProjectInfo& index);
  // Fills actionNodesMap from the index's action nodes.
  void indexActionNodes(const ProjectInfo& index);
};

// Computes the variables a class's search actions provide; injected like the state generator.
using SearchVariablesGenerator = std::function<StateVariables(const ProjectInfo&, const vantrel::VtNode& root)>;

struct ProjectInfoOptions {
  BuildMode buildMode = BuildMode::exportCode;
  std::shared_ptr<std::vector<CustomCodeAnalysisError>> customCodeAnalysisErrors;
  std::string vtFirebaseProject;
  std::string vtWebBaseUrl;
  LibraryInfo libraryInfo;
  bool populateMaps = true;
  std::shared_ptr<const ProjectDependencies> projectDependencies;
  std::optional<std::string> projectId;
  // Microseconds since the epoch; the system clock when empty.
  std::function<std::int64_t()> clock;
  StateVariablesGenerator stateVariablesGenerator;
  StateVariablesGenerator focusStateVariablesGenerator;  // none by default
  SearchVariablesGenerator algoliaVariablesGenerator;     // none by default
  SearchVariablesGenerator simpleSearchVariablesGenerator;
};

class ProjectInfo {
 public:
  explicit ProjectInfo(std::shared_ptr<vantrel::VtProject> project, ProjectInfoOptions options = {});
  ProjectInfo(const ProjectInfo&) = delete;
  ProjectInfo& operator=(const ProjectInfo&) = delete;

  // Copies, fully populated.
  std::unique_ptr<ProjectInfo> copyWithBuildMode(BuildMode mode) const;
  std::unique_ptr<ProjectInfo> copyWithProjectProto(const vantrel::VtProject& project) const;
  std::unique_ptr<ProjectInfo> copyWithTheme(const vantrel::VtTheme& theme) const;

  // Fields and simple properties.
  const vantrel::VtProject& project() const { return *project_; }
  vantrel::VtProject& mutableProject() { return *project_; }
  const std::shared_ptr<vantrel::VtProject>& projectPtr() const { return project_; }
  BuildMode buildMode() const { return options_.buildMode; }
  const std::string& vtFirebaseProject() const { return options_.vtFirebaseProject; }
  const std::string& vtWebBaseUrl() const { return options_.vtWebBaseUrl; }
  const std::optional<std::string>& projectId() const { return options_.projectId; }
  const ProjectDependencies& projectDependencies() const { return *options_.projectDependencies; }
  std::int64_t instanceId() const { return instanceId_; }
  const LibraryInfo& libraryInfo() const { return options_.libraryInfo; }
  const std::vector<CustomCodeAnalysisError>& customCodeAnalysisErrors() const {
    return *options_.customCodeAnalysisErrors;
  }
  bool needsFullRebuild() const { return needsFullRebuild_; }
  void setNeedsFullRebuild() { needsFullRebuild_ = true; }

  std::string projectName() const;
  bool hasDesignSystemLibrary() const;
  // The theme in force: a loaded design-system library's theme with the project's
  // dark-mode flag, else the project's own.
  vantrel::VtTheme theme() const;
  void setDisplayDarkMode(bool value);
  bool isDependencyProject() const { return options_.libraryInfo.isLibrary; }
  ProjectDependencies getDirectDependencies() const;
  bool isCommonUtilsAndThemesInSeparatePackage() const;
  std::string projectBaseUrl() const;
  int corsProxyUrlIndex() const;

  // Sub-indexes.
  const CustomCodeClass& customCode() const { return *customCode_; }
  const EnumsClass& enums() const { return *enums_; }
  const DataStructClass& dataStructs() const { return *dataStructs_; }
  const AppConstantClass& appConstants() const { return *appConstants_; }
  const AppStateClass& appStates() const { return *appStates_; }
  ApisInfo& apis() const { return *apis_; }
  const ActionBlockClass& actionBlocks() const { return *actionBlocks_; }
  const CollectionsInfo& collections() const { return *collections_; }

  // Tree queries.
  const vantrel::VtNode* node(std::optional<std::string_view> key) const;
  const vantrel::VtNode* getNode(const vantrel::VtNodeKeyReference& ref) const { return node(ref.key()); }
  bool hasNode(std::string_view key) const { return nodes_.count(key) > 0; }
  const vantrel::VtNode* getVariableNode(const vantrel::VtVariable& variable) const {
    return node(variable.node_key_ref().key());
  }
  // The parent's key, "" for a root, nullopt for an unknown key.
  std::optional<std::string> parentKey(std::optional<std::string_view> key) const;
  const vantrel::VtNode* parent(std::string_view key) const;
  NodeList ancestors(std::string_view key) const;
  std::vector<std::string> ancestorKeys(std::string_view key) const;
  NodeList allParentKeys(std::string_view key) const;
  const vantrel::VtNode* firstAncestorWhereOrNull(std::string_view key,
                                                  const std::function<bool(const vantrel::VtNode&)>& test) const;
  const vantrel::VtNode* containingClass(std::optional<std::string_view> key,
                                         const std::function<bool(const vantrel::VtNode&)>& test = {}) const;
  const vantrel::VtNode* containingComponent(std::string_view key) const;
  const vantrel::VtNode* containingPage(std::string_view key) const;
  const vantrel::VtWidgetClass* containingWidgetClass(std::string_view key) const;
  NodeList classNodes(const vantrel::VtNode& node, bool includeComponent = false, bool includeDynamic = true) const;
  NodeList descendents(const vantrel::VtNode* node, bool includeComponent = false, bool includeDynamic = true,
                       const std::set<std::string>& visited = {}) const;
  std::vector<std::string> descendentsWithType(const vantrel::VtNode* node, vantrel::VtWidgetType type,
                                               bool includeComponent = false) const;
  NodeList descendentNodesWithType(const vantrel::VtNode& node, vantrel::VtWidgetType type,
                                   bool includeComponent = false) const;
  NodeList widgetClassDescendentsOfType(std::string_view classKey, vantrel::VtWidgetType type,
                                        bool includeComponent = false) const;
  std::vector<std::vector<std::string>> descendentsNodeKeyPathWithType(const vantrel::VtNode& node,
                                                                        vantrel::VtWidgetType type,
                                                                        const std::set<std::string>& visited) const;
  std::vector<vantrel::VtNodeKeyPath> descendentNodeKeyPathWithType(const vantrel::VtNode& node,
                                                                    vantrel::VtWidgetType type,
                                                                    const std::set<std::string>& visited) const;
  std::vector<std::vector<std::string>> widgetClassDescendentsNodeKeyPathOfType(
      const vantrel::VtNodeKeyReference& classRef, vantrel::VtWidgetType type,
      const std::set<std::string>& visited = {}) const;
  const vantrel::VtNode* firstDescendentWhereOrNull(const vantrel::VtNode* node,
                                                    const std::function<bool(const vantrel::VtNode&)>& test,
                                                    bool includeComponent = false, bool includeDynamic = true) const;
  // The project's nodes (or every node with `includeDependencies`), in index order.
  NodeList allNodes(bool includeDependencies = false, bool includeProjectLevelNodes = false) const;
  const std::set<vantrel::VtWidgetType>& allWidgetTypes() const;
  std::set<vantrel::VtWidgetType> nodeAllTypes(const vantrel::VtNode& node) const;
  bool hasWidgetType(vantrel::VtWidgetType type) const;
  // Whether the node lies below a node that generates its children.
  bool isDynamicNode(std::string_view key) const;
  // The library a node belongs to; "" for the project's own nodes.
  const std::string& nodeLibraryId(std::string_view key) const;
  // The project's own class with the key (a later entry with the same key wins).
  const vantrel::VtWidgetClass* ownWidgetClass(std::string_view key) const;

  // Widget classes, pages and library projects.
  const vantrel::VtWidgetClass* getWidgetClass(const vantrel::VtNodeKeyReference* ref) const;
  const vantrel::VtWidgetClass* getWidgetClassFromProjectOrDependency(std::string_view key) const;
  const vantrel::VtWidgetClass* getWidgetClassFromDependencyProject(std::string_view libraryId,
                                                                    std::string_view key) const;
  const vantrel::VtWidgetClass* getWidgetClassByName(std::optional<std::string_view> name) const;
  std::optional<std::string> className(std::string_view key) const;
  const WidgetClassInfo* getWidgetClassInfo(std::string_view key) const { return widgetClassInfoMap_.find(key); }
  std::vector<const vantrel::VtWidgetClass*> getPages() const;
  std::vector<const vantrel::VtWidgetClass*> getComponents() const;
  std::vector<WidgetClassInfo> getAllPages() const;
  std::optional<WidgetClassInfo> getPageInfo(const vantrel::VtNodeKeyReference& ref) const;
  const vantrel::VtWidgetClass* getPage(const vantrel::VtNodeKeyReference& ref) const;
  std::string getPagePath(std::string_view classKey) const;
  std::string getRouteName(std::string_view classKey) const;
  std::string getPageSymbol(std::string_view classKey) const;
  std::string getPackageName(std::string_view libraryId) const;
  std::optional<std::string> getDependencyProjectDirName(std::string_view libraryId) const;
  std::optional<std::string> getDependencyProjectName(std::string_view libraryId) const;
  std::string getComponentNameSuffix(std::string_view libraryId) const;
  std::string getIndexImport(std::string_view libraryId) const;
  std::optional<vantrel::VtNavBarItem> getNavBarItem(const vantrel::VtNodeKeyReference& pageRef) const;
  std::optional<std::string> getLibraryPagePathOverride(std::string_view libraryId, std::string_view pageKey) const;
  const vantrel::VtProject* dependencyProject(std::string_view libraryId) const;
  const FolderInfo& folderInfo() const;
  std::optional<std::string> getFolderPath(const std::string& folderKey) const;
  const OrderedStringMap<WidgetClassInfo>& widgetClassInfoMap() const { return widgetClassInfoMap_; }
  const std::vector<std::string>& allPageKeys() const { return allPageKeys_; }
  const OrderedStringMap<const vantrel::VtProject*>& projectsById() const { return projectsById_; }

  // Actions.
  const NodeRequestAndActionInfos& nodeRequestAndActionInfos() const;
  const OrderedStringMap<const vantrel::VtAction*>& actionsMap() const { return nodeRequestAndActionInfos().actionsMap; }
  const vantrel::VtAction* getAction(std::optional<std::string_view> key) const;
  const OrderedStringMap<const vantrel::VtActionNode*>& actionNodesMap() const {
    return nodeRequestAndActionInfos().actionNodesMap;
  }
  const vantrel::VtActionNode* getActionNode(std::string_view key) const;
  std::vector<const vantrel::VtActionNode*> allActionNodes() const;
  const std::map<ActionKind, NodeList>& actionTypeToNodes() const {
    return nodeRequestAndActionInfos().actionTypeToNodes;
  }
  const std::map<ActionKind, std::vector<const vantrel::VtActionComponent*>>& actionTypeToActionComponent() const {
    return nodeRequestAndActionInfos().actionTypeToActionComponent;
  }
  std::vector<const vantrel::VtActionComponent*> allActionComponents() const;
  const vantrel::VtActionComponent* actionComponent(std::optional<std::string_view> key) const;
  const vantrel::VtWidgetClass* actionComponentWidgetClass(const vantrel::VtActionComponent* block) const;
  const OrderedStringMap<ActionContext>& allActionsWithActionParam() const { return actionsWithActionParamMap_; }
  const vantrel::VtAction* actionWithActionParam(std::optional<std::string_view> key) const;
  bool projectHasAction(ActionKind kind) const;
  NodeList getContainingClassNodesWithAction(const vantrel::VtNode* node, ActionKind kind) const;
  std::vector<const vantrel::VtAction*> allDescendentActions(const vantrel::VtNode& node,
                                                             bool includeNested = false) const;
  std::vector<const vantrel::VtAnimation*> allDescendentAnimations(const vantrel::VtNode& node) const;
  const vantrel::VtProjectWalkthrough* getWalkthrough(const vantrel::VtIdentifier& identifier) const;
  const std::unordered_set<std::string>& nodeKeysWithFindByKeyTests() const;
  bool nodeHasFindByKeyTest(std::string_view key) const { return nodeKeysWithFindByKeyTests().count(std::string(key)); }

  // State variables.
  const StateVariables& widgetClassStateVariables(const vantrel::VtNode& node,
                                                  const std::set<std::string>& visited = {}) const;
  StateVariables getClassStateVariables(const vantrel::VtNode& node) const;
  StateVariables generateClassStateVariables(const vantrel::VtNode& root, const std::set<std::string>& visited = {}) const;
  StateVariables getFocusStateVariables(const vantrel::VtNode& node) const;
  StateVariables generateWidgetFocusStateVariables(const vantrel::VtNode& root,
                                                   const std::set<std::string>& visited = {}) const;
  // Variables of the containing class's search actions, cached by the class's content.
  StateVariables getAlgoliaActionVariables(const vantrel::VtNode& node) const;
  StateVariables getSimpleSearchActionVariables(const vantrel::VtNode& node) const;
  StateVariables generateAlgoliaActionVariables(const vantrel::VtNode& root) const;
  StateVariables generateSimpleSearchActionVariables(const vantrel::VtNode& root) const;
  std::uint64_t getWidgetClassHashCode(const vantrel::VtNode& node) const;
  const std::vector<std::string>& getContainedComponentKeys(const vantrel::VtNode& node) const;
  std::uint64_t stateVariableHashCode(const vantrel::VtNode& node, const std::set<std::string>& visited = {}) const;
  const StateVariablesGenerator& stateVariablesGenerator() const { return stateVariablesGenerator_; }

  // Refresh hooks, one per kind of update.
  void onAppStateUpdated();
  void onBackendUpdated();
  void onBaseProjectUpdate();
  void onCustomCodeUpdated();
  void onWidgetClassUpdated(const vantrel::VtWidgetClass* widgetClass);
  void onNodeAddedOrDeleted(std::optional<std::string_view> nodeKey);
  void onNodeActionsUpdated(std::optional<std::string_view> nodeKey);
  void onNodePropertiesUpdated(std::optional<std::string_view> nodeKey);

  // Runs the whole population again.
  void populate();

 private:
  struct NodeEntry {
    const vantrel::VtNode* node = nullptr;
    const vantrel::VtNode* parent = nullptr;
    int projectIndex = 0;  // 0 the project, i + 1 the i-th dependency
    std::uint32_t rootSlot = 0;  // the key of the class root, in rootKeys_
  };
  struct ActionParamEntry {
    std::string actionKey;
    const vantrel::VtAction* action = nullptr;
    const vantrel::VtNode* node = nullptr;
  };
  static constexpr int kActionParamKindCount = 4;
  // What one widget class contributes to the maps.
  struct ClassNodes {
    std::vector<std::string> keys;  // pre-order
    std::array<std::vector<ActionParamEntry>, kActionParamKindCount> actionParams;
  };
  using NodeIndex = std::unordered_map<std::string, NodeEntry, StringHash, std::equal_to<>>;

  void populateNodeMaps();
  std::uint32_t rootSlot(const std::string& rootKey);
  // The class root's key of a node as the maps hold it, without reading the tree:
  // the node may already be gone (a deletion is reported after it happened).
  std::optional<std::string> indexedRootKey(std::optional<std::string_view> key) const;
  const NodeEntry* projectEntry(std::string_view key) const;
  // Adds one class's nodes; false when a key is already taken by another class of the project.
  bool addClassNodes(int projectIndex, const std::string& classKey, const vantrel::VtNode& root,
                     ClassNodes& classNodes);
  void removeClassNodes(int projectIndex, const ClassNodes& classNodes);
  bool refreshOwnClass(const std::string& classKey);
  void buildActionComponentMaps();
  void buildActionsWithActionParamMap();
  void buildComprehensiveMaps();
  void perClassRefresh(std::optional<std::string> rootKey);
  const vantrel::VtProject& projectAt(int projectIndex) const;
  const OrderedStringMap<ClassNodes>& classNodesOf(int projectIndex) const { return classNodes_[projectIndex]; }
  void collectTypedKeys(const vantrel::VtNode& node, vantrel::VtWidgetType type, bool includeComponent,
                        std::set<std::string>& crossing, std::vector<std::string>& out) const;
  void collectDescendents(const vantrel::VtNode& node, bool includeComponent, bool includeDynamic,
                          bool underDynamic, std::set<std::string>& path, NodeList& out) const;
  const vantrel::VtLibraryPageRoutePath* routeOverride(std::string_view libraryId, std::string_view pageKey) const;
  std::string libraryDirName(std::string_view libraryId) const;

  std::shared_ptr<vantrel::VtProject> project_;
  ProjectInfoOptions options_;
  std::int64_t instanceId_ = 0;
  bool needsFullRebuild_ = false;
  StateVariablesGenerator stateVariablesGenerator_;

  NodeIndex nodes_;         // project and libraries, libraries winning
  NodeIndex shadowedProjectNodes_;  // project nodes whose key a library node took
  std::vector<OrderedStringMap<ClassNodes>> classNodes_;
  std::vector<std::string> libraryIds_;
  std::vector<std::string> rootKeys_;
  std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> rootSlots_;
  bool hasDuplicateKeys_ = false;  // within one project: refreshes rebuild everything
  bool anyDuplicateKeys_ = false;  // across projects too: iteration skips repeated keys

  OrderedStringMap<const vantrel::VtActionComponent*> actionComponentMap_;
  OrderedStringMap<const vantrel::VtWidgetClass*> actionComponentWidgetClassMap_;
  OrderedStringMap<ActionContext> actionsWithActionParamMap_;
  OrderedStringMap<const vantrel::VtProject*> projectsById_;
  OrderedStringMap<WidgetClassInfo> widgetClassInfoMap_;
  std::unordered_map<std::string, const vantrel::VtWidgetClass*, StringHash, std::equal_to<>> ownClasses_;
  std::vector<std::string> allPageKeys_;

  // Lazy caches, cleared by the refresh hooks.
  mutable std::unique_ptr<NodeRequestAndActionInfos> infos_;
  mutable std::optional<std::set<vantrel::VtWidgetType>> allWidgetTypes_;
  mutable std::unordered_map<std::string, std::map<int, NodeList>> descendentsOfTypeCache_;
  mutable std::optional<std::unordered_map<std::string, std::map<ActionKind, NodeList>>> classActionNodesCache_;
  mutable std::unordered_map<std::string, std::vector<std::string>> containedComponentKeysCache_;
  mutable std::unordered_map<std::string, std::uint64_t> widgetClassHashCodes_;
  mutable std::unordered_map<std::string, StateVariables> stateVariablesCache_;
  mutable std::optional<std::unordered_set<std::string>> nodeKeysWithFindByKeyTests_;
  mutable std::optional<int> corsProxyUrlIndex_;
  mutable std::optional<FolderInfo> folderInfo_;
  // Library pages with the project's navigation-bar override applied, kept here so
  // that the shared library trees are never written.
  mutable std::unordered_map<std::string, std::unique_ptr<vantrel::VtWidgetClass>> overriddenLibraryPages_;

  std::unique_ptr<CustomCodeClass> customCode_;
  std::unique_ptr<EnumsClass> enums_;
  std::unique_ptr<DataStructClass> dataStructs_;
  std::unique_ptr<AppConstantClass> appConstants_;
  std::unique_ptr<AppStateClass> appStates_;
  std::unique_ptr<ApisInfo> apis_;
  std::unique_ptr<ActionBlockClass> actionBlocks_;
  std::unique_ptr<CollectionsInfo> collections_;
};

// The key under which a component instance's variable is exposed to the class around it.
std::string nestedStateKey(std::string_view instanceKey, std::string_view variableKey);

// Kinds of action whose parameters can hold actions, in the order they are indexed.
inline constexpr std::array<ActionKind, 4> kActionParamKinds = {
    vantrel::VtAction::kAlertDialog, vantrel::VtAction::kBottomSheet, vantrel::VtAction::kCustomAction,
    vantrel::VtAction::kDatabase};
bool passesActionParamTest(const vantrel::VtAction& action, ActionKind kind);

}  // namespace vt
