#include "code_generation/utils/project_info.h"

#include <chrono>

#include "code_generation/utils/index_names.h"
#include "gen/helpers/case_conversion.h"

namespace vt {
namespace {

void walkNodeMaps(const vantrel::VtNode& node, const std::string& parentKey, NodeMaps& maps) {
  maps.nodeMap.put(node.key(), &node);
  maps.parentKeyMap.put(node.key(), parentKey);
  for (const auto& child : node.children()) walkNodeMaps(child, node.key(), maps);
}

std::int64_t systemMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

StateVariables declaredStateVariables(const ProjectInfo& index, const vantrel::VtNode& root,
                                      const std::set<std::string>&) {
  StateVariables variables;
  const vantrel::VtWidgetClass* widgetClass = index.containingWidgetClass(root.key());
  if (!widgetClass) return variables;
  for (const auto& field : widgetClass->class_model().state_fields()) {
    vantrel::VtVariable variable;
    variable.set_source(vantrel::LOCAL_STATE);
    auto* local = variable.mutable_base_variable()->mutable_local_state();
    *local->mutable_field_identifier() = field.parameter().identifier();
    local->set_state_variable_type(vantrel::WIDGET_CLASS_STATE);
    variable.mutable_node_key_ref()->set_key(root.key());
    variables.put(field.parameter().identifier().key(), std::move(variable));
  }
  return variables;
}

}  // namespace

NodeMaps nodeMaps(const vantrel::VtNode& node) {
  NodeMaps maps;
  walkNodeMaps(node, "", maps);
  return maps;
}

NodeMaps createNodeMaps(const vantrel::VtProject& project) {
  NodeMaps maps;
  for (const auto& entry : project.widget_classes()) walkNodeMaps(entry.value().node(), "", maps);
  return maps;
}

NodeMaps createNodeMapsFromDependencies(const vantrel::VtProject& library, const std::string&) {
  return createNodeMaps(library);
}

std::string nestedStateKey(std::string_view instanceKey, std::string_view variableKey) {
  std::string key(instanceKey);
  key += "__||__";
  key += variableKey;
  return key;
}

ProjectInfo::ProjectInfo(std::shared_ptr<vantrel::VtProject> project, ProjectInfoOptions options)
    : project_(std::move(project)), options_(std::move(options)) {
  if (!options_.projectDependencies) options_.projectDependencies = std::make_shared<const ProjectDependencies>();
  instanceId_ = options_.clock ? options_.clock() : systemMicros();
  stateVariablesGenerator_ =
      options_.stateVariablesGenerator ? options_.stateVariablesGenerator : StateVariablesGenerator(declaredStateVariables);
  libraryIds_.reserve(options_.projectDependencies->size());
  for (const auto& dependency : *options_.projectDependencies) libraryIds_.push_back(dependency.dependency.project_id());
  classNodes_.resize(1 + libraryIds_.size());
  if (options_.populateMaps) populate();
  customCode_ = std::make_unique<CustomCodeClass>(*this);
  enums_ = std::make_unique<EnumsClass>(*this);
  dataStructs_ = std::make_unique<DataStructClass>(*this);
  appConstants_ = std::make_unique<AppConstantClass>(*this);
  appStates_ = std::make_unique<AppStateClass>(*this);
  apis_ = std::make_unique<ApisInfo>(*this);
  actionBlocks_ = std::make_unique<ActionBlockClass>(*this);
  collections_ = std::make_unique<CollectionsInfo>(*this);
  if (!options_.customCodeAnalysisErrors)
    options_.customCodeAnalysisErrors = std::make_shared<std::vector<CustomCodeAnalysisError>>();
}

void ProjectInfo::populate() {
  populateNodeMaps();
  buildActionComponentMaps();
  buildActionsWithActionParamMap();
  buildComprehensiveMaps();
  // The infos are built after the action-parameter map, so the action nodes inside
  // action parameters are among them.
  if (infos_) infos_->indexActionNodes(*this);
}

const vantrel::VtProject& ProjectInfo::projectAt(int projectIndex) const {
  return projectIndex == 0 ? *project_ : *(*options_.projectDependencies)[projectIndex - 1].project;
}

void ProjectInfo::populateNodeMaps() {
  nodes_.clear();
  shadowedProjectNodes_.clear();
  hasDuplicateKeys_ = false;
  anyDuplicateKeys_ = false;
  rootKeys_.clear();
  rootSlots_.clear();
  for (auto& classes : classNodes_) classes.clear();
  const int projects = static_cast<int>(classNodes_.size());
  std::size_t expected = 0;
  for (int p = 0; p < projects; ++p) {
    if (p > 0 && !(*options_.projectDependencies)[p - 1].project) continue;
    for (const auto& entry : projectAt(p).widget_classes()) {
      std::vector<const vantrel::VtNode*> stack{&entry.value().node()};
      while (!stack.empty()) {
        const vantrel::VtNode* node = stack.back();
        stack.pop_back();
        ++expected;
        for (const auto& child : node->children()) stack.push_back(&child);
      }
    }
  }
  nodes_.reserve(expected);
  for (int p = 0; p < projects; ++p) {
    if (p > 0 && !(*options_.projectDependencies)[p - 1].project) continue;
    const vantrel::VtProject& tree = projectAt(p);
    for (const auto& entry : tree.widget_classes()) {
      ClassNodes& classNodes = classNodes_[p][entry.key()];
      if (!classNodes.keys.empty()) {
        // Two entries with one key: the later one replaces the earlier.
        removeClassNodes(p, classNodes);
        classNodes = ClassNodes{};
      }
      if (!addClassNodes(p, entry.key(), entry.value().node(), classNodes)) hasDuplicateKeys_ = true;
    }
  }
}

bool ProjectInfo::addClassNodes(int projectIndex, const std::string& classKey, const vantrel::VtNode& root,
                                ClassNodes& classNodes) {
  (void)classKey;
  bool unique = true;
  const std::uint32_t slot = rootSlot(root.key());
  struct Frame {
    const vantrel::VtNode* node;
    const vantrel::VtNode* parent;
  };
  std::vector<Frame> stack{{&root, nullptr}};
  while (!stack.empty()) {
    const Frame frame = stack.back();
    stack.pop_back();
    const vantrel::VtNode& node = *frame.node;
    classNodes.keys.push_back(node.key());
    const NodeEntry entry{&node, frame.parent, projectIndex, slot};
    auto [it, inserted] = nodes_.try_emplace(node.key(), entry);
    if (!inserted) {
      anyDuplicateKeys_ = true;
      if (it->second.projectIndex == projectIndex) unique = false;
      // A library wins over the project, a later library over an earlier one, and
      // within one project the later node. The project's own node stays reachable.
      if (projectIndex == 0 && it->second.projectIndex > 0) shadowedProjectNodes_.insert_or_assign(node.key(), entry);
      if (projectIndex > 0 && it->second.projectIndex == 0) shadowedProjectNodes_.insert_or_assign(node.key(), it->second);
      if (it->second.projectIndex <= projectIndex) it->second = entry;
    }
    if (projectIndex == 0 && node.trigger_actions_size() > 0) {
      for (const vantrel::VtAction* action : nodeActions(node, true)) {
        for (int k = 0; k < kActionParamKindCount; ++k)
          if (passesActionParamTest(*action, kActionParamKinds[k]))
            classNodes.actionParams[k].push_back(ActionParamEntry{action->key(), action, &node});
      }
    }
    for (int i = node.children_size() - 1; i >= 0; --i) stack.push_back({&node.children(i), &node});
  }
  return unique;
}

std::uint32_t ProjectInfo::rootSlot(const std::string& rootKey) {
  auto [it, inserted] = rootSlots_.try_emplace(rootKey, static_cast<std::uint32_t>(rootKeys_.size()));
  if (inserted) rootKeys_.push_back(rootKey);
  return it->second;
}

std::optional<std::string> ProjectInfo::indexedRootKey(std::optional<std::string_view> key) const {
  if (!key) return std::nullopt;
  auto it = nodes_.find(*key);
  if (it == nodes_.end()) return std::nullopt;
  return rootKeys_[it->second.rootSlot];
}

const ProjectInfo::NodeEntry* ProjectInfo::projectEntry(std::string_view key) const {
  auto it = nodes_.find(key);
  if (it == nodes_.end()) return nullptr;
  if (it->second.projectIndex == 0) return &it->second;
  auto shadowed = shadowedProjectNodes_.find(key);
  return shadowed == shadowedProjectNodes_.end() ? nullptr : &shadowed->second;
}

void ProjectInfo::removeClassNodes(int projectIndex, const ClassNodes& classNodes) {
  for (const std::string& key : classNodes.keys) {
    auto it = nodes_.find(key);
    if (it != nodes_.end() && it->second.projectIndex == projectIndex) nodes_.erase(it);
    else if (projectIndex == 0) shadowedProjectNodes_.erase(key);
  }
}

bool ProjectInfo::refreshOwnClass(const std::string& classKey) {
  if (hasDuplicateKeys_) return false;
  OrderedStringMap<ClassNodes>& own = classNodes_[0];
  if (ClassNodes* old = own.find(classKey)) {
    removeClassNodes(0, *old);
    own.erase(classKey);
  }
  const vantrel::VtWidgetClass* widgetClass = nullptr;
  int seen = 0;
  for (const auto& entry : project_->widget_classes())
    if (entry.key() == classKey) widgetClass = &entry.value(), ++seen;
  if (seen > 1) return false;
  if (!widgetClass) return true;
  ClassNodes classNodes;
  if (!addClassNodes(0, classKey, widgetClass->node(), classNodes)) return false;
  own.put(classKey, std::move(classNodes));
  return true;
}

void ProjectInfo::buildComprehensiveMaps() {
  projectsById_.clear();
  allPageKeys_.clear();
  projectsById_.put("", project_.get());
  allPageKeys_.assign(project_->page_keys().begin(), project_->page_keys().end());
  for (const auto& dependency : *options_.projectDependencies) {
    if (!dependency.project) continue;
    projectsById_.put(dependency.dependency.project_id(), dependency.project.get());
    allPageKeys_.insert(allPageKeys_.end(), dependency.project->page_keys().begin(),
                        dependency.project->page_keys().end());
  }
  ownClasses_.clear();
  for (const auto& entry : project_->widget_classes()) ownClasses_.insert_or_assign(entry.key(), &entry.value());
  widgetClassInfoMap_.clear();
  widgetClassInfoMap_.reserve(static_cast<std::size_t>(project_->widget_classes_size()));
  for (const auto& [id, tree] : projectsById_) {
    for (const auto& entry : tree->widget_classes()) {
      WidgetClassInfo info;
      info.keyRef.set_key(entry.key());
      if (!id.empty()) info.keyRef.set_dependency_project_id(id);
      info.widgetClass = &entry.value();
      widgetClassInfoMap_.put(entry.key(), std::move(info));
    }
  }
}

std::unique_ptr<ProjectInfo> ProjectInfo::copyWithBuildMode(BuildMode mode) const {
  ProjectInfoOptions options = options_;
  options.buildMode = mode;
  options.populateMaps = true;
  return std::make_unique<ProjectInfo>(project_, std::move(options));
}

std::unique_ptr<ProjectInfo> ProjectInfo::copyWithProjectProto(const vantrel::VtProject& project) const {
  ProjectInfoOptions options = options_;
  options.populateMaps = true;
  return std::make_unique<ProjectInfo>(std::make_shared<vantrel::VtProject>(project), std::move(options));
}

std::unique_ptr<ProjectInfo> ProjectInfo::copyWithTheme(const vantrel::VtTheme& theme) const {
  auto copy = std::make_shared<vantrel::VtProject>(*project_);
  *copy->mutable_theme() = theme;
  ProjectInfoOptions options = options_;
  options.populateMaps = true;
  return std::make_unique<ProjectInfo>(std::move(copy), std::move(options));
}

std::string ProjectInfo::projectName() const {
  if (options_.libraryInfo.isLibrary && options_.projectId) return index_names::libraryDirName(*options_.projectId);
  return toSnakeCase(project_->name());
}

bool ProjectInfo::hasDesignSystemLibrary() const { return !project_->design_system_library_project_id().empty(); }

vantrel::VtTheme ProjectInfo::theme() const {
  if (hasDesignSystemLibrary()) {
    if (const vantrel::VtProject* library = dependencyProject(project_->design_system_library_project_id())) {
      vantrel::VtTheme theme = library->theme();
      theme.mutable_color_scheme()->set_display_dark_mode(project_->theme().color_scheme().display_dark_mode());
      return theme;
    }
  }
  return project_->theme();
}

void ProjectInfo::setDisplayDarkMode(bool value) {
  project_->mutable_theme()->mutable_color_scheme()->set_display_dark_mode(value);
}

ProjectDependencies ProjectInfo::getDirectDependencies() const {
  ProjectDependencies direct;
  for (const auto& dependency : *options_.projectDependencies)
    if (!dependency.dependency.is_nested()) direct.push_back(dependency);
  return direct;
}

bool ProjectInfo::isCommonUtilsAndThemesInSeparatePackage() const {
  return options_.libraryInfo.isLibrary || !options_.projectDependencies->empty();
}

std::string ProjectInfo::projectBaseUrl() const {
  return options_.vtWebBaseUrl + "/project/" + options_.projectId.value_or("");
}

int ProjectInfo::corsProxyUrlIndex() const {
  if (!corsProxyUrlIndex_) {
    std::string key = options_.projectId.value_or("");
    if (!options_.projectId) key = project_->name();
    // FNV-1a: the same index for a key on every run and machine.
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : key) hash = (hash ^ c) * 1099511628211ull;
    corsProxyUrlIndex_ = static_cast<int>(hash % 7);
  }
  return *corsProxyUrlIndex_;
}

}  // namespace vt
