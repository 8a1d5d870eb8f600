// State variables of widget classes and the hash codes that key their caches.
#include <string>

#include "code_generation/utils/content_hash.h"
#include "code_generation/utils/project_info.h"
#include "code_generation/utils/state_variable_caches.h"

namespace vt {

ContentCaches& contentCaches() {
  thread_local ContentCaches caches;
  return caches;
}

std::uint64_t ProjectInfo::getWidgetClassHashCode(const vantrel::VtNode& node) const {
  auto it = widgetClassHashCodes_.find(node.key());
  if (it != widgetClassHashCodes_.end()) return it->second;
  std::uint64_t hash = contentHash(node);
  // A class root's state also depends on what the class declares beside its tree
  // (state fields, parameters): an edit there must give a new code.
  const vantrel::VtWidgetClass* widgetClass = parentKey(node.key()) == std::optional<std::string>("")
                                                  ? containingWidgetClass(node.key())
                                                  : nullptr;
  if (widgetClass && &widgetClass->node() == &node) {
    std::string text = std::to_string(hash) + '|' + std::to_string(contentHash(widgetClass->class_model()));
    for (const auto& param : widgetClass->params())
      text += '|' + param.key() + ':' + std::to_string(contentHash(param.value()));
    hash = textHash(text);
  }
  widgetClassHashCodes_.emplace(node.key(), hash);
  return hash;
}

const std::vector<std::string>& ProjectInfo::getContainedComponentKeys(const vantrel::VtNode& node) const {
  auto it = containedComponentKeysCache_.find(node.key());
  if (it != containedComponentKeysCache_.end()) return it->second;
  std::vector<std::string> keys;
  for (const vantrel::VtNode* found : descendents(&node))
    if (isComponentInstance(*found)) keys.push_back(found->key());
  return containedComponentKeysCache_.emplace(node.key(), std::move(keys)).first->second;
}

std::uint64_t ProjectInfo::stateVariableHashCode(const vantrel::VtNode& node,
                                                 const std::set<std::string>& visited) const {
  const std::uint64_t own = getWidgetClassHashCode(node);
  std::vector<std::string> classKeys;
  std::set<std::string> seen;
  for (const std::string& instanceKey : getContainedComponentKeys(node)) {
    const vantrel::VtNode* instance = this->node(instanceKey);
    if (!instance) continue;
    const std::string& classKey = instance->component_class_key_ref().key();
    if (hasNode(classKey) && seen.insert(classKey).second) classKeys.push_back(classKey);
  }
  if (classKeys.empty()) return own;
  std::string text = std::to_string(own);
  std::set<std::string> extended = visited;
  extended.insert(node.key());
  for (const std::string& classKey : classKeys) {
    // A class already on the path (a component inside itself) is not entered again.
    if (visited.count(classKey) || classKey == node.key()) continue;
    const vantrel::VtNode* root = this->node(classKey);
    text += '|';
    text += std::to_string(stateVariableHashCode(*root, extended));
  }
  return textHash(text);
}

StateVariables ProjectInfo::generateClassStateVariables(const vantrel::VtNode& root,
                                                        const std::set<std::string>& visited) const {
  const std::uint64_t key = stateVariableHashCode(root);
  ContentCaches& caches = contentCaches();
  if (const StateVariables* found = caches.stateVariablesMap.find(key)) return *found;
  return caches.stateVariablesMap.put(key, stateVariablesGenerator_(*this, root, visited));
}

StateVariables ProjectInfo::getClassStateVariables(const vantrel::VtNode& node) const {
  const vantrel::VtNode* root = containingClass(node.key());
  return root ? generateClassStateVariables(*root) : StateVariables{};
}

StateVariables ProjectInfo::generateWidgetFocusStateVariables(const vantrel::VtNode& root,
                                                              const std::set<std::string>& visited) const {
  // Keyed by the class's own content: contained components do not enter the key.
  const std::uint64_t key = getWidgetClassHashCode(root);
  ContentCaches& caches = contentCaches();
  if (const StateVariables* found = caches.focusStateVariablesMap.find(key)) return *found;
  StateVariables variables;
  if (options_.focusStateVariablesGenerator) variables = options_.focusStateVariablesGenerator(*this, root, visited);
  return caches.focusStateVariablesMap.put(key, std::move(variables));
}

StateVariables ProjectInfo::getFocusStateVariables(const vantrel::VtNode& node) const {
  const vantrel::VtNode* root = containingClass(node.key());
  return root ? generateWidgetFocusStateVariables(*root) : StateVariables{};
}

StateVariables ProjectInfo::generateAlgoliaActionVariables(const vantrel::VtNode& root) const {
  const std::uint64_t key = getWidgetClassHashCode(root);
  auto& cache = contentCaches().algoliaActionVariablesMap;
  if (const StateVariables* found = cache.find(key)) return *found;
  StateVariables variables;
  if (options_.algoliaVariablesGenerator) variables = options_.algoliaVariablesGenerator(*this, root);
  return cache.put(key, std::move(variables));
}

StateVariables ProjectInfo::generateSimpleSearchActionVariables(const vantrel::VtNode& root) const {
  const std::uint64_t key = getWidgetClassHashCode(root);
  auto& cache = contentCaches().simpleSearchActionVariablesMap;
  if (const StateVariables* found = cache.find(key)) return *found;
  StateVariables variables;
  if (options_.simpleSearchVariablesGenerator) variables = options_.simpleSearchVariablesGenerator(*this, root);
  return cache.put(key, std::move(variables));
}

StateVariables ProjectInfo::getAlgoliaActionVariables(const vantrel::VtNode& node) const {
  const vantrel::VtNode* root = containingClass(node.key());
  return root ? generateAlgoliaActionVariables(*root) : StateVariables{};
}

StateVariables ProjectInfo::getSimpleSearchActionVariables(const vantrel::VtNode& node) const {
  const vantrel::VtNode* root = containingClass(node.key());
  return root ? generateSimpleSearchActionVariables(*root) : StateVariables{};
}

const StateVariables& ProjectInfo::widgetClassStateVariables(const vantrel::VtNode& node,
                                                             const std::set<std::string>& visited) const {
  auto it = stateVariablesCache_.find(node.key());
  if (it != stateVariablesCache_.end()) return it->second;
  StateVariables variables;
  if (const vantrel::VtNode* root = containingClass(node.key())) variables = stateVariablesGenerator_(*this, *root, visited);
  return stateVariablesCache_.emplace(node.key(), std::move(variables)).first->second;
}

}  // namespace vt
